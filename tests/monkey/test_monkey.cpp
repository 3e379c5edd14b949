// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: a monkey on the real main window and its three secondary windows, offscreen, with
// real timers at short intervals: thousands of random clicks, keys, pastes and menu commands, the
// modal windows answered or closed as they open. The program must never crash, and after every
// action (also inside the nested loops of modal windows) the widgets must show the rules' state.
//
// ZANDOR_MONKEY_SEED=<n> replays a run; ZANDOR_MONKEY_ACTIONS=<n> changes its length.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <cinttypes>
#include <random>

#include "assets/Fonts.h"
#include "forms/AcercaDe.h"
#include "forms/ComoEmpezar.h"
#include "forms/Main.h"
#include "forms/Video.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/RaceTrack.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"
#include "tests/support/FakeDisplayService.h"
#include "tests/support/Fakes.h"
#include "tests/support/RunLoop.h"
#include "tests/support/WindowMirror.h"

using namespace zandor;
using forms::TFMain;

namespace {

constexpr int kDefaultActions = 5000;
constexpr int kActionInterval = 2;  // ms between two actions of the monkey
constexpr int kStallMs = 30000;     // no action for this long: the monkey is stuck

QString objectNameOf(const QWidget* w) {
    return w == nullptr ? QStringLiteral("none") : w->objectName();
}

// Hands out the prepared intervals in turn and tells of every seeding: each one is a Start.
struct WatchedRandom final : game::RandomGenerator {
    std::vector<std::int32_t> draws;
    std::size_t next = 0;
    std::vector<std::uint32_t> seeds;
    std::function<void()> onSeed;
    void seed(std::uint32_t s) override {
        seeds.push_back(s);
        if (onSeed) onSeed();
    }
    std::int32_t below(std::int32_t) override { return draws[next++ % draws.size()]; }
};

// Intervals of 1 to 6 ms, now and then 0 (a horse that stands): races end within seconds.
std::vector<std::int32_t> shortIntervals(std::mt19937_64& rng) {
    std::vector<std::int32_t> v(37);
    for (auto& x : v) x = rng() % 9 == 0 ? 0 : 1 + static_cast<std::int32_t>(rng() % 6);
    return v;
}

struct Tally {
    int actions = 0, clicks = 0, keys = 0, pastes = 0, menuCommands = 0, popups = 0;
    int messageBoxes = 0, errorBoxes = 0, video = 0, about = 0, howTo = 0;
    int refusedBehindModal = 0, winners = 0, exits = 0;
};

class Monkey : public QObject {
  public:
    Monkey(std::uint64_t seed, int actions)
        : rng_(seed), actionsLeft_(actions), display_(), video_(display_) {
        random_.draws = shortIntervals(rng_);
        random_.onSeed = [this] {
            if (quiet_ > 0 && qEnvironmentVariableIsSet("ZANDOR_MONKEY_DEBUG")) std::abort();
        };
        main_.setSecondaryWindows(&video_, &about_, &howTo_);
        connect(&main_, &TFMain::terminationRequested, this, [this] { ++tally.exits; });
        main_.show();
        main_.activateWindow();
        // A timer does not fire again while its own handler runs, so a modal window opened by
        // an action would never see the next one: each tick posts the action instead, and posted
        // calls are delivered by the modal window's nested loop too.
        connect(&timer_, &QTimer::timeout, this, [this] {
            const auto step = [this] { act(); };
            QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
        });
    }

    // Runs until every action is done; "" or the first fault found.
    QString run() {
        if (!QTest::qWaitForWindowActive(&main_)) return QStringLiteral("the window never came up");
        sinceAction_.start();
        timer_.start(kActionInterval);
        // Generous: the actions themselves take 2 ms each, the sanitizers slow everything down.
        const int limitMs = 600000;
        const bool done =
            test::runLoopUntil([this] { return actionsLeft_ <= 0 || !fault_.isEmpty(); }, limitMs);
        timer_.stop();
        closeEverything();
        if (!done)
            fail(QStringLiteral("the monkey was stalled with %1 actions left").arg(actionsLeft_));
        if (fault_.isEmpty()) check(QStringLiteral("the end"));
        return fault_;
    }

    Tally tally;

  private:
    std::uint64_t below(std::uint64_t n) { return rng_() % n; }
    const bool trace_ = qEnvironmentVariableIsSet("ZANDOR_MONKEY_TRACE");
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    QWindow* mainWindow() const { return main_.windowHandle(); }

