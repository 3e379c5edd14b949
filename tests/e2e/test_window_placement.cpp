// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: where the game's windows lie on a real X server, as X itself reports them: with a
// reparenting window manager (openbox) and without one, and on a screen that the Video dialog
// shrinks; and what the main window does by itself at start-up there: it takes the keyboard at
// once and captions its taskbar button.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <optional>

#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::environmentOn;
using zandor::test::frameOf;
using zandor::test::runOn;
using zandor::test::stop;
using zandor::test::waitForInputFocus;
using zandor::test::XServer;

namespace {

constexpr QSize kScreen{1280, 1024};

bool centredOnScreen(const QRect& frame) {
    return frame.width() > 0 && std::abs(frame.x() - (kScreen.width() - frame.width()) / 2) <= 1 &&
           std::abs(frame.y() - (kScreen.height() - frame.height()) / 2) <= 1;
}

// The size of `display`'s screen now, from xrandr's first line ("... current 1024 x 768, ...").
QSize screenOf(const QString& display) {
    const QString out = QString::fromUtf8(runOn(display, QStringLiteral("xrandr"), {}));
    const auto m = QRegularExpression(QStringLiteral("current (\\d+) x (\\d+)")).match(out);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// The first visible window titled exactly `title` on `display`, "" when none appears.
QByteArray windowNamed(const QString& display, const QString& title) {
    return runOn(display, QStringLiteral("xdotool"),
                 {"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}, 20000)
        .split('\n')
        .value(0);
}

QString describe(const QRect& r) {
    return QStringLiteral("frame %1 x %2 at %3, %4")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y());
}

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "xwininfo", "xprop", "openbox");
        bare_.emplace(XServer::xvfb());
        if (!bare_->isRunning()) ZANDOR_SKIP_MISSING(qPrintable(bare_->reason()));
        framed_.emplace(XServer::xvfb());
        if (!framed_->isRunning()) ZANDOR_SKIP_MISSING(qPrintable(framed_->reason()));

        QVERIFY(startOpenbox(framed_->display(), openbox_));
    }

    void cleanupTestCase() { stop(openbox_); }

    void everyWindowsWholeFrameIsCentredAtItsFirstShowing_data() {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<QString>("window");
        const std::pair<const char*, const char*> windows[] = {
            {"main window", "main"},   {"Video", "video"},         {"About", "about"},
            {"How to start", "howto"}, {"message box", "message"}, {"error box", "error"}};
        for (bool wm : {true, false})
            for (const auto& [name, arg] : windows)
                QTest::addRow("%s, %s", wm ? "openbox" : "no window manager", name)
                    << wm << QString::fromLatin1(arg);
    }

