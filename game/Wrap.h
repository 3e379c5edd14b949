// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: 32-bit two's-complement arithmetic that wraps at its limits.
// Signed overflow is undefined in C++, so the sums are formed in std::uint32_t and converted back.
#pragma once

#include <cstdint>

namespace zandor::game {

// a + b, wrapping modulo 2^32 as the game's 32-bit counters and cash do.
constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a - b, wrapping modulo 2^32.
constexpr std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// a + n for a count n of any size (n steps of one), wrapping modulo 2^32.
constexpr std::int32_t wrappingAddCount(std::int32_t a, std::uint64_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(n));
}

// Checked in every build: the limits wrap round, ordinary sums do not.
static_assert(wrappingAdd(2147483647, 1) == -2147483647 - 1);
static_assert(wrappingSub(-2147483647 - 1, 1) == 2147483647);
static_assert(wrappingAdd(10000, 9999) == 19999);
static_assert(wrappingSub(1, 9999) == -9998);
static_assert(wrappingAddCount(2147483647, 1) == -2147483647 - 1);
static_assert(wrappingAddCount(5, (std::uint64_t{1} << 32) + 2) == 7);

}  // namespace zandor::game
