// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: running an outside program to its end and keeping what it wrote.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace zandor::test {

// Whether the program `name` is on the PATH.
inline bool haveTool(const char* name) {
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

// The first of `tools` that is not on the PATH, as "<name> is not installed"; "" when all are.
inline QString missingTool(std::initializer_list<const char*> tools) {
    for (const char* tool : tools)
        if (!haveTool(tool)) return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
    return {};
}

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString report() const {
        return QStringLiteral("exit %1\n%2%3")
            .arg(exitCode)
            .arg(QString::fromLocal8Bit(out), QString::fromLocal8Bit(err));
    }
    bool ok() const { return finished && exitCode == 0; }
};

// Runs `program` to its end; with `environment` set, in that environment instead of this one's.
inline ToolRun runTool(const QString& program, const QStringList& args, int timeoutMs = 120000,
                       const QString& workingDirectory = {},
                       const QProcessEnvironment& environment = {}) {
    ToolRun run;
    QProcess p;
    if (!workingDirectory.isEmpty()) p.setWorkingDirectory(workingDirectory);
    if (!environment.isEmpty()) p.setProcessEnvironment(environment);
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        run.err = p.errorString().toLocal8Bit();
        return run;
    }
    run.finished = p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        p.kill();
        p.waitForFinished(2000);
    }
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

// Ends a process the test started, by its handle: asked first, killed if it does not end in 5 s.
inline void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(2000);
    }
}

}  // namespace zandor::test
