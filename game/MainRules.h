// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the rules of the race, the judge, the bet and the game commands, as operations on the
// main window's logical state. The window's handlers of the same names call these and show what
// the change notices tell them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/InputError.h"
#include "game/MainState.h"
#include "game/Services.h"

namespace zandor::game {

// "'<text>' is not a valid bet: a bet cannot be negative.", the text quoted by quotedInput().
std::string negativeBetMessage(std::string_view text);

// Raised by Start for a stake that reads as an integer below 0 (only a pasted text can be one).
// A negative stake would pay the player for losing, so it is refused as an unreadable one is.
class NegativeStakeError : public InputError {
  public:
    explicit NegativeStakeError(std::string_view text);
};

// Change notices, one per kind of change, so the window redraws only what changed.
class StateListener {
  public:
    virtual ~StateListener() = default;
    // Sprite `lane` (1..10) moved or changed picture; `before` is where and what it was.
    virtual void spriteChanged(int /*lane*/, const Sprite& /*before*/) {}
    virtual void labelChanged(LabelId /*id*/) {}
    // Enabled flag, text or selected item of a control changed.
    virtual void controlChanged(ControlId /*id*/) {}
    // A timer was switched on or off or got a new interval: its period starts afresh.
    // Switching on a timer that runs already changes nothing and sends no notice.
    virtual void timerChanged(TimerId /*id*/) {}
    // The judge named horse `lane` (1..10) the winner: once per race, at the end of the judge's
    // tick that names him, after every other notice of that tick, so the settlement, the cash
    // and the scores are already new. Later ticks of the same race send none.
    virtual void winnerNamed(int /*lane*/) {}
};

class MainRules {
  public:
    MainRules(Shell& shell, TimeOfDay& clock, RandomGenerator& random);
    MainRules(const MainRules&) = delete;
    MainRules& operator=(const MainRules&) = delete;

    const MainState& state() const { return state_; }
    void addListener(StateListener* listener);
    void removeListener(StateListener* listener);

    // With a clock, the step timers rest once every moving horse (enabled, interval above 0) is
    // wholly past the track's right edge: nothing on screen can change until Restart or New, so
    // the drivers of the ticks stop them (a timerChanged notice, then MainState::timerRuns). The
    // state stays as the rules have it while they rest, except the resting horses' places and
    // frames and Tag, which each handler brings up to date first: the steps each horse would
    // have taken since its last one, one interval apart, as a timer that is not held up delivers
    // them. A horse that would come round again after its Left wraps ends the rest. Without a
    // clock (the default) the step timers never rest. The clock must outlive the rules.
    void letStepTimersRest(const SteadyClock* clock) { restClock_ = clock; }

    // The main window's create event: SinGanador := 1, then EfectivoTotal := 10000.
    void FormCreate();

    // Start. In betting mode it refuses with one message unless both bet boxes hold text, and
    // reads the stake; a stake that is not an integer raises ConversionError, and one below 0
    // NegativeStakeError, before anything has changed. A stake of 0 or above the cash is taken.
    void BtnCorrerClick();

    // A step tick of horse `lane` (1..10): one pixel right; horse 1 advances Tag; the frame
    // follows Tag's parity.
    void StepTimer(int lane);

    // Restart: horses back, step timers off, winner cleared, Start and the bet inputs enabled.
    void BtnRestartClick();

    // The judge tick: winner test in lane order, Restart enabled, settlement, then the cash and
    // score texts; a tick that names the winner ends with the winnerNamed notice.
    void TWinnerTimer();

    // RGModo's click, after its selection moved: item 1 enables the bet boxes, item 0 disables.
    void RGModoClick();

    // EApuesta's key filter: digits and backspace pass, anything else becomes 0 (ignored).
    static char32_t EApuestaKeyPress(char32_t key);

    // New: scores to 0, Restart, bet boxes emptied, cash back to 10000.
    void Nuevo1Click();

    // Exit: asks the application to terminate.
    void Salir1Click();

    // Delivers one tick of timer `id` to its handler.
    void Tick(TimerId id);

    // The player's input on the controls, as the window reports it. Input on a disabled control
    // cannot happen and is ignored.
    void SelectModo(int item);  // runs RGModoClick when the selection moves
    void SetApuestaText(std::string text);
    void SetCaballo(std::string text, int itemIndex);

  private:
    void IniciarCarrera();
    void LiquidarApuesta();

    // The step timers' rest (see letStepTimersRest).
    bool stepTimerMoves(int lane) const;
    bool everyMovingHorseIsPastTheEdge() const;
    void beginRest();
    void endRest();
    void bringRestingHorsesUpToDate();

    void setTimerEnabled(TimerId id, bool enabled);
    void setTimerInterval(TimerId id, std::int32_t interval);
    void setLabel(LabelId id, std::string text);
    void setEnabled(ControlId id, bool enabled);
    void setSprite(int lane, Sprite sprite);

    template <typename Notice>
    void notify(Notice notice) {
        for (StateListener* l : listeners_) notice(*l);
    }

    MainState state_;
    Shell& shell_;
    TimeOfDay& clock_;
    RandomGenerator& random_;
    std::vector<StateListener*> listeners_;
    const SteadyClock* restClock_ = nullptr;
    std::array<std::int64_t, kLanes> lastStepAt_{};  // each horse's last step, on restClock_
};

}  // namespace zandor::game
