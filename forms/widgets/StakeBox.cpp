// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the stake box.
#include "forms/widgets/StakeBox.h"

#include <QKeyEvent>
#include <QValidator>

namespace zandor::forms {

namespace {

// Keeps only whole characters: a paste cut at the length limit in the middle of a surrogate
// pair would otherwise leave its first half in the box, which is no character at all (it shows
// as a broken glyph and reaches the rules as "?").
class WholeCharacters : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& text, int& pos) const override {
        for (qsizetype i = 0; i < text.size();) {
            const bool pairStart =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pairStart) {
                i += 2;
            } else if (text[i].isSurrogate()) {
                text.remove(i, 1);
                if (pos > i) --pos;
            } else {
                ++i;
            }
        }
        return Acceptable;
    }
};

}  // namespace

StakeBox::StakeBox(const QString& name, const QRect& geometry, int maxLength, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setMaxLength(maxLength);
    // Characters come as key presses only, so every typed one meets the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new WholeCharacters(this));
}

void StakeBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Delete carries the text "\x7f" on X11 but, like the arrows and Home, it edits rather
    // than types, so it is no character for the filter.
    if (!filter_ || typed.isEmpty() || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key that types characters (control characters included) reaches the box only through
    // the filter. Backspace passes it and keeps its editing meaning.
    const auto codes = typed.toUcs4();
    QString kept;
    for (const char32_t c : codes) {
        const char32_t passed = filter_(c);
        if (passed == 8) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (passed != 0) kept.append(QString::fromUcs4(&passed, 1));
    }
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    if (kept == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    insert(kept);
    event->accept();
}

}  // namespace zandor::forms
