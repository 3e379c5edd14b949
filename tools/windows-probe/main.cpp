// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// tools/windows-probe/main.cpp
// The Windows probe: the game's Qt-free parts driven from the command line, so that they can be
// run under Wine and compared with the Linux build of the same source.
//   race SEED          one race of the rules from a fixed seed (both builds)
//   resolution W H     the display-settings call the Video dialog makes (Windows build)
//   record W H         the record and flags that call would hand to the system (Windows build)
#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "tools/windows-probe/RaceReport.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/win32/DisplaySettings.h"
#endif

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "usage: zandor-probe race SEED\n"
    "       zandor-probe resolution WIDTH HEIGHT\n"
    "       zandor-probe record WIDTH HEIGHT\n";

// The whole of `text` as a decimal integer within [low, high], or nothing.
template <typename Int>
std::optional<Int> parseWhole(std::string_view text, Int low, Int high) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

int usageError(std::string_view message) {
    std::cerr << "zandor-probe: " << message << '\n' << kUsage;
    return kUsageError;
}

int race(std::string_view seedText) {
    const auto seed = parseWhole<std::uint32_t>(seedText, 0, zandor::probe::kLastSeed);
    if (!seed) return usageError("SEED must be a whole number from 0 to 86399999");
    zandor::probe::writeRace(std::cout, *seed);
    std::cout.flush();
    return std::cout ? 0 : 1;
}

#ifdef _WIN32
struct Size {
    std::int32_t width;
    std::int32_t height;
};

std::optional<Size> parseSize(std::string_view width, std::string_view height) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    const auto w = parseWhole<std::int32_t>(width, low, high);
    const auto h = parseWhole<std::int32_t>(height, low, high);
    if (!w || !h) return std::nullopt;
    return Size{*w, *h};
}

constexpr std::string_view kBadSize = "WIDTH and HEIGHT must be whole numbers (32-bit)";
#endif

int run(int argc, char* argv[]) {
    if (argc < 2) return usageError("no command given");
    const std::string_view command = argv[1];
    if (command == "race") {
        if (argc != 3) return usageError("race takes one SEED");
        return race(argv[2]);
    }
    if (command == "resolution" || command == "record") {
#ifdef _WIN32
        if (argc != 4) return usageError("a size is WIDTH and HEIGHT");
        const auto size = parseSize(argv[2], argv[3]);
        if (!size) return usageError(kBadSize);
        if (command == "resolution") {
            zandor::platform::win32::changeDisplayResolution(size->width, size->height);
            return 0;
        }
        const auto r = zandor::platform::win32::describeDisplayRequest(size->width, size->height);
        if (!r.made) {
            std::cout << "no request\n";
        } else {
            std::cout << "enumerated mode " << r.modeNumber << " dmSize " << r.sizeToEnumerate
                      << " dmDriverExtra " << r.driverExtraToEnumerate << '\n'
                      << "changed dmSize " << r.size << " dmDriverExtra " << r.driverExtra
                      << " dmFields 0x" << std::hex << r.fields << std::dec << " dmPelsWidth "
                      << r.width << " dmPelsHeight " << r.height << " flags " << r.flags << '\n';
        }
        std::cout.flush();
        return std::cout ? 0 : 1;
#else
        return usageError("the display settings are those of Windows: use the Windows build");
#endif
    }
    return usageError("unknown command");
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // Bytes as they are, "\n" not turned into "\r\n": the output must equal the Linux build's.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return run(argc, argv);
}
