// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/DisplayServiceWin.cpp
// The Video dialog's display service on Windows: the Qt-free display settings of platform/win32.
#include "platform/DisplayServiceWin.h"

#include "platform/win32/DisplaySettings.h"

namespace zandor::platform {
namespace {

class WindowsDisplayService final : public DisplayService {
  public:
    // The system changes the display the program runs on; the window adds nothing to that.
    void changeResolution(std::int32_t width, std::int32_t height, const QWidget*) override {
        win32::changeDisplayResolution(width, height);
    }
};

}  // namespace

std::unique_ptr<DisplayService> makeWindowsDisplayService() {
    return std::make_unique<WindowsDisplayService>();
}

}  // namespace zandor::platform
