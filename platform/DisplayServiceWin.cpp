// platform/DisplayServiceWin.cpp
// Display mode changes through EnumDisplaySettingsA and ChangeDisplaySettingsA.
#include "platform/DisplayServiceWin.h"

// NOMINMAX and WIN32_LEAN_AND_MEAN come from the build.
#include <windows.h>

namespace zandor::platform {
namespace {

class WindowsDisplayService final : public DisplayService {
  public:
    void changeResolution(std::int32_t width, std::int32_t height, const QWidget*) override {
        // A negative size would turn into a huge DWORD; no mode has a size below 1.
        if (width < 1 || height < 1) return;

        // The record must say its own size, and that no driver data follows it, before
        // the system fills it in.
        DEVMODEA mode{};
        mode.dmSize = static_cast<WORD>(sizeof mode);
        mode.dmDriverExtra = 0;
        // Mode 0 of the current display device, the first in its list: the request below
        // names only the two dimensions, so the rest of the record is not read.
        EnumDisplaySettingsA(nullptr, 0, &mode);

        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        // No flags: the change takes effect at once, is no test, is not stored in the
        // registry and outlives the program. Refusals are not reported.
        ChangeDisplaySettingsA(&mode, 0);
    }
};

}  // namespace

std::unique_ptr<DisplayService> makeWindowsDisplayService() {
    return std::make_unique<WindowsDisplayService>();
}

}  // namespace zandor::platform
