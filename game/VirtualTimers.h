// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a virtual-time driver for the rules' timers, with the window's timer rules. Tests,
// benchmarks, soaks and the Windows probe run whole races with it, thousands of them, in
// milliseconds, with no toolkit under them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/MainRules.h"
#include "game/Services.h"

namespace zandor::game {

// The timer rules of the program's window, as delivered here:
// - a timer with interval 0 never fires, enabled or not (TimerState::fires, the rule the window
//   follows too): this driver models the window, not a bare QTimer, which would fire at every
//   idle pass of Qt's event loop;
// - switching a timer on or changing its interval starts its period afresh (a notice from the
//   rules); switching on a timer that runs already sends no notice and changes nothing;
// - a tick that falls due while the loop is blocked (stall) is delivered once when the loop runs
//   again; missed periods are not made up. As Qt's precise timers do, the next tick stays on the
//   timer's original grid (the late tick's due time plus one interval) when that time is not yet
//   past, and otherwise comes one interval after the late delivery.
// Ticks due at the same moment are delivered in the order their timers were scheduled.
// Its now() is also a steady clock, for rules whose step timers may rest (letStepTimersRest).
class VirtualTimers final : public StateListener, public SteadyClock {
  public:
    explicit VirtualTimers(MainRules& rules);
    ~VirtualTimers() override;
    VirtualTimers(const VirtualTimers&) = delete;
    VirtualTimers& operator=(const VirtualTimers&) = delete;

    std::int64_t now() const { return now_; }
    std::int64_t milliseconds() const override { return now_; }

    // Delivers every tick due up to now() + ms, in time order, then sets now() to that time.
    void advance(std::int64_t ms);

    // Lets ms pass with the event loop blocked: nothing is delivered meanwhile.
    void stall(std::int64_t ms) { now_ += ms; }

    // Delivers ticks until `done()` holds (checked before and after each tick) or until the time
    // limit. Returns whether `done()` holds; now() is the time of the last tick delivered.
    template <typename Predicate>
    bool runUntil(Predicate done, std::int64_t limitMs) {
        const std::int64_t end = now_ + limitMs;
        while (!done()) {
            if (!deliverNext(end)) {
                now_ = end;
                return false;
            }
        }
        return true;
    }

    // When the timer fires next, if it is scheduled.
    std::optional<std::int64_t> nextDue(TimerId id) const;
    std::uint64_t ticksDelivered() const { return delivered_; }

  private:
    void timerChanged(TimerId id) override;
    // Delivers the earliest tick due at or before `end`; false when there is none.
    bool deliverNext(std::int64_t end);

    struct Slot {
        bool armed = false;
        std::int64_t due = 0;
        std::uint64_t order = 0;
    };

    MainRules& rules_;
    std::array<Slot, kRuleTimers> slots_{};
    std::int64_t now_ = 0;
    std::uint64_t sequence_ = 0;
    std::uint64_t delivered_ = 0;
};

// The longest a race can take to be judged: the slowest horse that moves (a step every 149 ms)
// is past the finish after 682 steps, and the judge looks within 250 ms of that.
inline constexpr std::int64_t kLongestRaceMs = 682LL * 149 + 500;

// Presses Start and delivers ticks until the judge names a winner. Returns the virtual time the
// race took, or nothing when no winner was named within kLongestRaceMs (every horse at interval
// 0, or a Start the rules refused).
std::optional<std::int64_t> runRace(MainRules& rules, VirtualTimers& timers);

}  // namespace zandor::game
