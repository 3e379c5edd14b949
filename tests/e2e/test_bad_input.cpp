// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: bad input end to end, through the real main window on a private Xvfb server with
// the real X clipboard: pasted stakes that the conversion reads or refuses, a 1 MB paste into the
// four-character box, and any text in the horse box. A stake either runs by the conversion's
// rules or shows the error box with its exact text; nothing else changes, and the game goes on.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "assets/Fonts.h"
#include "forms/Main.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/MessageBoxes.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"
#include "tests/support/Fakes.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/RunLoop.h"
#include "tests/support/Skip.h"
#include "tests/support/XServer.h"
#include "tests/support/XvfbMain.h"

using namespace zandor;
using forms::TFMain;

namespace {

// What a Start does with the pasted stake (a column of ints: the test table's type).
enum Outcome { Runs, ErrorBox, NegativeBet, Refused };
constexpr int kHorseThatWins = 3;  // the only horse that moves
// A race takes seconds on a real display; on a loaded machine or with the sanitizers, longer.
constexpr int kRaceLimitMs = 120000;

// `unit` repeated to at least `bytes` bytes of UTF-8.
QString repeated(const QString& unit, qsizetype bytes) {
    const qsizetype unitBytes = unit.toUtf8().size();
    return unit.repeated((bytes + unitBytes - 1) / unitBytes);
}

QString arabicIndic(const char* digits) {
    QString s;
    for (const char* d = digits; *d != '\0'; ++d) s += QChar(char16_t(0x0660 + (*d - '0')));
    return s;
}

// The main window with a race that horse 3 alone runs, at 1 ms a step.
struct Game {
    test::FixedTimeOfDay clock;
    test::ScriptedRandom random;
    TFMain main{&clock, &random};

    Game() {
        random.draws = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
        main.show();
        if (!QTest::qWaitForWindowExposed(&main)) qWarning("the main window was not exposed");
        main.activateWindow();
    }
    const game::MainState& state() const { return main.rules().state(); }
    QWindow* window() const { return main.windowHandle(); }

