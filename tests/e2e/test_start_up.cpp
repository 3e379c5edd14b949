// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the real program's start-up: the toolkit's command-line options change nothing,
// X is preferred when Wayland is named too, a start without a display or with a platform that
// fails is one line and status 1, and a start on X runs no command and creates no file.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "Skip.h"
#include "ToolRun.h"
#include "XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::runOn;
using zandor::test::runTool;
using zandor::test::XServer;

namespace {

const QString kGame = QStringLiteral(ZANDOR_EXECUTABLE);

// This process's environment as a player's shell would hand it over: no platform chosen, no
// Wayland, the given X display (none when empty), and no SOURCE_DATE_EPOCH, which a package
// build exports and under which the font library judges the system's font caches stale and
// writes them anew.
QProcessEnvironment playerEnvironment(const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                             "XDG_SESSION_TYPE", "QT_LOGGING_RULES", "SOURCE_DATE_EPOCH"})
        env.remove(QLatin1String(name));
    if (display.isEmpty())
        env.remove(QStringLiteral("DISPLAY"));
    else
        env.insert(QStringLiteral("DISPLAY"), display);
    return env;
}

// The main window's X id on `display`, "" when it did not appear.
QByteArray mainWindowOn(const QString& display) {
    return runOn(display, QStringLiteral("xdotool"),
                 {"search", "--sync", "--onlyvisible", "--name", "^Zandor$"}, 20000)
        .split('\n')
        .value(0);
}

// Ends the game as a player does and checks that it ended well. The game takes the keyboard
// itself when its window opens; nothing here gives it the focus.
bool endsWithCtrlS(const QString& display, const QByteArray& id, QProcess& game) {
    if (!zandor::test::waitForInputFocus(display, id)) return false;
    runOn(display, QStringLiteral("xdotool"), {"key", "--window", id, "ctrl+s"});
    return game.waitForFinished(15000) && game.exitStatus() == QProcess::NormalExit &&
           game.exitCode() == 0;
}

