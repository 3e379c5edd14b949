// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: fixed stand-ins for the rules' outside services (shell, clock, generator),
// and a started-up rules object. Tests, benchmarks and soaks share them.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "game/MainRules.h"

namespace zandor::test {

// Records the messages shown and the termination requests.
struct FakeShell final : game::Shell {
    std::vector<std::string> messages;
    int terminations = 0;
    std::function<void()>
        whileMessageOpen;  // runs as a nested loop would, before showMessage returns
    void showMessage(std::string_view text) override {
        messages.emplace_back(text);
        if (whileMessageOpen) whileMessageOpen();
    }
    void terminate() override { ++terminations; }
};

struct FixedTimeOfDay final : game::TimeOfDay {
    std::uint32_t ms = 12 * 3600 * 1000;
    std::uint32_t millisecondsSinceMidnight() override { return ms; }
};

// Hands out a fixed list of draws, cyclically, and records the seeds it was given. With
// restartOnSeed every seeding starts the list again, so each Start draws the same intervals.
struct ScriptedRandom final : game::RandomGenerator {
    std::vector<std::int32_t> draws{50};
    std::size_t next = 0;
    bool restartOnSeed = false;
    std::vector<std::uint32_t> seeds;
    void seed(std::uint32_t s) override {
        seeds.push_back(s);
        if (restartOnSeed) next = 0;
    }
    std::int32_t below(std::int32_t) override { return draws[next++ % draws.size()]; }
};

// The rules after the main window's create event, with scripted services.
struct Game {
    FakeShell shell;
    FixedTimeOfDay clock;
    ScriptedRandom random;
    game::MainRules rules{shell, clock, random};
    Game() { rules.FormCreate(); }
    const game::MainState& state() const { return rules.state(); }

    // Betting mode with the given box texts, then Start.
    void betAndStart(const std::string& stake, const std::string& horse) {
        rules.SelectModo(game::kModeWithBets);
        rules.SetApuestaText(stake);
        rules.SetCaballo(horse, -1);
        rules.BtnCorrerClick();
    }
    // Steps horse `lane` until its Left is `left` (the step timers need not run).
    void stepTo(int lane, std::int32_t left) {
        while (state().C[lane - 1].left < left) rules.StepTimer(lane);
    }
};

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace zandor::test
