// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: control characters of outside text as visible escapes.
#include "game/VisibleText.h"

#include <cstdint>

namespace zandor::game {
namespace {

// Copies outside text one UTF-8 sequence at a time, turning control characters and malformed bytes
// into backslash escapes. sequenceAt checks and decodes the sequence at an index, visibleText
// chooses the output from the resulting code point, and appendHex writes the numeric escapes.
// Nothing is kept between calls.
constexpr char kHex[] = "0123456789abcdef";

// Works from the highest digit down, so leading zeros stay: 0x7 with two digits gives 07. Bits
// above the requested digits would be dropped, so `value` has to fit.
void appendHex(std::string& out, const char* lead, std::uint32_t value, int digits) {
    out.append(lead);
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out.push_back(kHex[(value >> shift) & 0xf]);
}

// The length of the valid UTF-8 sequence that starts at `i`, 0 when none does; its code point
// in `codePoint`.
std::size_t sequenceAt(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0x80 to 0xbf are continuation bytes, and 0xc0 and 0xc1 could only begin overlong ASCII, so
    // none of them counts as a lead byte.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1f;
        minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0f;
        minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // This has to come before the loop, which would otherwise read past the end of a truncated
    // sequence.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3f);
    }
    // The minimum rejects overlong forms: e0 80 80 decodes to 0, below 0x800. The upper bound is
    // still needed after the lead check, since f4 90 80 80 decodes to 0x110000.
    if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 0;
    return length;
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t c = 0;
        const std::size_t length = sequenceAt(text, i, c);
        // Only one byte is consumed, so a valid character right after a broken lead survives: the
        // bytes c3 41 become \xc3A.
        if (length == 0) {
            appendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
            ++i;
            continue;
        }
        if (c == '\t')
            out.append("\\t");
        else if (c == '\n')
            out.append("\\n");
        else if (c == '\r')
            out.append("\\r");
        else if (c < 0x20 || c == 0x7f)
            appendHex(out, "\\x", c, 2);
        else if (c >= 0x80 && c <= 0x9f)
            appendHex(out, "\\u", c, 4);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace zandor::game
