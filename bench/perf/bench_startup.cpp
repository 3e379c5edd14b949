// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark: start-up to the first painted frame, and peak memory, of the program against
// an empty Qt Widgets window of the same size. Both are built in this tree with the first-frame
// probe; they are started in turn, many times, on the X server of $DISPLAY, and the medians are
// compared. Time runs from just before the process is spawned to the probe's report. A third
// program, the empty window with one line of text, shows what drawing any text costs.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <optional>

#include "BenchSupport.h"

extern char** environ;

using namespace zandor::bench;

namespace {

struct Launch {
    double startupMs = 0;
    double peakKb = 0;   // the process's peak resident memory over its whole life
    double probeKb = 0;  // the peak when the first frame was shown
    double faults = 0;   // page faults, minor and major, over its whole life
    QString size;
};

// Spawns `program`, reads the probe's line and waits for the process to end. A non-empty
// `windowSize` and `label` go to the empty window.
std::optional<Launch> launch(const QByteArray& program, const QByteArray& windowSize,
                             const QByteArray& label = {}) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    if (!windowSize.isEmpty()) qputenv("ZANDOR_BENCH_WINDOW_SIZE", windowSize);
    if (label.isEmpty())
        qunsetenv("ZANDOR_BENCH_WINDOW_TEXT");
    else
        qputenv("ZANDOR_BENCH_WINDOW_TEXT", label);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t pid = 0;
    const std::int64_t t0 = monotonicNs();
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "Cannot start %s: %s\n", program.constData(), std::strerror(spawned));
        return std::nullopt;
    }
    QByteArray text;
    pollfd p{out[0], POLLIN, 0};
    const std::int64_t deadline = t0 + std::int64_t{30} * 1'000'000'000;
    while (monotonicNs() < deadline && poll(&p, 1, 1000) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        char buf[512];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, n);
    }
    close(out[0]);
    if (monotonicNs() >= deadline) kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    const QList<QByteArray> fields = text.mid(text.indexOf("first-frame ")).trimmed().split(' ');
    if (fields.size() < 4 || fields[0] != "first-frame") {
        std::fprintf(stderr, "%s showed no first frame (exit status %d); its output:\n%s\n",
                     program.constData(), status, text.constData());
        return std::nullopt;
    }
    Launch l;
    l.startupMs = double(fields[1].toLongLong() - t0) / 1e6;
    l.probeKb = fields[2].toDouble();
    l.size = QString::fromLatin1(fields[3]);
    l.peakKb = double(usage.ru_maxrss);
    l.faults = double(usage.ru_minflt + usage.ru_majflt);
    return l;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QByteArray zandor =
        QFileInfo(dir + QStringLiteral("/bench_startup_zandor")).filePath().toLocal8Bit();
    const QByteArray empty =
        QFileInfo(dir + QStringLiteral("/bench_startup_empty")).filePath().toLocal8Bit();
    const int runs = qEnvironmentVariableIntValue("ZANDOR_BENCH_STARTUP_RUNS") > 0
                         ? qEnvironmentVariableIntValue("ZANDOR_BENCH_STARTUP_RUNS")
                         : 21;
    constexpr int kWarmUps = 2;  // fills the page cache; not counted

    // The empty window takes the size of the program's main window, frame included.
    const auto first = launch(zandor, {});
    if (!first) return 1;
    const QByteArray size = first->size.toLatin1();

    struct Series {
        std::vector<double> start, peak, probe, faults;
        void add(const Launch& l) {
            start.push_back(l.startupMs);
            peak.push_back(l.peakKb);
            probe.push_back(l.probeKb);
            faults.push_back(l.faults);
        }
        QJsonObject json() const {
            return {{"startupMsMedian", median(start)},
                    {"startupMs", toJson(start)},
                    {"peakKbMedian", median(peak)},
                    {"peakKb", toJson(peak)},
                    {"peakAtFirstFrameKbMedian", median(probe)},
                    {"pageFaultsMedian", median(faults)}};
        }
    } z, e, t;
    const QByteArray text = "Horse to Bet";
    for (int i = 0; i < kWarmUps + runs; ++i) {
        // Each round in another order, so that none always follows the same one.
        std::optional<Launch> lz, le, lt;
        for (int k = 0; k < 3; ++k) {
            switch ((i + k) % 3) {
                case 0:
                    lz = launch(zandor, size);
                    break;
                case 1:
                    le = launch(empty, size);
                    break;
                default:
                    lt = launch(empty, size, text);
                    break;
            }
        }
        if (!lz || !le || !lt) return 1;
        if (i < kWarmUps) continue;
        z.add(*lz);
        e.add(*le);
        t.add(*lt);
    }
    writeResult(QStringLiteral("startup"),
                QJsonObject{{"runs", runs},
                            {"windowSize", QString::fromLatin1(size)},
                            {"zandor", z.json()},
                            {"empty", e.json()},
                            {"emptyWithText", t.json()},
                            {"startupRatio", median(z.start) / median(e.start)},
                            {"peakRatio", median(z.peak) / median(e.peak)},
                            {"pageFaultRatio", median(z.faults) / median(e.faults)}});
    std::printf(
        "startup: %.1f ms against %.1f ms (x%.2f; with one text %.1f ms); peak %.0f KiB "
        "against %.0f KiB (x%.2f; with one text %.0f KiB); page faults %.0f against %.0f "
        "(x%.2f)\n",
        median(z.start), median(e.start), median(z.start) / median(e.start), median(t.start),
        median(z.peak), median(e.peak), median(z.peak) / median(e.peak), median(t.peak),
        median(z.faults), median(e.faults), median(z.faults) / median(e.faults));
    return 0;
}
