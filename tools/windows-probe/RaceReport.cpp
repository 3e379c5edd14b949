// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// tools/windows-probe/RaceReport.cpp
// One race of the rules from a fixed seed, reported line by line.
#include "tools/windows-probe/RaceReport.h"

#include <string_view>

#include "game/MainRules.h"
#include "game/Services.h"
#include "game/VirtualTimers.h"

namespace zandor::probe {
namespace {

// A race whose slowest horse steps every 149 ms reaches the finish in under two minutes; a race
// every horse of which drew interval 0 never ends, so the run stops here.
constexpr std::int64_t kRaceLimitMs = 10 * 60 * 1000;

class StoppedClock final : public game::TimeOfDay {
  public:
    explicit StoppedClock(std::uint32_t ms) : ms_(ms) {}
    std::uint32_t millisecondsSinceMidnight() override { return ms_; }

  private:
    std::uint32_t ms_;
};

// Free mode shows no message and nothing asks to terminate.
class SilentShell final : public game::Shell {
  public:
    void showMessage(std::string_view) override {}
    void terminate() override {}
};

}  // namespace

void writeRace(std::ostream& out, std::uint32_t seed) {
    StoppedClock clock(seed);
    game::TwisterRandom random;
    SilentShell shell;
    game::MainRules rules(shell, clock, random);
    game::VirtualTimers timers(rules);
    rules.FormCreate();
    rules.BtnCorrerClick();

    const game::MainState& state = rules.state();
    out << "seed " << seed << '\n';
    out << "intervals";
    for (const game::TimerState& t : state.T) out << ' ' << t.interval;
    out << '\n';

    const bool judged = timers.runUntil([&state] { return state.SinGanador == 0; }, kRaceLimitMs);
    out << "winner " << (judged ? state.LGanador : std::string("none")) << '\n';
    out << "judged at " << timers.now() << " ms\n";
    out << "lefts";
    for (const game::Sprite& c : state.C) out << ' ' << c.left;
    out << '\n';
    out << "tag " << state.Tag << '\n';
    out << "scoreboard";
    for (const std::string& score : state.LPC) out << ' ' << score;
    out << '\n';
    out << "cash " << state.LTotal << '\n';
}

}  // namespace zandor::probe
