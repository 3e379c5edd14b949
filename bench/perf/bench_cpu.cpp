// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark: CPU use in typical races: the real window on a real X server, intervals drawn
// by the program's generator, seeded from fixed times of day so the races are the same each run.
// Process CPU seconds per second of race, from Start to the winner label; the X server's CPU in
// the same time is recorded beside it ($ZANDOR_BENCH_XSERVER_PID). Idle, the wake-ups and the CPU
// of the whole process: before the first race, once the horses of a race have left the track,
// and after Restart.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "BenchWindow.h"

using namespace zandor;
using namespace zandor::bench;

namespace {

struct Sample {
    double wall = 0, cpu = 0, xserver = -1, wakeUps = 0;
};

// The times the process's threads have gone to sleep, all threads together: each sleep ends in a
// wake-up (the voluntary context switches of /proc/self/task/*/status).
double sleepsSoFar() {
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return total;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    requireXcb("bench_cpu");
    const int races = qEnvironmentVariableIntValue("ZANDOR_BENCH_CPU_RACES") > 0
                          ? qEnvironmentVariableIntValue("ZANDOR_BENCH_CPU_RACES")
                          : 7;
    const long xserver = qEnvironmentVariableIntValue("ZANDOR_BENCH_XSERVER_PID");

    BenchWindow win;
    auto measure = [&](auto&& during) {
        Sample s;
        const double cpu0 = processCpuSeconds(), x0 = otherProcessCpuSeconds(xserver);
        const double sleeps0 = sleepsSoFar();
        const std::int64_t t0 = monotonicNs();
        during();
        s.wall = double(monotonicNs() - t0) / 1e9;
        s.wakeUps = sleepsSoFar() - sleeps0;
        s.cpu = processCpuSeconds() - cpu0;
        if (x0 >= 0) s.xserver = otherProcessCpuSeconds(xserver) - x0;
        return s;
    };

    // The window standing idle: only the clock ticks.
    const Sample idle = measure([] { runLoopFor(10000); });

    // Idle after a race once every horse has left the track (the slowest steps every 5 ms, so
    // all are past the right edge 4 s after Start): only the judge and the clock tick. Then idle
    // again after Restart, the judge still running as it does in a race without bets.
    win.startWith({1, 2, 3, 5, 1, 2, 3, 5, 4, 4});
    const bool left = runLoopUntil(
        [&] {
            for (const QTimer* t : win.main->T)
                if (t->isActive()) return false;
            return true;
        },
        60000);
    if (!left) {
        std::fprintf(stderr, "The step timers still ran a minute after Start.\n");
        return 1;
    }
    const Sample afterRace = measure([] { runLoopFor(10000); });
    win.restart();
    runLoopFor(200);
    const Sample afterRestart = measure([] { runLoopFor(10000); });

    QJsonArray raceList;
    std::vector<double> perSecond, xPerSecond;
    for (int race = 0; race < races; ++race) {
        const std::uint32_t timeOfDay = 9 * 3600 * 1000 + std::uint32_t(race) * 3'607'919;
        const Sample s = measure([&] {
            win.startRandom(timeOfDay);
            runLoopUntil([&] { return win.hasWinner(); }, 120000);
        });
        QJsonArray intervals;
        for (const auto& t : win.state().T) intervals.append(t.interval);
        const bool finished = win.hasWinner();
        win.restart();
        runLoopFor(200);
        if (!finished) continue;  // every horse drew 0: no race to measure
        perSecond.push_back(s.cpu / s.wall);
        if (s.xserver >= 0) xPerSecond.push_back(s.xserver / s.wall);
        raceList.append(
            QJsonObject{{"timeOfDayMs", double(timeOfDay)},
                        {"intervals", intervals},
                        {"seconds", s.wall},
                        {"cpuSeconds", s.cpu},
                        {"cpuPerSecond", s.cpu / s.wall},
                        {"xserverPerSecond", s.xserver >= 0 ? s.xserver / s.wall : -1}});
    }
    writeResult(
        QStringLiteral("cpu"),
        QJsonObject{{"races", raceList},
                    {"medianCpuPerSecond", median(perSecond)},
                    {"medianXserverPerSecond", xPerSecond.empty() ? -1 : median(xPerSecond)},
                    {"idleCpuPerSecond", idle.cpu / idle.wall},
                    {"idleWakeUpsPerSecond", idle.wakeUps / idle.wall},
                    {"afterRaceCpuPerSecond", afterRace.cpu / afterRace.wall},
                    {"afterRaceWakeUpsPerSecond", afterRace.wakeUps / afterRace.wall},
                    {"afterRestartCpuPerSecond", afterRestart.cpu / afterRestart.wall},
                    {"afterRestartWakeUpsPerSecond", afterRestart.wakeUps / afterRestart.wall},
                    {"idleXserverPerSecond", idle.xserver >= 0 ? idle.xserver / idle.wall : -1},
                    {"clockTicksPerSecond", double(sysconf(_SC_CLK_TCK))}});
    std::printf(
        "cpu: median %.2f%% of a core per second of race (%zu races), idle %.2f%%; wake-ups a "
        "second idle %.1f, after a race %.1f (CPU %.3f%%), after Restart %.1f\n",
        100 * median(perSecond), perSecond.size(), 100 * idle.cpu / idle.wall,
        idle.wakeUps / idle.wall, afterRace.wakeUps / afterRace.wall,
        100 * afterRace.cpu / afterRace.wall, afterRestart.wakeUps / afterRestart.wall);
    return 0;
}
