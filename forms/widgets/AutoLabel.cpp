// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a one-line label that sizes itself to its text.
#include "forms/widgets/AutoLabel.h"

#include <QPainter>
#include <algorithm>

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
    setText(text);
    // Sized here even for an empty text, which setLabelText would skip as unchanged.
    fitLabelToText(this);
}

void AutoLabel::setColour(const QColor& textColour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, textColour);
    setPalette(p);
}

void AutoLabel::setBaseline(int baseline) {
    baseline_ = baseline;
    fitToText();
    update();
}

void AutoLabel::setLabelText(const QString& text) {
    // The clock rewrites the date every second: only a real change may reach a screen reader,
    // which would otherwise hear a name change each time.
    if (text == this->text()) return;
    setText(text);
    fitToText();
    if (readsOtherwise()) updateAccessibleName();
}

void AutoLabel::fitToText() {
    fitLabelToText(this);
    if (baseline_ >= 0) resize(width(), baseline_ + fontMetrics().descent());
}

void AutoLabel::paintEvent(QPaintEvent* event) {
    if (baseline_ < 0) {
        QLabel::paintEvent(event);
        return;
    }
    // The background, where the label has one, is filled before this runs.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPoint(0, baseline_), text());
}

void AutoLabel::setReaderCaption(const QString& caption) {
    readerCaption_ = caption;
    updateAccessibleName();
}

void AutoLabel::setReaderSpelling(const QString& written, const QString& spoken) {
    writtenForm_ = written;
    spokenForm_ = spoken;
    updateAccessibleName();
}

bool AutoLabel::readsOtherwise() const {
    return !readerCaption_.isEmpty() || !writtenForm_.isEmpty();
}

void AutoLabel::updateAccessibleName() {
    QString spoken = text();
    if (!writtenForm_.isEmpty()) spoken.replace(writtenForm_, spokenForm_);
    const QString name = readerCaption_.isEmpty() ? spoken
                         : spoken.isEmpty()       ? readerCaption_
                                                  : readerCaption_ + QStringLiteral(": ") + spoken;
    // QWidget sends a name-change event for every call, even with the same name.
    if (name != accessibleName()) setAccessibleName(name);
}

void fitLabelToText(QLabel* label) {
    if (label == nullptr) {
        return;
    }
    label->setWordWrap(false);
    label->setMargin(0);
    label->setIndent(0);
    label->resize(label->fontMetrics().size(Qt::TextSingleLine, label->text()));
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
