// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: where every window and box of the program lies on its screen: centred at its first
// showing, back where it was left at later showings, and always whole on its screen.
#pragma once

#include <QPoint>
#include <QRect>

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

}  // namespace zandor::forms
