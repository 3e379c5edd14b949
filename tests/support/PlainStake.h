// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: a second, deliberately plain reading of the stake's rules: the text-to-integer
// conversion and the four-character stake box with its key filter. The model test and the fuzzers
// hold the real code against these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zandor::test::plain {

// The text read as a signed 32-bit integer: leading blanks (U+0020 only) are skipped; then either
// an optional "+" or "-" and decimal digits, or, with no sign, "$", "x", "X", "0x" or "0X" and
// hexadecimal digits in either case. Nothing may follow the digits; a value outside the signed
// 32-bit range is no integer either. Works on the digit strings themselves (no arithmetic until the
// range is known to fit), so it shares no overflow reasoning with the real conversion.
inline std::optional<std::int32_t> strToInt(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

    bool negative = false;
    bool hex = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        hex = true;
        rest.remove_prefix(2);
    } else if (!rest.empty() &&
               (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
        hex = true;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return std::nullopt;

    const std::string_view digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (rest.find_first_not_of(digits) != std::string_view::npos) return std::nullopt;

    // Compare the significant digits with the limit's text before converting anything.
    const std::size_t first = rest.find_first_not_of('0');
    const std::string_view significant =
        first == std::string_view::npos ? std::string_view{} : rest.substr(first);
    std::string upper(significant);
    for (char& c : upper)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    const std::string_view limit = hex ? "7FFFFFFF" : negative ? "2147483648" : "2147483647";
    if (upper.size() > limit.size() || (upper.size() == limit.size() && upper > limit))
        return std::nullopt;

    std::int64_t magnitude = 0;
    for (const char c : upper) {
        const int d = c <= '9' ? c - '0' : c - 'A' + 10;
        magnitude = magnitude * (hex ? 16 : 10) + d;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The length of the well-formed UTF-8 sequence at the start of `text` (the table of
// well-formed byte sequences in the Unicode standard), 0 when there is none.
inline std::size_t wellFormedLength(std::string_view text) {
    struct Row {
        unsigned char lead0, lead1, second0, second1;
        std::size_t length;
    };
    static constexpr Row kRows[] = {
        {0x00, 0x7f, 0, 0, 1},       {0xc2, 0xdf, 0x80, 0xbf, 2}, {0xe0, 0xe0, 0xa0, 0xbf, 3},
        {0xe1, 0xec, 0x80, 0xbf, 3}, {0xed, 0xed, 0x80, 0x9f, 3}, {0xee, 0xef, 0x80, 0xbf, 3},
        {0xf0, 0xf0, 0x90, 0xbf, 4}, {0xf1, 0xf3, 0x80, 0xbf, 4}, {0xf4, 0xf4, 0x80, 0x8f, 4},
    };
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (const Row& row : kRows) {
        if (text.empty() || at(0) < row.lead0 || at(0) > row.lead1) continue;
        if (text.size() < row.length) return 0;
        if (row.length > 1 && (at(1) < row.second0 || at(1) > row.second1)) return 0;
        for (std::size_t i = 2; i < row.length; ++i)
            if (at(i) < 0x80 || at(i) > 0xbf) return 0;
        return row.length;
    }
    return 0;
}

// The stake text as the error texts quote it: apostrophes, and inside them the text between
// U+2068 and U+2069 (directional isolates), so that its direction marks stay inside the quote;
// control characters written as escapes (\t, \n, \r, \xHH; C1 controls as \u00HH), and so
// is each byte that is not part of well-formed UTF-8 (\xHH).
inline std::string quoted(std::string_view text) {
    std::string shown;
    char hex[8];
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = wellFormedLength(text.substr(i));
        const auto next = length == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (length == 0 ||
            (length == 1 && (c < 0x20 || c == 0x7f) && c != '\t' && c != '\n' && c != '\r')) {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
            i += 1;
            continue;
        }
        if (c == '\t')
            shown += "\\t";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            std::snprintf(hex, sizeof hex, "\\u%04x", next);
            shown += hex;
        } else
            shown.append(text.substr(i, length));
        i += length;
    }
    return "'\u2068" + shown + "\u2069'";
}

// The error text of a stake that is no integer, before the error box adds its full stop.
inline std::string notAnInteger(std::string_view text) {
    return quoted(text) + " is not a valid integer value";
}

// The error text of a stake below 0; it ends in a full stop, so the error box adds none.
inline std::string notAValidBet(std::string_view text) {
    return quoted(text) + " is not a valid bet: a bet cannot be negative.";
}

// What the stake box's key filter lets through: the digits and backspace; anything else is
// replaced by 0, which the box ignores.
inline char32_t stakeKey(char32_t key) {
    return (key >= U'0' && key <= U'9') || key == 8 ? key : 0;
}

// The stake box: at most four characters (UTF-16 units, as the toolkit counts them), one cursor,
// an optional selection. Typed characters go through the filter; pasted text does not, and only
// as much of it as fits is inserted.
struct StakeBox {
    static constexpr std::size_t kMaxLength = 4;

    std::u16string text;
    std::size_t cursor = 0;
    std::size_t anchor = 0;  // equal to cursor when nothing is selected

    static bool isHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
    static bool isLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

    bool hasSelection() const { return anchor != cursor; }
    std::size_t selectionStart() const { return anchor < cursor ? anchor : cursor; }
    std::size_t selectionEnd() const { return anchor < cursor ? cursor : anchor; }

    void removeSelection() {
        const std::size_t from = selectionStart();
        text.erase(from, selectionEnd() - from);
        cursor = anchor = from;
    }
    void insert(std::u16string_view s) {
        removeSelection();
        const std::size_t room = kMaxLength > text.size() ? kMaxLength - text.size() : 0;
        std::u16string_view kept = s.substr(0, room);
        // Only whole characters go in: a pair cut at the limit leaves its first half out.
        if (!kept.empty() && kept.size() < s.size() && isHigh(kept.back()) && isLow(s[kept.size()]))
            kept.remove_suffix(1);
        text.insert(cursor, kept);
        cursor = anchor = cursor + kept.size();
    }

    // One typed character (a BMP character or one UTF-16 unit).
    void type(char16_t c) {
        const char32_t passed = stakeKey(c);
        if (passed == 0) return;
        if (passed == 8) {
            backspace();
            return;
        }
        insert(std::u16string(1, static_cast<char16_t>(passed)));
    }
    // Cursor steps, Backspace and Delete take a surrogate pair as one character.
    std::size_t nextPosition(std::size_t from) const {
        if (from >= text.size()) return text.size();
        const bool pair = from + 1 < text.size() && isHigh(text[from]) && isLow(text[from + 1]);
        return from + (pair ? 2 : 1);
    }
    std::size_t previousPosition(std::size_t from) const {
        if (from == 0) return 0;
        const bool pair = from >= 2 && isHigh(text[from - 2]) && isLow(text[from - 1]);
        return from - (pair ? 2 : 1);
    }

    void backspace() {
        if (hasSelection()) {
            removeSelection();
        } else if (cursor > 0) {
            const std::size_t to = previousPosition(cursor);
            text.erase(to, cursor - to);
            cursor = anchor = to;
        }
    }
    void del() {
        if (hasSelection()) {
            removeSelection();
        } else if (cursor < text.size()) {
            text.erase(cursor, nextPosition(cursor) - cursor);
        }
    }
    void paste(std::u16string_view s) { insert(s); }
    void moveTo(std::size_t position, bool select) {
        cursor = position > text.size() ? text.size() : position;
        if (!select) anchor = cursor;
    }
    void home(bool select) { moveTo(0, select); }
    void end(bool select) { moveTo(text.size(), select); }
    // Left and Right step from the cursor, a selection or not, as the Windows keyboard scheme
    // does (the toolkit's scheme on the offscreen platform the tests use).
    void left(bool select) { moveTo(previousPosition(cursor), select); }
    void right(bool select) { moveTo(nextPosition(cursor), select); }
};

}  // namespace zandor::test::plain
