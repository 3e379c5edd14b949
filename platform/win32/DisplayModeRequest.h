// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/win32/DisplayModeRequest.h
// The display-mode request of the Windows display settings, written once over the record type.
// Standard C++ only: the Windows build instantiates it with the SDK's DEVMODEA and the real calls,
// the native tests with a plain record of the same field names and recording calls.
#pragma once

#include <cstdint>

namespace zandor::platform::win32 {

// The field mask bits of DEVMODE that name the width and the height (DM_PELSWIDTH and
// DM_PELSHEIGHT of wingdi.h; the Windows build checks them against the SDK's values).
inline constexpr std::uint32_t kPelsWidthField = 0x00080000;
inline constexpr std::uint32_t kPelsHeightField = 0x00100000;
inline constexpr std::uint32_t kResolutionFields = kPelsWidthField | kPelsHeightField;
// ChangeDisplaySettingsA's flags: none, so the change is made at once, is no test, is not stored
// as the saved setting and is not undone when the program ends.
inline constexpr std::uint32_t kChangeFlags = 0;
// EnumDisplaySettingsA's mode number: the first mode in the device's list, not the current one.
inline constexpr std::uint32_t kEnumeratedMode = 0;

// Asks for width x height with one record:
//   1. `enumerate(record, kEnumeratedMode)` fills it with mode 0 of the display device the program
//      runs on; before that the record says its own size (dmSize) and that no driver data follows
//      it (dmDriverExtra 0), as the system requires of a record passed in;
//   2. dmFields becomes kResolutionFields alone, dmPelsWidth and dmPelsHeight the two sizes;
//   3. `change(record, kChangeFlags)` asks for the mode.
// Neither result is looked at: a failed enumeration or a refused mode is not reported. A width or
// height below 1 names no display mode (it would turn into a huge unsigned size), so nothing at
// all is asked for it. Every other field stays as the enumeration left it.
template <typename DevMode, typename Enumerate, typename Change>
void requestDisplayMode(std::int32_t width, std::int32_t height, Enumerate&& enumerate,
                        Change&& change) {
    if (width < 1 || height < 1) return;

    DevMode mode{};
    mode.dmSize = static_cast<decltype(mode.dmSize)>(sizeof(DevMode));
    mode.dmDriverExtra = 0;
    static_cast<void>(enumerate(mode, kEnumeratedMode));

    mode.dmFields = static_cast<decltype(mode.dmFields)>(kResolutionFields);
    mode.dmPelsWidth = static_cast<decltype(mode.dmPelsWidth)>(width);
    mode.dmPelsHeight = static_cast<decltype(mode.dmPelsHeight)>(height);
    static_cast<void>(change(mode, kChangeFlags));
}

}  // namespace zandor::platform::win32
