// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the error a rule raises for input it refuses, and how its message quotes that input.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zandor::game {

// The player's text as an error message quotes it: its control characters as visible escapes
// (visibleText(): a pasted line break or tab stays on the message's one line), between
// apostrophes, and inside those between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL
// ISOLATE. Direction marks in a pasted text
// (U+202E, say) then end with the quote instead of reordering the rest of the message; both
// isolates are invisible, so an ordinary text looks as plainly quoted.
std::string quotedInput(std::string_view text);

// Raised by a rule that refuses the player's input before it has changed anything. The window
// shows message() in the error box.
class InputError : public std::runtime_error {
  public:
    explicit InputError(std::string message);
    // The whole message, also for a text holding a NUL character, where what() stops.
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

}  // namespace zandor::game
