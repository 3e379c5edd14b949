// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a push button whose access key clicks it at once.
#pragma once

#include <QPushButton>

namespace zandor::forms {

// Qt presses a button's access key (the "&" letter of its text) as an animated click that fires
// about 100 ms later, so a key pressed right after it (F2, Ctrl+N) would run first. This button
// clicks at once instead: the click's handler has run to its end before the next event is taken,
// and keys act in the order they were pressed. A disabled button ignores its access key. Every
// window's buttons are made by makeButton (PushButton.h), which makes them of this kind.
class ActionButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    bool event(QEvent* event) override;
};

}  // namespace zandor::forms
