// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a push button of a window at its pixel place, whose access key clicks it at once.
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
// coordinates; `font` where it differs from the parent's. It is an ActionButton.
QPushButton* makeButton(const QString& name, const QString& text, const QRect& geometry,
                        EnterKey enter, QWidget* parent,
                        const std::optional<QFont>& font = std::nullopt);

// Qt presses a button's access key (the "&" letter of its text) as an animated click that fires
// about 100 ms later, so a key pressed right after it (F2, Ctrl+N) would run first. This button
// clicks at once instead: the click's handler has run to its end before the next event is taken,
// and keys act in the order they were pressed. A disabled button ignores its access key. Every
// window's buttons are made by makeButton, which makes them of this kind.
class ActionButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    bool event(QEvent* event) override;
};

}  // namespace zandor::forms