    void everyWindowsWholeFrameIsCentredAtItsFirstShowing() {
        QFETCH(bool, windowManager);
        QFETCH(QString, window);
        const QString display = windowManager ? framed_->display() : bare_->display();
        QProcess shower;
        shower.setProcessEnvironment(environmentOn(display));
        shower.setProcessChannelMode(QProcess::SeparateChannels);
        shower.start(QStringLiteral(ZANDOR_WINDOW_SHOWER), {window});
        QVERIFY(shower.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(shower.canReadLine() || shower.state() != QProcess::Running,
                                 20000);
        const QByteArray id = shower.readLine().trimmed();
        QVERIFY2(!id.isEmpty(), "the window was not shown");

        bool framed = false;
        QRect frame;
        QTRY_VERIFY2_WITH_TIMEOUT(centredOnScreen(frame = frameOf(display, id, &framed)),
                                  qPrintable(describe(frame)), 5000);
        // The frame was the window manager's own, not the client area alone.
        QCOMPARE(framed, windowManager);
        // And it stays there: no later correction moves it off the centre.
        QTest::qWait(300);
        QVERIFY2(centredOnScreen(frame = frameOf(display, id)), qPrintable(describe(frame)));
        stop(shower);
    }

    // No helper activates the window or moves the focus: the program asks for the keyboard itself.
    void ctrlSRightAfterStartEndsTheGameWithoutAWindowManager() {
        QProcess game;
        game.setProcessEnvironment(environmentOn(bare_->display()));
        game.start(QStringLiteral(ZANDOR_EXECUTABLE), {});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray id = mainWindowOf(bare_->display());
        QVERIFY2(!id.isEmpty(), "the main window did not appear");
        // X's input focus comes to the window when the program activates it; real key events
        // (not sent to a window) then go there, as a player's do.
        QVERIFY2(waitForInputFocus(bare_->display(), id),
                 "the main window did not take the keyboard");
        runOn(bare_->display(), QStringLiteral("xdotool"), {"key", "ctrl+s"});
        const bool ended = game.waitForFinished(15000);
        if (!ended) stop(game);
        QVERIFY2(ended, "Ctrl+S did not end the game");
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }

    void aCopyNamedGameOneFinalCaptionsItsTaskbarButtonGameone() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("GameOne.Final"));
        QVERIFY(QFile::copy(QStringLiteral(ZANDOR_EXECUTABLE), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
        QProcess game;
        game.setProcessEnvironment(environmentOn(bare_->display()));
        game.start(copy, {});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray id = mainWindowOf(bare_->display());
        QString names;
        if (!id.isEmpty())
            names = QString::fromUtf8(
                runOn(bare_->display(), QStringLiteral("xprop"),
                      {"-id", id, "WM_ICON_NAME", "_NET_WM_ICON_NAME", "WM_NAME", "_NET_WM_NAME"}));
        stop(game);
        QVERIFY2(!id.isEmpty(), "the main window did not appear");
        QVERIFY2(names.contains(QStringLiteral("WM_ICON_NAME(STRING) = \"Gameone\"")),
                 qPrintable(names));
        QVERIFY2(names.contains(QStringLiteral("_NET_WM_ICON_NAME(UTF8_STRING) = \"Gameone\"")),
                 qPrintable(names));
        QVERIFY2(names.contains(QStringLiteral("\nWM_NAME(STRING) = \"Zandor\"")) ||
                     names.startsWith(QStringLiteral("WM_NAME(STRING) = \"Zandor\"")),
                 qPrintable(names));
        QVERIFY2(names.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Zandor\"")),
                 qPrintable(names));
    }

    // The Video dialog shrinks the screen from 1024 x 768 to 800 x 600 while it stands where the
    // player moved it, near the bottom-right corner. The main window must then lie whole on the
    // smaller screen, and the dialog must reopen whole on it, moved by the least amount: against
    // the right and bottom edges.
    void aShrunkScreenStrandsNoWindow_data() {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("openbox") << true;
        QTest::newRow("no window manager") << false;
    }

    void aShrunkScreenStrandsNoWindow() {
        QFETCH(bool, windowManager);
        if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
            ZANDOR_SKIP_MISSING("xrandr is not installed (Debian package x11-xserver-utils)");
        const XServer outer = XServer::xvfb(QStringLiteral("1600x1200x24"));
        if (!outer.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(outer.reason()));
        const XServer nested = XServer::xephyr(outer.display(), QStringLiteral("1024x768"));
        if (!nested.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(nested.reason()));
        const QString display = nested.display();
        QCOMPARE(screenOf(display), QSize(1024, 768));
        QProcess openbox;
        if (windowManager) QVERIFY(startOpenbox(display, openbox));

        QProcess game;
        const auto cleanup = qScopeGuard([&] {
            stop(game);
            stop(openbox);
        });
        game.setProcessEnvironment(environmentOn(display));
        game.start(QStringLiteral(ZANDOR_EXECUTABLE), {});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray main = mainWindowOf(display);
        QVERIFY2(!main.isEmpty(), "the main window did not appear");
        QVERIFY2(waitForInputFocus(display, main), "the main window did not take the keyboard");

        auto xdotool = [&](const QStringList& args) {
            runOn(display, QStringLiteral("xdotool"), args);
        };
        xdotool({"key", "ctrl+v"});
        const QByteArray video = windowNamed(display, QStringLiteral("Video"));
        QVERIFY2(!video.isEmpty(), "Ctrl+V showed no Video dialog");
        QRect frame;
        QTRY_VERIFY2_WITH_TIMEOUT(frameOf(display, video).width() > 0,
                                  "the Video dialog has no frame", 10000);
        // Moved by the player into the bottom-right corner of the large screen, whole on it but
        // beyond the smaller one on both axes.
        const QRect shown = frameOf(display, video);
        xdotool({"windowmove", "--sync", video, QString::number(1024 - 20 - shown.width()),
                 QString::number(768 - 20 - shown.height())});
        QTRY_VERIFY2_WITH_TIMEOUT((frame = frameOf(display, video)).right() >= 800 &&
                                      frame.bottom() >= 600 &&
                                      QRect(0, 0, 1024, 768).contains(frame),
                                  qPrintable(describe(frame)), 5000);

        // 800 x 600, then OK, clicked where a player clicks them.
        xdotool({"mousemove", "--sync", "--window", video, "139", "74", "click", "1"});
        xdotool({"mousemove", "--sync", "--window", video, "53", "212", "click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(screenOf(display), QSize(800, 600), 10000);
        const QRect screen(0, 0, 800, 600);
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(frame = frameOf(display, main)),
                                  qPrintable(QStringLiteral("main window: ") + describe(frame)),
                                  5000);

        // Reopened at the least move from where it was left: against the right and bottom edges.
        QVERIFY2(waitForInputFocus(display, main), "the main window did not take the keyboard");
        xdotool({"key", "ctrl+v"});
        const QByteArray reopened = windowNamed(display, QStringLiteral("Video"));
        QVERIFY2(!reopened.isEmpty(), "Ctrl+V showed no Video dialog on the smaller screen");
        QTRY_VERIFY2_WITH_TIMEOUT(
            (frame = frameOf(display, reopened)).bottomRight() == screen.bottomRight(),
            qPrintable(QStringLiteral("Video: ") + describe(frame)), 5000);
        QVERIFY(screen.contains(frameOf(display, main)));
    }

  private:
    static QByteArray mainWindowOf(const QString& display) {
        return windowNamed(display, QStringLiteral("Zandor"));
    }

    // Starts openbox on `display` with a home of its own, so that it reads and writes nothing of
    // the user's, and waits until it manages the screen.
    bool startOpenbox(const QString& display, QProcess& openbox) {
        return home_.isValid() && zandor::test::startOpenbox(display, openbox, home_.path());
    }

    std::optional<XServer> bare_;
    std::optional<XServer> framed_;
    QTemporaryDir home_;
    QProcess openbox_;
};

ZANDOR_TEST_GUILESS_MAIN(WindowPlacementTest)
#include "test_window_placement.moc"
