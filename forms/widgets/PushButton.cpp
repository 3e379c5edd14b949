// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a push button of a window at its pixel place, whose access key clicks it at once.
#include "forms/widgets/PushButton.h"

#include <QShortcutEvent>

namespace zandor::forms {

QPushButton* makeButton(const QString& name, const QString& text, const QRect& geometry,
                        EnterKey enter, QWidget* parent, const std::optional<QFont>& font) {
    // Its access key clicks it at once, so keys act in the order they were pressed.
    auto* button = new ActionButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (font) button->setFont(*font);
    button->setAutoDefault(enter == EnterKey::PressesFocusedButton);
    button->setDefault(false);
    return button;
}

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
