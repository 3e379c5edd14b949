// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the error a rule raises for input it refuses.
#include "game/InputError.h"

#include "game/VisibleText.h"

namespace zandor::game {

namespace {
constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8";     // U+2068 in UTF-8
constexpr std::string_view kPopDirectionalIsolate = "\xE2\x81\xA9";  // U+2069 in UTF-8
}  // namespace

std::string quotedInput(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 8);
    quoted.append("'")
        .append(kFirstStrongIsolate)
        .append(visibleText(text))
        .append(kPopDirectionalIsolate)
        .append("'");
    return quoted;
}

InputError::InputError(std::string message)
    : std::runtime_error(message), message_(std::move(message)) {}

}  // namespace zandor::game
