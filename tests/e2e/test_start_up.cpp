// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the real program's start-up: the toolkit's command-line options change nothing,
// X is preferred when Wayland is named too, a start without a display or with a platform that
// fails is one line and status 1, hostile servers (silent, answering junk, of another kind)
// cost a fallback or one line but never a hang, and a start on X runs no command and creates
// no file.
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::runOn;
using zandor::test::runTool;
using zandor::test::stop;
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

// A Unix socket at `path` that takes every connection and never answers, or answers with
// `reply` and then nothing more: a server that hangs its clients.
class SilentServer {
  public:
    explicit SilentServer(const QString& path, QByteArray reply = {})
        : path_(path), reply_(std::move(reply)) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(),
                    std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
        QFile::remove(path);
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 16) == 0;
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) continue;
                if (!reply_.isEmpty()) [[maybe_unused]]
                    const auto n = ::write(client, reply_.data(), reply_.size());
                clients_.push_back(client);  // held open, never read
            }
        });
    }
    ~SilentServer() {
        stop_ = true;
        thread_.join();
        for (const int client : clients_) ::close(client);
        ::close(fd_);
        QFile::remove(path_);
    }
    bool isListening() const { return listening_; }

  private:
    QString path_;
    QByteArray reply_;
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::vector<int> clients_;
    std::thread thread_;
};

// A display number with neither a server nor a socket, for a fake server of the test's own.
QString freeDisplayNumber() {
    return deadDisplay().mid(1);
}

// A headless weston on the socket `name` in `runtime`, ended with the test.
bool startWeston(QProcess& weston, const QString& runtime, const QString& name) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    weston.setProcessEnvironment(env);
    weston.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    weston.start(QStringLiteral("weston"),
                 {"--backend=headless-backend.so", "--socket=" + name, "--idle-time=0"});
    if (!weston.waitForStarted(5000)) return false;
    for (int i = 0; i < 200 && !QFile::exists(runtime + "/" + name); ++i) QTest::qWait(50);
    return QFile::exists(runtime + "/" + name);
}

