// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmarks: the process's clocks and memory, waiting on the event loop, and the small
// JSON files the report is written from. The fixed clock and generator are the tests' own.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "tests/support/Fakes.h"
#include "tests/support/RunLoop.h"

namespace zandor::bench {

// The ten step intervals the timer benchmarks run, in milliseconds.
inline constexpr std::array<std::int32_t, 10> kFixedIntervals{1, 2, 3, 5, 8, 13, 21, 34, 55, 89};

// A time of day that the benchmark sets; races seeded from it are reproducible.
using test::FixedTimeOfDay;

// CLOCK_MONOTONIC in nanoseconds: one clock for every process on the machine.
std::int64_t monotonicNs();
// User plus system CPU time of this process, in seconds.
double processCpuSeconds();
// User plus system CPU time of another process, from /proc; -1 when it cannot be read.
double otherProcessCpuSeconds(long pid);
// Peak and current resident memory of this process (VmHWM, VmRSS), in KiB; -1 when unknown.
long peakRssKb();
long currentRssKb();

// Waiting on the event loop, as the tests wait: it adds no load of its own.
using test::runLoopFor;
using test::runLoopUntil;

// Exits with a clear message unless the application runs on a real X server (xcb).
void requireXcb(const char* benchmark);

// Writes `result` as `<dir>/<name>.json`, where dir is $ZANDOR_BENCH_RESULTS (default: the
// working directory). Exits with a message if the file cannot be written.
void writeResult(const QString& name, const QJsonObject& result);

// Median and nearest-rank percentile (0..100) of a set of values; 0 for an empty set.
double median(std::vector<double> values);
double percentile(std::vector<double> values, double p);

QJsonArray toJson(const std::vector<double>& values);

}  // namespace zandor::bench
