// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: a second, plain model of the game's rules (Start with its refusals, the steps,
// Restart, the judge with the settlement, the mode switch, New, Exit), written as directly as the
// rules read, one step after another, with nothing shared with the rules library. The model test
// drives both through the same events and compares them after each one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PlainStake.h"

namespace zandor::test::plain {

inline constexpr int kHorses = 10;
inline const std::string kHorseNo = "Horse n\xC2\xB0";  // "Horse n°" in UTF-8

// 32-bit wrapping arithmetic without signed overflow.
inline std::int32_t wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// What one event led to beyond the state: a message shown, a conversion error, a settlement.
struct Outcome {
    std::optional<std::string> message;
    std::optional<std::string> error;  // the conversion's text, before the error box's full stop
    bool raceStarted = false;
    bool settled = false;
    bool won = false;
    int winner = 0;  // the lane named in this event, 0 when none
};

struct Rules {
    // Game state, at start-up.
    int sinGanador = 1;
    std::array<std::int32_t, kHorses> victorias{};
    std::int32_t cash = 10000;
    std::int32_t stake = 0;
    std::int32_t tag = 0;

    // Horses and timers.
    std::array<std::int32_t, kHorses> left{};
    std::array<int, kHorses> frame{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<bool, kHorses> stepOn{};
    std::array<std::int32_t, kHorses> interval{50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    bool judgeOn = false;

    // Controls, at start-up.
    bool startEnabled = true;
    bool restartEnabled = true;
    bool modeEnabled = true;
    int mode = 0;
    bool stakeEnabled = false;
    std::string stakeText;
    bool horseEnabled = false;
    std::string horseText;
    int horseItem = -1;
    std::string winnerLabel;
    std::string cashLabel = "10000";
    std::array<std::string, kHorses> scoreLabels{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

    int terminations = 0;

    // Start. `draws` gives the ten intervals the generator hands out if the race starts.
    Outcome start(const std::array<std::int32_t, kHorses>& draws) {
        Outcome out;
        if (mode == 1) {
            if (!stakeText.empty() && !horseText.empty()) {
                const auto value = strToInt(stakeText);
                if (!value) {
                    out.error = notAnInteger(stakeText);
                    return out;
                }
                if (*value < 0) {
                    out.error = notAValidBet(stakeText);
                    return out;
                }
                stake = *value;
                startRace(draws);
                restartEnabled = false;
                modeEnabled = false;
                stakeEnabled = false;
                horseEnabled = false;
                out.raceStarted = true;
            } else if (stakeText.empty() && horseText.empty()) {
                out.message = "You havent made any bet and you havent bet any horse";
            } else if (stakeText.empty()) {
                out.message = "You havent made any bet";
            } else {
                out.message = "You havent bet any horse";
            }
        } else {
            startRace(draws);
            restartEnabled = true;
            modeEnabled = false;
            stakeEnabled = false;
            horseEnabled = false;
            out.raceStarted = true;
        }
        return out;
    }

    void step(int lane) {
        left[lane - 1] = wrap(std::int64_t{left[lane - 1]} + 1);
        if (lane == 1) tag = wrap(std::int64_t{tag} + 1);
        frame[lane - 1] = tag % 2 == 0 ? 1 : 2;
    }

    void restart() {
        left.fill(0);
        frame.fill(1);
        stepOn.fill(false);
        winnerLabel.clear();
        startEnabled = true;
        sinGanador = 1;
        modeEnabled = true;
        stakeEnabled = true;
        horseEnabled = true;
    }

    Outcome judge() {
        Outcome out;
        for (int k = 1; k <= kHorses; ++k) {
            if (left[k - 1] > 681 && sinGanador == 1) {
                winnerLabel = kHorseNo + std::to_string(k);
                victorias[k - 1] = wrap(std::int64_t{victorias[k - 1]} + 1);
                sinGanador = 0;
                out.winner = k;
            }
        }
        if (sinGanador == 0) restartEnabled = true;
        if (mode == 1 && !winnerLabel.empty()) {
            out.settled = true;
            out.won = kHorseNo + horseText == winnerLabel;
            cash = wrap(out.won ? std::int64_t{cash} + stake : std::int64_t{cash} - stake);
            judgeOn = false;
        }
        cashLabel = std::to_string(cash);
        for (int k = 0; k < kHorses; ++k) scoreLabels[k] = std::to_string(victorias[k]);
        return out;
    }

    // The player picks an item of the mode group.
    void pickMode(int item) {
        if (!modeEnabled || item == mode) return;
        mode = item;
        stakeEnabled = item == 1;
        horseEnabled = item == 1;
    }

    // The stake box's text after the player's typing or pasting.
    void stakeBox(const std::string& text) {
        if (stakeEnabled) stakeText = text;
    }
    // The horse box's text and item after the player's typing or picking.
    void horseBox(const std::string& text, int item) {
        if (!horseEnabled) return;
        horseText = text;
        horseItem = item;
    }

    void newGame() {
        scoreLabels.fill("0");
        victorias.fill(0);
        restart();
        stakeText.clear();
        horseItem = -1;
        horseText.clear();  // the rules empty a typed horse as well as a picked one
        sinGanador = 1;
        cash = 10000;
        cashLabel = "10000";
    }

    void exit() { ++terminations; }

  private:
    void startRace(const std::array<std::int32_t, kHorses>& draws) {
        stepOn.fill(true);
        interval = draws;
        startEnabled = false;
        judgeOn = true;
    }
};

}  // namespace zandor::test::plain
