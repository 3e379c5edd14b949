// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark: instructions per step tick and per judge tick of the real window on a real X
// server, painting included, and per whole race in the virtual-time driver, counted by callgrind
// (instruction counts repeat on a noisy machine where times do not).
//
// Without arguments it runs itself under valgrind once per measurement, in parallel, reads each
// run's instruction total and writes cost.json. With --measure <what> it is the measured program:
// callgrind counts only between its collection toggles.
#include <valgrind/callgrind.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "BenchWindow.h"
#include "forms/widgets/RaceTrack.h"
#include "tests/support/VirtualGame.h"

using namespace zandor;
using namespace zandor::bench;

namespace {

constexpr int kStepTicks = 600;   // sixty steps of each horse: all stay on the track
constexpr int kJudgeTicks = 200;  // judge ticks with no horse past the line
constexpr int kWinnerTicks = 20;  // judge ticks that name a winner
constexpr int kRaces = 200;       // whole races in the virtual-time driver

// Delivers one tick as the event dispatcher does: a timer event sent to the timer.
void tick(QTimer* timer) {
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// What the loop does next once the tick has returned, short of waiting: posted events, the
// repaint among them, which paints into the backing store and flushes it to the X server.
void deliverPosted() {
    QCoreApplication::sendPostedEvents();
}

// The track gathers the steps of a frame into one repaint; a step that is painted on its own
// (the dearest case) ends its frame at once.
void paintFrame(BenchWindow& win) {
    if (auto* frame = win.main->track()->findChild<QTimer*>(QStringLiteral("PistaFrame"));
        frame != nullptr && frame->isActive())
        tick(frame);
    deliverPosted();
}

// Step ticks and paints, round the ten lanes. The window's timers are running but the event loop
// never runs while counting, so only the ticks sent here are delivered.
int measureSteps(BenchWindow& win, bool paint) {
    win.startWith({50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    deliverPosted();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < kStepTicks; ++i) {
        tick(win.main->T[std::size_t(i % 10)]);
        if (paint) paintFrame(win);
    }
    CALLGRIND_TOGGLE_COLLECT;
    deliverPosted();
    return kStepTicks;
}

int measureJudge(BenchWindow& win) {
    win.startWith({50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    for (int i = 0; i < 50; ++i) tick(win.main->T[std::size_t(i % 10)]);
    deliverPosted();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < kJudgeTicks; ++i) {
        tick(win.main->TWinner);
        deliverPosted();
    }
    CALLGRIND_TOGGLE_COLLECT;
    return kJudgeTicks;
}

int measureWinner(BenchWindow& win) {
    for (int i = 0; i < kWinnerTicks; ++i) {
        win.restart();
        win.startWith({50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
        const std::size_t lane = std::size_t(i % 10);
        while (win.state().C[lane].left <= game::kFinishThreshold) tick(win.main->T[lane]);
        deliverPosted();
        CALLGRIND_TOGGLE_COLLECT;
        tick(win.main->TWinner);  // names the winner, counts the win, rewrites the labels
        deliverPosted();
        CALLGRIND_TOGGLE_COLLECT;
    }
    return kWinnerTicks;
}

// Whole races, Start to winner, in the virtual-time driver with the program's generator.
struct RaceRun {
    std::uint64_t ticks = 0;
    std::int64_t virtualMs = 0;
};

RaceRun runRaces(int races, bool collect) {
    FixedTimeOfDay clock;
    test::VirtualGame session(clock);
    RaceRun run;
    if (collect) CALLGRIND_TOGGLE_COLLECT;
    for (int race = 0; race < races; ++race) {
        clock.ms = 9 * 3600 * 1000 + std::uint32_t(race) * 7919;
        run.virtualMs +=
            game::runRace(session.rules, session.timers).value_or(game::kLongestRaceMs);
        session.rules.BtnRestartClick();
    }
    if (collect) CALLGRIND_TOGGLE_COLLECT;
    run.ticks = session.timers.ticksDelivered();
    return run;
}

int measured(const QString& what, int argc, char* argv[]) {
    if (what == QLatin1String("race")) {
        const RaceRun run = runRaces(kRaces, true);
        std::printf("count %d ticks %llu virtualMs %lld\n", kRaces,
                    static_cast<unsigned long long>(run.ticks),
                    static_cast<long long>(run.virtualMs));
        return 0;
    }
    QApplication app(argc, argv);
    requireXcb("bench_cost");
    BenchWindow win;
    int count = 0;
    if (what == QLatin1String("step"))
        count = measureSteps(win, true);
    else if (what == QLatin1String("step-unpainted"))
        count = measureSteps(win, false);
    else if (what == QLatin1String("judge"))
        count = measureJudge(win);
    else if (what == QLatin1String("winner"))
        count = measureWinner(win);
    else {
        std::fprintf(stderr, "Unknown measurement \"%s\".\n", qPrintable(what));
        return 2;
    }
    std::printf("count %d\n", count);
    return 0;
}

// The instructions callgrind counted in a run, from its output's "totals:" (or "summary:") line.
double instructionsIn(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression line(QStringLiteral("^(?:totals|summary):\\s+(\\d+)"),
                                         QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

int driver() {
    const QString dir = qEnvironmentVariable("ZANDOR_BENCH_RESULTS", QStringLiteral("."));
    QDir().mkpath(dir);
    const QString valgrind = QStringLiteral("valgrind");
    const QStringList measurements{QStringLiteral("step"), QStringLiteral("step-unpainted"),
                                   QStringLiteral("judge"), QStringLiteral("winner"),
                                   QStringLiteral("race")};
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString& what : measurements) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(valgrind,
                 {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                  QStringLiteral("--callgrind-out-file=%1/callgrind.%2.out")
                      .arg(QDir(dir).absolutePath(), what),
                  QCoreApplication::applicationFilePath(), QStringLiteral("--measure"), what});
        if (!p->waitForStarted(10000)) {
            std::fprintf(stderr, "Cannot start valgrind (Debian package valgrind): %s\n",
                         qPrintable(p->errorString()));
            return 1;
        }
        runs.push_back(std::move(p));
    }
    QJsonObject result;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QProcess& p = *runs[i];
        const QString& what = measurements[int(i)];
        p.waitForFinished(-1);
        const QString out = QString::fromLatin1(p.readAllStandardOutput());
        const QRegularExpression countRe(QStringLiteral("count (\\d+)"));
        const int count = countRe.match(out).captured(1).toInt();
        const double ir = instructionsIn(QStringLiteral("%1/callgrind.%2.out").arg(dir, what));
        if (p.exitCode() != 0 || count <= 0 || ir < 0) {
            std::fprintf(stderr, "The callgrind run of \"%s\" failed (exit %d):\n%s\n",
                         qPrintable(what), p.exitCode(), qPrintable(out));
            return 1;
        }
        QJsonObject m{{"count", count}, {"instructions", ir}, {"perOperation", ir / count}};
        if (what == QLatin1String("race")) {
            const QRegularExpression ticksRe(QStringLiteral("ticks (\\d+) virtualMs (\\d+)"));
            const auto t = ticksRe.match(out);
            const double ticks = t.captured(1).toDouble();
            m[QStringLiteral("ticksPerRace")] = ticks / count;
            m[QStringLiteral("perTick")] = ir / ticks;
            m[QStringLiteral("virtualSecondsPerRace")] = t.captured(2).toDouble() / count / 1000;
        }
        result[what] = m;
    }
    // The virtual-time driver without valgrind: races per second of this machine.
    QElapsedTimer wall;
    wall.start();
    constexpr int kTimedRaces = 2000;
    runRaces(kTimedRaces, false);
    result[QStringLiteral("racesPerWallSecond")] =
        kTimedRaces / (double(wall.nsecsElapsed()) / 1e9);
    writeResult(QStringLiteral("cost"), result);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--measure")
            return measured(QString::fromLatin1(argv[i + 1]), argc, argv);
    QCoreApplication app(argc, argv);
    return driver();
}
