// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a push button whose access key clicks it at once.
#include "forms/widgets/ActionButton.h"

#include <QShortcutEvent>

namespace zandor::forms {

bool ActionButton::event(QEvent* event) {
    // The only shortcut a button receives is its own access key. An ambiguous one (two buttons
    // with the same letter) keeps Qt's handling: it only moves the focus.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        if (isEnabled()) {
            // As Qt does for an access key, the button takes the focus, then it is clicked.
            setFocus(Qt::ShortcutFocusReason);
            click();
        }
        return true;
    }
    return QPushButton::event(event);
}

}  // namespace zandor::forms
