// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a virtual-time driver for the rules' timers.
#include "game/VirtualTimers.h"

#include <algorithm>

namespace zandor::game {

VirtualTimers::VirtualTimers(MainRules& rules) : rules_(rules) {
    for (int i = 0; i < kRuleTimers; ++i) timerChanged(static_cast<TimerId>(i));
    rules_.addListener(this);
}

VirtualTimers::~VirtualTimers() {
    rules_.removeListener(this);
}

void VirtualTimers::timerChanged(TimerId id) {
    const TimerState& t = rules_.state().timer(id);
    Slot& slot = slots_[timerIndex(id)];
    slot.armed = rules_.state().timerRuns(id);
    slot.due = now_ + t.interval;
    slot.order = ++sequence_;
}

std::optional<std::int64_t> VirtualTimers::nextDue(TimerId id) const {
    const Slot& slot = slots_[timerIndex(id)];
    if (!slot.armed) return std::nullopt;
    return slot.due;
}

bool VirtualTimers::deliverNext(std::int64_t end) {
    int next = -1;
    for (int i = 0; i < kRuleTimers; ++i) {
        const Slot& s = slots_[i];
        if (!s.armed || s.due > end) continue;
        if (next < 0 || s.due < slots_[next].due ||
            (s.due == slots_[next].due && s.order < slots_[next].order))
            next = i;
    }
    if (next < 0) return false;

    Slot& slot = slots_[next];
    now_ = std::max(now_, slot.due);
    // Rescheduled before the handler runs, as Qt does; a handler that changes its own timer
    // overrides this through the change notice. The grid holds unless its next point is past.
    const std::int64_t interval = rules_.state().timer(static_cast<TimerId>(next)).interval;
    slot.due += interval;
    if (slot.due < now_) slot.due = now_ + interval;
    slot.order = ++sequence_;
    ++delivered_;
    rules_.Tick(static_cast<TimerId>(next));
    return true;
}

void VirtualTimers::advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    while (deliverNext(end)) {
    }
    now_ = end;
}

std::optional<std::int64_t> runRace(MainRules& rules, VirtualTimers& timers) {
    rules.BtnCorrerClick();
    const std::int64_t started = timers.now();
    if (!timers.runUntil([&rules] { return !rules.state().LGanador.empty(); }, kLongestRaceMs))
        return std::nullopt;
    return timers.now() - started;
}

}  // namespace zandor::game
