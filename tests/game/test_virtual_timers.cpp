// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the virtual-time driver's timer rules, and whole races run with it.
#include <QtTest>

#include "game/VirtualTimers.h"
#include "tests/support/Fakes.h"

using namespace zandor::game;
using zandor::test::Game;
using zandor::test::qs;

class VirtualTimersTest : public QObject {
    Q_OBJECT
  private slots:
    void aTimerWithIntervalZeroNeverFires() {
        Game g;
        g.random.draws = {0, 20};  // odd lanes 0 ms, even lanes 20 ms
        VirtualTimers timers(g.rules);
        g.rules.BtnCorrerClick();
        QVERIFY(!timers.nextDue(stepTimer(1)).has_value());
        timers.advance(20 * 700);
        for (int lane = 1; lane <= kLanes; lane += 2) {
            QCOMPARE(g.state().C[lane - 1].left, 0);
            QVERIFY(g.state().C[lane - 1].frame == Frame::Cab1);
        }
        QCOMPARE(g.state().C[1].left, 700);
        // Horse 1 never steps, so Tag stays even and every moving horse shows frame 1.
        QCOMPARE(g.state().Tag, 0);
        for (int lane = 2; lane <= kLanes; lane += 2)
            QVERIFY(g.state().C[lane - 1].frame == Frame::Cab1);
        QCOMPARE(qs(g.state().LGanador), QString::fromUtf8("Horse n°2"));  // never an idle horse
    }

    void horseOneAtIntervalZeroFreezesAnOddPhase() {
        Game g;
        g.random.draws = {10};
        VirtualTimers timers(g.rules);
        g.rules.BtnCorrerClick();
        timers.advance(10);  // one step each: Tag 1
        g.rules.BtnRestartClick();
        g.random.draws = {0, 7};
        g.random.next = 0;
        g.rules.BtnCorrerClick();
        timers.advance(7 * 50);
        QCOMPARE(g.state().Tag, 1);
        QVERIFY(g.state().C[1].frame == Frame::Cab2);
        QVERIFY(g.state().C[0].frame == Frame::Cab1);  // horse 1 itself stands still
    }

    void enablingOrChangingTheIntervalStartsThePeriodAfresh() {
        Game g;
        g.random.draws = {100};
        VirtualTimers timers(g.rules);
        timers.advance(30);
        g.rules.BtnCorrerClick();  // switched on at t=30 with 100 ms
        QCOMPARE(*timers.nextDue(stepTimer(4)), std::int64_t{130});
        QCOMPARE(*timers.nextDue(TimerId::TWinner), std::int64_t{280});
        timers.advance(99);
        QCOMPARE(g.state().C[3].left, 0);
        timers.advance(1);
        QCOMPARE(g.state().C[3].left, 1);
    }

    void switchingOnTheRunningJudgeLeavesItsPeriodAlone() {
        Game g;
        g.random.draws = {5};
        VirtualTimers timers(g.rules);
        g.rules.BtnCorrerClick();  // free mode: the judge runs from t=0, ticks at 250, 500, ...
        timers.advance(700);
        g.rules.BtnRestartClick();
        timers.advance(10);  // t=710
        g.rules.BtnCorrerClick();
        QCOMPARE(*timers.nextDue(TimerId::TWinner), std::int64_t{750});
    }

    void aLateTickIsDeliveredOnce_data() {
        QTest::addColumn<std::int64_t>("stall");
        QTest::addColumn<std::int64_t>("nextDue");
        // A 10 ms horse ticks at 10, then is due at 20 while the loop is blocked until 10 + stall.
        // Late by more than a period: the schedule restarts from the late delivery.
        QTest::newRow("blocked through nine periods") << std::int64_t{95} << std::int64_t{115};
        // Late by less than a period: the next tick stays on the grid at 30, not at 33 + 10.
        QTest::newRow("late by less than a period") << std::int64_t{13} << std::int64_t{30};
    }
    void aLateTickIsDeliveredOnce() {
        QFETCH(std::int64_t, stall);
        QFETCH(std::int64_t, nextDue);
        Game g;
        g.random.draws = {10};
        VirtualTimers timers(g.rules);
        g.rules.BtnCorrerClick();
        timers.advance(10);
        QCOMPARE(g.state().C[0].left, 1);
        timers.stall(stall);
        timers.advance(0);
        QCOMPARE(g.state().C[0].left, 2);  // one tick, no catch-up
        QCOMPARE(*timers.nextDue(stepTimer(1)), nextDue);
    }

