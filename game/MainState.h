// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the main window's game state and the logical state of the controls the rules touch.
// This is the window without pixels: the Qt layer shows it, the rules change it.
//
// Names. The windows, their components, handlers and state variables keep the Spanish names of
// the game's forms, so that code, object names and the form layouts say the same word; everything
// added around them (helpers, widgets, services, tests) is named in English. A type prefix
// starts most component names: T form class or timer, F form instance, E edit or combo box,
// L label, P panel, RG radio group, Btn button, I image, C horse sprite, Cab gallop frame.
//
//   Windows     TFMain/FMain main window; TFVideo/FVideo resolution dialog; TFAcercaDe/FAcercaDe
//               "About" (acerca de); TFComoEmpezar/FComoEmpezar "How to start" (cómo empezar)
//   State       SinGanador "without a winner" flag; Victorias wins per horse; EfectivoTotal
//               total cash; MontoApuesta stake amount; Tag the form's spare integer, used as the
//               gallop phase counter
//   Handlers    FormCreate create event; BtnCorrerClick Start ("correr", to run) with
//               IniciarCarrera "start the race"; BtnRestartClick; T1Timer..T10Timer step ticks;
//               TWinnerTimer the judge with LiquidarApuesta "settle the bet"; THoraTimer the
//               clock (hora, hour); RGModoClick mode click; EApuestaKeyPress the stake box's key
//               filter; Nuevo1Click New; Salir1Click Exit; CambiarResolucion change resolution
//   Main window Pista track; C1..C10 horses (caballos); Cab1, Cab2 gallop frames; T1..T10 step
//               timers; TWinner judge timer; THora clock timer; PDia with Dia (day: date) and
//               Hora (time); RGModo in PModo the mode; PApuestas bets panel with its title
//               Apuestas; EApuesta stake box in PApuesta1 with LApuestaInfo "Bet"; ECaballo horse
//               box in PCaballoApostar ("horse to bet on") with LCaballoInfo "Horse N°";
//               PTotalEfectivo with LTotalEfectivo "Total Cash", LPesos "$" (pesos) and LTotal
//               the amount; PAcciones with Acciones "Actions", BtnCorrer Start, BtnRestart
//               Restart; PPuntuaciones with LPuntuaciones "Score" (puntuaciones, scores);
//               LPCaballos the panel of horse scores (a panel despite its label prefix) with
//               LC1..LC10 captions "C1:".. and LPC1..LPC10 scores; PGanador with LGanadorInfo
//               "Winner" and LGanador the winner (ganador); Label1 "Horse to Bet", Label2 "Mode",
//               Label3 the copyright line
//   Menu        Juego1 Game, Nuevo1 New, Salir1 Exit, Opciones1 Options, Video1 Video, Ayuda1
//               Help, Acercade1 About, Comoempezar1 How to start
//   Video       RGResoluciones resolutions; Button1 OK; Cancelar Cancel; Aplicar Apply;
//               LPuntuaciones the "Resolution" title (a score label's name, kept as the form has
//               it)
//   About       LTitulo title; LVersion; LFecha dates; IAcercade picture; LQuimboDesign;
//               LCopyRight; LHecho "Made with ..." (hecho, made); LEmail the first address and
//               Label1 the second
//   How to start LTitulo title; LComoEmpezar heading; Label1 help text; Label2 contact
//               paragraph; Button1 Back
// The generic names Label1..Label3 and Button1 are per window: the same name is a different
// component in each window (see the declarations in forms/).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zandor::game {

inline constexpr int kLanes = 10;
inline constexpr std::int32_t kFinishThreshold = 681;  // a horse whose Left exceeds it has finished
inline constexpr std::int32_t kIntervalChoices = 150;  // step intervals are drawn from 0..149 ms
// The track's right edge, the main window's client width: a sprite whose Left reaches it is
// wholly off the window and nothing of it is drawn.
inline constexpr std::int32_t kTrackRightEdge = 792;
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
inline constexpr int kRuleLabels = 12;
constexpr LabelId scoreLabel(int lane) {
    return static_cast<LabelId>(lane - 1);
}

// Controls whose enabled flag, text or selection the rules read or write.
enum class ControlId : std::uint8_t { BtnCorrer, BtnRestart, RGModo, EApuesta, ECaballo };
inline constexpr int kRuleControls = 5;

// How many ids each kind of id above has.
template <typename Id>
inline constexpr std::size_t kIds = 0;
template <>
inline constexpr std::size_t kIds<TimerId> = kRuleTimers;
template <>
inline constexpr std::size_t kIds<LabelId> = kRuleLabels;
template <>
inline constexpr std::size_t kIds<ControlId> = kRuleControls;

// A table with one entry per id of a kind, indexed by the id itself: what an id names is looked
// up, never chosen by a switch that could miss an id.
template <typename Id, typename Value>
struct IdArray {
    std::array<Value, kIds<Id>> entries{};
    constexpr Value& operator[](Id id) { return entries[static_cast<std::size_t>(id)]; }
    constexpr const Value& operator[](Id id) const { return entries[static_cast<std::size_t>(id)]; }
};

