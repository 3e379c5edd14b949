// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the Windows build of the whole game under Wine, driven from the X side by xdotool
// and read back with xwininfo, xprop and screen grabs. On Xvfb with openbox: the main window opens
// with its whole frame centred, offering neither sizing nor maximizing, and the keyboard on Start;
// Enter runs a race whose winner the judge names and the scoreboard counts; a start refused in
// betting mode shows its message box; a stake on one horse is settled by the race; About and How
// to start open and close; Ctrl+S ends the game with status 0. On Xephyr: the Video dialog
// switches the screen through the Windows display settings. One Wine prefix serves all.
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "tests/support/Skip.h"
#include "tests/support/WineSession.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::frameOf;
using zandor::test::runOn;
using zandor::test::ToolRun;
using zandor::test::waitForInputFocus;
using zandor::test::WineSession;
using zandor::test::XServer;

namespace {

constexpr QSize kScreen{1280, 1024};
constexpr int kClientHeight = 546;  // the main window's client area under its menu bar
// The scoreboard's counts (lanes 1 to 10) and the judge's name field, in client coordinates.
constexpr QPoint kScorePanel{176, 10};
constexpr QRect kWinnerName{8 + 475 + 30, 6 + 4 + 22, 150, 26};
// The mode group's two items ("Without Bets", "With Bets"), in client coordinates.
constexpr QPoint kWithoutBets{44, 484};
constexpr QPoint kWithBets{44, 507};
// The stake box, the horse box and the cash figure, in client coordinates.
constexpr QPoint kStakeBox{368, 496};
constexpr QPoint kHorseBox{560, 504};
constexpr QRect kCash{206, 496, 64, 22};

QRect countCell(int lane) {
    const int x = 16 + 48 * ((lane - 1) / 2) + (lane >= 9 ? 32 : 24);
    const int y = lane % 2 ? 6 : 32;
    return {kScorePanel.x() + x, kScorePanel.y() + y, 14, 15};
}

int differingPixels(const QImage& a, const QImage& b, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Every visible window titled exactly `title` (xdotool's ids, in its order).
QList<QByteArray> windowsNamed(const QString& display, const QString& title) {
    QList<QByteArray> ids =
        runOn(display, QStringLiteral("xdotool"),
              {"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"})
            .split('\n');
    ids.removeAll(QByteArray());
    return ids;
}

// Waits up to `timeoutMs` for a visible window titled `title` other than `except`; "" if none.
QByteArray waitForWindow(const QString& display, const QString& title, int timeoutMs,
                         const QByteArray& except = {}) {
    for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired(); QThread::msleep(200))
        for (const QByteArray& id : windowsNamed(display, title))
            if (id != except) return id;
    return {};
}

// The lanes whose count in the scoreboard differs between the two grabs.
QList<int> countsChanged(const QImage& before, const QImage& after, int menuBar) {
    QList<int> lanes;
    for (int lane = 1; lane <= 10; ++lane)
        if (differingPixels(before, after, countCell(lane).translated(0, menuBar)) > 0)
            lanes << lane;
    return lanes;
}

// How many columns of `r` carry ink: a pixel other than the area's most frequent colour.
int inkColumns(const QImage& shot, const QRect& r) {
    QHash<QRgb, int> frequency;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++frequency[shot.pixel(x, y)];
    QRgb background = 0;
    for (auto it = frequency.cbegin(); it != frequency.cend(); ++it)
        if (it.value() > frequency.value(background)) background = it.key();
    int columns = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (shot.pixel(x, y) != background) {
                ++columns;
                break;
            }
    return columns;
}

bool centred(const QRect& frame, const QSize& screen) {
    return frame.width() > 0 && std::abs(frame.x() - (screen.width() - frame.width()) / 2) <= 1 &&
           std::abs(frame.y() - (screen.height() - frame.height()) / 2) <= 1;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QSize screenOf(const QString& display) {
    const QString out = QString::fromUtf8(runOn(display, QStringLiteral("xrandr"), {}));
    const auto m = QRegularExpression(QStringLiteral("current (\\d+) x (\\d+)")).match(out);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(5000);
}

}  // namespace

class GameUnderWineTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "xwininfo", "xprop", "import", "openbox", "xrandr");
        if (zandor::test::wineProgram().isEmpty() || zandor::test::wineServerProgram().isEmpty())
            ZANDOR_SKIP_MISSING("wine64 is not installed (Debian package wine64)");
        if (!QFileInfo::exists(QStringLiteral(ZANDOR_WINDOWS_GAME)))
            ZANDOR_SKIP_MISSING("the Windows game was not built (see tests/windows/build-game.sh)");
        framed_.emplace(XServer::xvfb(QStringLiteral("1280x1024x24")));
        if (!framed_->isRunning()) ZANDOR_SKIP_MISSING(qPrintable(framed_->reason()));
        QVERIFY(home_.isValid());
        QVERIFY(zandor::test::startOpenbox(framed_->display(), openbox_, home_.path()));
        wine_ = std::make_unique<WineSession>(
            zandor::test::wineProgram(), zandor::test::wineServerProgram(), framed_->display());
        QVERIFY(wine_->isValid());
        QString missing;
        if (!wine_->installSystemFonts(&missing))
            ZANDOR_SKIP_MISSING(qPrintable(
                QStringLiteral("%1 is missing (Debian package fonts-wine)").arg(missing)));
        // A Windows program can only centre the frame the system reports. Under Wine with an X
        // window manager the frame on screen is the manager's, while Wine reports the frame of
        // its own caption metrics: the two have one centre only where Wine's caption matches the
        // manager's title bar. Wine 8 makes a prefix without a theme and with an 18-pixel caption
        // (19 px with its line, 3 px of border all round: 22 above the client area, 3 below),
        // which has the same difference between top and bottom as openbox's default theme (20
        // above, 1 below); Wine 10 turns on its Light theme and a 25-pixel caption (29 above).
        // The prefix gets Wine 8's metrics on every Wine (the game draws nothing with the theme).
        const QString metrics = QStringLiteral("HKCU\\Control Panel\\Desktop\\WindowMetrics");
        const QString themes =
            QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager");
        for (const QStringList& value : {QStringList{metrics, "CaptionHeight", "18"},
                                         QStringList{themes, "ThemeActive", "0"}}) {
            const QStringList args{"add", value[0], "/v", value[1], "/d", value[2], "/f"};
            const ToolRun set = wine_->run(QStringLiteral("reg"), args);
            QVERIFY2(set.ok(), qPrintable(set.report()));
        }
    }

    void cleanupTestCase() {
        stop(game_);
        wine_.reset();  // Wine's server stops before the X servers end
        stop(openbox_);
    }

    void mainWindowOpensWithItsWholeFrameCentredAndTheKeyboardOnStart() {
        const QString display = framed_->display();
        wine_->start(game_, QStringLiteral(ZANDOR_WINDOWS_GAME));
        QVERIFY(game_.waitForStarted(10000));
        // The first run makes the Wine prefix: tens of seconds on a loaded machine.
        main_ = waitForWindow(display, QStringLiteral("Zandor"), 120000);
        QVERIFY2(!main_.isEmpty(), "the main window did not appear");
        QRect frame;
        bool framed = false;
        QTRY_VERIFY2_WITH_TIMEOUT(
            centred(frame = frameOf(display, main_, &framed), kScreen) && framed,
            qPrintable(describe(frame)), 15000);
        const QRect area = clientAreaOf(display, main_);
        QCOMPARE(area.width(), 792);
        // A fixed window: neither sizing nor maximizing offered to the window manager (Motif
        // functions without MWM_FUNC_RESIZE 0x2 and MWM_FUNC_MAXIMIZE 0x10; minimum = maximum),
        // once Wine has passed on the window's final style.
        QString motif, hints;
        const QString size = QStringLiteral("%1 by %2").arg(area.width()).arg(area.height());
        auto fixed = [&] {
            motif = QString::fromUtf8(
                runOn(display, QStringLiteral("xprop"), {"-id", main_, "_MOTIF_WM_HINTS"}));
            hints = QString::fromUtf8(
                runOn(display, QStringLiteral("xprop"), {"-id", main_, "WM_NORMAL_HINTS"}));
            const auto functions =
                QRegularExpression(QStringLiteral("= 0x[0-9a-f]+, (0x[0-9a-f]+),")).match(motif);
            return functions.hasMatch() &&
                   (functions.captured(1).toUInt(nullptr, 16) & 0x12u) == 0 &&
                   hints.contains(QStringLiteral("minimum size: ") + size) &&
                   hints.contains(QStringLiteral("maximum size: ") + size);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(fixed(), qPrintable(motif + hints), 10000);
        menuBar_ = area.height() - kClientHeight;
        QVERIFY2(menuBar_ > 10 && menuBar_ < 40, qPrintable(describe(area)));
        QVERIFY2(waitForInputFocus(display, main_, 30000),
                 "the main window did not take the keyboard");
    }

    void enterStartsARaceWhoseWinnerTheJudgeNamesAndTheScoreboardCounts() {
        QVERIFY(!main_.isEmpty());
        const QString display = framed_->display();
        const QImage before = steadyGrab(main_);
        QVERIFY(!before.isNull());
        // Enter presses Start, the button with the keyboard.
        runOn(display, QStringLiteral("xdotool"),
              {QStringLiteral("key"), QStringLiteral("Return")});
        QImage after;
        const QRect name = kWinnerName.translated(0, menuBar_);
        QTRY_VERIFY_WITH_TIMEOUT(
            !(after = grab(main_)).isNull() && differingPixels(before, after, name) > 20, 120000);
        QTest::qWait(500);  // the count is written at the same tick as the name
        QTRY_VERIFY(!(after = grab(main_)).isNull());
        const QList<int> counted = countsChanged(before, after, menuBar_);
        QVERIFY2(counted.size() == 1,
                 qPrintable(QStringLiteral("counts that changed: %1").arg(counted.size())));
    }

    void startRefusedInBettingModeShowsItsMessageBox() {
        QVERIFY(!main_.isEmpty());
        const QString display = framed_->display();
        // Restart (Alt+R) readies the next race and gives the mode back.
        runOn(display, QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+r")});
        QTest::qWait(300);
        click(main_, kWithBets.x(), kWithBets.y() + menuBar_);
        // Neither a stake nor a horse: Start (Alt+S) is refused with a message box.
        runOn(display, QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+s")});
        const QByteArray box = waitForWindow(display, QStringLiteral("Zandor"), 15000, main_);
        QVERIFY2(!box.isEmpty(), "no message box appeared");
        QVERIFY(waitForInputFocus(display, box));
        QTRY_VERIFY_WITH_TIMEOUT(centred(frameOf(display, box), kScreen), 5000);
        runOn(display, QStringLiteral("xdotool"),
              {QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!windowsNamed(display, QStringLiteral("Zandor")).contains(box),
                                 10000);
        QVERIFY(waitForInputFocus(display, main_));
        click(main_, kWithoutBets.x(), kWithoutBets.y() + menuBar_);
    }

    void stakeOnOneHorseIsSettledByTheRace() {
        QVERIFY(!main_.isEmpty());
        const QString display = framed_->display();
        auto key = [&](const QString& keys) {
            runOn(display, QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
        };
        auto type = [&](const QString& text) {
            runOn(display, QStringLiteral("xdotool"), {QStringLiteral("type"), text});
        };
        click(main_, kWithBets.x(), kWithBets.y() + menuBar_);
        // 5000 of the 10000 on horse 1 (the box takes four digits): a win makes 15000, five
        // digits as wide as 10000's; a loss leaves 5000, one digit fewer.
        click(main_, kStakeBox.x(), kStakeBox.y() + menuBar_);
        type(QStringLiteral("5000"));
        click(main_, kHorseBox.x(), kHorseBox.y() + menuBar_);
        type(QStringLiteral("1"));
        const QImage before = steadyGrab(main_);
        QVERIFY(!before.isNull());
        const QRect cash = kCash.translated(0, menuBar_);
        const int cashBefore = inkColumns(before, cash);
        QVERIFY2(cashBefore > 20, qPrintable(QString::number(cashBefore)));  // "10000"
        key(QStringLiteral("alt+s"));
        QImage after;
        const QRect name = kWinnerName.translated(0, menuBar_);
        QTRY_VERIFY_WITH_TIMEOUT(
            !(after = grab(main_)).isNull() && differingPixels(before, after, name) > 20, 120000);
        QTest::qWait(500);
        QTRY_VERIFY(!(after = grab(main_)).isNull());
        const QList<int> counted = countsChanged(before, after, menuBar_);
        QCOMPARE(counted.size(), 1);
        const int cashAfter = inkColumns(after, cash);
        const QString widths = QStringLiteral("horse %1 won; cash %2 columns wide, %3 before")
                                   .arg(counted.front())
                                   .arg(cashAfter)
                                   .arg(cashBefore);
        QVERIFY2(differingPixels(before, after, cash) > 0, qPrintable(widths));
        if (counted.front() == 1)
            QVERIFY2(std::abs(cashAfter - cashBefore) <= 2, qPrintable(widths));
        else
            QVERIFY2(cashAfter <= cashBefore - 5 && cashAfter * 3 > cashBefore, qPrintable(widths));
        key(QStringLiteral("alt+r"));
        QTest::qWait(300);
        click(main_, kWithoutBets.x(), kWithoutBets.y() + menuBar_);
        QVERIFY(waitForInputFocus(display, main_));
    }

    void secondaryWindowOpensAndCloses_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("About") << "F2"
                               << "About...";
        QTest::newRow("How to start") << "F1"
                                      << "How to Start...?";
    }
    void secondaryWindowOpensAndCloses() {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QVERIFY(!main_.isEmpty());
        const QString display = framed_->display();
        QVERIFY(waitForInputFocus(display, main_));
        runOn(display, QStringLiteral("xdotool"), {QStringLiteral("key"), key});
        const QByteArray id = waitForWindow(display, title, 15000);
        QVERIFY2(!id.isEmpty(), qPrintable(title + QStringLiteral(" did not open")));
        QVERIFY(waitForInputFocus(display, id));
        QRect frame;
        QTRY_VERIFY2_WITH_TIMEOUT(centred(frame = frameOf(display, id), kScreen),
                                  qPrintable(describe(frame)), 5000);
        runOn(display, QStringLiteral("xdotool"),
              {QStringLiteral("key"), QStringLiteral("alt+F4")});
        QTRY_VERIFY_WITH_TIMEOUT(windowsNamed(display, title).isEmpty(), 10000);
        QVERIFY(waitForInputFocus(display, main_));
    }

    void ctrlSEndsTheGameWithStatusZero() {
        QVERIFY(!main_.isEmpty());
        runOn(framed_->display(), QStringLiteral("xdotool"),
              {QStringLiteral("key"), QStringLiteral("ctrl+s")});
        QVERIFY(game_.waitForFinished(30000));
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }

    void videoDialogSwitchesTheScreenThroughTheWindowsDisplaySettings() {
        const XServer outer = XServer::xvfb(QStringLiteral("1600x1200x24"));
        if (!outer.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(outer.reason()));
        const XServer nested = XServer::xephyr(outer.display());
        if (!nested.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(nested.reason()));
        const QString display = nested.display();
        QCOMPARE(screenOf(display), QSize(1280, 1024));
        // Wine gives a window the keyboard through the window manager, as on the other screen.
        QProcess openbox;
        QVERIFY(zandor::test::startOpenbox(display, openbox, home_.path()));
        wine_->stopServer();  // Wine's processes connect to the display they start on
        wine_->setDisplay(display);
        QProcess game;
        const auto cleanup = qScopeGuard([&] {
            stop(game);
            wine_->stopServer();
            stop(openbox);
        });
        wine_->start(game, QStringLiteral(ZANDOR_WINDOWS_GAME));
        QVERIFY(game.waitForStarted(10000));
        const QByteArray main = waitForWindow(display, QStringLiteral("Zandor"), 60000);
        QVERIFY2(!main.isEmpty(), "the main window did not appear");
        QVERIFY2(waitForInputFocus(display, main, 30000),
                 "the main window did not take the keyboard");
        runOn(display, QStringLiteral("xdotool"),
              {QStringLiteral("key"), QStringLiteral("ctrl+v")});
        const QByteArray video = waitForWindow(display, QStringLiteral("Video"), 15000);
        QVERIFY2(!video.isEmpty(), "the Video dialog did not open");
        // "800 x 600", the group's first item, then OK.
        click(video, 86, 74, display);
        click(video, 53, 212, display);
        QTRY_COMPARE_WITH_TIMEOUT(screenOf(display), QSize(800, 600), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(windowsNamed(display, QStringLiteral("Video")).isEmpty(), 10000);
        QVERIFY(waitForInputFocus(display, main));
        runOn(display, QStringLiteral("xdotool"),
              {QStringLiteral("key"), QStringLiteral("ctrl+s")});
        QVERIFY(game.waitForFinished(30000));
        QCOMPARE(game.exitCode(), 0);
        QCOMPARE(screenOf(display), QSize(800, 600));  // the size outlives the game
    }

  private:
    // The main window's client area as the X server holds it; null unless it has the client
    // area's size (a grab while Wine is redrawing or moving the window may not).
    QImage grab(const QByteArray& id) {
        QImage shot;
        shot.loadFromData(
            runOn(framed_->display(), QStringLiteral("import"), {"-window", id, "png:-"}), "PNG");
        return shot.size() == QSize(792, kClientHeight + menuBar_) ? shot : QImage();
    }
    // A grab that a second one, a quarter of a second later, confirms (the clock aside): the
    // window has finished drawing what came before. Null if none settles within ten seconds.
    QImage steadyGrab(const QByteArray& id) {
        const QRect clock = QRect(24, 26, 129, 37).translated(0, menuBar_);
        QImage last = grab(id);
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(250);
            const QImage next = grab(id);
            if (!last.isNull() && !next.isNull()) {
                QImage a = last, b = next;
                for (QImage* image : {&a, &b})
                    for (int y = clock.top(); y <= clock.bottom(); ++y)
                        for (int x = clock.left(); x <= clock.right(); ++x)
                            image->setPixel(x, y, 0);
                if (a == b) return next;
            }
            last = next;
        }
        return {};
    }
    // A click at (x, y) of the window `id`'s client area, by the real pointer.
    void click(const QByteArray& id, int x, int y, QString display = {}) {
        if (display.isEmpty()) display = framed_->display();
        runOn(display, QStringLiteral("xdotool"),
              {"mousemove", "--window", id, QString::number(x), QString::number(y)});
        QTest::qWait(100);
        runOn(display, QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(200);
    }

    std::optional<XServer> framed_;
    QTemporaryDir home_;
    QProcess openbox_;
    std::unique_ptr<WineSession> wine_;
    QProcess game_;
    QByteArray main_;
    int menuBar_ = 0;
};

ZANDOR_TEST_GUILESS_MAIN(GameUnderWineTest)
#include "test_game_under_wine.moc"
