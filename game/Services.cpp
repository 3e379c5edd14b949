// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the system clocks and the default random generator.
#include "game/Services.h"

#include <chrono>
#include <ctime>

namespace zandor::game {

std::uint32_t SystemTimeOfDay::millisecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::tm* local = std::localtime(&seconds);  // one thread only: the UI thread
    if (local == nullptr) return static_cast<std::uint32_t>(millis);
    const auto secondsOfDay = (local->tm_hour * 60 + local->tm_min) * 60 + local->tm_sec;
    return static_cast<std::uint32_t>(secondsOfDay * 1000 + millis);
}

std::int64_t SystemSteadyClock::milliseconds() const {
    using namespace std::chrono;
    return duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int32_t TwisterRandom::below(std::int32_t n) {
    // Accept only draws below the largest multiple of n, so every value is equally likely.
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t accepted = ((std::uint64_t{1} << 32) / range) * range;
    std::uint64_t draw = engine_();
    while (draw >= accepted) draw = engine_();
    return static_cast<std::int32_t>(draw % range);
}

}  // namespace zandor::game
