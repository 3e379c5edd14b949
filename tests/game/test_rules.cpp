// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the rules of Start, the steps, Restart, the judge, the bet, the mode and New.
#include <QtTest>

#include "game/StrToInt.h"
#include "game/VirtualTimers.h"
#include "tests/support/Fakes.h"

using namespace zandor::game;
using zandor::test::Game;
using zandor::test::qs;

namespace {
// The ten intervals of a race, in lane order.
std::vector<std::int32_t> intervals(const MainState& s) {
    // Lane k sits at index k - 1, so the last element is lane 10 and a comparison with a literal
    // list also checks the lane order.
    std::vector<std::int32_t> v;
    for (const auto& t : s.T) v.push_back(t.interval);
    return v;
}

// Records the judge's win notices, each with what the rules' state shows at that moment, and
// counts the other notices since the last win notice.
struct WinNotices final : StateListener {
    // The strings are copied out of the state when the notice arrives, so later ticks or a Restart
    // cannot alter what a test examines afterwards.
    struct Seen {
        int lane;
        std::string winner;  // LGanador
        std::string cash;    // LTotal
        std::string wins;    // the winner's score label
        bool judgeOn;
    };
    // The rules are given this object's own address, so it has to be destroyed before them. The
    // tests ensure that by declaring it after the Game, since locals are destroyed in reverse
    // order.
    explicit WinNotices(MainRules& watched) : rules(watched) { rules.addListener(this); }
    ~WinNotices() override { rules.removeListener(this); }
    // A copy would never have been registered, yet its destructor would still ask the rules to
    // remove it, so copying is ruled out.
    WinNotices(const WinNotices&) = delete;
    WinNotices& operator=(const WinNotices&) = delete;

    // Lanes are counted from 1 and the score labels from 0, hence lane - 1. Clearing the counter
    // last makes afterLast cover just what follows this notice, so 0 at the end of a tick means
    // the win notice came last.
    void winnerNamed(int lane) override {
        const MainState& s = rules.state();
        seen.push_back({lane, s.LGanador, s.LTotal, s.LPC[lane - 1], s.TWinner.enabled});
        afterLast = 0;
    }
    // This and the three overrides below ignore which item changed. The tests need to know only
    // whether anything at all followed the win notice.
    void spriteChanged(int, const Sprite&) override { ++afterLast; }
    void labelChanged(LabelId) override { ++afterLast; }
    void controlChanged(ControlId) override { ++afterLast; }
    void timerChanged(TimerId) override { ++afterLast; }

    // Held by reference, so winnerNamed reads the live state in the middle of a tick and not a
    // snapshot from construction time.
    MainRules& rules;
    std::vector<Seen> seen;
    int afterLast = 0;
};
}  // namespace

// Checks the rules without a window or real timers: each slot builds its own objects, so no test
// depends on another or on their order. A test presses the buttons by calling the click methods,
// moves horses with stepTo or StepTimer, and calls TWinnerTimer by hand to let the judge look,
// because a horse past the finish wins nothing until that tick. Slots ending in _data supply the
// rows for the slot of the same name, which runs once per row and fetches the columns by name.
class RulesTest : public QObject {
    Q_OBJECT
  private slots:
    void createEventGivesTheStartUpValues() {
        Game g;
        const MainState& s = g.state();
        // SinGanador is 1 while the race has no winner and drops to 0 when the judge names one.
        // The conversion to int lets a failed comparison print a plain number.
        QCOMPARE(int(s.SinGanador), 1);
        QCOMPARE(s.EfectivoTotal, 10000);
        QCOMPARE(s.MontoApuesta, 0);
        QCOMPARE(s.Tag, 0);
        for (int k = 0; k < kLanes; ++k) {
            QCOMPARE(s.Victorias[k], 0);
            QCOMPARE(s.C[k].left, 0);
            QVERIFY(s.C[k].frame == Frame::Cab1);
            QVERIFY(!s.T[k].enabled);
            QCOMPARE(s.T[k].interval, 50);
            QCOMPARE(qs(s.LPC[k]), QString("0"));
        }
        QVERIFY(!s.TWinner.enabled);
        QCOMPARE(s.TWinner.interval, 250);
        QVERIFY(s.BtnCorrerEnabled && s.BtnRestartEnabled && s.RGModoEnabled);
        // The game opens in the mode without bets, so both bet boxes begin disabled.
        QVERIFY(!s.EApuestaEnabled && !s.ECaballoEnabled);
        QCOMPARE(s.RGModoItem, 0);
        // An item of -1 means no entry of the horse list is selected. It goes with an empty or
        // typed text, whereas picking from the list gives an index from 0.
        QCOMPARE(s.ECaballoItem, -1);
        QCOMPARE(qs(s.LTotal), QString("10000"));
        QVERIFY(s.LGanador.empty());
    }