// What a hostile environment leaves the game: a window on X, a window on Wayland, or one line
// on standard error and status 1.
enum class Outcome { WindowOnX, WindowOnWayland, OneLine };
// What is wrong with the environment.
enum class Hostile {
    HungX,                 // DISPLAY names a server that takes the connection and never answers
    JunkX,                 // ... that answers a success header announcing gigabytes, then nothing
    HungWayland,           // WAYLAND_DISPLAY names a socket that takes the connection and is silent
    NotACompositor,        // WAYLAND_DISPLAY names the X server's socket
    NotACompositorChosen,  // ... and the player chose Wayland: asked all the same
    HungBus,               // the session bus takes the connection and never answers
    HandedOverFile,        // WAYLAND_SOCKET names a descriptor open on a file
    HandedOverPipe,        // ... on a pipe
    HandedOverClosed,      // ... that is not open
    HandedOverSilent,      // ... on a socket whose other end never answers
};
constexpr int kHandedOverDescriptor = 7;

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT
  private slots:
    void theToolkitsOptionsChangeNothing() {
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "xwininfo", "import");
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
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "weston");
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

    void aHostileEnvironmentCostsAFallbackOrOneLineButNeverAHang_data() {
        QTest::addColumn<Hostile>("hostile");
        QTest::addColumn<bool>("withX");
        QTest::addColumn<bool>("withWayland");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("said");
        QTest::newRow("hung X listener, a compositor answers")
            << Hostile::HungX << false << true << Outcome::WindowOnWayland << "";
        QTest::newRow("hung X listener alone")
            << Hostile::HungX << false << false << Outcome::OneLine << "does not answer";
        QTest::newRow("X answers junk announcing gigabytes")
            << Hostile::JunkX << false << false << Outcome::OneLine << "does not answer";
        QTest::newRow("hung Wayland socket alone")
            << Hostile::HungWayland << false << false << Outcome::OneLine
            << "no Wayland compositor answers at";
        QTest::newRow("hung session bus, X answers")
            << Hostile::HungBus << true << false << Outcome::WindowOnX
            << "Zandor: the session bus at";
        QTest::newRow("an X socket as the compositor's")
            << Hostile::NotACompositor << false << false << Outcome::OneLine
            << "no Wayland compositor answers at /tmp/.X11-unix/X";
        QTest::newRow("the player's Wayland on an X socket")
            << Hostile::NotACompositorChosen << false << false << Outcome::OneLine
            << "Zandor cannot start on the display platform \"wayland\": no Wayland compositor "
               "answers at /tmp/.X11-unix/X";
        QTest::newRow("WAYLAND_SOCKET a file")
            << Hostile::HandedOverFile << false << false << Outcome::OneLine
            << "WAYLAND_SOCKET=7 is not a connected socket";
        QTest::newRow("WAYLAND_SOCKET a pipe, a compositor answers")
            << Hostile::HandedOverPipe << false << true << Outcome::WindowOnWayland << "";
        QTest::newRow("WAYLAND_SOCKET a closed descriptor")
            << Hostile::HandedOverClosed << false << false << Outcome::OneLine
            << "WAYLAND_SOCKET=7 is not a connected socket";
        QTest::newRow("WAYLAND_SOCKET a silent connection")
            << Hostile::HandedOverSilent << false << false << Outcome::OneLine
            << "WAYLAND_SOCKET=7 is a connection on which no compositor answers";
    }

    // Each within 10 s: a probe's deadline is 5 s, and no wait of start-up is without one.
    void aHostileEnvironmentCostsAFallbackOrOneLineButNeverAHang() {
        QFETCH(Hostile, hostile);
        QFETCH(bool, withX);
        QFETCH(bool, withWayland);
        QFETCH(Outcome, outcome);
        QFETCH(QString, said);
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "weston");
        constexpr int kLimitMs = 10000;
        QTemporaryDir runtime;  // private: the runtime folder
        QVERIFY(runtime.isValid());

        const bool needsXServer =
            withX || hostile == Hostile::NotACompositor || hostile == Hostile::NotACompositorChosen;
        std::optional<XServer> x;
        if (needsXServer) {
            x.emplace(XServer::xvfb());
            if (!x->isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x->reason()));
        }
        QProcessEnvironment env = playerEnvironment(withX ? x->display() : QString());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));

        QProcess weston;
        if (withWayland) {
            QVERIFY2(startWeston(weston, runtime.path(), QStringLiteral("wayland-0")),
                     "weston did not start");
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        }
        std::unique_ptr<SilentServer> silent;
        const QString number = freeDisplayNumber();
        switch (hostile) {
            case Hostile::HungX:
            case Hostile::JunkX:
                silent = std::make_unique<SilentServer>(
                    "/tmp/.X11-unix/X" + number,
                    hostile == Hostile::JunkX ? QByteArray("\x01\x00\x0b\x00\x00\x00\xff\xff", 8)
                                              : QByteArray());
                env.insert(QStringLiteral("DISPLAY"), ":" + number);
                break;
            case Hostile::HungWayland:
                silent = std::make_unique<SilentServer>(runtime.filePath("wayland-hung"));
                env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-hung"));
                break;
            case Hostile::NotACompositorChosen:
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
                env.remove(QStringLiteral("WAYLAND_DEBUG"));
                [[fallthrough]];
            case Hostile::NotACompositor:
                env.insert(QStringLiteral("WAYLAND_DISPLAY"),
                           "/tmp/.X11-unix/X" + x->display().mid(1));
                break;
            case Hostile::HungBus:
                silent = std::make_unique<SilentServer>(runtime.filePath("bus"));
                env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           "unix:path=" + runtime.filePath("bus"));
                break;
            default:
                env.insert(QStringLiteral("WAYLAND_SOCKET"),
                           QString::number(kHandedOverDescriptor));
                break;
        }
        if (silent) QVERIFY(silent->isListening());

        // The descriptor the game inherits as WAYLAND_SOCKET.
        int handedOver[2] = {-1, -1};
        if (hostile == Hostile::HandedOverFile)
            handedOver[0] = ::open("/etc/hostname", O_RDONLY | O_CLOEXEC);
        else if (hostile == Hostile::HandedOverPipe)
            QCOMPARE(::pipe2(handedOver, O_CLOEXEC), 0);
        else if (hostile == Hostile::HandedOverSilent)
            QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handedOver), 0);
        const int inherited = handedOver[0];

        QProcess game;
        game.setProcessEnvironment(env);
        game.setChildProcessModifier([inherited] {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (inherited >= 0)
                ::dup2(inherited, kHandedOverDescriptor);  // dup2 leaves it inheritable
            else
                ::close(kHandedOverDescriptor);
        });
        QElapsedTimer clock;
        clock.start();
        game.start(kGame, {});
        QVERIFY(game.waitForStarted(5000));
        for (const int fd : handedOver)
            if (fd >= 0) ::close(fd);

        QString err;
        if (outcome == Outcome::OneLine) {
            QVERIFY2(game.waitForFinished(kLimitMs), "still running after 10 s");
            QCOMPARE(game.exitStatus(), QProcess::NormalExit);
            QCOMPARE(game.exitCode(), 1);
            err = QString::fromUtf8(game.readAllStandardError());
            QVERIFY2(err.count(QLatin1Char('\n')) == 1 && err.endsWith(QLatin1Char('\n')),
                     qPrintable(err));
            QVERIFY2(err.startsWith(QLatin1String("Zandor")) && err.contains(said),
                     qPrintable(err));
        } else if (outcome == Outcome::WindowOnWayland) {
            // The protocol trace shows the main window's toplevel taking its title.
            bool shown = false;
            while (!shown && clock.elapsed() < kLimitMs && game.state() == QProcess::Running) {
                game.waitForReadyRead(200);
                err += QString::fromUtf8(game.readAllStandardError());
                shown = err.contains(QLatin1String(".set_title(\"Zandor\")"));
            }
            QVERIFY2(shown, qPrintable(err.right(2000)));
            stop(game);
        } else {
            const QByteArray id = zandor::test::visibleWindow(x->display(), "^Zandor$", kLimitMs);
            QVERIFY2(!id.isEmpty(), "no window on X within 10 s");
            err = QString::fromUtf8(game.readAllStandardError());
            QVERIFY(endsWithCtrlS(x->display(), id, game));
            err += QString::fromUtf8(game.readAllStandardError());
            if (!said.isEmpty())
                QVERIFY2(err.count(QLatin1Char('\n')) == 1 && err.startsWith(said),
                         qPrintable(err));
        }
        stop(weston);
    }

    void aStartOnXRunsNoCommandAndCreatesNoFile_data() {
        QTest::addColumn<bool>("sessionBus");
        QTest::addColumn<bool>("missingRuntimeFolder");
        QTest::newRow("without a session bus") << false << false;
        QTest::newRow("with a session bus") << true << false;
        // The toolkit would create the folder named (its parent exists) or its own fallback.
        QTest::newRow("XDG_RUNTIME_DIR names a missing folder") << false << true;
    }

    void aStartOnXRunsNoCommandAndCreatesNoFile() {
        QFETCH(bool, sessionBus);
        QFETCH(bool, missingRuntimeFolder);
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "strace", "dbus-daemon", "fc-cache");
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
        if (missingRuntimeFolder)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("rt")));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // A private home is no runtime folder: sockets and locks there would outlive the session.
        env.insert(QStringLiteral("HOME"), work.path());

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
        QVERIFY(!QFile::exists(work.filePath(QStringLiteral("rt"))));
        // No warning either (the toolkit's about a missing runtime folder above all).
        const QByteArray err = game.readAllStandardError();
        QVERIFY2(err.isEmpty(), err.constData());
    }
};

ZANDOR_TEST_GUILESS_MAIN(StartUpTest)
#include "test_start_up.moc"
