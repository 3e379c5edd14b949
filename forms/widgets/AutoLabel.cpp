// Zandor: a one-line label that sizes itself to its text.
#include "forms/widgets/AutoLabel.h"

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

}  // namespace zandor::forms
