// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: outside text made safe to show inside a message: its control characters as visible
// escapes, the same in the error box and on standard error.
#pragma once

#include <string>
#include <string_view>

namespace zandor::game {

// `text` (UTF-8) with every control character written out as a visible escape: tab, line feed
// and carriage return as \t, \n and \r, the other C0 controls and DEL as \xHH, the C1 controls
// (U+0080 to U+009F) as \u0080 to \u009f. A byte that is not part of valid UTF-8 becomes \xHH
// too. Everything else, a backslash included, stays as it is, so an ordinary text is unchanged
// and a pasted line break cannot break the message, nor a terminal escape reach a terminal.
std::string visibleText(std::string_view text);

}  // namespace zandor::game
