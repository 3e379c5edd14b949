// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: keys act in the order they were pressed, on a private Xvfb with real key events
// from xdotool. An access key presses its button at once, so a menu shortcut sent right behind
// it (both keys queued before the program reads either) finds the button's handler already run.
// Enter held on Start presses Start once and nothing after it. Without a window manager, a storm
// of refusal boxes opened and closed by keys sent at once leaves the keyboard on the main window.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "assets/Fonts.h"
#include "forms/Main.h"
#include "forms/widgets/FormWindow.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"
#include "tests/support/Fakes.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Skip.h"
#include "tests/support/XServer.h"
#include "tests/support/XvfbMain.h"

using namespace zandor;
using forms::TFMain;

namespace {

QString display() {
    return QString::fromLocal8Bit(qgetenv("DISPLAY"));
}

// What a player can tell after the keys: the races started, whether one runs, About's showings.
struct Outcome {
    std::size_t starts = 0;
    bool raceRuns = false;
    int aboutShowings = 0;
    bool raceRanWhenAboutOpened = false;
    bool operator==(const Outcome&) const = default;
};

QString describe(const Outcome& o) {
    return QStringLiteral("%1 starts, race %2, About shown %3 times, race %4 when it opened")
        .arg(o.starts)
        .arg(o.raceRuns ? "runs" : "stopped")
        .arg(o.aboutShowings)
        .arg(o.raceRanWhenAboutOpened ? "running" : "not running");
}

// A fresh main window; `keys` sent as real key presses, all in one go (`atOnce`, no delay between
// them) or one by one with the program given time to handle each.
Outcome press(const QStringList& keys, bool atOnce) {
    test::FixedTimeOfDay clock;
    test::ScriptedRandom random;
    random.draws = {100};  // no horse arrives during the test
    TFMain main(&clock, &random);
    forms::FormWindow video{QStringLiteral("Video"), {261, 235}, true};
    forms::FormWindow about{QStringLiteral("About..."), {404, 302}, true};
    forms::FormWindow howTo{QStringLiteral("How to Start...?"), {444, 445}, false};
    main.setSecondaryWindows(&video, &about, &howTo);
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) qWarning("the main window did not become active");
    const QString id = QString::number(main.winId());
    test::runOn(display(), QStringLiteral("xdotool"), {"windowfocus", "--sync", id});

    Outcome outcome;
    test::ModalWatcher watcher([&](QWidget* w) {
        if (w == &about) {
            ++outcome.aboutShowings;
            outcome.raceRanWhenAboutOpened = !main.rules().state().BtnCorrerEnabled;
        }
        w->close();
    });
    if (atOnce) {
        // xdotool has queued every key at the server before the program reads the first.
        test::runOn(display(), QStringLiteral("xdotool"),
                    QStringList{"key", "--delay", "0"} + keys);
    } else {
        for (const QString& key : keys) {
            test::runOn(display(), QStringLiteral("xdotool"), {"key", key});
            QTest::qWait(400);  // longer than any delayed click of the toolkit
        }
    }
    QTest::qWait(400);  // a click delayed behind the last key would land meanwhile
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000))
        qWarning("a modal window stayed open");
    outcome.starts = random.seeds.size();
    outcome.raceRuns = !main.rules().state().BtnCorrerEnabled && main.rules().state().T[0].enabled;
    return outcome;
}

// Counts the repeated presses of one key that the X server's autorepeat sends to the program.
class RepeatCounter : public QObject {
  public:
    explicit RepeatCounter(int key) : key_(key) { qApp->installEventFilter(this); }
    int repeats = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == key_ && k->isAutoRepeat()) ++repeats;
        }
        return false;
    }

  private:
    int key_;
};

// Counts the message boxes shown.
class BoxCounter : public QObject {
  public:
    BoxCounter() { qApp->installEventFilter(this); }
    int shown = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr)
            ++shown;
        return false;
    }
};

}  // namespace

class KeyOrderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        assets::registerFonts();
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            ZANDOR_SKIP_MISSING("xdotool is not installed");
    }

    void keysPressedAtOnceEndAsPressedOneAfterTheOther_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("raceRuns");
        QTest::addColumn<int>("aboutShowings");
        // Start runs, then About opens over the race.
        QTest::newRow("Alt+S then F2") << QStringList{"alt+s", "F2"} << true << 1;
        // Start runs, then New ends the race: idle.
        QTest::newRow("Alt+S then Ctrl+N") << QStringList{"alt+s", "ctrl+n"} << false << 0;
    }
    void keysPressedAtOnceEndAsPressedOneAfterTheOther() {
        QFETCH(QStringList, keys);
        QFETCH(bool, raceRuns);
        QFETCH(int, aboutShowings);
        const Outcome oneByOne = press(keys, false);
        const Outcome atOnce = press(keys, true);
        QVERIFY2(oneByOne == atOnce, qPrintable(QStringLiteral("at once: %1; one by one: %2")
                                                    .arg(describe(atOnce), describe(oneByOne))));
        const Outcome expected{1, raceRuns, aboutShowings, aboutShowings > 0};
        QVERIFY2(atOnce == expected, qPrintable(describe(atOnce)));
    }

    // Betting mode without a bet: each Alt+S opens a refusal box, and Enter, Esc or Space
    // closes it. Sent at once, most keys reach a window before the box they were meant for
    // has opened or after it has closed, so boxes open while no window of the program is
    // active. However fast they come and go, the X input focus ends on the main window (never
    // on the root window, where no key reaches the game) and its shortcuts work.
    void theKeyboardComesBackToTheMainWindowAfterAStormOfBoxes() {
        test::FixedTimeOfDay clock;
        test::ScriptedRandom random;
        TFMain main(&clock, &random);
        forms::FormWindow video{QStringLiteral("Video"), {261, 235}, true};
        forms::FormWindow about{QStringLiteral("About..."), {404, 302}, true};
        forms::FormWindow howTo{QStringLiteral("How to Start...?"), {444, 445}, false};
        main.setSecondaryWindows(&video, &about, &howTo);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QByteArray id = QByteArray::number(main.winId());
        test::runOn(display(), QStringLiteral("xdotool"), {"windowfocus", "--sync", id});
        QWidget* withBets = main.RGModo->item(1);
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {},
                          withBets->mapTo(&main, withBets->rect().center()));
        QVERIFY(main.EApuesta->isEnabled());

        // The storm goes out while the program runs: boxes open and close as the keys come.
        BoxCounter boxes;
        QStringList storm{"key", "--delay", "0"};
        const QStringList closers{"Return", "Escape", "space"};
        for (int pair = 0; pair < 150; ++pair) storm << "alt+s" << closers.at(pair % 3);
        QProcess xdotool;
        xdotool.setProcessEnvironment(test::environmentOn(display()));
        // A box whose closing key went to the main window stays open: the player closes it.
        // The Enter is sent from a timer, which the box's own event loop runs.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&xdotool] {
            if (xdotool.state() == QProcess::NotRunning && QApplication::activeModalWidget())
                test::runOn(display(), QStringLiteral("xdotool"), {"key", "Return"});
        });
        closer.start(300);
        xdotool.start(QStringLiteral("xdotool"), storm);
        QVERIFY(xdotool.waitForStarted(5000));
        // Done when the storm is out and no box has been open for 1.5 s.
        int quietMs = 0;
        for (int waited = 0; waited < 60000 && quietMs < 1500; waited += 100) {
            QTest::qWait(100);
            const bool calm = xdotool.state() == QProcess::NotRunning &&
                              QApplication::activeModalWidget() == nullptr;
            quietMs = calm ? quietMs + 100 : 0;
        }
        closer.stop();
        QVERIFY2(quietMs >= 1500, "a box stayed open");
        QVERIFY2(boxes.shown > 1, qPrintable(QStringLiteral("%1 boxes").arg(boxes.shown)));
        QVERIFY(random.seeds.empty());  // every Start was refused

        const auto focus = [] {
            return test::runOn(display(), QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed();
        };
        QVERIFY2(QTest::qWaitFor([&] { return focus() == id; }, 5000),
                 qPrintable("the X input focus is on window " + focus()));
        int aboutShowings = 0;
        test::ModalWatcher watcher([&](QWidget* w) {
            aboutShowings += w == &about;
            w->close();
        });
        test::runOn(display(), QStringLiteral("xdotool"), {"key", "F2"});
        QVERIFY2(QTest::qWaitFor([&] { return aboutShowings == 1; }, 5000),
                 "F2 did not open About");
    }

    // Enter held on Start: the first press starts the race, the repeats press nothing.
    void holdingEnterOnStartStartsOneRaceAndRestartsNone() {
        test::FixedTimeOfDay clock;
        test::ScriptedRandom random;
        random.draws = {100};
        TFMain main(&clock, &random);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QString id = QString::number(main.winId());
        test::runOn(display(), QStringLiteral("xdotool"), {"windowfocus", "--sync", id});
        QCOMPARE(QApplication::focusWidget(), main.BtnCorrer);

        RepeatCounter counter(Qt::Key_Return);
        test::runOn(display(), QStringLiteral("xdotool"), {"keydown", "Return"});
        QTest::qWait(1500);
        test::runOn(display(), QStringLiteral("xdotool"), {"keyup", "Return"});
        QTest::qWait(200);
        QVERIFY2(counter.repeats > 0, "the X server repeated no key: nothing was shown");
        QCOMPARE(random.seeds.size(), std::size_t{1});
        QVERIFY(!main.rules().state().BtnCorrerEnabled);  // no Restart
        QVERIFY(main.rules().state().T[0].enabled);
    }
};

int main(int argc, char* argv[]) {
    return test::runOnPrivateXvfb<KeyOrderTest>(argc, argv);
}

#include "test_key_order.moc"
