// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor fuzzer: the stake's text-to-integer conversion against the plain reading of its rules.
// Any text: the value or the failure must agree, and a failure must carry the exact message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/StrToInt.h"
#include "tests/support/PlainStake.h"

namespace {

[[noreturn]] void disagree(std::string_view text, const char* what) {
    std::fprintf(stderr, "stake conversion of %zu bytes: %s\n", text.size(), what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto got = zandor::game::tryStrToInt(text);
    const auto expected = zandor::test::plain::strToInt(text);
    if (got != expected) disagree(text, "tryStrToInt differs from the plain reading");

    try {
        const std::int32_t value = zandor::game::StrToInt(text);
        if (!expected || value != *expected) disagree(text, "StrToInt read a text it must refuse");
    } catch (const zandor::game::ConversionError& e) {
        if (expected) disagree(text, "StrToInt refused an integer");
        const std::string message = zandor::test::plain::notAnInteger(text);
        if (e.message() != message) disagree(text, "the error's message is not the exact text");
        // what() is the same message, up to the first NUL character.
        if (std::strcmp(e.what(), message.c_str()) != 0)
            disagree(text, "what() differs from the message");
    }
    return 0;
}
