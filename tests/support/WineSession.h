// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: Windows programs under Wine, each session with a fresh prefix and home of
// its own in a temporary folder, on one X display.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <utility>

#include "tests/support/ToolRun.h"

namespace zandor::test {

inline constexpr int kWineTimeoutMs = 180000;

// The first of `candidates` (absolute paths or names on the PATH) that can be run; "" if none.
inline QString findFirstProgram(const QStringList& candidates) {
    for (const QString& c : candidates) {
        const QString path = c.startsWith(QLatin1Char('/'))
                                 ? (QFileInfo(c).isExecutable() ? c : QString())
                                 : QStandardPaths::findExecutable(c);
        if (!path.isEmpty()) return path;
    }
    return {};
}

inline QString wineProgram() {
    return findFirstProgram({QStringLiteral("/usr/lib/wine/wine64"), QStringLiteral("wine64")});
}
inline QString wineServerProgram() {
    return findFirstProgram({QStringLiteral("/usr/lib/wine/wineserver64"),
                             QStringLiteral("wineserver64"), QStringLiteral("wineserver")});
}

// Stopping the session ends Wine's server (and every Wine process of the prefix) before the
// folder is removed.
class WineSession {
  public:
    WineSession(QString wine, QString wineserver, const QString& display)
        : wine_(std::move(wine)), wineserver_(std::move(wineserver)) {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("WINEPREFIX"), prefix());
        env_.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        env_.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        // No prompt to fetch the .NET and HTML engines while the prefix is made.
        env_.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
        env_.insert(QStringLiteral("DISPLAY"), display);
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
    }
    ~WineSession() { stopServer(); }
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString prefix() const { return dir_.filePath(QStringLiteral("prefix")); }
    const QProcessEnvironment& environment() const { return env_; }
    const QString& wine() const { return wine_; }
    // The display of the programs started from now on (stop the server first: Wine's processes
    // stay on the display they started on).
    void setDisplay(const QString& display) { env_.insert(QStringLiteral("DISPLAY"), display); }

    // Runs `exe` under Wine and returns when it has ended.
    ToolRun run(const QString& exe, const QStringList& args, int timeoutMs = kWineTimeoutMs) {
        return runTool(wine_, QStringList{exe} + args, timeoutMs, {}, env_);
    }
    // Starts `exe` under Wine in `process` and returns at once.
    void start(QProcess& process, const QString& exe, const QStringList& args = {}) {
        process.setProcessEnvironment(env_);
        process.start(wine_, QStringList{exe} + args);
    }
    // Makes the prefix and puts Wine's own stand-ins for the system's fonts (Tahoma, from
    // Debian's fonts-wine) into its Fonts folder, where Windows keeps them: Debian's Wine does
    // not load them from its data folder, so without this a prefix has no dialog font at all.
    // False, with `missing` naming the file, when fonts-wine is not installed.
    bool installSystemFonts(QString* missing = nullptr) {
        const QString fonts = QStringLiteral("/usr/share/wine/fonts/");
        const QStringList files{QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")};
        for (const QString& file : files)
            if (!QFileInfo::exists(fonts + file)) {
                if (missing != nullptr) *missing = fonts + file;
                return false;
            }
        runTool(wine_, {QStringLiteral("wineboot"), QStringLiteral("--init")}, kWineTimeoutMs, {},
                env_);
        runTool(wineserver_, {QStringLiteral("-w")}, kWineTimeoutMs, {}, env_);
        const QString target = prefix() + QStringLiteral("/drive_c/windows/Fonts/");
        QDir().mkpath(target);
        for (const QString& file : files) {
            QFile::remove(target + file);
            if (!QFile::copy(fonts + file, target + file)) return false;
        }
        return true;
    }
    // Keeps Wine's server running between runs (a new one each time costs a second or more),
    // for half a minute after the last Wine process: a test killed half way leaves nothing
    // running for long. Call it once the prefix exists.
    void keepServer() { runTool(wineserver_, {QStringLiteral("-p30")}, kWineTimeoutMs, {}, env_); }
    // Ends every Wine process of the prefix and waits until the server has gone.
    void stopServer() {
        runTool(wineserver_, {QStringLiteral("-k")}, kWineTimeoutMs, {}, env_);
        runTool(wineserver_, {QStringLiteral("-w")}, kWineTimeoutMs, {}, env_);
    }

  private:
    QTemporaryDir dir_;
    QString wine_;
    QString wineserver_;
    QProcessEnvironment env_;
};

}  // namespace zandor::test
