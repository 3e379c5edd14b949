// Zandor: the main window's game state and the logical state of the controls the rules touch.
// This is the window without pixels: the Qt layer shows it, the rules change it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zandor::game {

inline constexpr int kLanes = 10;
inline constexpr std::int32_t kFinishThreshold = 681;  // a horse whose Left exceeds it has finished
inline constexpr std::int32_t kIntervalChoices = 150;  // step intervals are drawn from 0..149 ms
inline constexpr std::int32_t kStartingCash = 10000;
inline constexpr std::int32_t kStoredStepInterval =
    50;  // never used: Start draws new intervals first
inline constexpr std::int32_t kJudgeInterval = 250;
inline constexpr std::string_view kWinnerPrefix =
    "Horse n\xC2\xB0";  // "Horse n" + U+00B0, in UTF-8

inline constexpr std::string_view kMsgNoBetNoHorse =
    "You havent made any bet and you havent bet any horse";
inline constexpr std::string_view kMsgNoBet = "You havent made any bet";
inline constexpr std::string_view kMsgNoHorse = "You havent bet any horse";

// The two gallop frames a sprite can show (the pictures of Cab1 and Cab2).
enum class Frame : std::uint8_t { Cab1 = 1, Cab2 = 2 };

// RGModo's items.
inline constexpr int kModeWithoutBets = 0;
inline constexpr int kModeWithBets = 1;

// The eleven timers the rules drive: T1..T10 (index 0..9) and the judge TWinner.
// The clock THora belongs to the window alone.
enum class TimerId : std::uint8_t { T1 = 0, T10 = 9, TWinner = 10 };
inline constexpr int kRuleTimers = 11;
constexpr TimerId stepTimer(int lane) {
    return static_cast<TimerId>(lane - 1);
}
constexpr int timerIndex(TimerId id) {
    return static_cast<int>(id);
}

// Labels the rules write: LPC1..LPC10 (index 0..9), LGanador, LTotal.
enum class LabelId : std::uint8_t { LPC1 = 0, LPC10 = 9, LGanador = 10, LTotal = 11 };
constexpr LabelId scoreLabel(int lane) {
    return static_cast<LabelId>(lane - 1);
}

// Controls whose enabled flag, text or selection the rules read or write.
enum class ControlId : std::uint8_t { BtnCorrer, BtnRestart, RGModo, EApuesta, ECaballo };

struct TimerState {
    bool enabled = false;
    std::int32_t interval = kStoredStepInterval;
    bool operator==(const TimerState&) const = default;
};

struct Sprite {
    std::int32_t left = 0;  // window x of the sprite's left edge; grows without limit
    Frame frame = Frame::Cab1;
    bool operator==(const Sprite&) const = default;
};

struct MainState {
    // Game state. Zero from program start; FormCreate gives SinGanador and EfectivoTotal
    // their start-up values.
    std::uint8_t SinGanador = 0;                   // 1 while the current race has no winner
    std::array<std::int32_t, kLanes> Victorias{};  // Victorias[k - 1] is horse k's wins
    std::int32_t EfectivoTotal = 0;
    std::int32_t MontoApuesta = 0;
    std::int32_t Tag = 0;  // the shared gallop phase, advanced by horse 1's steps

    // Controls, in their start-up states.
    std::array<Sprite, kLanes> C{};
    std::array<TimerState, kLanes> T{};
    TimerState TWinner{false, kJudgeInterval};
    bool BtnCorrerEnabled = true;
    bool BtnRestartEnabled = true;
    bool RGModoEnabled = true;
    int RGModoItem = kModeWithoutBets;
    bool EApuestaEnabled = false;
    std::string EApuestaText;
    bool ECaballoEnabled = false;
    std::string ECaballoText;
    int ECaballoItem = -1;  // -1: no item of the list "1".."10" selected
    std::string LGanador;
    std::string LTotal = "10000";
    std::array<std::string, kLanes> LPC{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

    const TimerState& timer(TimerId id) const {
        return id == TimerId::TWinner ? TWinner : T[timerIndex(id)];
    }
    const std::string& label(LabelId id) const {
        switch (id) {
            case LabelId::LGanador:
                return LGanador;
            case LabelId::LTotal:
                return LTotal;
            default:
                return LPC[static_cast<int>(id)];
        }
    }
    bool operator==(const MainState&) const = default;
};

// "Horse n°k": the winner text of lane k.
std::string winnerText(int lane);

}  // namespace zandor::game