    void refusedBettingStartShowsExactlyItsMessageAndChangesNothing_data() {
        QTest::addColumn<QString>("stake");
        QTest::addColumn<QString>("horse");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "You havent made any bet and you havent bet any horse";
        QTest::newRow("no stake") << ""
                                  << "3"
                                  << "You havent made any bet";
        QTest::newRow("no horse") << "12"
                                  << ""
                                  << "You havent bet any horse";
        // Emptiness is checked before the stake is converted. With no horse chosen, the text 12a
        // is never read as a number, so the player gets the message and no conversion error is
        // raised.
        QTest::newRow("unreadable stake, no horse") << "12a"
                                                    << ""
                                                    << "You havent bet any horse";
    }
    void refusedBettingStartShowsExactlyItsMessageAndChangesNothing() {
        QFETCH(QString, stake);
        QFETCH(QString, horse);
        QFETCH(QString, message);
        Game g;
        g.rules.SelectModo(kModeWithBets);
        g.rules.SetApuestaText(stake.toStdString());
        // The -1 marks the horse as typed text rather than a list pick, so the empty row really
        // has neither a text nor an item.
        g.rules.SetCaballo(horse.toStdString(), -1);
        // A full copy, not a reference, because the comparison after the click needs the old
        // values of every field.
        const MainState before = g.state();
        g.rules.BtnCorrerClick();
        QCOMPARE(g.shell.messages.size(), std::size_t{1});
        QCOMPARE(qs(g.shell.messages.front()), message);
        QVERIFY(g.state() == before);
        // No seed recorded means the refusal came before the random generator was touched, so no
        // intervals were drawn either.
        QVERIFY(g.random.seeds.empty());
    }

    void unreadableOrNegativeStakeRaisesTheErrorAndChangesNothing_data() {
        QTest::addColumn<QString>("stake");
        QTest::addColumn<bool>("negative");
        // These texts cannot be read as integers at all. Note that 12 with a trailing blank fails
        // while a leading blank is accepted, and that 1F fails because hex needs a $ or 0x prefix.
        for (const char* t : {"12a", "   ", "12 ", "-$5", "+$5", "1F", "$", "\xD9\xA1"})
            QTest::newRow(t) << QString::fromUtf8(t) << false;
        // Read as integers, but below 0: they would pay the player for losing.
        for (const char* t : {"-5", "-1", " -9999", "-2147483648"})
            QTest::newRow(t) << QString::fromUtf8(t) << true;
    }
    void unreadableOrNegativeStakeRaisesTheErrorAndChangesNothing() {
        QFETCH(QString, stake);
        QFETCH(bool, negative);
        Game g;
        g.betAndStart("7", "4");  // an accepted stake first: it must stay the stake
        // Start is disabled during a race, so Restart brings the game back to a state in which a
        // second Start is a normal move. The snapshot is taken after this, with 7 still stored as
        // the stake.
        g.rules.BtnRestartClick();
        g.rules.SetApuestaText(stake.toStdString());
        const MainState before = g.state();
        // The marks U+2068 and U+2069 isolate the quoted text, so a stake in a right-to-left
        // script cannot reorder the rest of the message. They are part of the exact text compared.
        QString expected =
            QStringLiteral("'\u2068%1\u2069' ").arg(stake) +
            (negative ? QStringLiteral("is not a valid bet: a bet cannot be negative.")
                      : QStringLiteral("is not a valid integer value"));
        // The kind of exception is part of the rule: unreadable text and a readable negative
        // number raise different types. If Start returns normally, QFAIL ends the test, and each
        // handler checks that the row expected its type.
        try {
            g.rules.BtnCorrerClick();
            QFAIL("Start accepted the stake");
        } catch (const ConversionError& e) {
            QVERIFY(!negative);
            QCOMPARE(QString::fromStdString(e.message()), expected);
        } catch (const NegativeStakeError& e) {
            QVERIFY(negative);
            QCOMPARE(QString::fromStdString(e.message()), expected);
        }
        QVERIFY(g.state() == before);
        QCOMPARE(g.random.seeds.size(), std::size_t{1});  // no second race drawn
        QVERIFY(g.shell.messages.empty());
    }

