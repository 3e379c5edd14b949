// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the one way a top-level window or box of the program is kept: its fixed frame, its
// owner link to the main window, its place on the screen, the refused maximize on Wayland and
// the keyboard handed back when it closes.
#pragma once

#include <QSize>

#include "forms/windowing/Placement.h"

class QWidget;

namespace zandor::forms {

// What a top-level window is to the program, and the frame it gets.
struct TopLevelRole {
    enum class Kind {
        Main,       // the main window: owns every other window and box, takes the keyboard
        Secondary,  // a secondary window, shown modally over the main window
        Box,        // a message box: it sizes itself when shown
    };
    Kind kind;
    QSize clientSize;  // the fixed inside of a Main or Secondary window
    bool minimizeButton = false;

    static TopLevelRole mainWindow(QSize clientSize) { return {Kind::Main, clientSize, true}; }
    static TopLevelRole secondary(QSize clientSize, bool minimizeButton) {
        return {Kind::Secondary, clientSize, minimizeButton};
    }
    static TopLevelRole box() { return {Kind::Box, QSize(), false}; }
};

// Adopts the top-level widget `window` in its `role`, once, before it is first shown (a second
// call changes nothing). From then on:
// - a Main or Secondary window has the fixed frame of applyFixedFrame(); a Secondary one is a
//   dialog-type window, since X11 carries the owner link (WM_TRANSIENT_FOR) only for dialogs;
// - every showing (not a restore from the minimized state) places the window by
//   placedFrameTopLeft(): centred the first time, where it was left later. The frame is the one
//   the window manager reports; where it reports none yet, the main window's frame stands in
//   (one window manager frames the program's windows alike), and once the window is exposed it is
//   placed again with its own frame. A change of its screen's geometry (a new display mode)
//   brings the visible window back whole onto its screen;
// - a Main window is the owner of every window adopted after it, until it is destroyed, and takes
//   the keyboard at its first showing: without a window manager nothing else activates it, and its
//   menu shortcuts would do nothing until the player clicked it;
// - a Secondary window or Box is made transient for the owner at each showing, after the toolkit
//   has placed and sized it and before it is mapped (linked earlier, a dialog would centre itself
//   over the owner). No window manager or compositor then raises the main window over it;
// - a Secondary window or Box shown modally gives the keyboard back when it is hidden: to the modal
//   window still open under it, else to the window that was active when it opened while that is
//   shown, else to the owner. Without a window manager nobody else does, and X would leave its
//   input focus on the root window, where no key reaches the game;
// - on Wayland, a maximize request from the title bar is turned back into the normal state;
// - on Wayland, a modal Secondary window or Box that the player minimized is hidden and shown
//   again when the main window it blocks takes the keyboard (the compositor activated the main
//   window instead of bringing the minimized one back): mapped anew, it comes back above the main
//   window, where the compositor places it, with the keyboard.
void adoptTopLevel(QWidget* window, TopLevelRole role);

// Whether `window` is being hidden and shown again by its adoption, to bring it back from the
// minimized state: its hiding then is not a closing, and a modal loop that ends when the window
// hides goes on.
bool isBeingRemapped(const QWidget* window);

// Whether the adoption on this platform may hide and show a minimized modal window to bring it
// back (native Wayland): a modal loop that must outlive such a hiding cannot be exec()'s.
bool remapsMinimizedModals();

// Makes `w` a top-level window whose inside is exactly `clientSize` and that the player cannot
// resize: title bar with system menu and close box, a minimize button only when asked, never a
// maximize button; the program icon. Call it before the window is first shown (changing the flags
// of a visible window hides it). A window with a menu bar passes the size under the bar plus the
// bar's height. adoptTopLevel() calls it for the windows that have a fixed frame.
void applyFixedFrame(QWidget* w, QSize clientSize, bool minimizeButton);

// Places the top-level widget `window` now as its adoption places it for a showing; a window that
// was not adopted is placed as at a first showing, with the frame the window manager reports now.
void placeOnShowing(QWidget* window);

}  // namespace zandor::forms
