// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: a private Xvfb server for tests that need a real X display.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <memory>

#include <signal.h>
#include <sys/prctl.h>

namespace zandor::test {

// An X server of the test's own: Xvfb, or Xephyr nested in another server. The server picks a
// free display itself (-displayfd) and reports it once it listens, so servers started at the
// same moment by other tests, or other users' servers, never take the same display.
// isRunning() tells whether it came up; reason() says why not.
class XServer {
  public:
    static XServer xvfb(const QString& screen = QStringLiteral("1280x1024x24")) {
        return XServer(QStringLiteral("Xvfb"), QStringLiteral("xvfb"),
                       {QStringLiteral("-screen"), QStringLiteral("0"), screen}, {});
    }
    // Xephyr supports RandR mode changes (800x600, 1024x768, 1152x864, ...), plain Xvfb does not.
    static XServer xephyr(const QString& hostDisplay,
                          const QString& size = QStringLiteral("1280x1024")) {
        return XServer(QStringLiteral("Xephyr"), QStringLiteral("xserver-xephyr"),
                       {QStringLiteral("-screen"), size, QStringLiteral("-resizeable")},
                       hostDisplay);
    }
    XServer(XServer&& other) noexcept
        : display_(std::move(other.display_)), reason_(std::move(other.reason_)) {
        process_.swap(other.process_);
    }
    ~XServer() { stop(); }
    bool isRunning() const { return !display_.isEmpty(); }
    const QString& display() const { return display_; }
    const QString& reason() const { return reason_; }

  private:
    static constexpr int kStartTimeoutMs = 20000;

    XServer(const QString& program, const QString& package, const QStringList& args,
            const QString& hostDisplay)
        : process_(std::make_unique<QProcess>()) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty()) {
            reason_ =
                QStringLiteral("%1 is not installed (Debian package %2)").arg(program, package);
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!hostDisplay.isEmpty()) env.insert(QStringLiteral("DISPLAY"), hostDisplay);
        process_->setProcessEnvironment(env);
        // The server ends with the test even when the test is killed (a watchdog's abort, a
        // crash), so no stray server holds a display or keeps a test run waiting.
        process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -displayfd 1: the server writes the number of the display it took, and a newline, on
        // its standard output once it accepts connections there.
        process_->start(path, QStringList{QStringLiteral("-displayfd"), QStringLiteral("1")} +
                                  args +
                                  QStringList{QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-noreset")});
        if (!process_->waitForStarted(5000)) {
            reason_ = QStringLiteral("%1 did not start: %2").arg(program, process_->errorString());
            return;
        }
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        while (!out.contains('\n') && process_->state() == QProcess::Running &&
               waited.elapsed() < kStartTimeoutMs) {
            process_->waitForReadyRead(
                int(std::max<qint64>(1, kStartTimeoutMs - waited.elapsed())));
            out += process_->readAllStandardOutput();
        }
        bool number = false;
        const int n = out.left(out.indexOf('\n')).trimmed().toInt(&number);
        if (out.contains('\n') && number && n >= 0) {
            display_ = QStringLiteral(":%1").arg(n);
            return;
        }
        stop();
        reason_ =
            QStringLiteral("%1 reported no display within %2 s: %3")
                .arg(program)
                .arg(kStartTimeoutMs / 1000)
                .arg(QString::fromLocal8Bit(process_->readAllStandardError().right(400)).trimmed());
    }

    void stop() {
        if (process_ && process_->state() != QProcess::NotRunning) {
            process_->terminate();
            if (!process_->waitForFinished(3000)) {
                process_->kill();
                process_->waitForFinished(2000);
            }
        }
    }

    std::unique_ptr<QProcess> process_;
    QString display_;
    QString reason_;
};

// This process's environment for a program that runs on `display`, Qt programs through xcb.
inline QProcessEnvironment environmentOn(const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// Runs a command against `display` and returns its standard output ("" on failure).
inline QByteArray runOn(const QString& display, const QString& program, const QStringList& args,
                        int timeoutMs = 10000, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessEnvironment(environmentOn(display));
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        if (exitCode) *exitCode = -1;
        return {};
    }
    if (exitCode) *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

// Waits up to `timeoutMs` for a visible window on `display` whose title matches the regular
// expression `title` (xdotool's search) and returns its id; "" when none appeared.
inline QByteArray visibleWindow(const QString& display, const QString& title, int timeoutMs) {
    return runOn(display, QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title},
                 timeoutMs)
        .split('\n')
        .value(0);
}

// Waits up to `timeoutMs` until X's input focus is on the window `id` of `display`, which the
// program must bring about itself: a test that waits here gives the window nothing.
inline bool waitForInputFocus(const QString& display, const QByteArray& id, int timeoutMs = 15000) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        if (runOn(display, QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")})
                .trimmed() == id)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// The window `id`'s client area in root coordinates, as xwininfo reports it (its frame, if a
// window manager gave it one, not included); an empty rectangle when xwininfo reports nothing.
inline QRect clientAreaOf(const QString& display, const QByteArray& id) {
    const QString info = QString::fromUtf8(runOn(display, QStringLiteral("xwininfo"), {"-id", id}));
    auto field = [&](const char* name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

// The window `id`'s whole frame in root coordinates: its client area as xwininfo reports it,
// grown by the window manager's _NET_FRAME_EXTENTS (none without a window manager). `framed`
// tells whether the window manager reported a frame.
inline QRect frameOf(const QString& display, const QByteArray& id, bool* framed = nullptr) {
    QRect frame = clientAreaOf(display, id);
    const QString extents = QString::fromUtf8(
        runOn(display, QStringLiteral("xprop"), {"-id", id, "_NET_FRAME_EXTENTS"}));
    const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                       .match(extents);  // left, right, top, bottom
    if (framed != nullptr) *framed = m.hasMatch();
    if (m.hasMatch())
        frame = frame.marginsAdded(QMargins(m.captured(1).toInt(), m.captured(3).toInt(),
                                            m.captured(2).toInt(), m.captured(4).toInt()));
    return frame;
}

// Starts openbox on `display` in `openbox`, its settings and caches in the folder `home`, and
// waits until it manages the screen. It ends with the test even when the test is killed.
inline bool startOpenbox(const QString& display, QProcess& openbox, const QString& home) {
    QProcessEnvironment env = environmentOn(display);
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QLatin1String(var), home);
    openbox.setProcessEnvironment(env);
    openbox.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!openbox.waitForStarted(5000)) return false;
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (runOn(display, QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"})
                .contains("window id"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace zandor::test