    void acceptedBettingStartStoresTheStakeAndLocksTheInputs_data() {
        QTest::addColumn<QString>("stake");
        QTest::addColumn<int>("amount");
        QTest::newRow("typed") << "250" << 250;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("leading blank") << " 12" << 12;
        QTest::newRow("plus") << "+7" << 7;
        // The text -0 converts to 0, which is not below zero, so the negative check lets it
        // through despite its sign.
        QTest::newRow("minus zero") << "-0" << 0;
        // The stake is not limited by the cash: 20000 is accepted with 10000 in hand, and the cash
        // can therefore fall below zero later.
        QTest::newRow("above the cash") << "20000" << 20000;
        // The prefix $ or 0x switches to base 16: FF is 15 * 16 + 15 = 255, and 1F is 1 * 16 + 15
        // = 31.
        QTest::newRow("hex") << "$FF" << 255;
        QTest::newRow("0x hex") << "0x1F" << 31;
    }
    void acceptedBettingStartStoresTheStakeAndLocksTheInputs() {
        QFETCH(QString, stake);
        QFETCH(int, amount);
        Game g;
        g.betAndStart(stake.toStdString(), "3");
        const MainState& s = g.state();
        QCOMPARE(s.MontoApuesta, amount);
        QCOMPARE(s.EfectivoTotal, 10000);  // the stake is not taken at Start
        // A betting race locks Restart as well, so the player cannot put the horses back to escape
        // a losing bet. In a free race Restart stays enabled.
        QVERIFY(!s.BtnCorrerEnabled && !s.BtnRestartEnabled && !s.RGModoEnabled);
        QVERIFY(!s.EApuestaEnabled && !s.ECaballoEnabled);
        QVERIFY(s.TWinner.enabled);
        for (const auto& t : s.T) QVERIFY(t.enabled);
        QVERIFY(g.shell.messages.empty());
    }

    void freeStartIgnoresTheBoxesAndKeepsTheLastStake() {
        Game g;
        g.betAndStart("77", "2");
        g.stepTo(2, 682);
        // This tick settles the bet and enables Restart again. Without it the betting race would
        // still be open when Restart is clicked.
        g.rules.TWinnerTimer();
        g.rules.BtnRestartClick();
        g.rules.SelectModo(kModeWithoutBets);
        g.rules.BtnRestartClick();  // boxes enabled again, with their texts
        // The text would raise a conversion error in a betting race. That the next Start succeeds
        // shows the mode without bets never reads the box.
        g.rules.SetApuestaText("12a");
        g.rules.BtnCorrerClick();
        const MainState& s = g.state();
        // A free Start does not write the stake, so the 77 of the earlier betting race is still
        // there.
        QCOMPARE(s.MontoApuesta, 77);
        QVERIFY(s.BtnRestartEnabled);
        QVERIFY(!s.BtnCorrerEnabled && !s.RGModoEnabled && !s.EApuestaEnabled &&
                !s.ECaballoEnabled);
        QVERIFY(g.shell.messages.empty());
    }

