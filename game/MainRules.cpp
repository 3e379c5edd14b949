// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the rules of the race, the judge, the bet and the game commands.
#include "game/MainRules.h"

#include <algorithm>

#include "game/StrToInt.h"
#include "game/Wrap.h"

namespace zandor::game {

// Turns the player's commands and the timers' ticks into changes of one MainState, and tells the
// registered listeners what changed. Start draws the horses' speeds, step ticks move the sprites,
// and judge ticks name a winner, settle the bet and refresh the texts. Small setters carry most of
// the writes: each compares first, stores next and notifies last, so a listener reads the new
// state and a repeated value stays silent. Horses wholly past the track's edge may rest; handlers
// that depend on their places or on Tag therefore compute the skipped steps before anything else.
std::string winnerText(int lane) {
    return std::string(kWinnerPrefix) + std::to_string(lane);
}

std::string negativeBetMessage(std::string_view text) {
    return quotedInput(text) + " is not a valid bet: a bet cannot be negative.";
}

NegativeStakeError::NegativeStakeError(std::string_view text)
    : InputError(negativeBetMessage(text)) {}

// The three services are kept as references, so they must outlive the rules.
MainRules::MainRules(Shell& shell, TimeOfDay& clock, RandomGenerator& random)
    : shell_(shell), clock_(clock), random_(random) {}

// The pointer is not owned, and one added twice gets each notice twice. notify() walks this vector
// directly, so a listener must not be added or removed from inside a notice.
void MainRules::addListener(StateListener* listener) {
    listeners_.push_back(listener);
}

void MainRules::removeListener(StateListener* listener) {
    // Takes out every entry equal to the pointer; one that was not registered changes nothing.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Writes the state directly, without notices. SinGanador must be 1 before the first race, because
// the judge names a winner only while it is.
void MainRules::FormCreate() {
    state_.SinGanador = 1;
    state_.EfectivoTotal = kStartingCash;
}

void MainRules::BtnCorrerClick() {
    bringRestingHorsesUpToDate();
    if (state_.RGModoItem == kModeWithBets) {
        const bool haveStake = !state_.EApuestaText.empty();
        const bool haveHorse = !state_.ECaballoText.empty();
        if (haveStake && haveHorse) {
            // Both checks may throw; nothing has changed yet.
            const std::int32_t stake = StrToInt(state_.EApuestaText);
            if (stake < 0) throw NegativeStakeError(state_.EApuestaText);
            state_.MontoApuesta = stake;
            IniciarCarrera();
            // Restart stays off until a judge tick finds SinGanador at 0. Without bets it is
            // available during the whole race.
            setEnabled(ControlId::BtnRestart, false);
            setEnabled(ControlId::RGModo, false);
            setEnabled(ControlId::EApuesta, false);
            setEnabled(ControlId::ECaballo, false);
        } else if (!haveStake && !haveHorse) {
            shell_.showMessage(kMsgNoBetNoHorse);
        } else if (!haveStake) {
            shell_.showMessage(kMsgNoBet);
        } else {
            shell_.showMessage(kMsgNoHorse);
        }
    } else if (state_.RGModoItem == kModeWithoutBets) {
        IniciarCarrera();
        setEnabled(ControlId::BtnRestart, true);
        setEnabled(ControlId::RGModo, false);
        setEnabled(ControlId::EApuesta, false);
        setEnabled(ControlId::ECaballo, false);
    }
}

void MainRules::IniciarCarrera() {
    endRest();
    for (int lane = 1; lane <= kLanes; ++lane) setTimerEnabled(stepTimer(lane), true);
    // Seeding comes before the draws, which then run in lane order. A horse that draws 0 has a
    // timer that never fires and stays at the start for the whole race.
    random_.seed(clock_.millisecondsSinceMidnight());
    for (int lane = 1; lane <= kLanes; ++lane)
        setTimerInterval(stepTimer(lane), random_.below(kIntervalChoices));
    setEnabled(ControlId::BtnCorrer, false);
    setTimerEnabled(TimerId::TWinner, true);
}

void MainRules::StepTimer(int lane) {
    bringRestingHorsesUpToDate();
    Sprite next = state_.C[lane - 1];
    next.left = wrappingAdd(next.left, 1);
    // Tag advances before the frame is chosen, so horse 1 shows its own new phase: Tag 4 becomes
    // 5, which is odd, and gives Cab2. The other horses pick that phase up at their own next
    // steps.
    if (lane == 1) state_.Tag = wrappingAdd(state_.Tag, 1);
    next.frame = state_.Tag % 2 == 0 ? Frame::Cab1 : Frame::Cab2;
    setSprite(lane, next);
    if (restClock_ == nullptr) return;
    lastStepAt_[lane - 1] = restClock_->milliseconds();
    if (next.left >= kTrackRightEdge && !state_.StepTimersResting &&
        everyMovingHorseIsPastTheEdge())
        beginRest();
}

// Deliberately ignores StepTimersResting: the catch-up and the end of the rest still need to know
// which horses are in motion.
bool MainRules::stepTimerMoves(int lane) const {
    return state_.T[lane - 1].fires();
}

// Horses whose timers do not fire are left out; otherwise one that drew interval 0 would prevent
// the rest for good.
bool MainRules::everyMovingHorseIsPastTheEdge() const {
    for (int lane = 1; lane <= kLanes; ++lane)
        if (stepTimerMoves(lane) && state_.C[lane - 1].left < kTrackRightEdge) return false;
    return true;
}

void MainRules::beginRest() {
    // The flag is set before the notices, so a listener that asks timerRuns() already gets false.
    state_.StepTimersResting = true;
    for (int lane = 1; lane <= kLanes; ++lane)
        if (stepTimerMoves(lane))
            notify([lane](StateListener& l) { l.timerChanged(stepTimer(lane)); });
}

void MainRules::endRest() {
    if (!state_.StepTimersResting) return;
    state_.StepTimersResting = false;
    for (int lane = 1; lane <= kLanes; ++lane)
        if (stepTimerMoves(lane))
            notify([lane](StateListener& l) { l.timerChanged(stepTimer(lane)); });
}

// Computes the skipped steps by division instead of replaying them. Say horse 1 last stepped at
// 1000 with interval 20, horse 2 at 1010 with interval 30, Tag is 6 and now is 1095. Horse 1 gains
// 4 steps and horse 2 gains 2, the last at 1070. Horse 1 had made 3 steps by then, so horse 2's
// frame follows Tag 9 and is Cab2, while Tag itself ends at 10.
void MainRules::bringRestingHorsesUpToDate() {
    if (!state_.StepTimersResting) return;
    const std::int64_t now = restClock_->milliseconds();
    // Horse 1's steps up to time t, which advance Tag; each horse's frame follows Tag's parity
    // at its own last step.
    const std::int64_t horseOneLast = lastStepAt_[0];
    const std::int32_t horseOneInterval = stepTimerMoves(1) ? state_.T[0].interval : 0;
    const auto horseOneStepsBy = [&](std::int64_t t) -> std::uint64_t {
        // Horse 1 adds nothing if it does not move, or before its own last real step; this also
        // avoids dividing by 0 and casting a negative count to unsigned.
        if (horseOneInterval == 0 || t < horseOneLast) return 0;
        return static_cast<std::uint64_t>((t - horseOneLast) / horseOneInterval);
    };
    // Kept apart because each lane counts from the Tag at the last update; state_.Tag is written
    // only after the loop.
    const std::int32_t tagAtRest = state_.Tag;
    for (int lane = 1; lane <= kLanes; ++lane) {
        if (!stepTimerMoves(lane)) continue;
        const std::int32_t interval = state_.T[lane - 1].interval;
        const std::int64_t steps = (now - lastStepAt_[lane - 1]) / interval;
        if (steps <= 0) continue;
        // Advances by whole intervals, not to now, so the remainder counts next time: 95 ms at
        // interval 20 moves it by 80 and leaves 15.
        lastStepAt_[lane - 1] += steps * interval;
        Sprite next = state_.C[lane - 1];
        next.left = wrappingAddCount(next.left, static_cast<std::uint64_t>(steps));
        const std::int32_t tag =
            wrappingAddCount(tagAtRest, horseOneStepsBy(lastStepAt_[lane - 1]));
        next.frame = tag % 2 == 0 ? Frame::Cab1 : Frame::Cab2;
        setSprite(lane, next);
    }
    state_.Tag = wrappingAddCount(tagAtRest, horseOneStepsBy(now));
    // Left wraps after 2^31 steps; a horse that comes round again is on its way back in.
    if (!everyMovingHorseIsPastTheEdge()) endRest();
}

void MainRules::BtnRestartClick() {
    // Needed although the horses go back to 0: Tag is not reset and must include the steps skipped
    // during the rest.
    bringRestingHorsesUpToDate();
    for (int lane = 1; lane <= kLanes; ++lane) setSprite(lane, Sprite{0, Frame::Cab1});
    for (int lane = 1; lane <= kLanes; ++lane) setTimerEnabled(stepTimer(lane), false);
    state_.StepTimersResting = false;  // no step timer is on any more
    // The judge's timer is not switched off here, and the settlement takes a non-empty LGanador as
    // a finished race. Left in place, the old winner could settle a bet in the next one.
    setLabel(LabelId::LGanador, "");
    setEnabled(ControlId::BtnCorrer, true);
    state_.SinGanador = 1;
    setEnabled(ControlId::RGModo, true);
    setEnabled(ControlId::EApuesta, true);
    setEnabled(ControlId::ECaballo, true);
}

void MainRules::TWinnerTimer() {
    bringRestingHorsesUpToDate();
    int named = 0;  // the lane this tick names the winner, if it does
    for (int lane = 1; lane <= kLanes; ++lane) {
        // Clearing SinGanador inside the loop lets only one lane win: if lanes 3 and 7 are both at
        // 690, lane 3 is named. A Left of exactly 681 has not finished yet.
        if (state_.C[lane - 1].left > kFinishThreshold && state_.SinGanador == 1) {
            setLabel(LabelId::LGanador, winnerText(lane));
            state_.Victorias[lane - 1] = wrappingAdd(state_.Victorias[lane - 1], 1);
            state_.SinGanador = 0;
            named = lane;
        }
    }
    if (state_.SinGanador == 0) setEnabled(ControlId::BtnRestart, true);
    // Settles before the cash text is written, so LTotal shows the new amount in the same tick.
    LiquidarApuesta();
    setLabel(LabelId::LTotal, std::to_string(state_.EfectivoTotal));
    for (int lane = 1; lane <= kLanes; ++lane)
        setLabel(scoreLabel(lane), std::to_string(state_.Victorias[lane - 1]));
    if (named != 0) notify([named](StateListener& l) { l.winnerNamed(named); });
}

void MainRules::LiquidarApuesta() {
    if (state_.RGModoItem != kModeWithBets || state_.LGanador.empty()) return;
    // Compares texts, not numbers: "3" wins when lane 3 does, "03" loses. With 10000 in cash and a
    // stake of 500, the result is 10500 or 9500.
    const bool won = std::string(kWinnerPrefix) + state_.ECaballoText == state_.LGanador;
    state_.EfectivoTotal = won ? wrappingAdd(state_.EfectivoTotal, state_.MontoApuesta)
                               : wrappingSub(state_.EfectivoTotal, state_.MontoApuesta);
    // Stopping the judge makes the stake count once; the next Start switches it on again. In a
    // race without bets this line is not reached and the judge keeps ticking.
    setTimerEnabled(TimerId::TWinner, false);
}

void MainRules::RGModoClick() {
    if (state_.RGModoItem == kModeWithoutBets) {
        setEnabled(ControlId::EApuesta, false);
        setEnabled(ControlId::ECaballo, false);
    } else if (state_.RGModoItem == kModeWithBets) {
        setEnabled(ControlId::EApuesta, true);
        setEnabled(ControlId::ECaballo, true);
    }
}

char32_t MainRules::EApuestaKeyPress(char32_t key) {
    const bool passes = (key >= U'0' && key <= U'9') || key == 8;
    return passes ? key : 0;
}

void MainRules::Nuevo1Click() {
    for (int lane = 1; lane <= kLanes; ++lane) setLabel(scoreLabel(lane), "0");
    state_.Victorias.fill(0);
    BtnRestartClick();
    if (!state_.EApuestaText.empty()) {
        state_.EApuestaText.clear();
        notify([](StateListener& l) { l.controlChanged(ControlId::EApuesta); });
    }
    // Selecting no item empties the box's text too, whether it was picked or typed.
    if (state_.ECaballoItem != -1 || !state_.ECaballoText.empty()) {
        state_.ECaballoItem = -1;
        state_.ECaballoText.clear();
        notify([](StateListener& l) { l.controlChanged(ControlId::ECaballo); });
    }
    state_.SinGanador = 1;
    state_.EfectivoTotal = kStartingCash;
    // Written here because the judge may already be stopped after a settled bet, and then no tick
    // would refresh the text.
    setLabel(LabelId::LTotal, std::to_string(kStartingCash));
}

void MainRules::Salir1Click() {
    shell_.terminate();
}

void MainRules::Tick(TimerId id) {
    // The step timers' indexes start at 0 and lanes at 1, so T1 goes to lane 1.
    if (id == TimerId::TWinner)
        TWinnerTimer();
    else
        StepTimer(timerIndex(id) + 1);
}

void MainRules::SelectModo(int item) {
    if (!state_.RGModoEnabled || item == state_.RGModoItem) return;
    if (item != kModeWithoutBets && item != kModeWithBets) return;
    state_.RGModoItem = item;
    // Listeners hear of the new selection before RGModoClick changes the bet boxes.
    notify([](StateListener& l) { l.controlChanged(ControlId::RGModo); });
    RGModoClick();
}

// Stores the text unchecked; whether it is a valid stake is decided at Start.
void MainRules::SetApuestaText(std::string text) {
    if (!state_.EApuestaEnabled || text == state_.EApuestaText) return;
    state_.EApuestaText = std::move(text);
    notify([](StateListener& l) { l.controlChanged(ControlId::EApuesta); });
}

void MainRules::SetCaballo(std::string text, int itemIndex) {
    if (!state_.ECaballoEnabled) return;
    // Normalised before the comparison below, so indexes 10 and -1 both mean no list item and do
    // not count as a change.
    if (itemIndex < -1 || itemIndex >= kLanes) itemIndex = -1;
    if (text == state_.ECaballoText && itemIndex == state_.ECaballoItem) return;
    state_.ECaballoText = std::move(text);
    state_.ECaballoItem = itemIndex;
    notify([](StateListener& l) { l.controlChanged(ControlId::ECaballo); });
}

void MainRules::setTimerEnabled(TimerId id, bool enabled) {
    TimerState& t = state_.timer(id);
    if (t.enabled == enabled) return;  // switching on a running timer changes nothing
    t.enabled = enabled;
    notify([id](StateListener& l) { l.timerChanged(id); });
}

void MainRules::setTimerInterval(TimerId id, std::int32_t interval) {
    TimerState& t = state_.timer(id);
    // An equal interval sends no notice, which would restart the timer's period.
    if (t.interval == interval) return;
    t.interval = interval;
    notify([id](StateListener& l) { l.timerChanged(id); });
}

void MainRules::setLabel(LabelId id, std::string text) {
    std::string& current = state_.label(id);
    if (current == text) return;
    current = std::move(text);
    notify([id](StateListener& l) { l.labelChanged(id); });
}

void MainRules::setEnabled(ControlId id, bool enabled) {
    bool& flag = state_.enabled(id);
    if (flag == enabled) return;
    flag = enabled;
    notify([id](StateListener& l) { l.controlChanged(id); });
}

void MainRules::setSprite(int lane, Sprite sprite) {
    // A copy, because the entry is overwritten before the listeners receive the old sprite.
    const Sprite before = state_.C[lane - 1];
    if (before == sprite) return;
    state_.C[lane - 1] = sprite;
    notify([lane, &before](StateListener& l) { l.spriteChanged(lane, before); });
}

}  // namespace zandor::game
