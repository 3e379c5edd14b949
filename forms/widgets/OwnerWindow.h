// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the owner link of the secondary windows and message boxes: each is marked as belonging
// to the main window, so that no window manager or compositor raises the main window over it.
//
// On native Wayland the link is also what keeps a minimized modal window from wedging the game.
// Qt 6.4 draws the title bar itself there (the bradient decoration) with a minimize button on
// every window, whatever Qt::WindowMinimizeButtonHint says, and its click asks the compositor
// for the minimized state before the program hears of it; xdg-shell has no request that undoes
// it, and a compositor without a taskbar (weston) has none to restore the window from. The main
// window stays blocked meanwhile, and Qt hands the program none of the clicks on it. What
// weston does do is raise a window's owned windows with it: a click on the blocked main window
// brings a minimized owned window back above it, with the keyboard. So no button is hidden and
// no state refused (either would mean replacing Qt's decoration or unmapping the window, which
// ends a message box): every modal window carries the link, and minimizing one behaves as on a
// desktop with a taskbar, the main window disabled until the window is back and closed.
#pragma once

class QWidget;

namespace zandor::forms {

// Records `main` as the window that owns every secondary window and box from now on. The record
// clears itself when that window is destroyed; null clears it at once.
void setOwnerWindow(QWidget* main);
// The recorded owner window, or null.
QWidget* ownerWindow();

// Makes the owner window the transient parent of the top-level `window` (WM_TRANSIENT_FOR on X11,
// xdg_toplevel.set_parent on Wayland). The platforms read the link when the window is mapped, so
// call it before each showing. It moves nothing: unlike a QWidget parent, the link makes no
// QDialog centre itself over the owner. Does nothing without an owner, for the owner itself, for
// a child widget, or while the owner has no native window yet.
void linkToOwnerWindow(QWidget* window);

// For a top-level dialog that places itself when shown (QMessageBox): links it to the owner
// window at each showing, after Qt has placed it and before its native window is mapped. Linked
// earlier, Qt would centre the dialog over the owner instead of on the screen.
void linkToOwnerWindowWhenShown(QWidget* dialog);

// Gives the keyboard back when the modal window or box `closed` has been hidden: to the modal
// window still open under it, else to `previous` (the window that was active when `closed`
// opened) while it is shown, else to the owner window. Without a window manager nobody else
// does, and X would leave its input focus on the root window, where no key reaches the game.
// `previous` is only a hint: a box opened by a key that arrived while the window behind was not
// yet active again (keys typed faster than the program handles them) finds no active window.
void handKeyboardBack(const QWidget* closed, QWidget* previous);

}  // namespace zandor::forms
