// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor soak: 10000 races in virtual time on the rules with the virtual-time driver, in both
// modes, with the program's own generator seeded from a clock that moves with the virtual time:
// every race to its winner, then Restart; a New every 1000 races. After every race the game's
// counters must equal the soak's own tally exactly, and the memory must stay flat.
//
//   soak_virtual [races]     (default 10000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "SoakSupport.h"
#include "game/MainRules.h"
#include "tests/support/VirtualGame.h"

using namespace zandor;

namespace {

// The time of day follows the virtual clock, from a fixed morning.
struct VirtualTimeOfDay final : game::TimeOfDay {
    const game::VirtualTimers* timers = nullptr;
    std::uint32_t millisecondsSinceMidnight() override {
        const std::int64_t t = 9LL * 3600 * 1000 + (timers ? timers->now() : 0);
        return static_cast<std::uint32_t>(t % 86400000);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    const long races = argc > 1 ? std::atol(argv[1]) : 10000;
    if (races <= 0) {
        std::fprintf(stderr, "usage: soak_virtual [races]\n");
        return 2;
    }
    VirtualTimeOfDay clock;
    test::VirtualGame session(clock);
    game::MainRules& rules = session.rules;
    game::VirtualTimers& timers = session.timers;
    clock.timers = &timers;
    std::mt19937 player(20041);  // the player's choices: mode, stake, horse

    soak::Tally tally;
    const game::MainState& s = rules.state();
    const auto wallStart = std::chrono::steady_clock::now();
    soak::Memory afterWarmUp;
    long worstRaceMs = 0;
    const long warmUp = races / 10;

    for (long r = 0; r < races; ++r) {
        const bool betting = player() % 2 == 0;
        const std::int32_t stake = static_cast<std::int32_t>(player() % 10000);
        const int horse = 1 + static_cast<int>(player() % 10);
        rules.SelectModo(betting ? game::kModeWithBets : game::kModeWithoutBets);
        if (betting) {
            rules.SetApuestaText(std::to_string(stake));
            rules.SetCaballo(std::to_string(horse), horse - 1);
        }
        const std::optional<std::int64_t> raceMs = game::runRace(rules, timers);
        if (!raceMs) {
            // Ten horses at interval 0: one race in 150^10. It runs until New.
            rules.Nuevo1Click();
            tally.newGame();
            continue;
        }
        worstRaceMs = std::max<long>(worstRaceMs, static_cast<long>(*raceMs));
        if (betting && s.TWinner.enabled) {
            std::fprintf(stderr, "race %ld: the judge still runs after the settlement\n", r + 1);
            return 1;
        }
        timers.advance(250);  // one more judge tick: nothing may change any more
        tally.race(soak::winnerLane(s.LGanador), betting, stake, horse);
        if (const std::string d = tally.differences(s); !d.empty()) {
            std::fprintf(stderr, "race %ld: %s\n", r + 1, d.c_str());
            return 1;
        }
        rules.BtnRestartClick();
        if ((r + 1) % 1000 == 0) {
            rules.Nuevo1Click();
            tally.newGame();
        }
        if (r + 1 == warmUp) afterWarmUp = soak::memoryNow();
    }
    const soak::Memory end = soak::memoryNow();
    const double wallS =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::printf("races: %ld (%ld bets, %ld won), messages: %ld\n", tally.races, tally.bets,
                tally.betsWon, static_cast<long>(session.shell.messages.size()));
    std::printf("virtual time: %.1f h; slowest race %.1f s; ticks delivered: %llu\n",
                static_cast<double>(timers.now()) / 3.6e6, worstRaceMs / 1000.0,
                static_cast<unsigned long long>(timers.ticksDelivered()));
    std::printf("wall time: %.2f s (%.1f us a race)\n", wallS, wallS * 1e6 / races);
    std::printf("counters: exact after every race\n");
    std::printf(
        "memory: RSS %ld KiB after %ld races, %ld KiB at the end; peak %ld KiB, "
        "growth of the peak after the warm-up %ld KiB\n",
        afterWarmUp.rssKiB, warmUp, end.rssKiB, end.peakKiB, end.peakKiB - afterWarmUp.peakKiB);
    const bool flat = end.peakKiB - afterWarmUp.peakKiB < 1024;
    std::printf("verdict: %s\n", flat ? "memory flat" : "MEMORY GREW BY 1 MiB OR MORE");
    return flat ? 0 : 1;
}
