// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: menu shortcuts before the focused control.
#include "forms/widgets/MenuShortcutsFirst.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace zandor::forms {

MenuShortcutsFirst::MenuShortcutsFirst(QWidget* window, QList<QAction*> actions, QObject* parent)
    : QObject(parent), window_(window), actions_(std::move(actions)) {}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || window_ == nullptr || widget->window() != window_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : actions_) {
        if (action->isEnabled() && action->shortcut() == pressed) {
            // Leaving the override unaccepted hands the key to the shortcut map: the menu wins.
            event->ignore();
            return true;
        }
    }
    return false;
}

}  // namespace zandor::forms
