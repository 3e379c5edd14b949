// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/win32/DisplaySettings.cpp
// The display-mode request with the SDK's DEVMODEA, EnumDisplaySettingsA and
// ChangeDisplaySettingsA.
#include "platform/win32/DisplaySettings.h"

// NOMINMAX and WIN32_LEAN_AND_MEAN come from the build.
#include <windows.h>

#include "platform/win32/DisplayModeRequest.h"

namespace zandor::platform::win32 {

static_assert(kPelsWidthField == DM_PELSWIDTH && kPelsHeightField == DM_PELSHEIGHT,
              "the field mask bits must be the SDK's");
static_assert((DM_PELSWIDTH | DM_PELSHEIGHT) == 0x180000);

namespace {

// Mode 0 of the display device the program runs on (no device name).
BOOL enumerateModes(DEVMODEA& mode, std::uint32_t modeNumber) {
    return EnumDisplaySettingsA(nullptr, modeNumber, &mode);
}

}  // namespace

void changeDisplayResolution(std::int32_t width, std::int32_t height) {
    requestDisplayMode<DEVMODEA>(
        width, height, enumerateModes,
        [](DEVMODEA& mode, std::uint32_t flags) { return ChangeDisplaySettingsA(&mode, flags); });
}

DisplayRequest describeDisplayRequest(std::int32_t width, std::int32_t height) {
    DisplayRequest seen;
    const auto enumerate = [&seen](DEVMODEA& mode, std::uint32_t modeNumber) {
        seen.sizeToEnumerate = mode.dmSize;
        seen.driverExtraToEnumerate = mode.dmDriverExtra;
        seen.modeNumber = modeNumber;
        return enumerateModes(mode, modeNumber);
    };
    const auto change = [&seen](DEVMODEA& mode, std::uint32_t flags) {
        seen.made = true;
        seen.size = mode.dmSize;
        seen.driverExtra = mode.dmDriverExtra;
        seen.fields = mode.dmFields;
        seen.width = mode.dmPelsWidth;
        seen.height = mode.dmPelsHeight;
        seen.flags = flags;
        return DISP_CHANGE_SUCCESSFUL;
    };
    requestDisplayMode<DEVMODEA>(width, height, enumerate, change);
    return seen;
}

}  // namespace zandor::platform::win32