    void startSeedsFromTheTimeOfDayAndDrawsTheIntervalsInLaneOrder() {
        Game g;
        // The seed is the number of milliseconds since midnight: 43200000 for 12 hours, 2040000
        // for 34 minutes, 56000 for 56 seconds and 789 more give 45296789.
        g.clock.ms = 45296789;  // 12:34:56.789
        // The draws are all different so that a swapped lane would show. Each draw becomes the
        // interval unchanged, with no minimum added: a draw of 0 gives an interval of 0.
        g.random.draws = {0, 1, 2, 3, 4, 5, 6, 7, 8, 149};
        g.rules.BtnCorrerClick();
        QCOMPARE(g.random.seeds, std::vector<std::uint32_t>{45296789});
        QCOMPARE(intervals(g.state()), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 149}));
        g.rules.BtnRestartClick();
        QCOMPARE(intervals(g.state()).back(), 149);  // a stopped timer keeps its interval
        g.clock.ms = 1;
        g.rules.BtnCorrerClick();
        QCOMPARE(g.random.seeds.back(), 1u);  // seeded afresh at every Start
    }

    void theDefaultGeneratorDrawsEveryIntervalUniformly() {
        TwisterRandom random;
        // A fixed seed makes the sample the same on each run, so the test cannot fail now and then
        // by chance.
        random.seed(20041304);
        std::array<int, kIntervalChoices> counts{};
        // With 150 possible values, 300000 draws give 2000 each on average. The accepted band of
        // 300 either side is wider than 6 standard deviations, yet a value drawn clearly too often
        // or too rarely still falls outside it.
        constexpr int draws = 150 * 2000;
        for (int i = 0; i < draws; ++i) {
            const auto v = random.below(kIntervalChoices);
            // The range is checked before the value is used as an index, and a failed QVERIFY
            // leaves the function, so counts is never accessed out of bounds.
            QVERIFY(v >= 0 && v < kIntervalChoices);
            ++counts[v];
        }
        // 2000 expected per value; 5 standard deviations is about 224.
        for (int c : counts) QVERIFY2(c > 1700 && c < 2300, qPrintable(QString::number(c)));
    }

    void aStepMovesOnePixelAndShowsTheFrameOfTagsParity() {
        Game g;
        // StepTimer takes the lane from 1, while C is indexed from 0, so horse 2 is C[1]. No Start
        // came first: a step moves the horse whether or not its timer is enabled.
        g.rules.StepTimer(2);  // Tag 0: even
        QCOMPARE(g.state().C[1].left, 1);
        QVERIFY(g.state().C[1].frame == Frame::Cab1);
        g.rules.StepTimer(1);  // horse 1 advances Tag to 1 and shows its new parity
        QCOMPARE(g.state().Tag, 1);
        QVERIFY(g.state().C[0].frame == Frame::Cab2);
        g.rules.StepTimer(2);
        // Horse 2 has now stepped three times, so its left is 3, but Tag stayed at 1 through the
        // last two steps and both showed Cab2. The frame follows the shared Tag, not the horse's
        // own position.
        g.rules.StepTimer(2);  // faster than horse 1: same frame on consecutive steps
        QCOMPARE(g.state().C[1].left, 3);
        QVERIFY(g.state().C[1].frame == Frame::Cab2);
        QCOMPARE(g.state().Tag, 1);  // only horse 1 advances Tag
        g.rules.StepTimer(1);
        // The second step of horse 1 takes Tag to 2, which is even, so it shows Cab1 again.
        QVERIFY(g.state().C[0].frame == Frame::Cab1);
    }

    void theGallopPhaseCarriesOverRestart() {
        Game g;
        g.rules.BtnCorrerClick();
        g.rules.StepTimer(1);  // Tag odd
        g.rules.BtnRestartClick();
        QCOMPARE(g.state().Tag, 1);
        // The extra parentheses are needed because the preprocessor would otherwise take the comma
        // inside the braces as separating two macro arguments.
        for (const auto& c : g.state().C) QVERIFY(c == (Sprite{0, Frame::Cab1}));
        g.rules.BtnCorrerClick();
        g.rules.StepTimer(5);
        // Restart showed Cab1 on each horse but left Tag at 1, so the first step of horse 5 picks
        // the odd frame at once.
        QVERIFY(g.state().C[4].frame == Frame::Cab2);
    }

    void restartPutsTheRaceBackAndLeavesTheRestAlone() {
        Game g;
        g.rules.BtnCorrerClick();
        // The horses end at 701 to 710, all past the finish, so the judge has a winner to name.
        // The snapshot then holds a win and a score that Restart must keep.
        for (int k = 1; k <= kLanes; ++k) g.stepTo(k, 700 + k);
        g.rules.TWinnerTimer();
        const MainState before = g.state();
        g.rules.BtnRestartClick();
        const MainState once = g.state();
        for (const auto& c : once.C) QVERIFY(c == (Sprite{0, Frame::Cab1}));
        for (const auto& t : once.T) QVERIFY(!t.enabled);
        QVERIFY(once.LGanador.empty());
        QVERIFY(once.BtnCorrerEnabled && once.RGModoEnabled && once.EApuestaEnabled &&
                once.ECaballoEnabled);
        QCOMPARE(int(once.SinGanador), 1);
        // Left alone:
        QCOMPARE(once.Tag, before.Tag);
        QCOMPARE(intervals(once), intervals(before));
        QVERIFY(once.TWinner == before.TWinner);
        QVERIFY(once.Victorias == before.Victorias && once.LPC == before.LPC);
        QCOMPARE(once.EfectivoTotal, before.EfectivoTotal);
        QCOMPARE(once.BtnRestartEnabled, before.BtnRestartEnabled);
        QCOMPARE(once.RGModoItem, before.RGModoItem);
        g.rules.BtnRestartClick();
        QVERIFY(g.state() == once);  // twice leaves what once leaves
    }

    void restartAtStartUpOnlyEnablesTheBetBoxes() {
        Game g;
        MainState expected = g.state();
        // Restart enables both boxes whatever the mode is: the game is still in the mode without
        // bets here. The other values already stand where Restart puts them.
        expected.EApuestaEnabled = expected.ECaballoEnabled = true;
        g.rules.BtnRestartClick();
        QVERIFY(g.state() == expected);
    }

    void theJudgeCountsAHorsePastLeft681_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("finished");
        QTest::newRow("681 is not past") << 681 << false;
        QTest::newRow("682 is past") << 682 << true;
        QTest::newRow("far beyond") << 5000 << true;
    }
    void theJudgeCountsAHorsePastLeft681() {
        QFETCH(int, left);
        QFETCH(bool, finished);
        Game g;
        g.rules.BtnCorrerClick();
        // With 681 the judge finds nobody, so the label stays empty and SinGanador stays 1. One
        // pixel more and the same tick names horse 6 and counts its win.
        g.stepTo(6, left);
        g.rules.TWinnerTimer();
        QCOMPARE(qs(g.state().LGanador), finished ? QString::fromUtf8("Horse n°6") : QString());
        QCOMPARE(g.state().Victorias[5], finished ? 1 : 0);
        QCOMPARE(int(g.state().SinGanador), finished ? 0 : 1);
    }

    void theLowerLaneWinsWhenTwoAreFoundInOneTick() {
        Game g;
        g.rules.BtnCorrerClick();
        // Horse 7 is moved first and gets further, 690 against 683, so neither arrival order nor
        // distance can explain a win for horse 3. The judge goes through the lanes from the
        // lowest.
        g.stepTo(7, 690);
        g.stepTo(3, 683);
        g.rules.TWinnerTimer();
        QCOMPARE(qs(g.state().LGanador), QString::fromUtf8("Horse n°3"));
        // The lanes left out of the list are zero, so this also proves that horse 7 was not
        // credited with a win.
        QCOMPARE(g.state().Victorias, (std::array<std::int32_t, kLanes>{0, 0, 1}));
        QCOMPARE(qs(g.state().LPC[2]), QString("1"));
        QCOMPARE(qs(g.state().LPC[6]), QString("0"));
    }

    void laterArrivalsChangeNeitherTheWinnerNorTheCounts() {
        Game g;
        g.rules.BtnCorrerClick();
        g.stepTo(9, 682);
        g.rules.TWinnerTimer();
        // Horse 1 would win any tick in which both were new arrivals, since its lane is lower. It
        // gets nothing here because a winner has already been named.
        g.stepTo(1, 900);
        g.rules.TWinnerTimer();
        g.rules.TWinnerTimer();
        QCOMPARE(qs(g.state().LGanador), QString::fromUtf8("Horse n°9"));
        QCOMPARE(g.state().Victorias,
                 (std::array<std::int32_t, kLanes>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    }

    void aFreeRaceWinEnablesRestartAndTheJudgeRunsOn() {
        Game g;
        g.rules.BtnCorrerClick();
        g.stepTo(2, 682);
        g.rules.TWinnerTimer();
        QVERIFY(g.state().BtnRestartEnabled && g.state().TWinner.enabled);
        QCOMPARE(g.state().EfectivoTotal, 10000);
        // Restart sets SinGanador back to 1 with the judge still running. The next tick names
        // nobody only because the horses were put back to 0 as well, so both resets belong
        // together.
        g.rules.BtnRestartClick();
        g.rules.TWinnerTimer();  // nothing to name until the next Start moves a horse
        QVERIFY(g.state().LGanador.empty());
        QCOMPARE(g.state().Victorias[1], 1);
    }

    // The bet is compared as text with the winner's lane number, not as a number. So 01, +1 and a
    // 1 with a blank lose on horse 1, although they would convert to the same value.
    void theBetSettlesByExactTextComparison_data() {
        QTest::addColumn<QString>("horse");
        QTest::addColumn<int>("winner");
        QTest::addColumn<int>("cash");
        // The stake is 300 in each row: a win pays it on top, giving 10300, and a loss takes it
        // away, giving 9700.
        QTest::newRow("7 on 7 wins") << "7" << 7 << 10000 + 300;
        QTest::newRow("10 on 10 wins") << "10" << 10 << 10000 + 300;
        QTest::newRow("1 on 10 loses") << "1" << 10 << 10000 - 300;
        QTest::newRow("01 on 1 loses") << "01" << 1 << 10000 - 300;
        QTest::newRow("blank 1 on 1 loses") << " 1" << 1 << 10000 - 300;
        QTest::newRow("1 blank on 1 loses") << "1 " << 1 << 10000 - 300;
        QTest::newRow("11 on 1 loses") << "11" << 1 << 10000 - 300;
        QTest::newRow("+1 on 1 loses") << "+1" << 1 << 10000 - 300;
        QTest::newRow("letters lose") << "seven" << 7 << 10000 - 300;
    }
    void theBetSettlesByExactTextComparison() {
        QFETCH(QString, horse);
        QFETCH(int, winner);
        QFETCH(int, cash);
        Game g;
        g.betAndStart("300", horse.toStdString());
        g.stepTo(winner, 682);
        g.rules.TWinnerTimer();
        QCOMPARE(g.state().EfectivoTotal, cash);
        QCOMPARE(qs(g.state().LTotal), QString::number(cash));  // shown in the same tick
        QVERIFY(!g.state().TWinner.enabled);
        QVERIFY(g.state().BtnRestartEnabled);
    }

    void aBettingRaceIsSettledOnce() {
        Game g;
        g.betAndStart("500", "4");
        g.rules.TWinnerTimer();  // no winner yet: nothing settled
        QCOMPARE(g.state().EfectivoTotal, 10000);
        QVERIFY(!g.state().BtnRestartEnabled);
        g.stepTo(4, 682);
        g.rules.TWinnerTimer();
        QCOMPARE(g.state().EfectivoTotal, 10500);
        QVERIFY(!g.state().TWinner.enabled);  // the judge stops, so no later tick settles again
        // New sets the cash back to 10000 and the horses to 0, so the tick that follows has no
        // finished race to settle and the cash must stay put.
        g.rules.Nuevo1Click();
        g.rules.TWinnerTimer();
        QCOMPARE(g.state().EfectivoTotal, 10000);
    }

    void theWinNoticeComesOnceAtTheEndOfTheTickThatNamesTheWinner_data() {
        QTest::addColumn<bool>("betting");
        QTest::addColumn<QString>("horse");
        QTest::addColumn<QList<int>>("past");  // the horses past the finish at the naming tick
        QTest::addColumn<int>("named");
        QTest::addColumn<QString>("cash");
        QTest::newRow("free race") << false << "" << QList<int>{4} << 4 << "10000";
        // Horse 7 is moved before horse 3, yet horse 3 must be named, and one notice must serve
        // for both.
        QTest::newRow("two past in one tick") << false << "" << QList<int>{7, 3} << 3 << "10000";
        QTest::newRow("bet won") << true << "6" << QList<int>{6} << 6 << "10300";
        QTest::newRow("bet lost") << true << "2" << QList<int>{6, 9} << 6 << "9700";
    }
    void theWinNoticeComesOnceAtTheEndOfTheTickThatNamesTheWinner() {
        QFETCH(bool, betting);
        QFETCH(QString, horse);
        QFETCH(QList<int>, past);
        QFETCH(int, named);
        QFETCH(QString, cash);
        Game g;
        WinNotices notices(g.rules);
        if (betting)
            g.betAndStart("300", horse.toStdString());
        else
            g.rules.BtnCorrerClick();
        // At 681 the horse stands on the last pixel that does not count, so the coming tick proves
        // that the notice waits for the finish.
        g.stepTo(past.front(), 681);
        g.rules.TWinnerTimer();  // nobody past yet
        QVERIFY(notices.seen.empty());

        for (int lane : past) g.stepTo(lane, 682);
        g.rules.TWinnerTimer();
        QCOMPARE(notices.seen.size(), std::size_t{1});
        const WinNotices::Seen& win = notices.seen.front();
        QCOMPARE(win.lane, named);
        QCOMPARE(qs(win.winner), qs(winnerText(named)));
        QCOMPARE(qs(win.wins), QString("1"));
        QCOMPARE(qs(win.cash), cash);     // settled and shown before the notice
        QCOMPARE(win.judgeOn, !betting);  // the settlement stopped the betting judge already
        QCOMPARE(notices.afterLast, 0);   // nothing of that tick comes after it

        // Later arrivals and later ticks of the same race name nobody again.
        g.stepTo(named == 1 ? 2 : 1, 900);
        g.rules.TWinnerTimer();
        g.rules.TWinnerTimer();
        QCOMPARE(notices.seen.size(), std::size_t{1});
    }

    void aRaceAfterRestartOrNewGetsAWinNoticeOfItsOwn_data() {
        QTest::addColumn<bool>("betting");
        QTest::addColumn<bool>("viaNew");
        QTest::newRow("free race, Restart") << false << false;
        QTest::newRow("free race, New") << false << true;
        QTest::newRow("betting race, Restart") << true << false;
        QTest::newRow("betting race, New") << true << true;
    }
    void aRaceAfterRestartOrNewGetsAWinNoticeOfItsOwn() {
        QFETCH(bool, betting);
        QFETCH(bool, viaNew);
        Game g;
        WinNotices notices(g.rules);
        // Both races start through the same path. This matters after New, which empties the bet
        // boxes: the betting rows must fill them again or Start would be refused.
        const auto start = [&] {
            if (betting)
                g.betAndStart("100", "5");
            else
                g.rules.BtnCorrerClick();
        };
        start();
        g.stepTo(5, 682);
        g.rules.TWinnerTimer();
        QCOMPARE(notices.seen.size(), std::size_t{1});

        if (viaNew)
            g.rules.Nuevo1Click();
        else
            g.rules.BtnRestartClick();
        g.rules.TWinnerTimer();  // a free race's judge runs on: the horses are back, none past
        QCOMPARE(notices.seen.size(), std::size_t{1});

        start();
        g.stepTo(8, 682);
        g.rules.TWinnerTimer();
        QCOMPARE(notices.seen.size(), std::size_t{2});
        QCOMPARE(notices.seen.back().lane, 8);
        // Horse 8 has won once whichever button was used. After Restart the win of horse 5 is
        // still counted, but under its own lane.
        QCOMPARE(qs(notices.seen.back().wins), QString("1"));
    }

    void everyRaceInVirtualTimeGetsExactlyOneWinNotice() {
        // Free races, whose judge runs on after the win while the horses leave the track and the
        // step timers rest.
        Game g;
        // Horse 4 needs 682 steps of 30, or 20460, and its nearest rival, horse 9, needs 682 of
        // 40, or 27280. The gap is far longer than the judge's interval of 250, so horse 4 is
        // alone past the finish when it is named.
        g.random.draws = {60, 45, 80, 30, 100, 55, 70, 90, 40, 120};  // horse 4 is the fastest
        VirtualTimers timers{g.rules};
        g.rules.letStepTimersRest(&timers);
        WinNotices notices(g.rules);
        // The counter is a std::size_t because QCOMPARE is given it together with seen.size() and
        // wants both sides of one type.
        for (std::size_t race = 1; race <= 3; ++race) {
            QVERIFY(runRace(g.rules, timers).has_value());
            QCOMPARE(notices.seen.size(), race);
            QCOMPARE(notices.seen.back().lane, 4);
            // Running on for a whole longest race brings the slower horses past the finish too,
            // with the judge still ticking, and none of them may cause another notice.
            timers.advance(kLongestRaceMs);
            QVERIFY(g.state().StepTimersResting && g.state().TWinner.enabled);
            QCOMPARE(notices.seen.size(), race);
            g.rules.BtnRestartClick();
        }
    }

    void aStakeOfZeroLeavesTheCashAsItWas() {
        Game g;
        // The text 0 is not empty, so it counts as a bet made. Horse 2 loses to horse 5, and the
        // settlement subtracts 0.
        g.betAndStart("0", "2");
        g.stepTo(5, 682);
        g.rules.TWinnerTimer();
        QCOMPARE(g.state().EfectivoTotal, 10000);
    }

    void twoLostBetsOf9999GoBelowZero() {
        Game g;
        for (int race = 0; race < 2; ++race) {
            // The first loss leaves 10000 - 9999 = 1. The second stake of 9999 is accepted all the
            // same, and 1 - 9999 gives -9998.
            g.betAndStart("9999", "1");
            g.stepTo(2, 682);
            g.rules.TWinnerTimer();
            g.rules.BtnRestartClick();
        }
        QCOMPARE(g.state().EfectivoTotal, -9998);
        QCOMPARE(qs(g.state().LTotal), QString("-9998"));
    }

    void restartAndStartStakeTheSameBetAgain() {
        Game g;
        g.betAndStart("40", "6");
        g.stepTo(6, 682);
        g.rules.TWinnerTimer();
        g.rules.BtnRestartClick();
        // Restart leaves the texts in the boxes, so this Start reads 40 and horse 6 again without
        // new input. Two wins make 10000 + 40 + 40 = 10080.
        g.rules.BtnCorrerClick();
        QCOMPARE(g.state().MontoApuesta, 40);
        g.stepTo(6, 682);
        g.rules.TWinnerTimer();
        QCOMPARE(g.state().EfectivoTotal, 10080);
    }

    void theModeSwitchTogglesOnlyTheBetBoxes() {
        Game g;
        MainState expected = g.state();
        g.rules.SelectModo(kModeWithBets);
        expected.RGModoItem = 1;
        expected.EApuestaEnabled = expected.ECaballoEnabled = true;
        QVERIFY(g.state() == expected);
        g.rules.SetApuestaText("12");
        g.rules.SelectModo(kModeWithBets);  // the selected item again: no click
        g.rules.SelectModo(kModeWithoutBets);
        QVERIFY(!g.state().EApuestaEnabled && !g.state().ECaballoEnabled);
        QCOMPARE(qs(g.state().EApuestaText), QString("12"));  // texts stay
        // An index outside the group is ignored rather than stored, so the selection stays on item
        // 0.
        g.rules.SelectModo(5);                                // no such item
        QCOMPARE(g.state().RGModoItem, 0);
    }

    void theStakeFilterPassesOnlyDigitsAndBackspace_data() {
        QTest::addColumn<uint>("key");
        QTest::addColumn<uint>("passed");
        // A passed key comes back as itself, and a refused one comes back as 0.
        for (char32_t c = U'0'; c <= U'9'; ++c)
            QTest::addRow("digit %c", char(c)) << uint(c) << uint(c);
        QTest::newRow("backspace") << 8u << 8u;
        // The filter is stricter than the conversion at Start: blanks, signs and $ cannot be
        // typed, though a text set directly may hold them. Digits of other scripts are refused
        // too, since only 0 to 9 pass.
        for (char32_t c : {U'a', U'Z', U' ', U'-', U'+', U'$', U'.', U'\t', U'\r', U'\x1b', U'\x7f',
                           U'\u0661', U'\uff11', U'\U0001F40E'})
            QTest::addRow("U+%04X", unsigned(c)) << uint(c) << 0u;
        QTest::newRow("nul") << 0u << 0u;
    }
    void theStakeFilterPassesOnlyDigitsAndBackspace() {
        QFETCH(uint, key);
        QFETCH(uint, passed);
        // The filter is called on the class itself and depends on nothing but the key, so no Game
        // is needed.
        QCOMPARE(uint(MainRules::EApuestaKeyPress(char32_t(key))), passed);
    }

    void newPutsTheGameBackToItsStart() {
        Game g;
        g.betAndStart("9999", "3");
        g.stepTo(1, 682);
        g.rules.TWinnerTimer();  // lost, judge stopped
        g.rules.BtnRestartClick();
        // A list pick sets both the text and the item. Without it the item would be no proof that
        // New clears the selection.
        g.rules.SetCaballo("3", 2);  // picked from the list
        const MainState before = g.state();
        g.rules.Nuevo1Click();
        const MainState& s = g.state();
        for (int k = 0; k < kLanes; ++k) {
            QCOMPARE(s.Victorias[k], 0);
            QCOMPARE(qs(s.LPC[k]), QString("0"));
            QVERIFY(s.C[k] == (Sprite{0, Frame::Cab1}));
            QVERIFY(!s.T[k].enabled);
        }
        // The lost bet had left 1, so this shows a real reset and not an untouched value.
        QCOMPARE(s.EfectivoTotal, 10000);
        QCOMPARE(qs(s.LTotal), QString("10000"));
        QVERIFY(s.LGanador.empty());
        QCOMPARE(int(s.SinGanador), 1);
        QVERIFY(s.BtnCorrerEnabled && s.RGModoEnabled && s.EApuestaEnabled && s.ECaballoEnabled);
        QVERIFY(s.EApuestaText.empty() && s.ECaballoText.empty());
        QCOMPARE(s.ECaballoItem, -1);
        // Left alone:
        QCOMPARE(s.RGModoItem, before.RGModoItem);
        QVERIFY(s.TWinner == before.TWinner);
        QCOMPARE(s.BtnRestartEnabled, before.BtnRestartEnabled);
        // The stored stake remains 9999. It does no harm, as a betting Start has to read a new
        // stake from the box, which is now empty.
        QCOMPARE(s.MontoApuesta, before.MontoApuesta);
        QCOMPARE(s.Tag, before.Tag);
        // and then a betting Start is refused for both boxes
        g.rules.BtnCorrerClick();
        QCOMPARE(qs(g.shell.messages.back()),
                 QString("You havent made any bet and you havent bet any horse"));
    }

    void newDuringABettingRaceCallsItOffWithoutSettling() {
        Game g;
        g.betAndStart("100", "8");
        // Horse 8 carries the bet but stops at 600, short of the finish, so the race is still open
        // when New is clicked.
        g.stepTo(8, 600);
        g.rules.Nuevo1Click();
        QVERIFY(!g.state().BtnRestartEnabled);  // stays disabled
        QVERIFY(g.state().TWinner.enabled);     // and the judge runs on
        // The horses are back at 0, so the running judge finds no winner and the bet of 100 is
        // neither paid nor taken.
        g.rules.TWinnerTimer();
        QCOMPARE(g.state().EfectivoTotal, 10000);
        QVERIFY(g.state().LGanador.empty());
    }

    void exitAsksTheApplicationToTerminate() {
        Game g;
        g.rules.BtnCorrerClick();
        // Called in the middle of a race to show that leaving does not wait for a winner.
        g.rules.Salir1Click();
        QCOMPARE(g.shell.terminations, 1);
    }

    void ticksDuringARefusalMessageLeaveTheBetInputsAlone() {
        Game g;
        g.rules.BtnCorrerClick();  // a free race leaves the judge running
        g.stepTo(3, 682);
        g.rules.BtnRestartClick();
        g.rules.SelectModo(kModeWithBets);
        // Timers can fire while a message box is open, so this hook runs a judge tick inside the
        // Start click, before the refusal has returned. The tick must not change which controls
        // are enabled.
        g.shell.whileMessageOpen = [&g] { g.rules.TWinnerTimer(); };
        g.rules.BtnCorrerClick();
        QCOMPARE(g.shell.messages.size(), std::size_t{1});
        QVERIFY(g.state().EApuestaEnabled && g.state().ECaballoEnabled && g.state().RGModoEnabled);
        QVERIFY(g.state().BtnCorrerEnabled);
    }
};

// No application object is created, so there is no event loop to fire timers, and the tests must
// make each tick themselves. The moc include below is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_APPLESS_MAIN(RulesTest)
#include "test_rules.moc"
