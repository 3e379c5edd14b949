// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/win32/DisplaySettings.h
// The Windows display settings, called with no Qt: what the Video dialog's Windows service and
// the Windows probe both run.
#pragma once

#include <cstdint>

namespace zandor::platform::win32 {

// Switches the display the program runs on to width x height through EnumDisplaySettingsA and
// ChangeDisplaySettingsA, as requestDisplayMode describes; reports nothing.
void changeDisplayResolution(std::int32_t width, std::int32_t height);

// What changeDisplayResolution hands to the system for width x height, through the real
// enumeration but without asking for the change: the record's size fields as EnumDisplaySettingsA
// receives them, and the record and flags that ChangeDisplaySettingsA would receive (the
// enumeration may rewrite dmSize there). `made` is false when no request would be made (a size
// below 1).
struct DisplayRequest {
    bool made = false;
    std::uint32_t sizeToEnumerate = 0;
    std::uint32_t driverExtraToEnumerate = 0;
    std::uint32_t modeNumber = 0;
    std::uint32_t size = 0;
    std::uint32_t driverExtra = 0;
    std::uint32_t fields = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t flags = 0;
};
DisplayRequest describeDisplayRequest(std::int32_t width, std::int32_t height);

}  // namespace zandor::platform::win32
