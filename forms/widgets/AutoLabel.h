// Zandor: a one-line label that sizes itself to its text and keeps its left edge.
#pragma once

#include <QLabel>

namespace zandor::forms {

class AutoLabel : public QLabel {
    Q_OBJECT
  public:
    // A transparent label draws only its text; an opaque one first fills its rectangle with its
    // parent's background colour.
    enum class Background { Transparent, Opaque };

    AutoLabel(const QString& name, const QString& text, QPoint topLeft, const QFont& font,
              Background background, QWidget* parent);

    void setColour(const QColor& textColour);
    // Sets the text and grows or shrinks to it, keeping the left edge.
    void setLabelText(const QString& text);
};

}  // namespace zandor::forms
