// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the text-to-integer conversion used for the stake.
#include "game/StrToInt.h"

namespace zandor::game {
namespace {

constexpr std::int64_t kMaxMagnitude = 2147483648;  // |INT32_MIN|; the positive limit is one less

int digitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16) {
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string invalidIntegerMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message.append(quotedInput(text)).append(" is not a valid integer value");
    return message;
}

ConversionError::ConversionError(std::string_view text) : InputError(invalidIntegerMessage(text)) {}

std::optional<std::int32_t> tryStrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;

    bool negative = false;
    bool signed_ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        signed_ = true;
        ++i;
    }

    int base = 10;
    if (!signed_ && i < text.size()) {
        if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
            base = 16;
            i += 1;
        } else if (text[i] == '0' && i + 1 < text.size() &&
                   (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        }
    }

    if (i == text.size()) return std::nullopt;  // no digits at all

    // The magnitude is kept in 64 bits and checked after every digit, so no length of
    // leading zeros or digits can overflow it.
    const std::int64_t limit = negative ? kMaxMagnitude : kMaxMagnitude - 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0) return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = tryStrToInt(text)) return *value;
    throw ConversionError(text);
}

}  // namespace zandor::game
