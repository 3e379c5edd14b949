// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmarks: the real main window, shown on the display the benchmark runs on, with a
// fixed clock and a generator that hands out chosen intervals or the program's random ones.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchSupport.h"
#include "assets/Fonts.h"
#include "assets/Pictures.h"
#include "forms/Main.h"

namespace zandor::bench {

// The intervals of the next Start: fixed ones, or the program's generator seeded from the clock.
struct RaceRandom final : game::RandomGenerator {
    bool fixed = true;
    test::ScriptedRandom draws;
    game::TwisterRandom twister;
    RaceRandom() { draws.restartOnSeed = true; }
    void seed(std::uint32_t s) override {
        draws.seed(s);
        twister.seed(s);
    }
    std::int32_t below(std::int32_t n) override {
        return fixed ? draws.below(n) : twister.below(n);
    }
};

// Sets up the application as the program's start-up does (fonts, icon) and shows the main window.
class BenchWindow {
  public:
    BenchWindow() {
        assets::registerFonts();
        QApplication::setWindowIcon(assets::programIcon());
        main = std::make_unique<forms::TFMain>(&clock, &random);
        main->show();
        if (!runLoopUntil([this] { return main->windowHandle()->isExposed(); }, 10000)) {
            std::fprintf(stderr, "The main window was never exposed on the X server.\n");
            std::exit(1);
        }
        runLoopFor(300);  // the first frame and the window manager's configure events
    }

    const game::MainState& state() const { return main->rules().state(); }
    bool hasWinner() const { return !state().LGanador.empty(); }

    // The player's clicks. Start uses the intervals set here (fixed draws) or the generator.
    void startWith(const std::array<std::int32_t, 10>& intervals) {
        random.fixed = true;
        random.draws.draws.assign(intervals.begin(), intervals.end());
        main->BtnCorrer->click();
    }
    void startRandom(std::uint32_t timeOfDayMs) {
        random.fixed = false;
        clock.ms = timeOfDayMs;
        main->BtnCorrer->click();
    }
    void restart() { main->BtnRestart->click(); }

    FixedTimeOfDay clock;
    RaceRandom random;
    std::unique_ptr<forms::TFMain> main;
};

// The fixed intervals turned by `shift` lanes, so that over ten races each lane runs each one.
inline std::array<std::int32_t, 10> rotatedIntervals(int shift) {
    std::array<std::int32_t, 10> out{};
    for (int i = 0; i < 10; ++i)
        out[std::size_t(i)] = kFixedIntervals[std::size_t((i + shift) % 10)];
    return out;
}

}  // namespace zandor::bench
