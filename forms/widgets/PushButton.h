// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a push button of a window at its pixel place.
#pragma once

#include <QFont>
#include <QPushButton>
#include <optional>

namespace zandor::forms {

// What Enter does to a focused button. In the main window, which is no dialog, Enter presses the
// focused button as Space does, which needs autoDefault; in the dialogs no button is a default
// button, so Enter never presses one that does not have the focus.
enum class EnterKey { PressesFocusedButton, NoDefaultButton };

// A button named `name` showing `text` (with its access key) at `geometry` in `parent`'s
// coordinates; `font` where it differs from the parent's.
QPushButton* makeButton(const QString& name, const QString& text, const QRect& geometry,
                        EnterKey enter, QWidget* parent,
                        const std::optional<QFont>& font = std::nullopt);

}  // namespace zandor::forms
