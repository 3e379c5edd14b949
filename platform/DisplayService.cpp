// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/DisplayService.cpp
// Picks the display service of the platform the program runs on.
#include "platform/DisplayService.h"

#if defined(ZANDOR_DISPLAY_X11)
#include "platform/DisplayServiceX11.h"
#elif defined(ZANDOR_DISPLAY_WINDOWS)
#include "platform/DisplayServiceWin.h"
#endif

namespace zandor::platform {
namespace {

// Where the platform offers no display mode change (Wayland, offscreen), the request is
// dropped: the program reports no outcome, so there is nothing else to do.
class NoDisplayService final : public DisplayService {
  public:
    void changeResolution(std::int32_t, std::int32_t, const QWidget*) override {}
};

}  // namespace

std::unique_ptr<DisplayService> makeSystemDisplayService() {
#if defined(ZANDOR_DISPLAY_WINDOWS)
    return makeWindowsDisplayService();
#else
#if defined(ZANDOR_DISPLAY_X11)
    // Only a program on Qt's xcb platform has an X display; Wayland and offscreen get none.
    if (auto x11 = makeX11DisplayService()) return x11;
#endif
    return std::make_unique<NoDisplayService>();
#endif
}

}  // namespace zandor::platform
