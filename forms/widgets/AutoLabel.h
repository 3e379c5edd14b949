// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a one-line label that sizes itself to its text and keeps its left edge.
#pragma once

#include <QLabel>
#include <limits>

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
    // The baseline set by setBaseline, or -1 when the font's own ascent places the text.
    int baseline() const { return baseline_; }
    // Sets the text and grows or shrinks to it, keeping the left edge. The same text again
    // changes nothing and tells a screen reader nothing.
    void setLabelText(const QString& text);

    // For a label whose text changes: what a screen reader says before the text, since a bare
    // "3" means nothing without the label beside it that a sighted player sees. The accessible
    // name then follows the text: "Total Cash: 10100", or the caption alone while the text is
    // empty.
    void setReaderCaption(const QString& caption);
    // How a screen reader says a written abbreviation in the text: every `written` in the text
    // is read as `spoken` ("n°" as "number "), while the label shows the text as it is; the
    // caption, if any, comes first as above.
    void setReaderSpelling(const QString& written, const QString& spoken);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fitToText();
    // True once a caption or a spelling makes the accessible name differ from the text.
    bool readsOtherwise() const;
    void updateAccessibleName();
    QString readerCaption_;
    QString writtenForm_;
    QString spokenForm_;
    int baseline_ = -1;  // below 0: the font's own ascent, as QLabel draws it
};

// Sizes a plain one-line label to its text as an AutoLabel sizes itself: it keeps its left and top
// edge and takes the width and height of its text in its own font. Call it again after changing
// the text or the font. Does nothing for a null `label`.
void fitLabelToText(QLabel* label);

// Centring a label, or a group of labels side by side, where a designed label had its centre:
// the built-in faces are narrower or wider than the layouts' own, and a text kept at the
// designed left edge would lean to one side.
//
// The left edge for a run `width` wide whose centre falls where the designed run (`designedLeft`,
// `designedWidth`) had it, held within [lowestCentre, highestCentre]. A centre between two pixels
// rounds to the left, unless that would put it below lowestCentre.
int centredLeft(int designedLeft, int designedWidth, int width,
                int lowestCentre = std::numeric_limits<int>::min() / 4,
                int highestCentre = std::numeric_limits<int>::max() / 4);

// Moves `label` sideways to centredLeft() of its width; its top edge stays.
void centreOnDesigned(QLabel* label, int designedLeft, int designedWidth,
                      int lowestCentre = std::numeric_limits<int>::min() / 4,
                      int highestCentre = std::numeric_limits<int>::max() / 4);

}  // namespace zandor::forms