    // One action per tick. An action that opens a modal window waits in the window's nested
    // loop, where the next actions run: that is how the monkey answers the window.
    void act() {
        if (actionsLeft_ <= 0 || !fault_.isEmpty()) {
            // Done: close what is still open, innermost first, so that every nested loop ends.
            if (QWidget* p = QApplication::activePopupWidget())
                p->close();
            else if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            return;
        }
        // The toolkit's input simulation delivers posted calls too, so an action of several steps
        // could be entered by the next one; only a modal window it opened lets that happen.
        const bool modalOpen = QApplication::activePopupWidget() != nullptr ||
                               QApplication::activeModalWidget() != nullptr;
        if (sinceAction_.hasExpired(kStallMs)) {
            // Nothing could be done for a long time: say in what state, then close everything.
            fail(QStringLiteral("stalled after action %1: %2 unfinished, popup %3, modal %4")
                     .arg(tally.actions)
                     .arg(busy_)
                     .arg(objectNameOf(QApplication::activePopupWidget()),
                          objectNameOf(QApplication::activeModalWidget())));
            std::fprintf(stderr, "%s\n", qPrintable(fault_));
            if (qEnvironmentVariableIsSet("ZANDOR_MONKEY_DEBUG")) std::abort();
            return;
        }
        if (busy_ > 0 && !modalOpen) return;
        // While the monkey probes the window behind a modal one, it does nothing else, unless
        // the probe opened a new box: that one it must answer, or it would wait forever.
        if (quiet_ > 0 && QApplication::activeModalWidget() == probed_) return;
        sinceAction_.start();
        --actionsLeft_;
        ++tally.actions;
        ++busy_;
        const QString what = oneAction();
        --busy_;
        if (trace_) std::fprintf(stderr, "%d: %s\n", tally.actions, qPrintable(what));
        check(what);
    }

    QString oneAction() {
        if (QWidget* popup = QApplication::activePopupWidget()) return answerPopup(popup);
        if (QWidget* modal = QApplication::activeModalWidget()) return answerModal(modal);
        if (!main_.isActiveWindow()) main_.activateWindow();
        if (pauseUntil_.hasExpired() && racing() && tally.winners < 5 && chance(1)) {
            // Now and then the monkey lets a race run until the judge names a winner.
            pauseUntil_ = QDeadlineTimer(20000);
        }
        if (!pauseUntil_.hasExpired()) {
            if (!racing()) pauseUntil_ = QDeadlineTimer(0);
            ++actionsLeft_;  // waiting is no action
            --tally.actions;
            return QStringLiteral("waiting");
        }
        const auto roll = below(100);
        if (roll < 28) return clickAControl();
        if (roll < 35) return clickAnywhere();
        if (roll < 70) return pressAKey();
        if (roll < 80) return paste();
        if (roll < 88) return placeABet();
        return menuCommand();
    }

    bool racing() const {
        const auto& s = main_.rules().state();
        return !s.BtnCorrerEnabled && s.LGanador.empty();
    }

    // ---- The main window --------------------------------------------------------------------

    QString clickAt(QWidget* w, QPoint local) {
        ++tally.clicks;
        const QPoint at = w->mapTo(&main_, local);
        QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, at);
        return QStringLiteral("click on %1 at %2,%3").arg(w->objectName()).arg(at.x()).arg(at.y());
    }

    QString clickAControl() {
        QWidget* const controls[] = {main_.BtnCorrer,       main_.BtnRestart, main_.RGModo->item(0),
                                     main_.RGModo->item(1), main_.EApuesta,   main_.ECaballo,
                                     main_.Pista,           main_.LGanador};
        QWidget* w = controls[below(std::size(controls))];
        return clickAt(w, QPoint(static_cast<int>(below(std::max(1, w->width()))),
                                 static_cast<int>(below(std::max(1, w->height())))));
    }