    void aWholeRaceReachesItsWinnerAtTheFirstJudgeTickAfterTheCrossing() {
        Game g;
        g.random.draws = {40, 30, 12, 11, 60, 90, 149, 11, 100, 70};  // lanes 4 and 8 fastest
        VirtualTimers timers(g.rules);
        g.rules.BtnCorrerClick();
        // Horse 4 and horse 8 reach Left 682 at 682 * 11 = 7502 ms; the judge looks at 7750.
        const bool named = timers.runUntil([&] { return !g.state().LGanador.empty(); }, 60000);
        QVERIFY(named);
        QCOMPARE(timers.now(), std::int64_t{7750});
        QCOMPARE(qs(g.state().LGanador), QString::fromUtf8("Horse n°4"));
        QCOMPARE(qs(g.state().LPC[3]), QString("1"));
        QCOMPARE(qs(g.state().LPC[7]), QString("0"));
        QVERIFY(g.state().BtnRestartEnabled);
        // The horses run on past the line and the right edge until Restart.
        timers.advance(20000);
        QVERIFY(g.state().C[3].left > 792);
        QCOMPARE(g.state().Victorias[3], 1);
    }

    void aBettingRaceWithoutAFinisherKeepsRestartDisabled() {
        Game g;
        g.random.draws = {0};
        VirtualTimers timers(g.rules);
        g.betAndStart("10", "1");
        timers.advance(60000);
        QVERIFY(g.state().LGanador.empty());
        QVERIFY(!g.state().BtnRestartEnabled);
        QVERIFY(g.state().TWinner.enabled);
    }

    void aThousandRacesAddUp() {
        // Real generator, a clock that moves on between races, both modes, random stakes.
        FixedTimeOfDayAndTwister fixture;
        auto& g = fixture;
        VirtualTimers timers(g.rules);
        std::mt19937 choices(7);
        std::int64_t expectedCash = 10000;
        int decided = 0;
        constexpr int races = 1000;
        for (int race = 0; race < races; ++race) {
            g.clock.ms = (g.clock.ms + 7919) % 86400000;
            const bool betting = race % 3 != 0;
            int horse = 0;
            std::int32_t stake = 0;
            if (betting) {
                horse = int(choices() % 10) + 1;
                stake = std::int32_t(choices() % 10000);
                g.rules.SelectModo(kModeWithBets);
                g.rules.SetApuestaText(std::to_string(stake));
                g.rules.SetCaballo(std::to_string(horse), horse - 1);
            } else {
                g.rules.SelectModo(kModeWithoutBets);
            }
            g.rules.BtnCorrerClick();
            const bool named = timers.runUntil([&] { return !g.state().LGanador.empty(); }, 200000);
            if (named) {
                ++decided;
                if (betting) {
                    const bool won = g.state().LGanador == winnerText(horse);
                    expectedCash += won ? stake : -stake;
                    QVERIFY(!g.state().TWinner.enabled);
                }
            }
            QCOMPARE(std::int64_t{g.state().EfectivoTotal}, expectedCash);
            if (betting && !named) {
                // No horse can finish (every interval 0): only New ends a betting race.
                g.rules.Nuevo1Click();
                expectedCash = 10000;
                decided = 0;
            } else {
                g.rules.BtnRestartClick();
            }
        }
        std::int64_t wins = 0;
        for (auto v : g.state().Victorias) wins += v;
        QCOMPARE(wins, std::int64_t{decided});
        QVERIFY(decided > races / 2);
    }

  private:
    struct FixedTimeOfDayAndTwister {
        zandor::test::FakeShell shell;
        zandor::test::FixedTimeOfDay clock;
        TwisterRandom random;
        MainRules rules{shell, clock, random};
        FixedTimeOfDayAndTwister() { rules.FormCreate(); }
        const MainState& state() const { return rules.state(); }
    };
};

QTEST_APPLESS_MAIN(VirtualTimersTest)
#include "test_virtual_timers.moc"
