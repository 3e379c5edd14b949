// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: a whole game in virtual time, for runs of many races.
#pragma once

#include "game/MainRules.h"
#include "game/Services.h"
#include "game/VirtualTimers.h"
#include "tests/support/Fakes.h"

namespace zandor::test {

// The rules after the main window's create event, with the program's own generator and a
// recording shell, and the driver that delivers their ticks: what a run of whole races in
// virtual time starts from. `clock` seeds each Start and must outlive the game.
struct VirtualGame {
    explicit VirtualGame(game::TimeOfDay& clock) : rules(shell, clock, random) {
        rules.FormCreate();
    }
    FakeShell shell;
    game::TwisterRandom random;
    game::MainRules rules;
    game::VirtualTimers timers{rules};
};

}  // namespace zandor::test