// A display number with no server behind it.
QString deadDisplay() {
    for (int n = 400; n < 500; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    return QStringLiteral(":499");
}

void requireTools(std::initializer_list<const char*> tools) {
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            ZANDOR_SKIP_MISSING(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT
  private slots:
    void theToolkitsOptionsChangeNothing() {
        requireTools({"xdotool", "xwininfo", "import"});
        const XServer x = XServer::xvfb();
        if (!x.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x.reason()));

        QProcess game;
        game.setProcessEnvironment(playerEnvironment(x.display()));
        // Each would show: a mirrored menu bar, another title, a 10 x 10 window at 5,5, another
        // style, or no window on X at all.
        game.start(kGame, {"-reverse", "-qwindowtitle", "X", "-qwindowgeometry", "10x10+5+5",
                           "-style", "Windows", "-platform", "offscreen"});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray id = mainWindowOn(x.display());
        QVERIFY2(!id.isEmpty(), "no window titled \"Zandor\" appeared");

        const QRect area = clientAreaOf(x.display(), id);
        QCOMPARE(area.width(), 792);
        const int menuBar = area.height() - 546;
        QVERIFY2(menuBar > 10 && menuBar < 40,
                 qPrintable(QStringLiteral("height %1").arg(area.height())));
        QVERIFY2(area.topLeft() != QPoint(5, 5), "the window was placed at 5,5");

        // "Game" starts the menu bar at its left end; mirrored, the three menus would sit at
        // the right end. A window just mapped may not be painted yet: wait for the light bar.
        int first = 0, last = -1;
        for (int attempt = 0; attempt < 40 && last < 0; ++attempt) {
            if (attempt > 0) QTest::qWait(250);
            QImage shot;
            if (!shot.loadFromData(runOn(x.display(), "import", {"-window", id, "png:-"}), "PNG"))
                continue;
            bool painted = false;
            int dark = shot.width(), darkLast = -1;
            for (int y = 0; y < menuBar && y < shot.height(); ++y)
                for (int px = 0; px < shot.width(); ++px) {
                    const QColor c(shot.pixel(px, y));
                    if (c.red() + c.green() + c.blue() >= 600) {
                        painted = true;
                        continue;
                    }
                    if (c.red() + c.green() + c.blue() >= 200) continue;
                    dark = std::min(dark, px);
                    darkLast = std::max(darkLast, px);
                }
            if (painted) {
                first = dark;
                last = darkLast;
            }
        }
        QVERIFY2(last >= 0 && first < 20 && last < 250,
                 qPrintable(QStringLiteral("%1 %2").arg(first).arg(last)));

        QVERIFY(endsWithCtrlS(x.display(), id, game));
    }

    // A Wayland session with Xwayland names both, and both answer: left alone, the toolkit
    // would take the Wayland compositor (a headless weston here).
    void withXAndWaylandBothThereTheGameRunsOnX() {
        requireTools({"xdotool", "weston"});
        const XServer x = XServer::xvfb();
        if (!x.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x.reason()));
        QTemporaryDir runtime;  // 0700, as a runtime folder must be
        QVERIFY(runtime.isValid());
        const QString socket = QStringLiteral("wayland-zandor");

        QProcessEnvironment env = playerEnvironment(x.display());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess compositor;
        compositor.setProcessEnvironment(env);
        compositor.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        compositor.start(QStringLiteral("weston"),
                         {"--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0"});
        QVERIFY(compositor.waitForStarted(5000));
        for (int i = 0; i < 200 && !QFile::exists(runtime.filePath(socket)); ++i) QTest::qWait(50);
        QVERIFY2(QFile::exists(runtime.filePath(socket)), "weston did not start");

        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(kGame, {});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray id = mainWindowOn(x.display());
        QVERIFY2(!id.isEmpty(), "the main window did not appear on the X server");
        QVERIFY(endsWithCtrlS(x.display(), id, game));
        compositor.terminate();
        compositor.waitForFinished(5000);
    }

    void aStartThatCannotShowAWindowIsOneLineAndStatusOne_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        const QString dead = deadDisplay();
        QTest::newRow("no display")
            << ""
            << ""
            << "Zandor needs a graphical desktop: no display found (DISPLAY and "
               "WAYLAND_DISPLAY are not set).";
        QTest::newRow("DISPLAY without a server")
            << "" << dead
            << "Zandor needs a graphical desktop: no display found (cannot connect to the X "
               "server at DISPLAY=" +
                   dead + "; WAYLAND_DISPLAY is not set).";
        QTest::newRow("an unknown platform") << "bogus"
                                             << ""
                                             << "\"bogus\" failed to load";
        QTest::newRow("xcb chosen, no server") << "xcb" << dead << "\"xcb\" failed to load";
    }

    void aStartThatCannotShowAWindowIsOneLineAndStatusOne() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, expected);
        QTemporaryDir runtime;  // private and empty: no Wayland socket in it
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = playerEnvironment(display);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!platform.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);

        QProcess game;
        game.setProcessEnvironment(env);
        game.start(kGame, {});
        QVERIFY(game.waitForStarted(5000));
        QVERIFY2(game.waitForFinished(5000), "still running after 5 s");
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);  // no signal, no core
        QCOMPARE(game.exitCode(), 1);
        const QString err = QString::fromUtf8(game.readAllStandardError());
        QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1,
                 qPrintable(err));
        if (expected.startsWith(QLatin1String("Zandor")))
            QCOMPARE(err.trimmed(), expected);
        else
            QVERIFY2(err.startsWith(QLatin1String("Zandor cannot start")) && err.contains(expected),
                     qPrintable(err));
        QVERIFY(game.readAllStandardOutput().isEmpty());
    }

    void aStartOnXRunsNoCommandAndCreatesNoFile_data() {
        QTest::addColumn<bool>("sessionBus");
        QTest::newRow("without a session bus") << false;
        QTest::newRow("with a session bus") << true;
    }

    void aStartOnXRunsNoCommandAndCreatesNoFile() {
        QFETCH(bool, sessionBus);
        requireTools({"xdotool", "strace", "dbus-daemon", "fc-cache"});
        const XServer x = XServer::xvfb();
        if (!x.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x.reason()));
        QTemporaryDir work;
        QVERIFY(work.isValid());

        // A dbus-launch first on the PATH that leaves a mark if anything runs it.
        const QString fakeBin = work.filePath(QStringLiteral("bin"));
        const QString mark = work.filePath(QStringLiteral("dbus-launch-ran"));
        QVERIFY(QDir().mkpath(fakeBin));
        QFile launcher(fakeBin + QStringLiteral("/dbus-launch"));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 1\n").arg(mark).toUtf8());
        launcher.close();
        launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString tmp = work.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(tmp));

        QProcessEnvironment env = playerEnvironment(x.display());
        env.insert(QStringLiteral("PATH"), fakeBin + QLatin1Char(':') + env.value("PATH"));
        env.insert(QStringLiteral("TMPDIR"), tmp);  // where the toolkit's fallback would go
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // A home that only its owner can enter, as Debian makes them: the caller's may be
        // neither (a package build's HOME is a fresh folder, mode 0755).
        QTemporaryDir home;
        QVERIFY(home.isValid());
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        // The font caches are the system's: where an install left one stale (in a fresh build
        // root a font folder changes after fontconfig's trigger ran), the toolkit's font library
        // would write it anew at the start. Refreshed first, in the game's environment, they
        // leave the trace with what the game itself does.
        const auto fonts = runTool(QStringLiteral("fc-cache"), {}, 300000, {}, env);
        QVERIFY2(fonts.ok(), qPrintable(fonts.report()));

        QProcess bus;
        QString busSocket;
        if (sessionBus) {
            bus.setProcessEnvironment(env);
            bus.start(QStringLiteral("dbus-daemon"),
                      {"--session", "--nofork", "--nopidfile", "--print-address=1"});
            QVERIFY(bus.waitForStarted(5000));
            QString address;
            for (int i = 0; i < 100 && !address.contains(QLatin1Char('\n')); ++i) {
                bus.waitForReadyRead(100);
                address += QString::fromUtf8(bus.readAllStandardOutput());
            }
            address = address.trimmed();
            const QRegularExpression where(QStringLiteral("unix:(path|abstract)=([^,;]+)"));
            const auto m = where.match(address);
            QVERIFY2(m.hasMatch(), qPrintable(address));
            busSocket =
                (m.captured(1) == QLatin1String("abstract") ? QStringLiteral("@") : QString()) +
                m.captured(2);
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        }

        const QString trace = work.filePath(QStringLiteral("trace"));
        // LeakSanitizer cannot run under a tracer and would fail the traced game at its end; in a
        // sanitized build the leaks are checked by every other test that starts the game.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(
            QStringLiteral("strace"),
            {"-f", "-qq", "-o", trace, "-e",
             "trace=execve,execveat,connect,open,openat,creat,mkdir,mkdirat,mknodat", kGame});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray id = mainWindowOn(x.display());
        QVERIFY2(!id.isEmpty(), game.readAllStandardError().constData());
        QTest::qWait(1500);  // past the first clock tick and the accessibility set-up
        QVERIFY(endsWithCtrlS(x.display(), id, game));
        bus.terminate();
        bus.waitForFinished(5000);

        QFile file(trace);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const QString xSocket = QStringLiteral("/tmp/.X11-unix/X") + x.display().mid(1);
        int execs = 0, busConnections = 0;
        for (const QString& line : lines) {
            if (line.contains(QLatin1String("execve(")) || line.contains("execveat(")) {
                ++execs;
                QVERIFY2(line.contains(kGame), qPrintable(line));
            }
            if (line.contains(QLatin1String("connect(")) && line.endsWith(QLatin1String("= 0"))) {
                const QRegularExpression target(QStringLiteral("sun_path=(@?)\"([^\"]+)\""));
                const auto m = target.match(line);
                QVERIFY2(m.hasMatch(), qPrintable(line));
                const QString path = m.captured(2);
                const bool toBus = sessionBus && m.captured(1) + path == busSocket;
                busConnections += toBus;
                QVERIFY2(path == xSocket || toBus, qPrintable(line));
            }
            QVERIFY2(!line.contains(QLatin1String("O_CREAT")) && !line.contains("creat(") &&
                         !line.contains("mknodat("),
                     qPrintable(line));
            if (line.contains(QLatin1String("mkdir")))
                QVERIFY2(!line.endsWith(QLatin1String("= 0")), qPrintable(line));
        }
        QCOMPARE(execs, 1);
        // A session bus that is there is still used (screen readers are found through it).
        QCOMPARE(busConnections > 0, sessionBus);
        QVERIFY(!QFile::exists(mark));
        QVERIFY(QDir(tmp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        // No warning either (the toolkit's about a missing runtime folder above all).
        const QByteArray err = game.readAllStandardError();
        QVERIFY2(err.isEmpty(), err.constData());
    }
};

ZANDOR_TEST_GUILESS_MAIN(StartUpTest)
#include "test_start_up.moc"