struct TimerState {
    bool enabled = false;
    std::int32_t interval = kStoredStepInterval;
    // Whether the timer delivers ticks: enabled, with an interval above 0. A timer of interval 0
    // never fires, enabled or not: the window stops its QTimer instead of starting it (a started
    // QTimer of 0 ms fires on every pass of the event loop), and the virtual-time driver, which
    // models the window, arms none.
    constexpr bool fires() const { return enabled && interval > 0; }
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
    // "Without a winner": 1 while the current race has no winner, 0 once the judge named one.
    std::uint8_t SinGanador = 0;
    std::array<std::int32_t, kLanes> Victorias{};  // Victorias[k - 1] is horse k's wins
    // "Total cash": the player's money, 10000 after FormCreate and New; no bounds, it wraps at
    // the 32-bit limits.
    std::int32_t EfectivoTotal = 0;
    // "Stake amount": the current betting race's stake, written by Start from the stake box and
    // added to or taken from EfectivoTotal by the settlement.
    std::int32_t MontoApuesta = 0;
    // The main form's Tag property used as the shared gallop phase: horse 1's steps advance it
    // and every horse shows Cab1 or Cab2 by its parity. Never reset.
    std::int32_t Tag = 0;

    // Controls, in their start-up states.
    std::array<Sprite, kLanes> C{};
    std::array<TimerState, kLanes> T{};
    TimerState TWinner{false, kJudgeInterval};
    // True while the step timers rest: every moving horse is wholly past the track's right edge,
    // so no step can change anything on screen. The timers stay enabled with their intervals,
    // as the rules have them; only the timers that deliver their ticks stop (see timerRuns).
    bool StepTimersResting = false;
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

    // The state of what an id names, through the tables below.
    const TimerState& timer(TimerId id) const;
    TimerState& timer(TimerId id);
    const std::string& label(LabelId id) const;
    std::string& label(LabelId id);
    bool enabled(ControlId id) const;
    bool& enabled(ControlId id);

    // Whether the timer that delivers `id`'s ticks runs: it fires (TimerState::fires) and, for a
    // step timer, does not rest.
    bool timerRuns(TimerId id) const {
        return timer(id).fires() && !(StepTimersResting && id != TimerId::TWinner);
    }
    bool operator==(const MainState&) const = default;
};

// A member of MainState that holds a Value.
template <typename Value>
using StateMember = Value MainState::*;

// Where MainState keeps what an id names: a member of its own, or one lane's entry of a per-lane
// array.
template <typename Value>
struct StatePlace {
    StateMember<Value> member = nullptr;
    StateMember<std::array<Value, kLanes>> lanes = nullptr;
    int lane = 0;
    // The value in `state`, a MainState or a const one.
    template <typename State>
    constexpr auto& in(State& state) const {
        return member != nullptr ? state.*member : (state.*lanes)[lane];
    }
};

// The places of a kind of id whose first ten ids name the lanes, in lane order, and whose others
// name members of their own, in id order.
template <typename Id, typename Value>
constexpr IdArray<Id, StatePlace<Value>> lanesThen(
    StateMember<std::array<Value, kLanes>> lanes,
    std::array<StateMember<Value>, kIds<Id> - std::size_t{kLanes}> own) {
    IdArray<Id, StatePlace<Value>> places;
    for (int lane = 0; lane < kLanes; ++lane)
        places.entries[std::size_t(lane)] = StatePlace<Value>{nullptr, lanes, lane};
    for (std::size_t i = 0; i < own.size(); ++i)
        places.entries[std::size_t{kLanes} + i] = StatePlace<Value>{own[i], nullptr, 0};
    return places;
}

// The one table per kind of id on the rules' side.
inline constexpr auto kTimerPlaces =
    lanesThen<TimerId, TimerState>(&MainState::T, {&MainState::TWinner});
inline constexpr auto kLabelPlaces =
    lanesThen<LabelId, std::string>(&MainState::LPC, {&MainState::LGanador, &MainState::LTotal});
inline constexpr IdArray<ControlId, bool MainState::*> kEnabledFlags{
    {&MainState::BtnCorrerEnabled, &MainState::BtnRestartEnabled, &MainState::RGModoEnabled,
     &MainState::EApuestaEnabled, &MainState::ECaballoEnabled}};

// The tables follow the ids: the last id of each kind names the last entry.
static_assert(kTimerPlaces[TimerId::T10].lanes == &MainState::T &&
              kTimerPlaces[TimerId::T10].lane == kLanes - 1 &&
              kTimerPlaces[TimerId::TWinner].member == &MainState::TWinner &&
              timerIndex(TimerId::TWinner) == kRuleTimers - 1);
static_assert(kLabelPlaces[LabelId::LPC10].lane == kLanes - 1 &&
              kLabelPlaces[LabelId::LGanador].member == &MainState::LGanador &&
              kLabelPlaces[LabelId::LTotal].member == &MainState::LTotal &&
              static_cast<int>(LabelId::LTotal) == kRuleLabels - 1);
static_assert(kEnabledFlags[ControlId::ECaballo] == &MainState::ECaballoEnabled &&
              static_cast<int>(ControlId::ECaballo) == kRuleControls - 1);

inline const TimerState& MainState::timer(TimerId id) const {
    return kTimerPlaces[id].in(*this);
}
inline TimerState& MainState::timer(TimerId id) {
    return kTimerPlaces[id].in(*this);
}
inline const std::string& MainState::label(LabelId id) const {
    return kLabelPlaces[id].in(*this);
}
inline std::string& MainState::label(LabelId id) {
    return kLabelPlaces[id].in(*this);
}
inline bool MainState::enabled(ControlId id) const {
    return this->*kEnabledFlags[id];
}
inline bool& MainState::enabled(ControlId id) {
    return this->*kEnabledFlags[id];
}

// "Horse n°k": the winner text of lane k.
std::string winnerText(int lane);

}  // namespace zandor::game
