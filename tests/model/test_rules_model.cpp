// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the rules library against a plain second model of the same rules, through random
// event sequences (Start in both modes with typed and pasted box texts, step and judge ticks as
// time passes, Restart, New, mode clicks, key presses, Exit), compared after every event, with the
// invariants of money and judging checked on the rules' own state.
//
// ZANDOR_MODEL_SEED=<n> replaces the random seed of the second run; ZANDOR_MODEL_REPLAY=<seed>:<i>
// replays sequence i of that seed alone and prints its events.
#include <QtTest>
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "PlainRules.h"
#include "game/MainRules.h"
#include "game/StrToInt.h"
#include "tests/support/StrToIntCases.h"

using namespace zandor;
namespace plain = test::plain;
using game::ControlId;
using game::LabelId;
using game::MainState;
using game::TimerId;

namespace {

constexpr std::uint64_t kFixedSeed = 0x5A4E444F52ULL;  // "ZANDOR"
// Besides finding disagreements, this run must make every situation in the `reached` table further
// down occur at least once, so a much smaller count could fail the test without any fault in the
// rules.
constexpr int kFixedSequences = 100000;
constexpr int kRandomSequences = 20000;
constexpr int kJudgeTimer = 10;  // index of TWinner among the eleven timers

// SplitMix64: add a constant, then two rounds of xor-shift and multiply. Each step can be undone,
// so different inputs give different outputs; `sequenceSeed` relies on that to give each index of
// a run its own seed.
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The stake box holds UTF-16 while the rules and the model hold UTF-8, so a box text passes
// through here before it reaches either of them.
std::string toUtf8(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // The size check comes before the look at the next unit, so a high surrogate at the very
        // end of the text falls through to the lone surrogate branch instead of reading past it.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] < 0xE000) {
            // U+1F40E arrives as D83D DC0E: 0x3D shifted by 10 is 0xF400, plus 0x0E, plus 0x10000
            // gives 0x1F40E, which is written below as F0 9F 90 8E.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // Skips the low half already used; otherwise the next round would take it for a lone
            // surrogate and add a U+FFFD.
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // a lone surrogate, as the toolkit converts it
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: U+0661 gives 0xC0 | 0x19 = D9 and 0x80 | 0x21 = A1.
            // The branches after this one add one more group of 6 bits each.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A small, fast generator for the harness's choices (each sequence makes millions of them).
struct HarnessChoices {
    // Starts as the sequence's seed and goes up by one for each choice, so choice n depends on the
    // seed and n alone. A replay takes the same path only while the code makes its choices in the
    // same order and number.
    std::uint64_t state;
    std::uint64_t operator()() { return splitmix(state++); }
};

// The clock the rules seed from: the harness sets it as virtual time passes.
struct HarnessClock final : game::TimeOfDay {
    // Written by `Sequence::setClock`, from 0 to 86399999. It has to be set before the rules are
    // called, since `start` compares the seed they used with this value.
    std::uint32_t ms = 0;
    std::uint32_t millisecondsSinceMidnight() override { return ms; }
};

// Hands out the intervals the harness prepared for the next Start and records what it was asked.
struct HarnessRandom final : game::RandomGenerator {
    // `Sequence::start` puts here the same ten intervals it gives to the model, so both sides race
    // with equal timers.
    std::array<std::int32_t, plain::kHorses> prepared{};
    // Emptied before each Start, together with `draws`, so what they hold afterwards belongs to
    // that one click.
    std::vector<std::uint32_t> seeds;
    int draws = 0;
    bool badRange = false;
    void seed(std::uint32_t s) override { seeds.push_back(s); }
    std::int32_t below(std::int32_t n) override {
        // The range is only recorded here and judged in `Sequence::start`, as this call comes from
        // inside the rules, where a failure could not be reported.
        if (n != 150) badRange = true;
        // The remainder keeps an eleventh draw inside the array; the surplus still shows, because
        // `draws` goes on counting and `start` demands exactly ten.
        const std::int32_t v = prepared[static_cast<std::size_t>(draws % plain::kHorses)];
        ++draws;
        return v;
    }
};

struct HarnessShell final : game::Shell {
    std::vector<std::string> messages;
    int terminations = 0;
    // Set by the `Sequence` constructor to `whileMessageOpen`. It runs inside `showMessage`, so
    // its ticks reach the rules while their Start handler has not yet returned.
    std::function<void()> whileOpen;  // what the nested loop of the message box delivers
    void showMessage(std::string_view text) override {
        // The text is recorded before the nested loop runs: a judge tick delivered there compares
        // the message lists, and this message must already be in.
        messages.emplace_back(text);
        if (whileOpen) whileOpen();
    }
    void terminate() override { ++terminations; }
};

// Keeps its own copy of what the window shows, updated from the change notices alone; after every
// event it must equal the rules' state, or the window would show a stale value.
struct NoticeMirror final : game::StateListener {
    // Only a reference, so the rules must outlive the mirror. `Sequence` ensures this by declaring
    // `mirror_` after `rules_`.
    const game::MainRules& rules;
    MainState shown;
    // The first wrong 'before' of a sprite notice. It needs its own field because the handler then
    // copies the new sprite, after which the mirror would look up to date. It is not cleared, so
    // the next `staleness` call reports it.
    std::string fault;
    int notices = 0;
    int spriteNotices = 0;
    int lastSprite = 0;

    // The starting copy is taken from the rules as they stand now, so whatever changes between
    // this point and `addListener` would be missing from the mirror.
    explicit NoticeMirror(const game::MainRules& r) : rules(r), shown(r.state()) {}

    void spriteChanged(int lane, const game::Sprite& before) override {
        ++notices;
        ++spriteNotices;
        lastSprite = lane;
        // `before` has to equal the sprite last shown. A difference means that an earlier change
        // of this lane went unannounced or that the notice carries the wrong old value.
        if (!(before == shown.C[lane - 1]) && fault.empty())
            fault = "sprite notice of lane " + std::to_string(lane) + " with a wrong 'before'";
        shown.C[lane - 1] = rules.state().C[lane - 1];
    }
    void labelChanged(LabelId id) override {
        ++notices;
        const MainState& s = rules.state();
        // The two single labels are picked out first; every other id is used directly as an index
        // into `LPC`, so those ids must keep values that match the array's positions.
        if (id == LabelId::LGanador)
            shown.LGanador = s.LGanador;
        else if (id == LabelId::LTotal)
            shown.LTotal = s.LTotal;
        else
            shown.LPC[static_cast<int>(id)] = s.LPC[static_cast<int>(id)];
    }
    void controlChanged(ControlId id) override {
        ++notices;
        const MainState& s = rules.state();
        // One notice stands for all the properties of its control: a changed text and a changed
        // enabled flag are both taken over by it. Only the named control is copied, so a change
        // announced under the wrong id stays visible as stale.
        switch (id) {
            case ControlId::BtnCorrer:
                shown.BtnCorrerEnabled = s.BtnCorrerEnabled;
                break;
            case ControlId::BtnRestart:
                shown.BtnRestartEnabled = s.BtnRestartEnabled;
                break;
            case ControlId::RGModo:
                shown.RGModoEnabled = s.RGModoEnabled;
                shown.RGModoItem = s.RGModoItem;
                break;
            case ControlId::EApuesta:
                shown.EApuestaEnabled = s.EApuestaEnabled;
                shown.EApuestaText = s.EApuestaText;
                break;
            case ControlId::ECaballo:
                shown.ECaballoEnabled = s.ECaballoEnabled;
                shown.ECaballoText = s.ECaballoText;
                shown.ECaballoItem = s.ECaballoItem;
                break;
        }
    }
    void timerChanged(TimerId id) override {
        ++notices;
        if (id == TimerId::TWinner)
            shown.TWinner = rules.state().TWinner;
        else
            shown.T[game::timerIndex(id)] = rules.state().T[game::timerIndex(id)];
    }

    // What the window shows that differs from the rules' state.
    std::string staleness() const {
        const MainState& s = rules.state();
        std::string d;
        // Collects the names of all groups that differ, separated by commas, so that one failure
        // shows the whole extent, such as "timers, BtnCorrer".
        auto check = [&d](bool same, const char* what) {
            if (!same) d += std::string(d.empty() ? "" : ", ") + what;
        };
        check(shown.C == s.C, "sprites");
        check(shown.T == s.T && shown.TWinner == s.TWinner, "timers");
        check(shown.BtnCorrerEnabled == s.BtnCorrerEnabled, "BtnCorrer");
        check(shown.BtnRestartEnabled == s.BtnRestartEnabled, "BtnRestart");
        check(shown.RGModoEnabled == s.RGModoEnabled && shown.RGModoItem == s.RGModoItem, "RGModo");
        check(shown.EApuestaEnabled == s.EApuestaEnabled && shown.EApuestaText == s.EApuestaText,
              "EApuesta");
        check(shown.ECaballoEnabled == s.ECaballoEnabled && shown.ECaballoText == s.ECaballoText &&
                  shown.ECaballoItem == s.ECaballoItem,
              "ECaballo");
        check(shown.LGanador == s.LGanador && shown.LTotal == s.LTotal && shown.LPC == s.LPC,
              "labels");
        // Empty only when the mirror matches and no wrong 'before' was seen. With both kinds of
        // trouble the stale names come first, then a semicolon and the fault.
        return d.empty() ? fault : d + (fault.empty() ? "" : "; " + fault);
    }
};

// The differences between the model and the rules' state, "" when they agree. Names are only
// built for a field that differs: this runs after every event.
std::string differences(const plain::Rules& m, const MainState& s) {
    std::string d;
    // Strings are put in quotes so that an empty text or one made of spaces can be seen in the
    // message.
    auto text = [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            return "'" + v + "'";
        else
            return std::to_string(v);
    };
    // Lane 0 stands for a field that exists once and gets no index. Lane 2 of the positions would
    // read "C.Left[2]: model 5, rules 6; ".
    auto field = [&](const char* name, int lane, const auto& model, const auto& rules) {
        if (model == rules) return;
        d += name;
        if (lane > 0) d += "[" + std::to_string(lane) + "]";
        d += ": model " + text(model) + ", rules " + text(rules) + "; ";
    };
    field("SinGanador", 0, m.sinGanador, int{s.SinGanador});
    field("EfectivoTotal", 0, m.cash, s.EfectivoTotal);
    field("MontoApuesta", 0, m.stake, s.MontoApuesta);
    field("Tag", 0, m.tag, s.Tag);
    for (int k = 0; k < plain::kHorses; ++k) {
        field("Victorias", k + 1, m.victorias[k], s.Victorias[k]);
        field("C.Left", k + 1, m.left[k], s.C[k].left);
        field("C.frame", k + 1, m.frame[k], static_cast<int>(s.C[k].frame));
        field("T.enabled", k + 1, m.stepOn[k], s.T[k].enabled);
        field("T.interval", k + 1, m.interval[k], s.T[k].interval);
        field("LPC", k + 1, m.scoreLabels[k], s.LPC[k]);
    }
    field("TWinner.enabled", 0, m.judgeOn, s.TWinner.enabled);
    // The model has no field for the judge's interval; 250 ms is the fixed value, which
    // `Schedule::follow` uses as well.
    field("TWinner.interval", 0, 250, s.TWinner.interval);
    field("BtnCorrer.enabled", 0, m.startEnabled, s.BtnCorrerEnabled);
    field("BtnRestart.enabled", 0, m.restartEnabled, s.BtnRestartEnabled);
    field("RGModo.enabled", 0, m.modeEnabled, s.RGModoEnabled);
    field("RGModo.item", 0, m.mode, s.RGModoItem);
    field("EApuesta.enabled", 0, m.stakeEnabled, s.EApuestaEnabled);
    field("EApuesta.text", 0, m.stakeText, s.EApuestaText);
    field("ECaballo.enabled", 0, m.horseEnabled, s.ECaballoEnabled);
    field("ECaballo.text", 0, m.horseText, s.ECaballoText);
    field("ECaballo.item", 0, m.horseItem, s.ECaballoItem);
    field("LGanador", 0, m.winnerLabel, s.LGanador);
    field("LTotal", 0, m.cashLabel, s.LTotal);
    return d;
}

// How often the sequences reached the situations worth reaching; each must come up in a run.
struct Coverage {
    // `refusals` is indexed by what was missing: 0 for both stake and horse, 1 for the stake, 2
    // for the horse. `start` fills it from the message text.
    long startsFree = 0, startsBetting = 0, refusals[3] = {0, 0, 0}, conversionErrors = 0;
    long winners = 0, settlementsWon = 0, settlementsLost = 0, tiesInOneTick = 0;
    long idleHorses = 0, negativeCash = 0, newDuringBettingRace = 0, ticksDuringMessage = 0;
    long hexStakes = 0, negativeStakes = 0, exits = 0, ignoredInput = 0;
    // These three only tell the size of the run in its closing message; the `reached` table asks
    // nothing of them.
    long steps = 0, judgeTicks = 0, events = 0;
};

// The toolkit's timer rules for the harness's clock: interval 0 never fires; switching a timer
// on or giving it a new interval starts its period afresh; a tick is followed by the next period.
// Of ticks due together, the timer scheduled first goes first. Each timer's place in the queue is
// one number, due time above scheduling order, so finding the next tick is a plain minimum.
struct Schedule {
    static constexpr int kTimers = 11;
    // The low 24 bits of a key hold the scheduling order and the bits above hold the due time in
    // ms. Due at 50 with order 3 gives 50 * 16777216 + 3 = 838860803, so comparing two keys
    // compares the times first and the order only when these are equal.
    static constexpr int kOrderBits = 24;
    // Larger than any key in use, so a stopped timer loses every comparison in `next` without a
    // test of its own.
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    std::array<std::int64_t, kTimers> key{kNever, kNever, kNever, kNever, kNever, kNever,
                                          kNever, kNever, kNever, kNever, kNever};
    // What the last `follow` saw, kept with `interval` so that the next call can tell a timer that
    // was restarted from one that simply goes on running.
    std::array<bool, kTimers> on{};
    std::array<std::int32_t, kTimers> interval{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 250};
    // Virtual time in ms since the sequence began. It has no link to real time, which is what
    // makes a replay exact.
    std::int64_t now = 0;
    std::int64_t sequence = 0;

    bool armed(int i) const { return key[i] != kNever; }
    // Meaningful for an armed timer only; for a stopped one it yields a huge time, so callers
    // check `armed` first.
    std::int64_t due(int i) const { return key[i] >> kOrderBits; }

    void schedule(int i, std::int64_t at) {
        // Order numbers must stay below 2^24 or they would spill into the due time. On reaching
        // the limit `renumber` packs the numbers in use and leaves in `sequence` a free one for
        // the key built below.
        if (++sequence == (std::int64_t{1} << kOrderBits)) renumber();
        key[i] = (at << kOrderBits) | sequence;
    }
    // Keeps the scheduling order of the armed timers in fewer numbers.
    void renumber() {
        // Sorts the timers by the low bits of their keys and deals out 1, 2, 3 and so on to the
        // armed ones, leaving due times alone. Orders 9, 4 and 16000000 become 2, 1 and 3, and the
        // caller gets 4. Armed timers have distinct orders, so the sort needs no rule for ties.
        std::array<int, kTimers> byOrder{};
        for (int i = 0; i < kTimers; ++i) byOrder[i] = i;
        const auto order = [this](int i) { return key[i] & ((std::int64_t{1} << kOrderBits) - 1); };
        std::sort(byOrder.begin(), byOrder.end(),
                  [&](int a, int b) { return order(a) < order(b); });
        sequence = 0;
        for (const int i : byOrder)
            if (armed(i)) key[i] = (due(i) << kOrderBits) | ++sequence;
        // Reserves the number after the last one dealt out; without it the new key would share its
        // order with another timer.
        ++sequence;
    }

    // Picks up the model's timers after an event.
    void follow(const plain::Rules& m) {
        // Goes through the lanes first and the judge last, so timers switched on by the same Start
        // are numbered in that order. When a step and the judge's first tick fall due at the same
        // time after a Start, the steps go first.
        for (int i = 0; i < kTimers; ++i) {
            const bool nowOn = i == kJudgeTimer ? m.judgeOn : m.stepOn[i];
            const std::int32_t nowInterval = i == kJudgeTimer ? 250 : m.interval[i];
            // A running timer that keeps its interval is not rescheduled, so an unrelated event
            // does not delay its next tick. One going from 0 to 5 ms counts as restarted, as the
            // interval differs although `on` was already true.
            const bool restarted = nowOn && (!on[i] || nowInterval != interval[i]);
            on[i] = nowOn;
            interval[i] = nowInterval;
            if (!nowOn || nowInterval == 0)
                key[i] = kNever;
            else if (restarted)
                schedule(i, now + nowInterval);
        }
    }
    // The next timer due at or before `end`, or -1.
    int next(std::int64_t end) const {
        // Keys of armed timers differ, so the minimum is unique; only stopped timers can tie. If
        // even the winner is stopped, none is running, and the result is -1.
        int best = 0;
        for (int i = 1; i < kTimers; ++i) best = key[i] < key[best] ? i : best;
        return armed(best) && due(best) <= end ? best : -1;
    }
    void fired(int i) {
        // Moves the clock to the tick being delivered, never backwards. A timer of 50 ms that
        // fires at 100 is due again at 150.
        now = std::max(now, due(i));
        schedule(i, now + interval[i]);
    }
};

// One random event sequence, run on the rules and on the model side by side.
class Sequence {
  public:
    Sequence(std::uint64_t seed, Coverage& coverage, std::vector<std::string>* log)
        : rng_{seed}, coverage_(coverage), log_(log) {
        // The clock is set before `FormCreate`, so the rules meet the right time of day from their
        // first call on. The mirror is made only after `FormCreate`, since it copies the state as
        // its starting point.
        setClock();
        rules_.FormCreate();
        mirror_ = std::make_unique<NoticeMirror>(rules_);
        rules_.addListener(mirror_.get());
        shell_.whileOpen = [this] { whileMessageOpen(); };
    }
    // Takes the mirror off the listener list while both objects are alive; the members are
    // destroyed after this body, `mirror_` before `rules_`.
    ~Sequence() { rules_.removeListener(mirror_.get()); }

    // Runs the events; returns the first disagreement or broken invariant, "" when none.
    std::string run() {
        // Compares before any event, so a wrong starting value is reported as such and not blamed
        // on the first event.
        if (auto d = compare("start-up"); !d.empty()) return d;
        // Between 5 and 44 events. The loop ends early once `failure_` is set, as later
        // differences would only follow from the first.
        const int events = 5 + static_cast<int>(rng_() % 40);
        for (int e = 0; e < events && failure_.empty(); ++e) oneEvent();
        return failure_;
    }

  private:
    std::uint64_t below(std::uint64_t n) { return rng_() % n; }
    // `below(100)` gives 0 to 99, so `chance(30)` holds for the 30 values 0 to 29. Each call uses
    // up one choice.
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

    void note(const std::string& what) {
        // Logging draws no choice and changes no state, so a sequence repeated with a log runs
        // exactly like the silent run that failed.
        if (log_) log_->push_back("t=" + std::to_string(schedule_.now) + " " + what);
    }
    void fail(const std::string& what) {
        // Only the first failure is kept, since it lies closest to the cause.
        if (failure_.empty()) failure_ = what;
    }

    std::string compare(const std::string& event) {
        // Checks that ran before this one for the same event may have failed already; their
        // message is more precise than a list of differing fields, so it stands.
        if (!failure_.empty()) return failure_;
        const MainState& s = rules_.state();
        if (const std::string d = differences(model_, s); !d.empty())
            fail("after " + event + ": " + d);
        else if (const std::string stale = mirror_->staleness(); !stale.empty())
            fail("after " + event + ": the change notices left stale: " + stale);
        else if (s.SinGanador != 0 && s.SinGanador != 1)
            fail("after " + event + ": SinGanador is " + std::to_string(s.SinGanador));
        else if (shell_.messages != messagesSeen_)
            fail("after " + event + ": the messages shown differ");
        else if (shell_.terminations != model_.terminations)
            fail("after " + event + ": the termination requests differ");
        return failure_;
    }

    void oneEvent() {
        ++coverage_.events;
        // The bounds are cumulative, so each share is the gap to the bound before: Start has 12 in
        // 100, Restart 6, passing time 30 and a lone tick 8. Several of these events do nothing
        // while their control is disabled. Changing a share changes what every seed plays.
        const auto roll = below(100);
        if (roll < 12)
            start();
        else if (roll < 18)
            restart();
        else if (roll < 21)
            newGame();
        else if (roll < 28)
            pickMode(static_cast<int>(below(2)));
        else if (roll < 36)
            typeStake();
        else if (roll < 42)
            pasteStake();
        else if (roll < 44)
            moveStakeCursor();
        else if (roll < 49)
            pickHorse();
        else if (roll < 53)
            typeHorse();
        else if (roll < 58)
            placeBet();
        else if (roll < 88)
            passTime();
        else if (roll < 96)
            oneTick(-1);
        else if (roll < 97)
            exitGame();
        else
            inputOnADisabledControl();
    }

    // ---- The player's events ----------------------------------------------------------------

    std::array<std::int32_t, plain::kHorses> drawIntervals() {
        std::array<std::int32_t, plain::kHorses> d{};
        // A horse starts at 0, moves 1 per step and must pass 681, so it needs 682 steps: 34100 ms
        // at an interval of 50, but 2046 ms at 3. Races drawn evenly from 0 to 149 would seldom
        // finish in a short sequence, hence the cases with fast horses.
        switch (below(8)) {
            case 0:  // as the game draws them
                for (auto& v : d) v = static_cast<std::int32_t>(below(150));
                break;
            case 1:  // one or two fast horses, the rest slow or standing
            case 2:
            case 3:
                for (auto& v : d) v = chance(20) ? 0 : 40 + static_cast<std::int32_t>(below(110));
                d[below(10)] = 1 + static_cast<std::int32_t>(below(3));
                // May hit the horse chosen in the line before, in which case there is still only
                // one fast horse.
                if (chance(50)) d[below(10)] = 1 + static_cast<std::int32_t>(below(3));
                break;
            case 4:  // several horses at one pace: they arrive together
                for (auto& v : d) v = chance(30) ? 2 : 0;
                break;
            case 5:  // fast and mixed, horse 1 often standing
                // The slowest running horse here has 7 ms and finishes after 682 * 7 = 4774 ms,
                // inside the 5000 ms that `passTime` may wait for a winner.
                for (auto& v : d) v = chance(30) ? 0 : 2 + static_cast<std::int32_t>(below(6));
                break;
            default:  // nobody moves, or only slowly
                for (auto& v : d) v = chance(70) ? 0 : 100 + static_cast<std::int32_t>(below(50));
                break;
        }
        return d;
    }

    void start() {
        if (!model_.startEnabled) return;  // a disabled button takes no click
        const auto draws = drawIntervals();
        random_.prepared = draws;
        random_.seeds.clear();
        random_.draws = 0;
        // A copy, not a reference: it is needed after the click to show that a refused stake left
        // everything as it was.
        const MainState before = rules_.state();

        note("Start (mode " + std::to_string(model_.mode) + ", stake '" + model_.stakeText +
             "', horse '" + model_.horseText + "')");
        // The model goes first because a refusal opens the message box inside the rules' click.
        // Ticks delivered there compare both sides, so the model must already have handled this
        // Start.
        const plain::Outcome expected = model_.start(draws);
        // Entered before the click for the same reason: the shell records the message on opening,
        // and a judge tick in the nested loop compares the two lists.
        if (expected.message) messagesSeen_.push_back(*expected.message);
        // Lets `whileMessageOpen` deliver ticks. It is set only when the model expects a message,
        // and cleared again after the click.
        if (expected.message) pendingMessage_ = true;

        std::optional<std::string> raised;
        try {
            rules_.BtnCorrerClick();
        } catch (const game::InputError& e) {
            // A conversion error is an expected result and goes on to the comparison with the
            // model; any other exception is a failure by itself.
            raised = e.message();
        } catch (const std::exception& e) {
            fail(std::string("Start raised an unexpected error: ") + e.what());
            return;
        }
        pendingMessage_ = false;

        // Compares two optionals, so an error on one side only counts as a difference, just like
        // two different texts.
        if (raised != expected.error)
            fail("Start: the conversion error was '" + raised.value_or("none") +
                 "', the model expects '" + expected.error.value_or("none") + "'");
        if (expected.error) {
            ++coverage_.conversionErrors;
            // Separates the two kinds of refused stake: "-5" can be read and is below zero, while
            // "12a" cannot be read, turns into 0 here and is not counted.
            if (plain::strToInt(model_.stakeText).value_or(0) < 0) ++coverage_.negativeStakes;
            // No message box opens on this path, so no tick can have run, and the state must be
            // equal down to the last field.
            if (!(rules_.state() == before)) fail("an unreadable stake changed the state");
        }
        if (expected.message) {
            const auto& m = *expected.message;
            ++coverage_.refusals[m == "You havent made any bet"    ? 1
                                 : m == "You havent bet any horse" ? 2
                                                                   : 0];
        }
        const bool startedRace = expected.raceStarted;
        if (startedRace) {
            // Demands exactly one seed with the current time: no seed, a second one or another
            // value all make the vectors differ.
            if (random_.seeds != std::vector<std::uint32_t>{clock_.ms})
                fail("Start did not seed the generator once from the time of day");
            if (random_.draws != plain::kHorses || random_.badRange)
                fail("Start did not draw ten intervals from 0..149");
            ++(model_.mode == 1 ? coverage_.startsBetting : coverage_.startsFree);
            for (const auto v : draws) coverage_.idleHorses += v == 0;
            if (model_.mode == 1) {
                // A betting race begins: the count starts again at 0, and `judgeTick` fails if it
                // goes above 1 before the next one.
                ++raceId_;
                settlementsThisRace_ = 0;
                // The race has started, so the stake was readable; a `$`, `x` or `X` in it then
                // means that it was written in hexadecimal.
                if (model_.stakeText.find_first_of("$xX") != std::string::npos)
                    ++coverage_.hexStakes;
            }
        } else if (!random_.seeds.empty() || random_.draws != 0) {
            fail("a Start that ran no race used the generator");
        }
        // Holds even if ticks ran in the message box: while Start is enabled all step timers are
        // off and all horses stand at 0, so the judge can name no winner and settle no bet.
        checkCash(before, false, "Start");
        // Follows only after the click, so the new periods count from the time at which the
        // message box, if there was one, was closed.
        schedule_.follow(model_);
        compare("Start");
    }

    void restart() {
        if (!model_.restartEnabled) return;
        note("Restart");
        const MainState before = rules_.state();
        model_.restart();
        rules_.BtnRestartClick();
        checkCash(before, false, "Restart");
        // Restart switches off the ten step timers, but the judge's timer stays as it was, so
        // judge ticks may go on after it.
        schedule_.follow(model_);
        compare("Restart");
    }

    void newGame() {
        note("New");
        // A bet still open: the race was started in betting mode and the judge has not settled it
        // yet.
        const bool bettingRace = model_.mode == 1 && !model_.startEnabled && model_.judgeOn;
        if (bettingRace) ++coverage_.newDuringBettingRace;
        model_.newGame();
        rules_.Nuevo1Click();
        // `checkCash` would not do here, since New is the one event that may change the cash
        // without a settlement.
        if (rules_.state().EfectivoTotal != 10000) fail("New left the cash at other than 10000");
        // New empties the rules' stake text, so the harness's box must follow, or the next key
        // would be added to the old stake.
        syncBoxFromRules();
        schedule_.follow(model_);
        compare("New");
    }

    void pickMode(int item) {
        note("pick mode " + std::to_string(item));
        // Unlike the buttons, a disabled group is not skipped: the click goes to both sides, and
        // both must ignore it.
        if (!model_.modeEnabled) ++coverage_.ignoredInput;
        const MainState before = rules_.state();
        model_.pickMode(item);
        rules_.SelectModo(item);
        checkCash(before, false, "a mode click");
        compare("mode click " + std::to_string(item));
    }

    void applyStakeBox(const std::string& what) {
        const std::string text = toUtf8(box_.text);
        // The whole text is handed over after each edit, as the rules take the box's content and
        // not single keys.
        note(what + " -> stake box '" + text + "'");
        const MainState before = rules_.state();
        model_.stakeBox(text);
        rules_.SetApuestaText(text);
        checkCash(before, false, what);
        compare(what);
    }

    void typeStake() {
        if (!model_.stakeEnabled) return;  // a disabled box takes no keys
        static constexpr char16_t keys[] = {u'0', u'1', u'2',  u'5',   u'7', u'9', u'a', u'F',
                                            u' ', u'-', u'+',  u'$',   u'x', 8,    13,   27,
                                            1,    0x7F, 0x661, 0xFF11, u'.', u'\t'};
        const char16_t key = keys[below(std::size(keys))];
        // The filter is asked directly and compared with the model's for each key drawn, so a
        // wrong answer is reported even when the box text would come out the same.
        const char32_t passed = game::MainRules::EApuestaKeyPress(key);
        if (passed != plain::stakeKey(key))
            fail("the key filter passed " + std::to_string(passed) + " for key " +
                 std::to_string(key));
        box_.type(key);
        applyStakeBox("type key " + std::to_string(key));
    }

    void pasteStake() {
        if (!model_.stakeEnabled) return;
        // No key filter is called on this path. The list therefore covers what a conversion may
        // trip over: signs, both hexadecimal prefixes, prefixes without digits, spaces on either
        // side, digits of other scripts, and `$7FFFFFFF`, which is 2147483647, the largest 32-bit
        // value.
        static const char16_t* const texts[] = {
            u"",     u" ",   u"   ",       u"12a",         u"-5",           u"+7",     u"$FF",
            u"0x1F", u"x1f", u" 12",       u"12 ",         u"\u0661\u0662", u"-0",     u"-$1",
            u"0x",   u"$",   u"9999",      u"0",           u"12",           u"99999",  u"-9999",
            u"+",    u"X7F", u"$7FFFFFFF", u"\U0001F40E1", u"1\U0001F40E",  u"\uFF11", u"-",
            u"  -1", u"0X",  u"1 2",       u"\t5",         u"\u00A07",      u"7\n"};
        const std::u16string pasted = texts[below(std::size(texts))];
        box_.paste(pasted);
        applyStakeBox("paste '" + toUtf8(pasted) + "'");
    }

    void moveStakeCursor() {
        if (!model_.stakeEnabled) return;
        // The cursor is no part of the rules' state, so nothing is compared here; it decides where
        // the next key or pasted text goes.
        switch (below(4)) {
            case 0:
                box_.home(false);
                break;
            case 1:
                box_.end(false);
                break;
            case 2:
                box_.home(true);  // select up to the start
                break;
            default:
                box_.left(false);
                break;
        }
        note("move the stake box's cursor to " + std::to_string(box_.cursor));
    }

    void applyHorse(const std::string& text, int item, const std::string& what) {
        note(what);
        const MainState before = rules_.state();
        model_.horseBox(text, item);
        rules_.SetCaballo(text, item);
        checkCash(before, false, what);
        compare(what);
    }

    void pickHorse() {
        if (!model_.horseEnabled) return;
        const int item = static_cast<int>(below(10));
        // Items count from 0 and horses from 1: item 0 is horse "1", item 9 is horse "10".
        applyHorse(std::to_string(item + 1), item, "pick horse item " + std::to_string(item));
    }

    void typeHorse() {
        if (!model_.horseEnabled) return;
        // The bet is won by comparing texts, not numbers: "01" and " 1" lose even when horse 1
        // wins, while a typed "1" wins although its item is -1.
        static const char* const texts[] = {"1",
                                            "7",
                                            "10",
                                            "01",
                                            " 1",
                                            "11",
                                            "1 ",
                                            "a",
                                            "",
                                            "\xD9\xA7",
                                            "\xE4\xB8\x83",
                                            "  ",
                                            "Horse n\xC2\xB0"
                                            "1",
                                            "3",
                                            "100",
                                            "-1"};
        std::string text = texts[below(std::size(texts))];
        if (chance(3)) text.assign(5000, '7');
        // Item -1 marks a text typed instead of picked. The log keeps the first 20 bytes, enough
        // to recognise the text of 5000 digits.
        applyHorse(text, -1, "type horse '" + text.substr(0, 20) + "'");
    }

    // The usual way to bet: "With Bets", a typed stake, a horse from the list.
    void placeBet() {
        pickMode(1);
        // The mode click is ignored while the group is disabled, as during a race, and then there
        // is no box to type in.
        if (!model_.stakeEnabled) return;
        // Needed by the loop that follows: it ends only if each backspace removes something, so
        // the cursor has to stand behind the text.
        box_.end(false);
        while (!box_.text.empty()) box_.backspace();
        // One to four digits, so a stake from 0 to 9999, possibly with leading zeros. Both sides
        // see the finished number only, not each digit.
        const int digits = 1 + static_cast<int>(below(4));
        for (int d = 0; d < digits; ++d) box_.type(static_cast<char16_t>(u'0' + below(10)));
        applyStakeBox("type a stake");
        pickHorse();
    }

    void exitGame() {
        note("Exit");
        ++coverage_.exits;
        // Exit only counts a request on both sides. The sequence goes on afterwards, so the rules
        // must stay usable and agree after it too.
        model_.exit();
        rules_.Salir1Click();
        compare("Exit");
    }

    // The rules ignore input on a control the player cannot reach: a disabled box or group.
    void inputOnADisabledControl() {
        // The model is not told of this input at all: leaving it untouched is what "ignored"
        // means, and the comparison at the end must still agree.
        const MainState before = rules_.state();
        if (!model_.stakeEnabled) {
            note("stake text on the disabled box");
            rules_.SetApuestaText("42");
            ++coverage_.ignoredInput;
        } else if (!model_.horseEnabled) {
            note("horse text on the disabled box");
            rules_.SetCaballo("4", 3);
            ++coverage_.ignoredInput;
        } else if (!model_.modeEnabled) {
            note("mode click on the disabled group");
            rules_.SelectModo(1 - model_.mode);
            ++coverage_.ignoredInput;
        } else {
            return;
        }
        if (!(rules_.state() == before)) fail("input on a disabled control changed the state");
        compare("input on a disabled control");
    }

    // ---- Time -------------------------------------------------------------------------------

    void passTime() {
        // A race is under way until its winner is named; after that the label stays filled until
        // Restart or New.
        const bool racing = !model_.startEnabled && model_.winnerLabel.empty();
        if (racing && chance(10)) {
            // Until the judge names a winner (or a while, for a race nobody can win).
            note("time passes until a winner is named");
            // The limit is needed because a race may have no running horse at all, when every
            // interval is 0.
            const std::int64_t end = schedule_.now + 5000;
            for (int i;
                 failure_.empty() && model_.winnerLabel.empty() && (i = schedule_.next(end)) >= 0;)
                deliver(i);
            // With a winner the time stays at the judge tick that named it, so the next event can
            // come right after. Without one the full 5000 ms have gone by.
            if (model_.winnerLabel.empty()) schedule_.now = end;
            setClock();
            compare("time passing");
            return;
        }
        // Mostly 1 to 60 ms, otherwise 60 to 299 ms. The long spans always reach at least one tick
        // of a running judge, as its period is 250 ms only when they last that long; shorter ones
        // end between its ticks.
        const std::int64_t dt = chance(60) ? 1 + static_cast<std::int64_t>(below(60))
                                           : 60 + static_cast<std::int64_t>(below(240));
        note("time passes " + std::to_string(dt) + " ms");
        const std::int64_t end = schedule_.now + dt;
        for (int i; failure_.empty() && (i = schedule_.next(end)) >= 0;) deliver(i);
        // The time after the last tick counts too; timers not yet due keep their place and come up
        // in a later event.
        schedule_.now = end;
        setClock();
        compare("time passing");
    }

    // One tick of timer `which` (-1: any running one), delivered out of its schedule, as a busy
    // event loop may deliver ticks in another order.
    void oneTick(int which) {
        if (which < 0) {
            std::vector<int> running;
            for (int i = 0; i < 11; ++i)
                if (schedule_.armed(i)) running.push_back(i);
            if (running.empty()) return;
            which = running[below(running.size())];
        }
        // Makes the timer due at once, so `fired` inside `deliver` begins its next period at the
        // present time. The other timers keep their due times.
        schedule_.schedule(which, schedule_.now);
        deliver(which);
        compare("a tick");
    }

    void setClock() {
        // A day has 86400000 ms, and the clock starts again at 0 after midnight: a base of
        // 86399990 and 20 ms of play give 10.
        clock_.ms = static_cast<std::uint32_t>((baseMs_ + schedule_.now) % 86400000);
    }

    void deliver(int timer) {
        // The next period is entered before the tick is handled. If the tick is the one that
        // settles the bet, `follow` then finds the judge off and removes that entry again.
        schedule_.fired(timer);
        setClock();
        if (timer == kJudgeTimer) {
            judgeTick();
            schedule_.follow(model_);  // a settlement stops the judge; a step changes no timer
        } else {
            // Timers 0 to 9 drive lanes 1 to 10.
            stepTick(timer + 1);
        }
    }

    void stepTick(int lane) {
        ++coverage_.steps;
        // Counted before the tick so that exactly one notice, the one for this lane's sprite, can
        // be demanded after it.
        const int noticesBefore = mirror_->notices;
        const std::int32_t cash = rules_.state().EfectivoTotal;
        model_.step(lane);
        rules_.Tick(game::stepTimer(lane));
        const MainState& s = rules_.state();
        // A step changes one sprite and Tag: compare those, and the notices, at once; the rest is
        // compared when the time has passed.
        if (s.C[lane - 1].left != model_.left[lane - 1] ||
            static_cast<int>(s.C[lane - 1].frame) != model_.frame[lane - 1] ||
            s.Tag != model_.tag || s.EfectivoTotal != cash) {
            if (log_) note("step " + std::to_string(lane));
            compare("step of horse " + std::to_string(lane));
            // Reached without a failure only if the full comparison found both sides equal
            // although the quick test above did not.
            if (failure_.empty()) fail("a step changed more than its sprite and Tag");
        }
        if (mirror_->notices - noticesBefore != 1 || mirror_->lastSprite != lane ||
            !(mirror_->shown.C[lane - 1] == s.C[lane - 1]))
            fail("step of horse " + std::to_string(lane) + " gave other notices than its sprite's");
    }

    void judgeTick() {
        ++coverage_.judgeTicks;
        // The winner is worked out from the positions before the tick, independently of the model,
        // so a mistake made alike in both sets of rules would still show.
        const MainState before = rules_.state();
        const plain::Outcome expected = model_.judge();
        rules_.Tick(TimerId::TWinner);
        const MainState& after = rules_.state();
        if (log_) note("judge tick");

        // The winner: the lowest lane past the threshold at this tick, counted once.
        int lowestPast = 0;
        int past = 0;
        for (int k = 1; k <= plain::kHorses; ++k) {
            // 681 is not yet past the finish, 682 is. The loop runs upwards and keeps the first
            // lane found, so of horses 4 and 7 both past it, 4 must win.
            if (before.C[k - 1].left > 681) {
                ++past;
                if (lowestPast == 0) lowestPast = k;
            }
        }
        // Only a race without a winner can get one; a horse that passes the finish later falls
        // into the branch below, where nothing may change.
        if (before.SinGanador == 1 && lowestPast != 0) {
            ++coverage_.winners;
            if (past > 1) ++coverage_.tiesInOneTick;
            if (after.LGanador != game::winnerText(lowestPast) || after.SinGanador != 0)
                fail("the judge did not name lane " + std::to_string(lowestPast) +
                     ", the lowest past the finish");
            for (int k = 0; k < plain::kHorses; ++k) {
                const std::int32_t gain = k + 1 == lowestPast ? 1 : 0;
                if (after.Victorias[k] != before.Victorias[k] + gain)
                    fail("a judge tick changed the wins of horse " + std::to_string(k + 1));
            }
        } else if (after.Victorias != before.Victorias || after.LGanador != before.LGanador) {
            fail("a judge tick with no new winner changed the wins or the winner");
        }

        // A settlement: the judge stops in betting mode; the cash moves by the stake, once a race.
        const bool settled = before.TWinner.enabled && !after.TWinner.enabled;
        // Seen from the rules' own timer, which goes off in a judge tick only when a bet is
        // settled; in free mode the judge keeps running.
        if (settled) {
            if (++settlementsThisRace_ > 1)
                fail("betting race " + std::to_string(raceId_) + " was settled twice");
            ++(expected.won ? coverage_.settlementsWon : coverage_.settlementsLost);
            if (after.EfectivoTotal < 0) ++coverage_.negativeCash;
        }
        checkCash(before, settled, "a judge tick");
        compare("judge tick");
    }

    // The cash changes only in a settlement, and then by exactly the stake one way or the other.
    void checkCash(const MainState& before, bool settlement, const std::string& event) {
        const MainState& after = rules_.state();
        // Unchanged cash passes here even in a settlement, as with a stake of 0. A settlement that
        // wrongly left the cash alone is caught by the comparison with the model.
        if (after.EfectivoTotal == before.EfectivoTotal) return;
        // With 10000 in cash and a stake of 250 only 10250 and 9750 are allowed. Which of them is
        // right depends on the bet, and the model decides that. The sums wrap at 32 bits as the
        // model's do.
        const std::int32_t up =
            plain::wrap(std::int64_t{before.EfectivoTotal} + after.MontoApuesta);
        const std::int32_t down =
            plain::wrap(std::int64_t{before.EfectivoTotal} - after.MontoApuesta);
        if (!settlement)
            fail(event + " changed the cash outside a settlement");
        else if (after.EfectivoTotal != up && after.EfectivoTotal != down)
            fail("a settlement moved the cash by other than the stake");
    }

    // The nested loop of a refusal's message box goes on delivering ticks.
    void whileMessageOpen() {
        // Runs in about 30 of 100 refusals; in the others the box closes at once. The choice is
        // drawn only while a message is pending.
        if (!pendingMessage_ || !chance(30)) return;
        // The box stays open for 1 to 600 ms. The timers are those from before the click, as a
        // refusal starts none.
        const std::int64_t end = schedule_.now + 1 + static_cast<std::int64_t>(below(600));
        note("while the message box is open, time passes to " + std::to_string(end));
        for (int i; failure_.empty() && (i = schedule_.next(end)) >= 0;) {
            ++coverage_.ticksDuringMessage;
            deliver(i);
        }
        schedule_.now = end;
        setClock();
    }

    // The window's box shows the rules' text when the rules changed it (New empties it).
    void syncBoxFromRules() {
        const std::string& t = rules_.state().EApuestaText;
        // Leaves the box alone when the texts agree, which also keeps its cursor and selection.
        if (toUtf8(box_.text) == t) return;
        box_ = plain::StakeBox{};
        for (const char c : t) box_.text.push_back(static_cast<unsigned char>(c));
        box_.end(false);
    }

    // Must stay the first member: members are initialised in the order of declaration, and
    // `baseMs_` below already draws from it.
    HarnessChoices rng_;
    Coverage& coverage_;
    std::vector<std::string>* log_;
    HarnessClock clock_;
    HarnessRandom random_;
    HarnessShell shell_;
    // Holds on to the shell, the clock and the generator, so these three are declared before it
    // and destroyed after it.
    game::MainRules rules_{shell_, clock_, random_};
    std::unique_ptr<NoticeMirror> mirror_;
    plain::Rules model_;
    plain::StakeBox box_;
    Schedule schedule_;
    // The messages the model expects, over the whole sequence; the shell's own list is never
    // emptied either, so the two are compared in full.
    std::vector<std::string> messagesSeen_;
    // The time of day at which the sequence starts. It takes the first choice of the seed, before
    // any event is drawn.
    std::int64_t baseMs_ = static_cast<std::int64_t>(rng_() % 86400000);
    bool pendingMessage_ = false;
    int raceId_ = 0;
    int settlementsThisRace_ = 0;
    std::string failure_;
};

std::uint64_t sequenceSeed(std::uint64_t runSeed, int index) {
    // The index is mixed before it meets the run's seed, so neighbouring sequences do not start
    // from neighbouring states. Any sequence can be rebuilt from the two numbers without running
    // those before it.
    return splitmix(runSeed ^ splitmix(static_cast<std::uint64_t>(index)));
}

// Runs `count` sequences; on the first failure, replays it with its event log and fails the test.
void runSequences(std::uint64_t runSeed, int count, Coverage& coverage) {
    for (int i = 0; i < count; ++i) {
        // Runs without a log, since building one for every sequence would slow down the run; the
        // log is made only for a sequence that failed.
        std::string failure = Sequence(sequenceSeed(runSeed, i), coverage, nullptr).run();
        if (failure.empty()) continue;
        std::vector<std::string> log;
        // The repeat counts into an object of its own, so it does not add to the run's coverage a
        // second time.
        Coverage scratch;
        Sequence(sequenceSeed(runSeed, i), scratch, &log).run();
        std::fprintf(stderr,
                     "Sequence %d of seed %" PRIu64 " (replay: ZANDOR_MODEL_REPLAY=%" PRIu64
                     ":%d):\n",
                     i, runSeed, runSeed, i);
        // Prints the last 60 entries at most: the failure ends the sequence, so its cause lies
        // near the end of the log.
        const std::size_t from = log.size() > 60 ? log.size() - 60 : 0;
        for (std::size_t k = from; k < log.size(); ++k)
            std::fprintf(stderr, "  %s\n", log[k].c_str());
        // Leaves this function only, not the test that called it; a caller with more to do has to
        // ask `currentTestFailed` first.
        QFAIL(qPrintable(QStringLiteral("seed %1, sequence %2: %3")
                             .arg(runSeed)
                             .arg(i)
                             .arg(QString::fromStdString(failure))));
    }
}

}  // namespace

class RulesModelTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        const QByteArray replay = qgetenv("ZANDOR_MODEL_REPLAY");
        if (replay.isEmpty()) return;
        const QList<QByteArray> parts = replay.split(':');
        // "7:12" means sequence 12 of seed 7. A part that is missing or not a number is read as 0.
        const std::uint64_t seed = parts.value(0).toULongLong();
        const int index = parts.value(1).toInt();
        std::vector<std::string> log;
        Coverage scratch;
        const std::string failure = Sequence(sequenceSeed(seed, index), scratch, &log).run();
        for (const auto& line : log) std::printf("  %s\n", line.c_str());
        std::printf("%s\n", failure.empty() ? "no disagreement" : failure.c_str());
    }

    void thePlainConversionReadsTheConversionTable_data() { test::addStrToIntRows(); }
    void thePlainConversionReadsTheConversionTable() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // The length is passed along, so a row containing a zero byte is read whole and not cut
        // off there.
        const auto got = plain::strToInt(std::string_view(text.constData(), text.size()));
        QCOMPARE(got.has_value(), ok);
        // The value of a row that must be refused has no meaning and is not looked at.
        if (ok) QCOMPARE(*got, value);
    }

    void theRulesAgreeWithThePlainModelOnAFixedSeed() {
        Coverage c;
        runSequences(kFixedSeed, kFixedSequences, c);
        if (QTest::currentTestFailed()) return;
        // The sequences must reach every situation worth reaching, or agreeing proves little.
        const std::pair<const char*, long> reached[] = {
            {"free starts", c.startsFree},
            {"betting starts", c.startsBetting},
            {"refusals without either", c.refusals[0]},
            {"refusals without a stake", c.refusals[1]},
            {"refusals without a horse", c.refusals[2]},
            {"conversion errors", c.conversionErrors},
            {"hexadecimal stakes", c.hexStakes},
            {"negative stakes refused", c.negativeStakes},
            {"winners", c.winners},
            {"ties in one judge tick", c.tiesInOneTick},
            {"bets won", c.settlementsWon},
            {"bets lost", c.settlementsLost},
            {"cash below zero", c.negativeCash},
            {"idle horses", c.idleHorses},
            {"New during a betting race", c.newDuringBettingRace},
            {"ticks while a message is open", c.ticksDuringMessage},
            {"exits", c.exits},
            {"ignored input", c.ignoredInput},
        };
        // On failure the message is the name of the situation that never came up.
        for (const auto& [what, count] : reached) QVERIFY2(count > 0, what);
        qInfo("%ld events, %ld steps, %ld judge ticks, %ld winners, %ld bets settled", c.events,
              c.steps, c.judgeTicks, c.winners, c.settlementsWon + c.settlementsLost);
    }

    void theRulesAgreeWithThePlainModelOnARandomSeed() {
        const QByteArray given = qgetenv("ZANDOR_MODEL_SEED");
        // Two 32-bit draws fill the 64-bit seed: the factor 2^32 moves the first into the upper
        // half and the second fills the lower.
        const std::uint64_t seed =
            given.isEmpty() ? std::random_device{}() * 0x100000000ULL + std::random_device{}()
                            : given.toULongLong();
        // Printed before the run, so the seed is known even if the run crashes.
        qInfo("random seed %" PRIu64 " (ZANDOR_MODEL_SEED=%" PRIu64 " repeats this run)", seed,
              seed);
        Coverage c;
        runSequences(seed, kRandomSequences, c);
    }
};

// No application object is needed: time comes from `Schedule` and the message box from
// `HarnessShell`, so no event loop ever runs.
QTEST_APPLESS_MAIN(RulesModelTest)
#include "test_rules_model.moc"
