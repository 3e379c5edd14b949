// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the frame the system draws around a top-level window.
#include "platform/WindowFrame.h"

#include <QWindow>
#include <cmath>

#if defined(Q_OS_WIN)
#include <dwmapi.h>
#include <windows.h>
#endif

namespace zandor::platform {

// Measures each side as the distance between the visible outer edge and the client area, both in
// physical pixels, and divides by the pixel ratio last.
QMargins systemFrameMargins(const QWindow* window) {
    // Tested before winId(), which would otherwise create the native window.
    if (window == nullptr || window->handle() == nullptr) return {};
#if defined(Q_OS_WIN)
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT frame{};
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) &&
        !GetWindowRect(hwnd, &frame))
        return {};
    RECT client{};
    POINT origin{0, 0};
    // Client coordinates start at 0,0, so the mapped origin plus client.right and client.bottom
    // gives the far corner on the screen.
    if (!GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin)) return {};
    const qreal ratio = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1.0;
    // Rounds to the nearest whole unit: 45 pixels at ratio 1.5 become 30.
    auto scaled = [ratio](long pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
    const QMargins margins(scaled(origin.x - frame.left), scaled(origin.y - frame.top),
                           scaled(frame.right - (origin.x + client.right)),
                           scaled(frame.bottom - (origin.y + client.bottom)));
    // One negative side discards all four margins.
    const bool sane =
        margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    return sane ? margins : QMargins();
#else
    return window->frameMargins();
#endif
}

}  // namespace zandor::platform
