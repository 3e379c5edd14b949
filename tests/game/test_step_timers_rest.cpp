// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the step timers rest once every moving horse is off the track, and whatever
// Restart, New and the next race read afterwards is what rules whose timers ran on give.
#include <QtTest>

#include "game/VirtualTimers.h"
#include "game/Wrap.h"
#include "tests/support/Fakes.h"

using namespace zandor::game;
using zandor::test::Game;

namespace {

using Draws = std::vector<std::int32_t>;

// One game whose step timers may rest, and one whose timers run on, driven side by side.
struct SideBySide {
    Game rested;
    Game ranOn;
    VirtualTimers restedTimers{rested.rules};
    VirtualTimers ranOnTimers{ranOn.rules};

    explicit SideBySide(const Draws& draws, bool betting) {
        rested.rules.letStepTimersRest(&restedTimers);
        for (Game* g : {&rested, &ranOn}) {
            g->random.draws = draws;
            g->random.restartOnSeed = true;  // each Start draws the same intervals
            if (betting) {
                g->rules.SelectModo(kModeWithBets);
                g->rules.SetApuestaText("100");
                g->rules.SetCaballo("3", 2);
            }
        }
    }
    void start() {
        rested.rules.BtnCorrerClick();
        ranOn.rules.BtnCorrerClick();
    }
    // Runs until the rested game's step timers rest (the slowest horse leaves after 792 steps of
    // 149 ms); false when they never do.
    bool runUntilTheyRest() {
        if (!restedTimers.runUntil([this] { return rested.state().StepTimersResting; },
                                   std::int64_t{kIntervalChoices} * kTrackRightEdge))
            return false;
        ranOnTimers.advance(restedTimers.now() - ranOnTimers.now());
        return true;
    }
    void advance(std::int64_t ms) {
        restedTimers.advance(ms);
        ranOnTimers.advance(restedTimers.now() - ranOnTimers.now());
    }
    bool stepTimerScheduled() const {
        for (int lane = 1; lane <= kLanes; ++lane)
            if (restedTimers.nextDue(stepTimer(lane))) return true;
        return false;
    }
};

}  // namespace