    QString clickAnywhere() {
        const QPoint p(static_cast<int>(below(static_cast<std::uint64_t>(main_.width()))),
                       static_cast<int>(below(static_cast<std::uint64_t>(main_.height()))));
        ++tally.clicks;
        QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, p);
        return QStringLiteral("click at %1,%2").arg(p.x()).arg(p.y());
    }

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* name;
    };

    QString sendKey(QWindow* window, const Key& k) {
        ++tally.keys;
        QTest::keyClick(window, k.key, k.mods);
        return QStringLiteral("key %1").arg(QLatin1String(k.name));
    }

    QString pressAKey() {
        static const Key keys[] = {
            {Qt::Key_0, {}, "0"},
            {Qt::Key_1, {}, "1"},
            {Qt::Key_5, {}, "5"},
            {Qt::Key_7, {}, "7"},
            {Qt::Key_9, {}, "9"},
            {Qt::Key_A, {}, "a"},
            {Qt::Key_S, {}, "s"},
            {Qt::Key_R, {}, "r"},
            {Qt::Key_Minus, {}, "-"},
            {Qt::Key_Space, {}, "Space"},
            {Qt::Key_Return, {}, "Return"},
            {Qt::Key_Escape, {}, "Escape"},
            {Qt::Key_Backspace, {}, "Backspace"},
            {Qt::Key_Delete, {}, "Delete"},
            {Qt::Key_Tab, {}, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Up, {}, "Up"},
            {Qt::Key_Down, {}, "Down"},
            {Qt::Key_Left, {}, "Left"},
            {Qt::Key_Home, {}, "Home"},
            {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
            {Qt::Key_S, Qt::AltModifier, "Alt+S"},
            {Qt::Key_R, Qt::AltModifier, "Alt+R"},
            {Qt::Key_G, Qt::AltModifier, "Alt+G"},
            {Qt::Key_O, Qt::AltModifier, "Alt+O"},
            {Qt::Key_H, Qt::AltModifier, "Alt+H"},
            {Qt::Key_N, Qt::ControlModifier, "Ctrl+N"},
            {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
            {Qt::Key_F1, {}, "F1"},
            {Qt::Key_F2, {}, "F2"},
            {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
        };
        return sendKey(mainWindow(), keys[below(std::size(keys))]);
    }

    QString paste() {
        static const char* const texts[] = {"12",
                                            "9999",
                                            "0",
                                            "12a",
                                            "   ",
                                            "-5",
                                            "+7",
                                            "$FF",
                                            "0x1F",
                                            "x1f",
                                            " 12",
                                            "12 ",
                                            "",
                                            "7",
                                            "\xD9\xA1\xD9\xA2",
                                            "99999999",
                                            "10",
                                            "3",
                                            "\xF0\x9F\x90\x8E",
                                            "1\t2"};
        const QString text = QString::fromUtf8(texts[below(std::size(texts))]);
        QApplication::clipboard()->setText(text);
        ++tally.pastes;
        QTest::keyClick(mainWindow(), Qt::Key_Insert, Qt::ShiftModifier);
        return QStringLiteral("paste '%1'").arg(text);
    }

    // What a player does to bet: "With Bets", a stake typed or pasted, a horse, Start.
    QString placeABet() {
        clickAt(main_.RGModo->item(1), QPoint(8, 8));
        if (!main_.EApuesta->isEnabled()) return QStringLiteral("a bet, with the boxes disabled");
        clickAt(main_.EApuesta, QPoint(60, 10));
        QTest::keyClick(mainWindow(), Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(mainWindow(), Qt::Key_Backspace);
        if (chance(50)) {
            paste();
        } else {
            for (int i = 1 + static_cast<int>(below(4)); i > 0; --i)
                QTest::keyClick(mainWindow(), Qt::Key(Qt::Key_0 + static_cast<int>(below(10))));
        }
        // Picked from the list, as a player does with the drop-down.
        if (chance(80) && main_.ECaballo->isEnabled())
            main_.ECaballo->setCurrentIndex(static_cast<int>(below(10)));
        clickAt(main_.BtnCorrer, QPoint(30, 15));
        return QStringLiteral("a bet on '%1' with '%2'")
            .arg(main_.ECaballo->currentText(), main_.EApuesta->text());
    }

    QString menuCommand() {
        ++tally.menuCommands;
        QAction* const actions[] = {main_.Nuevo1, main_.Salir1, main_.Video1, main_.Acercade1,
                                    main_.Comoempezar1};
        if (chance(40)) {
            // Through the menu bar: a click on a menu's title opens its popup.
            QMenu* const menus[] = {main_.Juego1, main_.Opciones1, main_.Ayuda1};
            QMenu* menu = menus[below(std::size(menus))];
            const QRect r = main_.Menu->actionGeometry(menu->menuAction());
            QTest::mouseClick(mainWindow(), Qt::LeftButton, {},
                              main_.Menu->mapTo(&main_, r.center()));
            return QStringLiteral("open the menu %1").arg(menu->objectName());
        }
        QAction* a = actions[below(std::size(actions))];
        a->trigger();
        return QStringLiteral("menu command %1").arg(a->objectName());
    }

    // ---- Popups and modal windows -----------------------------------------------------------

    QString answerPopup(QWidget* popup) {
        ++tally.popups;
        QWindow* w = popup->windowHandle();
        switch (below(4)) {
            case 0:
                return sendKey(w, {Qt::Key_Escape, {}, "Escape in a popup"});
            case 1:
                sendKey(w, {Qt::Key_Down, {}, "Down"});
                return sendKey(w, {Qt::Key_Return, {}, "Return in a popup"});
            case 2:
                return sendKey(w, {Qt::Key_Return, {}, "Return in a popup"});
            default: {
                const QPoint p(static_cast<int>(below(std::max(1, popup->width()))),
                               static_cast<int>(below(std::max(1, popup->height()))));
                ++tally.clicks;
                QTest::mouseClick(w, Qt::LeftButton, {}, p);
                return QStringLiteral("click in a popup");
            }
        }
    }

    QString answerModal(QWidget* modal) {
        if (modal != lastModal_) {
            lastModal_ = modal;
            countModal(modal);
        }
        // Behind a modal window the main window refuses clicks and its shortcuts.
        if (chance(25)) {
            const std::size_t seedsBefore = random_.seeds.size();
            const game::MainState before = main_.rules().state();
            // No action of the monkey may run meanwhile (the input simulation delivers posted
            // calls): one that closed the modal window would let the input through rightly.
            ++quiet_;
            probed_ = modal;
            const bool click = chance(50);
            if (click) {
                QTest::mouseClick(mainWindow(), Qt::LeftButton, {},
                                  main_.BtnCorrer->mapTo(&main_, QPoint(30, 15)));
            } else {
                QTest::keyClick(mainWindow(), Qt::Key_N, Qt::ControlModifier);
            }
            --quiet_;
            ++tally.refusedBehindModal;
            const game::MainState& after = main_.rules().state();
            const bool newRan = before.Victorias != decltype(before.Victorias){} &&
                                after.Victorias == decltype(after.Victorias){};
            const QString input =
                click ? QStringLiteral("a click on Start") : QStringLiteral("Ctrl+N");
            const bool taken = random_.seeds.size() != seedsBefore || newRan;
            if (taken) {
                fail(QStringLiteral("the main window took %1 behind the modal window %2 (%3)")
                         .arg(input, modal->objectName(),
                              newRan ? QStringLiteral("New ran") : QStringLiteral("a race began")));
            }
            return QStringLiteral("%1 to the main window behind a modal window").arg(input);
        }
        if (chance(40)) return QStringLiteral("looking at the modal window");

        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            switch (below(3)) {
                case 0:
                    box->button(QMessageBox::Ok)->click();
                    return QStringLiteral("OK in the message box");
                case 1:
                    return sendKey(box->windowHandle(), {Qt::Key_Return, {}, "Return in a box"});
                default:
                    return sendKey(box->windowHandle(), {Qt::Key_Escape, {}, "Escape in a box"});
            }
        }
        if (modal == &video_) {
            switch (below(5)) {
                case 0:
                    video_.RGResoluciones->item(static_cast<int>(below(3)))->click();
                    return QStringLiteral("a resolution picked");
                case 1:
                    video_.Aplicar->click();
                    return QStringLiteral("Apply");
                case 2:
                    video_.Button1->click();
                    return QStringLiteral("OK in Video");
                case 3:
                    video_.Cancelar->click();
                    return QStringLiteral("Cancel in Video");
                default:
                    video_.close();
                    return QStringLiteral("Video's close box");
            }
        }
        if (modal == &howTo_ && chance(50)) {
            howTo_.Button1->click();
            return QStringLiteral("Back");
        }
        if (chance(20)) return sendKey(modal->windowHandle(), {Qt::Key_Escape, {}, "Escape"});
        modal->close();
        return QStringLiteral("the close box of %1").arg(modal->objectName());
    }

    void countModal(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            ++(box->icon() == QMessageBox::Critical ? tally.errorBoxes : tally.messageBoxes);
        else if (modal == &video_)
            ++tally.video;
        else if (modal == &about_)
            ++tally.about;
        else if (modal == &howTo_)
            ++tally.howTo;
        else
            fail(QStringLiteral("an unknown modal window opened: %1").arg(modal->objectName()));
    }

    // Closes what is still open at the end, innermost first.
    void closeEverything() {
        for (int i = 0; i < 20; ++i) {
            if (QWidget* p = QApplication::activePopupWidget()) {
                p->close();
            } else if (QWidget* m = QApplication::activeModalWidget()) {
                m->close();
            } else {
                break;
            }
            QTest::qWait(20);
        }
    }

    // ---- What the widgets show ----------------------------------------------------------------

    void fail(const QString& what) {
        if (fault_.isEmpty()) fault_ = what;
    }

    void check(const QString& after) {
        if (!fault_.isEmpty()) return;
        const game::MainState& s = main_.rules().state();
        if (s.LGanador != lastWinner_) {
            if (!s.LGanador.empty()) ++tally.winners;
            lastWinner_ = s.LGanador;
        }
        QStringList wrong = test::widgetsNotShowingTheRules(main_);
        auto expect = [&wrong](bool same, const QString& what) {
            if (!same) wrong << what;
        };
        expect(main_.EApuesta->text().size() <= 4, QStringLiteral("the stake box's length"));
        expect(s.SinGanador == 0 || s.SinGanador == 1, QStringLiteral("SinGanador"));
        expect(main_.isVisible(), QStringLiteral("the main window is gone"));
        if (!wrong.isEmpty())
            fail(QStringLiteral("after %1 (action %2): the window does not show the rules' %3")
                     .arg(after)
                     .arg(tally.actions)
                     .arg(wrong.join(QStringLiteral(", "))));
    }

    std::mt19937_64 rng_;
    int actionsLeft_;
    test::FixedTimeOfDay clock_;
    WatchedRandom random_;
    test::FakeDisplayService display_;  // the resolution dialog's requests go nowhere
    TFMain main_{&clock_, &random_};
    forms::TFVideo video_;
    forms::TFAcercaDe about_;
    forms::TFComoEmpezar howTo_;
    QTimer timer_;
    QDeadlineTimer pauseUntil_{0};
    QPointer<QWidget> lastModal_;
    std::string lastWinner_;
    QString fault_;
    int busy_ = 0;
    int quiet_ = 0;
    QPointer<QWidget> probed_;
    QElapsedTimer sinceAction_;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { assets::registerFonts(); }

    void theMonkeyNeverBreaksTheWindowAndItAlwaysShowsTheRules() {
        const QByteArray given = qgetenv("ZANDOR_MONKEY_SEED");
        const std::uint64_t seed = given.isEmpty() ? std::random_device{}() : given.toULongLong();
        const QByteArray length = qgetenv("ZANDOR_MONKEY_ACTIONS");
        const int actions = length.isEmpty() ? kDefaultActions : length.toInt();
        qInfo("monkey seed %" PRIu64 " (ZANDOR_MONKEY_SEED=%" PRIu64 " replays it)", seed, seed);

        Monkey monkey(seed, actions);
        const QString fault = monkey.run();
        const Tally& t = monkey.tally;
        qInfo(
            "%d actions: %d clicks, %d keys, %d pastes, %d menu commands, %d popups; "
            "%d message boxes, %d error boxes, Video %d, About %d, How to start %d; "
            "%d refused behind a modal window; "
            "%d winners; %d exit requests",
            t.actions, t.clicks, t.keys, t.pastes, t.menuCommands, t.popups, t.messageBoxes,
            t.errorBoxes, t.video, t.about, t.howTo, t.refusedBehindModal, t.winners, t.exits);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(fault)));
        QCOMPARE(t.actions, actions);
        // Without these the run proves little: every kind of modal window came up and was closed.
        QVERIFY(t.messageBoxes > 0 && t.errorBoxes > 0);
        QVERIFY(t.video > 0 && t.about > 0 && t.howTo > 0);
        QVERIFY(t.winners > 0);
    }

    // Alt+S presses Start at once: F2 right after it finds the race started and opens About
    // over it, and no click of Start lands behind About while it is open.
    void anAccessKeyStartsTheRaceBeforeTheNextKeyOpensAModalWindow() {
        test::FixedTimeOfDay clock;
        WatchedRandom random;
        random.draws = {0};
        TFMain main(&clock, &random);
        forms::TFAcercaDe about;
        main.setSecondaryWindows(nullptr, &about, nullptr);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        std::size_t seedsWhileOpen = 0;
        bool closing = false;
        QTimer watch;  // once About is open, it stays open 300 ms: a delayed click would land then
        connect(&watch, &QTimer::timeout, &about, [&] {
            if (closing || !about.isVisible()) return;
            closing = true;
            QTimer::singleShot(300, &about, [&] {
                seedsWhileOpen = random.seeds.size();
                about.close();
            });
        });
        watch.start(1);
        QTest::keyClick(main.windowHandle(), Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(main.windowHandle(), Qt::Key_F2);
        QVERIFY(!about.isVisible());
        QVERIFY(closing);  // About did open
        QCOMPARE(seedsWhileOpen, std::size_t{1});
        QCOMPARE(random.seeds.size(), std::size_t{1});
    }
};

QTEST_MAIN(MonkeyTest)
#include "test_monkey.moc"
