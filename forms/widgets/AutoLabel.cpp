// Zandor: a one-line label that sizes itself to its text.
#include "forms/widgets/AutoLabel.h"

#include <algorithm>

#include "forms/widgets/FormWindow.h"

namespace zandor::forms {

AutoLabel::AutoLabel(const QString& name, const QString& text, QPoint topLeft, const QFont& font,
                     Background background, QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    setFont(font);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(background == Background::Opaque);
    move(topLeft);
    setLabelText(text);
}

void AutoLabel::setColour(const QColor& textColour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, textColour);
    setPalette(p);
}

void AutoLabel::setLabelText(const QString& text) {
    setText(text);
    fitLabelToText(this);
    if (!readerCaption_.isEmpty()) updateAccessibleName();
}

void AutoLabel::setReaderCaption(const QString& caption) {
    readerCaption_ = caption;
    updateAccessibleName();
}

void AutoLabel::updateAccessibleName() {
    setAccessibleName(text().isEmpty() ? readerCaption_
                                       : readerCaption_ + QStringLiteral(": ") + text());
}

int centredLeft(int designedLeft, int designedWidth, int width, int lowestCentre,
                int highestCentre) {
    // On doubled coordinates, so that half pixels are exact.
    const int lowest = 2 * lowestCentre;
    const int highest = 2 * highestCentre;
    const int centre2 = std::clamp(2 * designedLeft + designedWidth, lowest, highest);
    const int twiceLeft = centre2 - width;
    int left = twiceLeft >= 0 ? twiceLeft / 2 : -((1 - twiceLeft) / 2);
    if (2 * left + width < lowest) ++left;
    return left;
}

void centreOnDesigned(QLabel* label, int designedLeft, int designedWidth, int lowestCentre,
                      int highestCentre) {
    label->move(
        centredLeft(designedLeft, designedWidth, label->width(), lowestCentre, highestCentre),
        label->y());
}

}  // namespace zandor::forms
