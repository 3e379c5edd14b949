// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// tools/windows-probe/RaceReport.h
// One whole race of the rules in virtual time, from a fixed seed, written as plain text. The same
// source builds on Linux and for Windows, so the two outputs can be compared byte for byte.
#pragma once

#include <cstdint>
#include <ostream>

namespace zandor::probe {

// The seeds a race can have: the clock's milliseconds since midnight.
inline constexpr std::uint32_t kLastSeed = 86399999;

// Starts one race in free mode with the clock standing at `seed` milliseconds since midnight and
// the game's own generator, delivers the timers' ticks in virtual time until the judge names a
// winner (or ten virtual minutes pass), and writes the step intervals, the winner with the time
// and the horses' places when it was named, and the scoreboard. seed <= kLastSeed.
void writeRace(std::ostream& out, std::uint32_t seed);

}  // namespace zandor::probe
