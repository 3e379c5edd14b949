// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: where every window and box of the program lies on its screen: centred at its first
// showing, back where it was left at later showings, and always whole on its screen.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace zandor::forms {

enum class Showing {
    First,  // the window has never been shown: centre it
    Again,  // it has been shown before: leave it where it was
};

// The top-left corner that a window's whole frame `frame` (title bar and borders included) takes
// on a screen whose area is `screen`. At the first showing the frame is centred on the screen
// (odd remainders dropped); at a later showing it keeps its place. Either way, a frame that would
// not lie fully on the screen is then moved by the least amount that brings it whole onto it;
// along an axis in which it is larger than the screen it goes to the screen's left or top edge,
// so a centred corner never lies left of or above the screen. An empty screen leaves the frame
// where it is.
QPoint placedFrameTopLeft(const QRect& screen, const QRect& frame, Showing showing);

// Places the top-level widget `window` for a showing by placedFrameTopLeft(): call it from the
// window's showEvent() (after the base class's, for a non-spontaneous show) so that the place is
// chosen explicitly, whatever the toolkit would have chosen (a dialog is centred over its parent
// by default). The frame is the one the window manager reports; where it is not known yet before
// the window is mapped, the frame of the program's last framed window stands in, and once the
// window is exposed the place is computed again with the real frame. From the first call on, a
// change of the window's screen geometry (a new display mode) brings the visible window back
// whole onto its screen, by the same rule.
void placeOnShowing(QWidget* window);

}  // namespace zandor::forms
