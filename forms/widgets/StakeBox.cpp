// Zandor: the stake box.
#include "forms/widgets/StakeBox.h"

#include <QKeyEvent>

namespace zandor::forms {

StakeBox::StakeBox(const QString& name, const QRect& geometry, int maxLength, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setMaxLength(maxLength);
    // Characters come as key presses only, so every typed one meets the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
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
