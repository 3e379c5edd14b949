// Zandor tests: a private Xvfb server for tests that need a real X display.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace zandor::test {

class XvfbServer {
public:
    // Starts Xvfb on the first free display from `firstDisplay` on. isRunning() tells whether it
    // came up; reason() says why not.
    explicit XvfbServer(int firstDisplay, const QString& screen = QStringLiteral("1280x1024x24")) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            reason_ = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
            return;
        }
        for (int n = firstDisplay; n < firstDisplay + 40; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            process_.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                                  QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")});
            if (!process_.waitForStarted(5000)) continue;
            for (int i = 0; i < 100 && process_.state() == QProcess::Running; ++i) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    display_ = QStringLiteral(":%1").arg(n);
                    return;
                }
                QThread::msleep(50);
            }
            process_.kill();
            process_.waitForFinished(2000);
        }
        reason_ = QStringLiteral("no free X display could be started");
    }
    ~XvfbServer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
    }
    bool isRunning() const { return !display_.isEmpty(); }
    const QString& display() const { return display_; }
    const QString& reason() const { return reason_; }

private:
    QProcess process_;
    QString display_;
    QString reason_;
};

// Runs a command against `display` and returns its standard output ("" on failure).
inline QByteArray runOn(const QString& display, const QString& program, const QStringList& args,
                        int timeoutMs = 10000, int* exitCode = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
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

}  // namespace zandor::test
