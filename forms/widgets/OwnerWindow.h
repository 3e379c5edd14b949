// Zandor: the owner link of the secondary windows and message boxes: each is marked as belonging
// to the main window, so that no window manager or compositor raises the main window over it.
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

}  // namespace zandor::forms
