// Zandor: a one-line label that sizes itself to its text.
#include "forms/widgets/AutoLabel.h"

#include <QPainter>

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

void AutoLabel::setBaseline(int baseline) {
    baseline_ = baseline;
    fitToText();
    update();
}

void AutoLabel::setLabelText(const QString& text) {
    setText(text);
    fitToText();
    if (!readerCaption_.isEmpty()) updateAccessibleName();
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

void AutoLabel::updateAccessibleName() {
    setAccessibleName(text().isEmpty() ? readerCaption_
                                       : readerCaption_ + QStringLiteral(": ") + text());
}

}  // namespace zandor::forms