class StepTimersRestTest : public QObject {
    Q_OBJECT
  private slots:
    void onceTheHorsesHaveLeftOnlyTheJudgeTicks_data() {
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<bool>("betting");
        QTest::addColumn<std::uint64_t>("ticksInTenSeconds");
        QTest::newRow("free mode: the judge goes on")
            << Draws{1, 3, 7, 149, 0, 20, 5, 9, 2, 80} << false << std::uint64_t{40};
        QTest::newRow("betting: the settled judge is off too")
            << Draws{1, 3, 7, 149, 0, 20, 5, 9, 2, 80} << true << std::uint64_t{0};
        QTest::newRow("one horse moves")
            << Draws{0, 0, 0, 0, 7, 0, 0, 0, 0, 0} << false << std::uint64_t{40};
    }
    void onceTheHorsesHaveLeftOnlyTheJudgeTicks() {
        QFETCH(Draws, draws);
        QFETCH(bool, betting);
        QFETCH(std::uint64_t, ticksInTenSeconds);
        SideBySide games(draws, betting);
        games.start();
        QVERIFY(games.runUntilTheyRest());
        // Every moving horse is wholly past the right edge; the last one has just got there.
        for (int lane = 1; lane <= kLanes; ++lane) {
            const bool moves = games.rested.state().T[lane - 1].interval > 0;
            QVERIFY(!moves || games.rested.state().C[lane - 1].left >= kTrackRightEdge);
            QVERIFY(!games.rested.state().timerRuns(stepTimer(lane)));
        }
        QVERIFY(!games.stepTimerScheduled());
        // The rules' own timer state is unchanged: enabled, with the intervals drawn.
        QCOMPARE(games.rested.state().T, games.ranOn.state().T);
        games.advance(1);
        const std::uint64_t before = games.restedTimers.ticksDelivered();
        games.advance(10'000);
        QCOMPARE(games.restedTimers.ticksDelivered() - before, ticksInTenSeconds);
        QVERIFY(!games.stepTimerScheduled());
        QVERIFY(games.ranOnTimers.nextDue(stepTimer(1)).has_value() || draws[0] == 0);
    }

    void whatRestartNewAndTheNextRaceReadIsWhatTimersRunningOnGive_data() {
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<bool>("betting");
        QTest::addColumn<std::int64_t>("restMs");
        QTest::addColumn<QString>("then");
        const Draws mixed{1, 3, 7, 149, 0, 20, 5, 9, 2, 80};
        const Draws horseOneStands{0, 5, 9, 13, 1, 149, 2, 2, 40, 3};
        const Draws together{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        const Draws oneMoves{0, 0, 0, 0, 7, 0, 0, 0, 0, 0};
        for (const char* then : {"Restart", "New", "next race"}) {
            const QString t = QString::fromLatin1(then);
            QTest::addRow("%s at the rest", then) << mixed << false << std::int64_t{0} << t;
            QTest::addRow("%s 1 ms on", then) << mixed << false << std::int64_t{1} << t;
            QTest::addRow("%s 12345 ms on", then) << mixed << false << std::int64_t{12345} << t;
            QTest::addRow("%s an hour on", then) << mixed << false << std::int64_t{3'600'000} << t;
            QTest::addRow("%s, horse 1 standing", then)
                << horseOneStands << false << std::int64_t{4321} << t;
            QTest::addRow("%s, horses in step", then)
                << together << false << std::int64_t{777} << t;
            QTest::addRow("%s, one horse", then) << oneMoves << false << std::int64_t{999} << t;
            QTest::addRow("%s, betting", then) << mixed << true << std::int64_t{54321} << t;
            QTest::addRow("%s, betting, odd rest", then)
                << horseOneStands << true << std::int64_t{6173} << t;
        }
    }
    void whatRestartNewAndTheNextRaceReadIsWhatTimersRunningOnGive() {
        QFETCH(Draws, draws);
        QFETCH(bool, betting);
        QFETCH(std::int64_t, restMs);
        QFETCH(QString, then);
        SideBySide games(draws, betting);
        games.start();
        QVERIFY(games.runUntilTheyRest());
        games.advance(restMs);
        QVERIFY(games.rested.state().StepTimersResting);
        for (Game* g : {&games.rested, &games.ranOn}) {
            if (then == QLatin1String("New"))
                g->rules.Nuevo1Click();
            else
                g->rules.BtnRestartClick();
        }
        QVERIFY(games.rested.state() == games.ranOn.state());
        QCOMPARE(games.rested.state().Tag, games.ranOn.state().Tag);
        if (then != QLatin1String("next race")) return;

        // The next race: the same winner at the same time, the same frames all the way.
        if (betting) {
            for (Game* g : {&games.rested, &games.ranOn}) g->rules.SetApuestaText("100");
        }
        const auto restedRace = runRace(games.rested.rules, games.restedTimers);
        const auto ranOnRace = runRace(games.ranOn.rules, games.ranOnTimers);
        QVERIFY(restedRace.has_value());
        QCOMPARE(restedRace, ranOnRace);
        QVERIFY(games.rested.state() == games.ranOn.state());
        games.advance(2000);
        games.rested.rules.BtnRestartClick();
        games.ranOn.rules.BtnRestartClick();
        QVERIFY(games.rested.state() == games.ranOn.state());
    }

    void aHorseThatWrapsRoundEndsTheRest() {
        // Left wraps after 2^31 steps; the horse is then on its way back in from the left, and
        // its timer runs again.
        SideBySide games({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false);
        games.start();
        QVERIFY(games.runUntilTheyRest());
        const std::int32_t left = games.rested.state().C[0].left;
        const std::int32_t tag = games.rested.state().Tag;
        games.restedTimers.stall(std::int64_t{1} << 31);
        games.restedTimers.advance(0);  // the judge's late tick brings the horse up to date
        const std::int32_t expected = wrappingAddCount(left, std::uint64_t{1} << 31);
        QVERIFY(expected < 0);
        QCOMPARE(games.rested.state().C[0].left, expected);
        QCOMPARE(wrappingSub(games.rested.state().Tag, tag), std::int32_t{-2147483647 - 1});
        QVERIFY(!games.rested.state().StepTimersResting);
        QVERIFY(games.restedTimers.nextDue(stepTimer(1)).has_value());
        games.restedTimers.advance(1);
        QCOMPARE(games.rested.state().C[0].left, wrappingAdd(expected, 1));
    }
};

QTEST_APPLESS_MAIN(StepTimersRestTest)
#include "test_step_timers_rest.moc"
