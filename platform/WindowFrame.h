// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the frame the system draws around a top-level window, as the system itself reports it.
#pragma once

#include <QMargins>

class QWindow;

namespace zandor::platform {

// The visible frame around `window`'s client area, in device-independent pixels; none (null
// margins) while the window has no native window or no frame yet. On X11 and Wayland it is the
// toolkit's frame margins (the window manager's _NET_FRAME_EXTENTS). On Windows it is read from
// the window itself: the desktop's visible frame bounds, or the window rectangle where the desktop
// reports none (as under Wine), since the toolkit's margins there assume invisible sizing borders
// that a fixed-size window under Wine does not have.
QMargins systemFrameMargins(const QWindow* window);

}  // namespace zandor::platform
