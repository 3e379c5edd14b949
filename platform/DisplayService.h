// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/DisplayService.h
// Changing the display mode through the operating system's display settings.
#pragma once

#include <cstdint>
#include <memory>

class QWidget;

namespace zandor::platform {

class DisplayService {
  public:
    virtual ~DisplayService() = default;
    // Asks the system to switch the display that `window` is on to width x height, at once,
    // naming only the two dimensions; never tests first, never restores, reports nothing.
    // A width or height below 1 names no display mode, so nothing is asked for it. `window`
    // may be null: the request then goes to the program's default display.
    virtual void changeResolution(std::int32_t width, std::int32_t height,
                                  const QWidget* window) = 0;
};

// The service of the platform the program runs on: X11 RandR on xcb, the Windows display
// settings on Windows, and one that does nothing elsewhere (Wayland, offscreen).
// Call it once the QGuiApplication exists: the platform is known only from then on.
std::unique_ptr<DisplayService> makeSystemDisplayService();

}  // namespace zandor::platform
