// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmarks: clocks, memory, the event loop and result files.
#include "BenchSupport.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zandor::bench {
namespace {

long statusFieldKb([[maybe_unused]] const char* field) {
#if defined(_WIN32)
    return -1;  // no /proc; the memory figures are measured on Linux only
#else
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
#endif
}

}  // namespace

std::int64_t monotonicNs() {
#if defined(_WIN32)
    // The performance counter: one clock for every process, as CLOCK_MONOTONIC on Linux.
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    const std::int64_t ticks = count.QuadPart, perSecond = frequency.QuadPart;
    return ticks / perSecond * 1'000'000'000 + ticks % perSecond * 1'000'000'000 / perSecond;
#else
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
#endif
}

double processCpuSeconds() {
#if defined(_WIN32)
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
    auto seconds = [](const FILETIME& t) {  // 100 ns units
        return double((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
#endif
}

double otherProcessCpuSeconds(long pid) {
    if (pid <= 0) return -1;
#if defined(_WIN32)
    return -1;  // no /proc
#else
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    // The command name may hold blanks; the fields after it are counted from its closing ')'.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return -1;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 13) return -1;  // utime and stime are fields 14 and 15 of the line
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;
#endif
}

long peakRssKb() {
    return statusFieldKb("VmHWM");
}

long currentRssKb() {
    return statusFieldKb("VmRSS");
}

void requireXcb(const char* benchmark) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return;
#if defined(_WIN32)
    // The Windows build measures on the system's own window platform (under Wine: on X).
    if (QGuiApplication::platformName() == QLatin1String("windows")) return;
#endif
    std::fprintf(stderr,
                 "%s measures on a real X server: run it with QT_QPA_PLATFORM=xcb and DISPLAY "
                 "set to an X server (bench/perf/run.sh starts Xvfb); the platform is \"%s\".\n",
                 benchmark, qPrintable(QGuiApplication::platformName()));
    std::exit(2);
}

void writeResult(const QString& name, const QJsonObject& result) {
    const QString dir = qEnvironmentVariable("ZANDOR_BENCH_RESULTS", QStringLiteral("."));
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(name + QStringLiteral(".json")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(QJsonDocument(result).toJson()) < 0) {
        std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(f.fileName()),
                     qPrintable(f.errorString()));
        std::exit(1);
    }
    std::printf("wrote %s\n", qPrintable(f.fileName()));
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least p% of the values at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

QJsonArray toJson(const std::vector<double>& values) {
    QJsonArray a;
    for (double v : values) a.append(v);
    return a;
}

}  // namespace zandor::bench
