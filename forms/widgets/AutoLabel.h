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
    // Draws the text with its baseline `baseline` pixels under the label's top, where the
    // designed face's ascent puts it, instead of where the substitute face's own ascent would; the
    // label then reaches down to the text's descent under that baseline. The left edge stays.
    void setBaseline(int baseline);
    // Sets the text and grows or shrinks to it, keeping the left edge.
    void setLabelText(const QString& text);

    // For a label whose text changes: what a screen reader says before the text, since a bare
    // "3" means nothing without the label beside it that a sighted player sees. The accessible
    // name then follows the text: "Winner: Horse n°3", or the caption alone while the text is
    // empty.
    void setReaderCaption(const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fitToText();
    void updateAccessibleName();
    QString readerCaption_;
    int baseline_ = -1;  // below 0: the font's own ascent, as QLabel draws it
};

}  // namespace zandor::forms
