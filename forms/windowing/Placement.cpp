// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: where every window and box of the program lies on its screen.
#include "forms/windowing/Placement.h"

#include <algorithm>

namespace zandor::forms {
namespace {

// The start of a span of `size` within the span [start, start + length): the least move from
// `pos`, or the span's start when it does not fit.
int fitSpan(int pos, int size, int start, int length) {
    if (size >= length) return start;
    return std::clamp(pos, start, start + (length - size));
}

int centredSpan(int size, int start, int length) {
    return start + (length - size) / 2;
}

}  // namespace

QPoint placedFrameTopLeft(const QRect& screen, const QRect& frame, Showing showing) {
    if (screen.isEmpty()) return frame.topLeft();
    QPoint at = frame.topLeft();
    if (showing == Showing::First) {
        at = QPoint(centredSpan(frame.width(), screen.x(), screen.width()),
                    centredSpan(frame.height(), screen.y(), screen.height()));
    }
    return QPoint(fitSpan(at.x(), frame.width(), screen.x(), screen.width()),
                  fitSpan(at.y(), frame.height(), screen.y(), screen.height()));
}

}  // namespace zandor::forms