    void click(QWidget* w) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, w->mapTo(&main, w->rect().center()));
    }
    // Pastes `text` through the X clipboard into `box`, with the keyboard, replacing its text.
    void pasteInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(window(), Qt::Key_End);
        QTest::keyClick(window(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(window(), Qt::Key_Delete);
        QApplication::clipboard()->setText(text);
        QTRY_COMPARE(QApplication::clipboard()->text(), text);
        QTest::keyClick(window(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    void bettingMode() {
        click(main.RGModo->item(1));
        QVERIFY(main.EApuesta->isEnabled());
    }
    // Start, then the race to its winner.
    bool raceToTheWinner() {
        click(main.BtnCorrer);
        return test::runLoopUntil([this] { return !state().LGanador.empty(); }, kRaceLimitMs);
    }
};

// Runs `start` and answers the one modal box it opens; returns the box's icon, text and title.
struct BoxSeen {
    int opened = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString title;
};
BoxSeen answerTheBoxOf(const std::function<void()>& start) {
    BoxSeen seen;
    test::ModalWatcher watcher([&seen](QWidget* w) {
        ++seen.opened;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            seen.icon = box->icon();
            seen.text = box->text();
            seen.title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        } else {
            w->close();
        }
    });
    start();
    QTest::qWait(50);  // a second box would show up here
    return seen;
}

// The pasted stakes: what the box keeps of each (four characters) and what Start makes of it.
struct StakeCase {
    const char* name;
    QString pasted;
    QString boxText;
    Outcome outcome;
    int stake;
    QString shown = {};  // how the error box quotes the text, when not as the box holds it
};
std::vector<StakeCase> stakeCases() {
    const QString mb = repeated(QStringLiteral("1234567890"), 1 << 20);
    return {
        {"12a", "12a", "12a", ErrorBox, 0},
        {"blanks", "   ", "   ", ErrorBox, 0},
        {"-5", "-5", "-5", NegativeBet, 0},
        {"-0", "-0", "-0", Runs, 0},
        {"+7", "+7", "+7", Runs, 7},
        {"$FF", "$FF", "$FF", Runs, 255},
        {"0x1F", "0x1F", "0x1F", Runs, 31},
        {"x1f", "x1f", "x1f", Runs, 31},
        {"leading blank", " 12", " 12", Runs, 12},
        {"trailing blank", "12 ", "12 ", ErrorBox, 0},
        {"nothing", "", "", Refused, 0},
        {"arabic-indic digits", arabicIndic("123"), arabicIndic("123"), ErrorBox, 0},
        // Control characters are kept in the box and shown as visible escapes in the error box,
        // which stays one line.
        {"four line feeds", "\n\n\n\n", "\n\n\n\n", ErrorBox, 0, "\\n\\n\\n\\n"},
        {"a tab and an escape",
         "1\t\x1b"
         "2",
         "1\t\x1b"
         "2",
         ErrorBox, 0,
         "1\\t\\x1b"
         "2"},
        {"1 MB of digits", mb, "1234", Runs, 1234},
        {"1 MB of arabic-indic digits", repeated(arabicIndic("9"), 1 << 20), arabicIndic("9999"),
         ErrorBox, 0},
        {"1 MB of letters", repeated(QStringLiteral("ab"), 1 << 20), "abab", ErrorBox, 0},
    };
}

// Horse texts: any text is a horse to bet on, and only the winner's number as the judge writes
// it wins.
struct HorseCase {
    const char* name;
    QString text;
    bool wins;
};
std::vector<HorseCase> horseCases() {
    return {
        {"the winner's number", "3", true},
        {"a blank", " ", false},
        {"blanks around the number", " 3 ", false},
        {"a leading zero", "03", false},
        {"arabic-indic three", arabicIndic("3"), false},
        {"chinese three", QString::fromUtf8("三"), false},
        {"cyrillic", QString::fromUtf8("Лошадь"), false},
        {"right to left", QString::fromUtf8("حصان ٣"), false},
        {"10000 characters", repeated(QStringLiteral("3"), 10000), false},
        {"1 MB", repeated(QStringLiteral("Horse "), 1 << 20), false},
    };
}

// Betting mode, the given stake pasted, horse 3 picked from the list.
void placeBet(Game& g, const QString& pastedStake) {
    g.bettingMode();
    g.main.ECaballo->setCurrentIndex(kHorseThatWins - 1);
    g.pasteInto(g.main.EApuesta, pastedStake);
}

bool raceRuns(const Game& g) {
    return !g.main.BtnCorrer->isEnabled() && g.main.T[kHorseThatWins - 1]->isActive() &&
           test::runLoopUntil([&g] { return g.state().C[kHorseThatWins - 1].left > 0; }, 10000);
}

bool allNamedAWinner(const std::vector<std::unique_ptr<Game>>& games) {
    return test::runLoopUntil(
        [&games] {
            for (const auto& g : games)
                if (g->state().LGanador.empty()) return false;
            return true;
        },
        kRaceLimitMs);
}

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { assets::registerFonts(); }

    void aPastedStakeRunsByTheConversionOrShowsTheErrorBox_data() {
        QTest::addColumn<int>("index");
        const auto cases = stakeCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name) << static_cast<int>(i);
    }
    void aPastedStakeRunsByTheConversionOrShowsTheErrorBox() {
        QFETCH(int, index);
        const StakeCase c = stakeCases()[static_cast<std::size_t>(index)];
        Game g;
        placeBet(g, c.pasted);
        QCOMPARE(g.main.EApuesta->text(), c.boxText);
        QCOMPARE(QString::fromStdString(g.state().EApuestaText), c.boxText);

        const game::MainState before = g.state();
        const BoxSeen seen = answerTheBoxOf([&g] { g.click(g.main.BtnCorrer); });
        if (c.outcome == Runs) {
            QCOMPARE(seen.opened, 0);
            QCOMPARE(g.state().MontoApuesta, c.stake);
            QVERIFY(!g.main.EApuesta->isEnabled() && !g.main.ECaballo->isEnabled());
            QVERIFY(raceRuns(g));
            return;
        }
        QCOMPARE(seen.opened, 1);
        QCOMPARE(seen.title, forms::applicationTitle());
        if (c.outcome == ErrorBox || c.outcome == NegativeBet) {
            QCOMPARE(seen.icon, QMessageBox::Critical);
            const QString reason =
                c.outcome == ErrorBox
                    ? QStringLiteral("is not a valid integer value.")
                    : QStringLiteral("is not a valid bet: a bet cannot be negative.");
            QCOMPARE(seen.text, QStringLiteral("'\u2068%1\u2069' %2")
                                    .arg(c.shown.isEmpty() ? c.boxText : c.shown, reason));
        } else {
            QCOMPARE(seen.icon, QMessageBox::NoIcon);
            QCOMPARE(seen.text, QStringLiteral("You havent made any bet"));
        }
        // Nothing else changed: the rules' whole state, and so every control, is as before.
        QVERIFY(g.state() == before);
        QCOMPARE(g.main.EApuesta->text(), c.boxText);
        QVERIFY(g.main.BtnCorrer->isEnabled() && g.main.EApuesta->isEnabled());
        QVERIFY(!g.main.T[kHorseThatWins - 1]->isActive() && !g.main.TWinner->isActive());

        // The game goes on: a typed stake starts the race.
        g.main.EApuesta->setFocus();
        QTest::keyClick(g.window(), Qt::Key_End);
        QTest::keyClick(g.window(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(g.main.EApuesta, "25");
        QCOMPARE(g.main.EApuesta->text(), QStringLiteral("25"));
        g.click(g.main.BtnCorrer);
        QCOMPARE(g.state().MontoApuesta, 25);
        QVERIFY(raceRuns(g));
    }

    // The readable stakes settle by their value: all races at once, one window each (a race
    // takes seconds on a real display, and the windows' races run side by side).
    void everyReadableStakeSettlesByItsValue() {
        std::vector<std::unique_ptr<Game>> games;
        std::vector<StakeCase> cases;
        for (const StakeCase& c : stakeCases()) {
            if (c.outcome != Runs) continue;
            cases.push_back(c);
            games.push_back(std::make_unique<Game>());
            placeBet(*games.back(), c.pasted);
            games.back()->click(games.back()->main.BtnCorrer);
        }
        QVERIFY(allNamedAWinner(games));
        for (std::size_t i = 0; i < games.size(); ++i) {
            const Game& g = *games[i];
            QCOMPARE(g.main.LGanador->text(), QString::fromUtf8("Horse n°3"));
            // The bet on horse 3 won: the cash grows by the stake.
            QVERIFY2(g.main.LTotal->text() == QString::number(10000 + cases[i].stake),
                     cases[i].name);
        }
    }

    void theHorseBoxTakesAnyTextAndOnlyTheExactNumberWins() {
        std::vector<std::unique_ptr<Game>> games;
        const auto cases = horseCases();
        for (const HorseCase& c : cases) {
            games.push_back(std::make_unique<Game>());
            Game& g = *games.back();
            g.bettingMode();
            g.main.EApuesta->setFocus();
            QTest::keyClicks(g.main.EApuesta, "10");
            g.pasteInto(g.main.ECaballo->lineEdit(), c.text);
            // The box shows what the rules hold: the text as pasted, or as the box completed it.
            QVERIFY2(
                QString::fromStdString(g.state().ECaballoText) == g.main.ECaballo->currentText() &&
                    !g.main.ECaballo->currentText().isEmpty(),
                c.name);
            const BoxSeen seen = answerTheBoxOf([&g] { g.click(g.main.BtnCorrer); });
            QVERIFY2(seen.opened == 0, c.name);  // any text is a horse to bet on
            QVERIFY2(!g.main.BtnCorrer->isEnabled(), c.name);
        }
        QVERIFY(allNamedAWinner(games));
        for (std::size_t i = 0; i < games.size(); ++i) {
            Game& g = *games[i];
            const HorseCase& c = cases[i];
            QCOMPARE(g.main.LGanador->text(), QString::fromUtf8("Horse n°3"));
            QVERIFY2(g.main.LTotal->text() == (c.wins ? "10010" : "9990"), c.name);
            QVERIFY2(g.main.ECaballo->count() == 10, c.name);  // the text never joined the list

            // The game goes on: Restart, a horse from the list, Start.
            g.click(g.main.BtnRestart);
            QVERIFY2(g.main.BtnCorrer->isEnabled(), c.name);
            g.main.ECaballo->setCurrentIndex(kHorseThatWins - 1);
            g.click(g.main.BtnCorrer);
            QVERIFY2(raceRuns(g), c.name);
        }
    }
};

int main(int argc, char* argv[]) {
    return test::runOnPrivateXvfb<BadInputTest>(argc, argv);
}

#include "test_bad_input.moc"
