// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark: timer fidelity. Races of the real window on a real X server with the step
// intervals 1, 2, 3, 5, 8, 13, 21, 34, 55 and 89 ms, the judge and the clock running and the
// window painting: each interval's mean step period against the interval, and the judge's delay
// from the first crossing to the winner label. With --bare, the same ten intervals on plain
// Qt::PreciseTimers in an empty application: what the platform itself delivers.
#include <functional>
#include <random>

#include "BenchWindow.h"
#include "forms/widgets/AutoLabel.h"

using namespace zandor;
using namespace zandor::bench;

namespace {

// Step counts and periods of one interval, summed over the races.
struct IntervalLog {
    std::int64_t steps = 0;
    double spanMs = 0;               // Start to each race's last step, summed
    std::vector<double> raceRatios;  // mean period / interval of each race
    void add(std::int64_t n, double ms, std::int32_t interval) {
        if (n == 0) return;
        steps += n;
        spanMs += ms;
        raceRatios.push_back(ms / double(n) / interval);
    }
    QJsonObject json(std::int32_t interval) const {
        return {{"interval", interval},
                {"steps", double(steps)},
                {"meanRatio", steps ? spanMs / double(steps) / interval : 0},
                {"medianRaceRatio", median(raceRatios)},
                {"worstRaceRatio",
                 raceRatios.empty() ? 0 : *std::max_element(raceRatios.begin(), raceRatios.end())}};
    }
};

int envInt(const char* name, int fallback) {
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}

// Pauses 0..249 ms between races, so that crossings fall at every phase of the judge's period
// (the judge runs on from race to race).
std::mt19937 pauses(20040);
int pauseMs() {
    return std::uniform_int_distribution<int>(0, 249)(pauses);
}

int runBare(int races, int raceMs) {
    std::array<QTimer*, 10> timers{};
    std::array<std::int64_t, 10> count{};
    std::array<std::int64_t, 10> last{};
    for (std::size_t i = 0; i < 10; ++i) {
        timers[i] = new QTimer(qApp);
        timers[i]->setTimerType(Qt::PreciseTimer);
        timers[i]->setInterval(kFixedIntervals[i]);
        QObject::connect(timers[i], &QTimer::timeout, [&, i] {
            ++count[i];
            last[i] = monotonicNs();
        });
    }
    // The judge's and the clock's periods run too, with nothing to do.
    QTimer judge, clock;
    for (QTimer* t : {&judge, &clock}) {
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [] {});
    }
    judge.start(250);
    clock.start(1000);

    std::array<IntervalLog, 10> logs{};
    const double cpu0 = processCpuSeconds();
    std::int64_t runNs = 0;
    for (int race = 0; race < races; ++race) {
        runLoopFor(pauseMs());
        count.fill(0);
        const std::int64_t t0 = monotonicNs();
        for (QTimer* t : timers) t->start();
        runLoopFor(raceMs);
        for (QTimer* t : timers) t->stop();
        runNs += monotonicNs() - t0;
        for (std::size_t i = 0; i < 10; ++i)
            logs[i].add(count[i], double(last[i] - t0) / 1e6, kFixedIntervals[i]);
    }
    QJsonArray intervals;
    for (std::size_t i = 0; i < 10; ++i) intervals.append(logs[i].json(kFixedIntervals[i]));
    writeResult(QStringLiteral("timers-bare"),
                QJsonObject{{"races", races},
                            {"raceMs", raceMs},
                            {"cpuPerSecond", (processCpuSeconds() - cpu0) / (double(runNs) / 1e9)},
                            {"intervals", intervals}});
    return 0;
}

int runWindow(int races) {
    BenchWindow win;
    const game::MainState& s = win.state();

    std::array<std::int64_t, 10> count{};
    std::array<std::int64_t, 10> last{};
    std::int64_t crossed = 0, labelSet = 0, labelPainted = 0;
    // Connected after the window's own handlers, so each sees the step or the judge done.
    for (int lane = 1; lane <= 10; ++lane)
        QObject::connect(win.main->T[std::size_t(lane - 1)], &QTimer::timeout, [&, lane] {
            const std::int64_t now = monotonicNs();
            ++count[std::size_t(lane - 1)];
            last[std::size_t(lane - 1)] = now;
            if (crossed == 0 && s.C[std::size_t(lane - 1)].left > game::kFinishThreshold)
                crossed = now;
        });
    QObject::connect(win.main->TWinner, &QTimer::timeout, [&] {
        if (labelSet == 0 && !s.LGanador.empty()) labelSet = monotonicNs();
    });
    struct LabelPaint : QObject {
        std::function<void()> painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted();
            return false;
        }
    } labelPaint;
    labelPaint.painted = [&] {
        if (labelSet != 0 && labelPainted == 0) labelPainted = monotonicNs();
    };
    win.main->LGanador->installEventFilter(&labelPaint);

    std::array<IntervalLog, 10> logs{};  // by interval, whatever lane ran it
    std::vector<double> setDelays, paintDelays;
    const double cpu0 = processCpuSeconds();
    std::int64_t runNs = 0;
    int missed = 0;
    for (int race = 0; race < races; ++race) {
        runLoopFor(pauseMs());
        count.fill(0);
        last.fill(0);
        crossed = labelSet = labelPainted = 0;
        const auto intervals = rotatedIntervals(race);
        const std::int64_t t0 = monotonicNs();
        win.startWith(intervals);
        if (!runLoopUntil([&] { return labelPainted != 0; }, 10000)) ++missed;
        runNs += monotonicNs() - t0;
        win.restart();
        for (std::size_t lane = 0; lane < 10; ++lane) {
            const auto k = std::size_t(
                std::find(kFixedIntervals.begin(), kFixedIntervals.end(), intervals[lane]) -
                kFixedIntervals.begin());
            logs[k].add(count[lane], double(last[lane] - t0) / 1e6, intervals[lane]);
        }
        if (crossed != 0 && labelSet != 0) setDelays.push_back(double(labelSet - crossed) / 1e6);
        if (crossed != 0 && labelPainted != 0)
            paintDelays.push_back(double(labelPainted - crossed) / 1e6);
    }

    QJsonArray intervals;
    for (std::size_t i = 0; i < 10; ++i) intervals.append(logs[i].json(kFixedIntervals[i]));
    auto delays = [](const std::vector<double>& d) {
        return QJsonObject{{"samples", double(d.size())},
                           {"median", median(d)},
                           {"p99", percentile(d, 99)},
                           {"max", percentile(d, 100)},
                           {"values", toJson(d)}};
    };
    writeResult(QStringLiteral("timers"),
                QJsonObject{{"races", races},
                            {"racesWithoutWinner", missed},
                            {"cpuPerSecond", (processCpuSeconds() - cpu0) / (double(runNs) / 1e9)},
                            {"peakRssKb", double(peakRssKb())},
                            {"intervals", intervals},
                            {"judgeDelaySetMs", delays(setDelays)},
                            {"judgeDelayPaintedMs", delays(paintDelays)}});
    std::printf("timers: %d races; judge delay to the painted label: median %.1f ms, p99 %.1f ms\n",
                races, median(paintDelays), percentile(paintDelays, 99));
    return missed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    requireXcb("bench_timers");
    const int races = envInt("ZANDOR_BENCH_TIMER_RACES", 200);
    if (QCoreApplication::arguments().contains(QStringLiteral("--bare")))
        return runBare(races, 1000);
    return runWindow(races);
}
