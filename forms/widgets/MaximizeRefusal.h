// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: fixed-size windows that refuse the maximized state on Wayland instead of losing the
// connection to the compositor.
#pragma once

class QWidget;

namespace zandor::forms {

// On Wayland, makes the fixed-size top-level `window` turn a maximize request from its title bar
// back into the normal state; elsewhere it does nothing.
//
// Why: Qt 6.4 draws the title bar itself on Wayland (the bradient decoration) and always shows
// minimize, maximize and close, whatever the window flags say, so the maximize button cannot be
// hidden short of dropping the whole title bar. Its click asks the compositor for the maximized
// state at once (xdg_toplevel.set_maximized), before the program sees anything. The compositor
// then configures the window to the work area's size, and a window whose minimum and maximum
// sizes are equal answers with its fixed size, which weston treats as a protocol error and ends
// the program ("xdg_surface geometry does not match the configured maximized state"). Neither
// xdg-shell nor Qt offers a way to withdraw the request. So the window lets go of its maximum
// size the moment the request is made, takes the maximized size when the compositor configures
// it, asks for the normal state again at once, and is fixed to its own size again when the
// compositor has given the normal size back. The player sees the window flash to full size and
// come back; nothing of the game changes.
void refuseMaximizeOnWayland(QWidget* window);

}  // namespace zandor::forms
