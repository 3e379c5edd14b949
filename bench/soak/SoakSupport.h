// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor soak: what both soaks share: the process's memory as the kernel counts it, and the
// bookkeeping that the game's counters must match exactly.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/MainState.h"
#include "game/Wrap.h"

namespace zandor::soak {

// Resident memory of this process now and at its peak, in KiB (VmRSS and VmHWM of
// /proc/self/status); 0 where the kernel does not tell.
struct Memory {
    long rssKiB = 0;
    long peakKiB = 0;
};

inline Memory memoryNow() {
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") status >> m.rssKiB;
        if (key == "VmHWM:") status >> m.peakKiB;
        status.ignore(1 << 10, '\n');
    }
    return m;
}

// The soak's own tally of every race, kept apart from the game, to hold the game's counters to.
struct Tally {
    long races = 0;
    long bets = 0;
    long betsWon = 0;
    std::array<std::int32_t, game::kLanes> wins{};
    std::int32_t cash = game::kStartingCash;

    // A race ended with `lane`'s win; in betting mode `stake` on `horse` was settled.
    void race(int lane, bool betting, std::int32_t stake, int horse) {
        ++races;
        ++wins[static_cast<std::size_t>(lane - 1)];
        if (!betting) return;
        ++bets;
        const bool won = horse == lane;
        betsWon += won;
        cash = won ? game::wrappingAdd(cash, stake) : game::wrappingSub(cash, stake);
    }
    void newGame() {
        wins.fill(0);
        cash = game::kStartingCash;
    }

    // "" when the game's counters and labels are exactly the tally's, else what differs.
    std::string differences(const game::MainState& s) const {
        std::string d;
        for (int k = 0; k < game::kLanes; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (s.Victorias[i] != wins[i] || s.LPC[i] != std::to_string(wins[i]))
                d += "horse " + std::to_string(k + 1) + ": " + std::to_string(s.Victorias[i]) +
                     " wins, tallied " + std::to_string(wins[i]) + "; ";
        }
        if (s.EfectivoTotal != cash || s.LTotal != std::to_string(cash))
            d += "cash " + std::to_string(s.EfectivoTotal) + " (label " + s.LTotal + "), tallied " +
                 std::to_string(cash) + "; ";
        return d;
    }
};

// The lane named in a winner text "Horse n°k", or 0.
inline int winnerLane(const std::string& label) {
    for (int k = 1; k <= game::kLanes; ++k)
        if (label == game::winnerText(k)) return k;
    return 0;
}

}  // namespace zandor::soak
