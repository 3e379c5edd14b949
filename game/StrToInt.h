// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the text-to-integer conversion used for the stake: leading blanks, then a signed decimal
// or an unsigned hexadecimal number marked by $, x or 0x, within the signed 32-bit range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/InputError.h"

namespace zandor::game {

// "'<text>' is not a valid integer value", the text quoted by quotedInput().
std::string invalidIntegerMessage(std::string_view text);

// Raised when a text is not an integer; its message is invalidIntegerMessage(text).
class ConversionError : public InputError {
  public:
    explicit ConversionError(std::string_view text);
};

// Reads `text` as a signed 32-bit integer. Leading blanks (U+0020) are skipped; then an optional
// "+" or "-" and decimal digits; or, with no sign, "$", "x", "X", "0x" or "0X" and hexadecimal
// digits in either case. Anything else (a trailing blank, a tab, a second sign, a letter, a
// non-ASCII character), a text without digits and a value outside the signed 32-bit range give
// std::nullopt.
std::optional<std::int32_t> tryStrToInt(std::string_view text);

// As tryStrToInt, but a text that cannot be read raises ConversionError.
std::int32_t StrToInt(std::string_view text);

}  // namespace zandor::game
