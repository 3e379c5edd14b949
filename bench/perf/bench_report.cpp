// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark report: reads the results of one run (the JSON files the benchmarks wrote),
// judges each figure against its target, and writes docs/PERFORMANCE.md from its template with a
// chart drawn here (docs/performance.png).
// Usage: bench_report <results dir> <template> <markdown out> <png out>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <functional>

#include "assets/Fonts.h"

namespace {

// Turns six JSON result files into a Markdown report and a PNG with three panels. main loads the
// results first, then goes through them section by section and fills two stores side by side: a
// map from placeholder names to finished text, and a Chart with the raw figures to draw. After
// that the template is filled from the map and written, and drawChart paints the picture last.
// Text verdicts and bar colours rest on the same constants. load and drawChart end the process on
// failure, so main has no error of theirs to check.
constexpr double kStepBudget = 65 * 33;
// Not a limit: repaint areas are divided by this to print them as a share of the window. A step of
// 2145 px out of 432432 prints as 0.50 %.
constexpr double kWholeWindow = 792 * 546;
constexpr double kPeriodTolerance = 0.02;  // within 2% of the interval, from 5 ms up
// Intervals from this many ms up are held to the interval itself; shorter ones are compared with
// bare Qt timers. main and drawChart both branch on it.
constexpr int kPreciseFrom = 5;
// The judge verdict, the first panel and the red histogram bars use this one; kJudgeBound below
// only places a dashed line.
constexpr double kJudgeP99Limit = 260;
constexpr double kJudgeBound = 250;
constexpr double kStartupLimit = 1.3;
constexpr double kMemoryLimit = 1.25;
constexpr double kPageFaultLimit = 1.3;
constexpr double kCpuLimit = 0.05;
constexpr double kIdleWakeUpLimit = 8;   // a second, once the horses have left the track
constexpr double kIdleCpuLimit = 0.001;  // of one core, then

QJsonObject load(const QString& dir, const char* name) {
    QFile f(QDir(dir).filePath(QLatin1String(name) + QStringLiteral(".json")));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Missing result %s: run every benchmark first (bench/perf/run.sh).\n",
                     qPrintable(f.fileName()));
        std::exit(1);
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    // Catches both broken JSON, which gives a null document, and valid JSON whose root is an
    // array.
    if (!doc.isObject()) {
        std::fprintf(stderr, "%s is no result file: %s\n", qPrintable(f.fileName()),
                     qPrintable(error.errorString()));
        std::exit(1);
    }
    return doc.object();
}

// Fixed notation, rounded to the given decimals. QString::number ignores the locale, so the report
// has a decimal point on every machine.
QString num(double v, int decimals = 0) {
    return QString::number(v, 'f', decimals);
}
// Takes a fraction, not a percentage: 0.0123 becomes "1.2 %".
QString pct(double fraction, int decimals = 1) {
    return num(100 * fraction, decimals) + QStringLiteral(" %");
}
QString verdict(bool pass) {
    return pass ? QStringLiteral("**pass**") : QStringLiteral("**miss**");
}

// The first "model name" line wins, as Linux repeats it for each logical CPU. The text after the
// colon is trimmed; without the file or such a line the result is "unknown".
QString cpuModel() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    return QStringLiteral("unknown");
}

// One bar of the first panel: a figure as a share of its limit.
struct Share {
    QString label;
    // Exactly 1 still passes, in line with the <= of the verdicts for these limits.
    double share;  // figure / limit; at most 1 passes
};

// Raw figures collected by main while it builds the text. window and bare are filled in the same
// loop, so equal indexes mean the same interval.
struct Chart {
    std::vector<Share> shares;
    std::vector<std::pair<int, double>> window, bare;  // interval, mean period / interval
    std::vector<double> delays;                        // ms, to the painted winner label
};

// Paints the panels from top to bottom, each placed from the end of the one before. The image
// height is fixed and the histogram takes what is left: with eight shares it is 297 px high, and
// each further share costs it 30 px. Exits with status 1 if the picture can't be saved.
void drawChart(const Chart& c, const QString& file) {
    constexpr int kWidth = 1200, kHeight = 1100;
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be filled before anything is
    // drawn.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = zandor::assets::font(zandor::assets::Face::Verdana, 13, false);
    QFont bold = zandor::assets::font(zandor::assets::Face::Verdana, 15, true);
    const QColor pass(46, 139, 87), miss(200, 40, 40), grey(120, 120, 120), blue(50, 90, 170);

    // Leaves the regular font and a black pen set, which the drawing after each title builds on.
    auto title = [&](int y, const QString& text) {
        p.setFont(bold);
        p.setPen(Qt::black);
        p.drawText(QRect(20, y, kWidth - 40, 24), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.setFont(font);
    };

    // 1. Each figure as a share of its limit.
    title(10,
          QStringLiteral("Each figure against its limit (100 % = the limit; shorter is better)"));
    // The 120 px kept free at the right hold the percentage beside each bar.
    const int labelW = 330, barX = 20 + labelW, barW = kWidth - barX - 120, rowH = 30;
    // The axis reaches at least 150 % so that the limit line stays well inside the panel. A worse
    // figure stretches it with 10 % to spare: a share of 2 gives an axis up to 2.2.
    double top = 1.5;
    for (const Share& s : c.shares) top = std::max(top, s.share * 1.1);
    // Maps a share to an x position. With top at 1.5 and barW at 730, the limit lies at 350 + 486
    // = 836.
    const auto xOf = [&](double share) { return barX + int(barW * std::min(share, top) / top); };
    int y = 44;
    for (const Share& s : c.shares) {
        p.setPen(Qt::black);
        p.drawText(QRect(20, y, labelW - 10, rowH), Qt::AlignRight | Qt::AlignVCenter, s.label);
        p.fillRect(QRect(barX, y + 5, xOf(s.share) - barX, rowH - 10), s.share <= 1 ? pass : miss);
        p.drawText(QRect(barX + barW + 10, y, 100, rowH), Qt::AlignRight | Qt::AlignVCenter,
                   num(100 * s.share) + QStringLiteral(" %"));
        y += rowH;
    }
    p.setPen(QPen(Qt::black, 2, Qt::DashLine));
    // Drawn after the bars so that the line stays visible across those that pass the limit.
    p.drawLine(xOf(1), 40, xOf(1), y);
    p.setPen(grey);
    p.drawText(QRect(xOf(1) - 60, y, 120, 20), Qt::AlignCenter, QStringLiteral("limit"));

    // 2. Mean step period / interval per interval, the program and bare timers.
    const int p2 = y + 40;
    title(p2, QStringLiteral("Mean step period / interval (green band: within 2 %, required from "
                             "5 ms up)"));
    const QRect plot(90, p2 + 40, kWidth - 140, 300);
    // The axis ends at 1.05 or 0.01 above the largest ratio, whichever is higher, so both kinds of
    // bar fit under the top edge.
    double yMax = 1.05;
    for (const auto& [i, r] : c.window) yMax = std::max(yMax, r + 0.01);
    for (const auto& [i, r] : c.bare) yMax = std::max(yMax, r + 0.01);
    const double yMin = 0.98;
    // Larger ratios lie higher, hence the subtraction from the bottom. With yMax at 1.05, a ratio
    // of 1.00 lies 85 px above the bottom edge and 1.02 lies 171 px above it.
    const auto yOf = [&](double r) {
        return plot.bottom() - int((r - yMin) / (yMax - yMin) * plot.height());
    };
    // The band is painted before the frame and the bars, which would otherwise be hidden behind
    // it.
    p.fillRect(QRect(plot.left(), yOf(1 + kPeriodTolerance), plot.width(),
                     yOf(1.0) - yOf(1 + kPeriodTolerance)),
               QColor(210, 240, 215));
    p.setPen(grey);
    p.drawRect(plot);
    for (double r = 1.0; r <= yMax; r += 0.02) {
        p.drawLine(plot.left() - 4, yOf(r), plot.left(), yOf(r));
        p.drawText(QRect(10, yOf(r) - 10, plot.left() - 18, 20), Qt::AlignRight | Qt::AlignVCenter,
                   num(r, 2));
    }
    const int n = int(c.window.size());
    // The floor of 1 avoids a division by zero when there are no intervals. Ten intervals get 106
    // px each.
    const double slot = double(plot.width()) / std::max(n, 1);
    for (int k = 0; k < n; ++k) {
        const int cx = plot.left() + int(slot * (k + 0.5));
        p.setPen(Qt::black);
        p.drawText(QRect(cx - 40, plot.bottom() + 4, 80, 20), Qt::AlignCenter,
                   QStringLiteral("%1 ms").arg(c.window[std::size_t(k)].first));
        const double r = c.window[std::size_t(k)].second;
        // The band is required only from 5 ms up, so shorter intervals get the pass colour
        // whatever their ratio. Their verdict against the bare timers is in the table.
        const bool ok = c.window[std::size_t(k)].first < kPreciseFrom || r <= 1 + kPeriodTolerance;
        p.fillRect(QRect(cx - 14, yOf(r), 12, plot.bottom() - yOf(r)), ok ? pass : miss);
        // Guards the index in case there are fewer bare figures than window figures; the blue bar
        // is then left out.
        if (std::size_t(k) < c.bare.size()) {
            const double b = c.bare[std::size_t(k)].second;
            p.fillRect(QRect(cx + 2, yOf(b), 12, plot.bottom() - yOf(b)), blue);
        }
    }
    p.fillRect(QRect(plot.right() - 330, plot.top() + 10, 14, 14), pass);
    p.setPen(Qt::black);
    p.drawText(QPoint(plot.right() - 310, plot.top() + 22), QStringLiteral("the game's window"));
    p.fillRect(QRect(plot.right() - 170, plot.top() + 10, 14, 14), blue);
    p.drawText(QPoint(plot.right() - 150, plot.top() + 22), QStringLiteral("bare Qt timers"));

    // 3. The judge's delay from the first crossing to the painted winner label.
    const int p3 = plot.bottom() + 50;
    title(p3, QStringLiteral("Judge delay, first crossing to the painted winner label (%1 races)")
                  .arg(c.delays.size()));
    // Takes the rest of the height: of the 90 px subtracted, 40 lie under the title and 50 stay
    // free below for the labels.
    const QRect hist(90, p3 + 40, kWidth - 140, kHeight - p3 - 90);
    // 260 must stay a multiple of the bin width, or the colour change at the p99 limit would no
    // longer fall on a bin's edge.
    constexpr int kBinMs = 10, kBins = 28;  // 0..280 ms
    std::array<int, kBins> bins{};
    // The clamp puts every longer delay in the last bin: 254 ms goes to bin 25, 300 ms to bin 27,
    // which therefore means 270 ms and more.
    for (double d : c.delays) bins[std::size_t(std::clamp(int(d / kBinMs), 0, kBins - 1))]++;
    // At least 1, so that a run without samples draws an empty panel instead of dividing by zero.
    const int most = std::max(1, *std::max_element(bins.begin(), bins.end()));
    const double binW = double(hist.width()) / kBins;
    p.setPen(grey);
    p.drawRect(hist);
    for (int b = 0; b < kBins; ++b) {
        // Heights are relative to the fullest bin, which ends 10 px below the top of the frame.
        const int h = int(double(bins[std::size_t(b)]) / most * (hist.height() - 10));
        p.fillRect(QRect(hist.left() + int(b * binW) + 1, hist.bottom() - h, int(binW) - 2, h),
                   b * kBinMs >= kJudgeP99Limit ? miss : blue);
    }
    for (int ms = 0; ms <= kBins * kBinMs; ms += 50) {
        const int x = hist.left() + int(ms / double(kBinMs) * binW);
        p.setPen(Qt::black);
        p.drawText(QRect(x - 40, hist.bottom() + 4, 80, 20), Qt::AlignCenter,
                   QStringLiteral("%1 ms").arg(ms));
    }
    p.drawText(QRect(10, hist.top(), hist.left() - 18, 20), Qt::AlignRight, QString::number(most));
    p.drawText(QRect(10, hist.bottom() - 20, hist.left() - 18, 20), Qt::AlignRight,
               QStringLiteral("0"));
    for (const auto& [ms, label] : {std::pair{kJudgeBound, QStringLiteral("250 ms bound")},
                                    std::pair{kJudgeP99Limit, QStringLiteral("p99 limit")}}) {
        const int x = hist.left() + int(ms / kBinMs * binW);
        p.setPen(QPen(Qt::black, 2, Qt::DashLine));
        p.drawLine(x, hist.top(), x, hist.bottom());
        p.setPen(Qt::black);
        // The two lines are only about 38 px apart, so the labels, both set to the left of their
        // line, go on different heights to keep from overlapping.
        p.drawText(QRect(x - 130, hist.top() + (ms == kJudgeBound ? 4 : 24), 124, 20),
                   Qt::AlignRight, label);
    }
    // Painting must be finished before the image is saved.
    p.end();
    if (!img.save(file, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
}

}  // namespace

// Returns 2 for a wrong argument count and 1 for input or output that fails. A missed target shows
// only in the report: the exit status is still 0.
int main(int argc, char* argv[]) {
    // Must come before the QGuiApplication, which picks its platform plugin when constructed. It
    // also replaces a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");  // draws a picture; needs no display
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program's own name counts as the first argument, so four real ones make five.
    if (args.size() != 5) {
        std::fprintf(stderr, "Usage: bench_report <results dir> <template> <markdown> <png>\n");
        return 2;
    }
    const QString dir = args[1];
    // Loaded before anything is written: a missing result ends the run and leaves an earlier
    // report untouched.
    const QJsonObject repaint = load(dir, "repaint"), cost = load(dir, "cost"),
                      timers = load(dir, "timers"), bare = load(dir, "timers-bare"),
                      startup = load(dir, "startup"), cpu = load(dir, "cpu");
    // Keys are the names used between double braces in the template. A key the template doesn't
    // use goes unnoticed; a name without a key stops the run.
    QMap<QString, QString> v;
    Chart chart;

    // Machine.
    v["date"] = QDate::currentDate().toString(Qt::ISODate);
    v["commit"] = qEnvironmentVariable("ZANDOR_BENCH_COMMIT", QStringLiteral("unknown"));
    v["cpu"] = cpuModel();
    v["nproc"] = QString::number(QThread::idealThreadCount());
    v["os"] = QSysInfo::prettyProductName();
    v["kernel"] = QSysInfo::kernelVersion();
    v["qt"] = QString::fromLatin1(qVersion());
    // Set but empty counts as unset: the table must name a server.
    const QString xserver = qEnvironmentVariable("ZANDOR_BENCH_XSERVER").trimmed();
    v["xserver"] = xserver.isEmpty() ? QStringLiteral("Xvfb") : xserver;

    // 1. Repaint per step.
    const double perStep = repaint["areaPerStep"].toDouble();
    const double singleMax = repaint["singleStepMaxArea"].toDouble();
    const double over = repaint["paintsOverBudget"].toDouble();
    const double whole = repaint["wholeWindowPaints"].toDouble();
    const double raceSeconds = repaint["raceSeconds"].toDouble();
    // The average alone could hide single large repaints, so the largest one-step paint and the
    // two counts must hold as well.
    const bool repaintOk =
        perStep <= kStepBudget && singleMax <= kStepBudget && over == 0 && whole == 0;
    v["rp_races"] = num(repaint["races"].toDouble());
    v["rp_steps"] = num(repaint["steps"].toDouble());
    v["rp_paints"] = num(repaint["trackPaintEvents"].toDouble());
    v["rp_single"] = num(repaint["singleStepEvents"].toDouble());
    v["rp_steps_per_s"] = num(repaint["steps"].toDouble() / raceSeconds);
    v["rp_paints_per_s"] = num(repaint["trackPaintEvents"].toDouble() / raceSeconds);
    v["rp_per_step"] = num(perStep);
    v["rp_per_step_ratio"] = pct(perStep / kWholeWindow, 2);
    // When repaints gather several steps, no paint may show a single one.
    const bool anySingle = repaint["singleStepEvents"].toDouble() > 0;
    v["rp_single_max"] = anySingle ? num(singleMax) + QStringLiteral(" px") : QStringLiteral("–");
    v["rp_single_ratio"] = anySingle ? pct(singleMax / kWholeWindow, 2) : QStringLiteral("–");
    v["rp_over"] = num(over);
    v["rp_whole"] = num(whole);
    v["rp_largest"] = num(repaint["largestPaintArea"].toDouble());
    v["rp_verdict"] = verdict(repaintOk);
    QStringList others;
    const QJsonObject otherWidgets = repaint["otherWidgets"].toObject();
    // QJsonObject iterates in key order, so the list comes out sorted by widget name from run to
    // run.
    for (auto it = otherWidgets.begin(); it != otherWidgets.end(); ++it) {
        const QJsonObject w = it.value().toObject();
        others << QStringLiteral("`%1` %2 px in %3 paints")
                      .arg(it.key(), num(w["area"].toDouble()), num(w["events"].toDouble()));
    }
    v["rp_others"] = others.isEmpty() ? QStringLiteral("none") : others.join(QStringLiteral("; "));
    // Shows the average only; the other conditions of the repaint verdict have no bar. The label
    // spells out the limit, here and in the shares below, so a changed constant needs a changed
    // label.
    chart.shares.push_back({QStringLiteral("repaint per step (2145 px)"), perStep / kStepBudget});

    // 2. Instructions.
    auto ir = [&](const char* what, const char* field = "perOperation") {
        // An unknown operation or field gives 0, since a missing object reads as an empty one.
        return cost[QLatin1String(what)].toObject()[QLatin1String(field)].toDouble();
    };
    v["ir_step"] = num(ir("step"));
    v["ir_step_tick"] = num(ir("step-unpainted"));
    // The cost of painting isn't measured by itself: it is the full step less the same step
    // without painting.
    v["ir_step_paint"] = num(ir("step") - ir("step-unpainted"));
    v["ir_judge"] = num(ir("judge"));
    v["ir_winner"] = num(ir("winner"));
    v["ir_race"] = num(ir("race"));
    v["ir_race_ticks"] = num(ir("race", "ticksPerRace"));
    v["ir_race_per_tick"] = num(ir("race", "perTick"));
    v["ir_race_seconds"] = num(ir("race", "virtualSecondsPerRace"), 1);
    v["races_per_s"] = num(cost["racesPerWallSecond"].toDouble());

    // 3. Timer fidelity.
    QStringList rows;
    bool periodsOk = true;
    // The largest deviation in either direction among the intervals from 5 ms up; shorter ones
    // don't count towards it.
    double worstPrecise = 0;
    const QJsonArray bareIntervals = bare["intervals"].toArray();
    const QJsonArray windowIntervals = timers["intervals"].toArray();
    for (qsizetype i = 0; i < windowIntervals.size(); ++i) {
        const QJsonObject w = windowIntervals[i].toObject();
        // Paired by position, not by the interval's value. This holds because bench_timers writes
        // both files in the order of kFixedIntervals.
        const QJsonObject b = bareIntervals[i].toObject();
        const int interval = w["interval"].toInt();
        const double ratio = w["meanRatio"].toDouble(), bareRatio = b["meanRatio"].toDouble();
        bool ok;
        QString target;
        // At 5 ms a mean period of 5.08 ms has the ratio 1.016 and passes, while 5.11 ms gives
        // 1.022 and misses. At 1 ms, with bare timers at 1.10, the window may reach 1.122.
        if (interval >= kPreciseFrom) {
            ok = std::abs(ratio - 1) <= kPeriodTolerance;
            worstPrecise = std::max(worstPrecise, std::abs(ratio - 1));
            target = QStringLiteral("1.00 ± 0.02");
        } else {
            // Below 5 ms the platform's own timers set the bound: bare Qt timers, same intervals.
            ok = ratio <= bareRatio * (1 + kPeriodTolerance);
            target = QStringLiteral("≤ bare × 1.02");
        }
        periodsOk = periodsOk && ok;
        // The first arg() fills %1; the second call then fills the remaining markers, %2 to %8, in
        // order.
        rows << QStringLiteral("| %1 ms | %2 | %3 | %4 | %5 | %6 | %7 | %8 |")
                    .arg(interval)
                    .arg(num(w["steps"].toDouble()), num(ratio, 4),
                         num(w["medianRaceRatio"].toDouble(), 4),
                         num(w["worstRaceRatio"].toDouble(), 4), num(bareRatio, 4), target,
                         verdict(ok));
        chart.window.emplace_back(interval, ratio);
        chart.bare.emplace_back(interval, bareRatio);
    }
    v["tf_rows"] = rows.join(QLatin1Char('\n'));
    v["tf_races"] = num(timers["races"].toDouble());
    v["tf_bare_races"] = num(bare["races"].toDouble());
    v["tf_bare_ms"] = num(bare["raceMs"].toDouble());
    v["tf_verdict"] = verdict(periodsOk);
    v["tf_worst_precise"] = pct(worstPrecise, 2);
    v["tf_cpu"] = pct(timers["cpuPerSecond"].toDouble());
    v["tf_bare_cpu"] = pct(bare["cpuPerSecond"].toDouble());
    // The share is the deviation over the tolerance: an error of 1 % shows as 50 %.
    chart.shares.push_back(
        {QStringLiteral("step period error, 5 ms up (2 %)"), worstPrecise / kPeriodTolerance});
    // Both delays start at the first crossing. This one ends at the label's first paint after its
    // text was set, the other when the text was seen set; the verdict goes by the paint.
    const QJsonObject painted = timers["judgeDelayPaintedMs"].toObject();
    const QJsonObject set = timers["judgeDelaySetMs"].toObject();
    const double p99 = painted["p99"].toDouble();
    v["jd_samples"] = num(painted["samples"].toDouble());
    v["jd_median"] = num(painted["median"].toDouble(), 1);
    v["jd_p99"] = num(p99, 1);
    v["jd_max"] = num(painted["max"].toDouble(), 1);
    v["jd_set_median"] = num(set["median"].toDouble(), 1);
    v["jd_set_p99"] = num(set["p99"].toDouble(), 1);
    v["jd_set_max"] = num(set["max"].toDouble(), 1);
    // A race whose winner label was never painted adds no delay sample and so can't raise the p99.
    // That is why such races are counted separately and must be zero.
    v["jd_verdict"] = verdict(p99 <= kJudgeP99Limit && timers["racesWithoutWinner"].toInt() == 0);
    for (const QJsonValue d : painted["values"].toArray()) chart.delays.push_back(d.toDouble());
    chart.shares.push_back({QStringLiteral("judge delay p99 (260 ms)"), p99 / kJudgeP99Limit});

    // 4. Start-up and memory.
    const QJsonObject z = startup["zandor"].toObject(), e = startup["empty"].toObject(),
                      t = startup["emptyWithText"].toObject();
    const double startRatio = startup["startupRatio"].toDouble();
    const double peakRatio = startup["peakRatio"].toDouble();
    v["su_runs"] = num(startup["runs"].toDouble());
    v["su_size"] = startup["windowSize"].toString();
    v["su_z"] = num(z["startupMsMedian"].toDouble(), 1);
    v["su_e"] = num(e["startupMsMedian"].toDouble(), 1);
    v["su_t"] = num(t["startupMsMedian"].toDouble(), 1);
    v["su_ratio"] = num(startRatio, 2);
    // The results hold ready ratios only for the program against the empty window, so those for
    // the window with text are worked out here from the medians.
    v["su_t_ratio"] = num(t["startupMsMedian"].toDouble() / e["startupMsMedian"].toDouble(), 2);
    v["su_verdict"] = verdict(startRatio <= kStartupLimit);
    // From KiB to MiB.
    v["mem_z"] = num(z["peakKbMedian"].toDouble() / 1024, 1);
    v["mem_e"] = num(e["peakKbMedian"].toDouble() / 1024, 1);
    v["mem_t"] = num(t["peakKbMedian"].toDouble() / 1024, 1);
    v["mem_ratio"] = num(peakRatio, 2);
    v["mem_t_ratio"] = num(t["peakKbMedian"].toDouble() / e["peakKbMedian"].toDouble(), 2);
    v["mem_verdict"] = verdict(peakRatio <= kMemoryLimit);
    // Taken from the timer benchmark's process after its races, not from the start-up runs.
    v["mem_race"] = num(timers["peakRssKb"].toDouble() / 1024, 1);
    const double faultRatio = startup["pageFaultRatio"].toDouble();
    v["pf_z"] = num(z["pageFaultsMedian"].toDouble());
    v["pf_e"] = num(e["pageFaultsMedian"].toDouble());
    v["pf_t"] = num(t["pageFaultsMedian"].toDouble());
    v["pf_ratio"] = num(faultRatio, 2);
    v["pf_t_ratio"] = num(t["pageFaultsMedian"].toDouble() / e["pageFaultsMedian"].toDouble(), 2);
    v["pf_verdict"] = verdict(faultRatio <= kPageFaultLimit);
    // A ratio of 1.17 shows as 90 % of the limit. A program equal to the empty window would still
    // show 77 %, so these bars don't start from zero cost.
    chart.shares.push_back(
        {QStringLiteral("start-up / empty window (1.3)"), startRatio / kStartupLimit});
    chart.shares.push_back(
        {QStringLiteral("peak memory / empty window (1.25)"), peakRatio / kMemoryLimit});
    chart.shares.push_back(
        {QStringLiteral("page faults / empty window (1.3)"), faultRatio / kPageFaultLimit});

    // 5. CPU.
    const double cpuMedian = cpu["medianCpuPerSecond"].toDouble();
    QStringList cpuRows;
    for (const QJsonValue r : cpu["races"].toArray()) {
        const QJsonObject race = r.toObject();
        QStringList intervals;
        // Nominal steps per second of all lanes together: intervals of 20 and 50 ms add 50 and 20,
        // so 70.
        double rate = 0;
        for (const QJsonValue i : race["intervals"].toArray()) {
            intervals << QString::number(i.toInt());
            // An interval of 0 is listed but adds nothing, which also avoids dividing by zero.
            if (i.toInt() > 0) rate += 1000.0 / i.toInt();
        }
        // A negative X server figure stands for no value and prints as a dash, as does the median
        // below.
        cpuRows << QStringLiteral("| %1 | %2 | %3 s | %4 | %5 |")
                       .arg(intervals.join(QStringLiteral(", ")), num(rate),
                            num(race["seconds"].toDouble(), 1),
                            pct(race["cpuPerSecond"].toDouble(), 2),
                            race["xserverPerSecond"].toDouble() < 0
                                ? QStringLiteral("–")
                                : pct(race["xserverPerSecond"].toDouble(), 2));
    }
    v["cpu_rows"] = cpuRows.join(QLatin1Char('\n'));
    v["cpu_median"] = pct(cpuMedian, 2);
    v["cpu_x_median"] = cpu["medianXserverPerSecond"].toDouble() < 0
                            ? QStringLiteral("–")
                            : pct(cpu["medianXserverPerSecond"].toDouble(), 2);
    v["cpu_idle"] = pct(cpu["idleCpuPerSecond"].toDouble(), 2);
    v["cpu_verdict"] = verdict(cpuMedian <= kCpuLimit);
    chart.shares.push_back({QStringLiteral("CPU in a typical race (5 %)"), cpuMedian / kCpuLimit});
    const double afterWakeUps = cpu["afterRaceWakeUpsPerSecond"].toDouble();
    const double afterCpu = cpu["afterRaceCpuPerSecond"].toDouble();
    v["idle_wakeups"] = num(cpu["idleWakeUpsPerSecond"].toDouble(), 1);
    v["after_wakeups"] = num(afterWakeUps, 1);
    // Three decimals, because the limit is only 0.1 % of a core: 0.0004 prints as 0.040 %.
    v["after_cpu"] = pct(afterCpu, 3);
    v["restart_wakeups"] = num(cpu["afterRestartWakeUpsPerSecond"].toDouble(), 1);
    v["restart_cpu"] = pct(cpu["afterRestartCpuPerSecond"].toDouble(), 3);
    v["after_verdict"] = verdict(afterWakeUps <= kIdleWakeUpLimit && afterCpu < kIdleCpuLimit);
    // Covers the wake-ups alone; the CPU half of the verdict above has no bar.
    chart.shares.push_back(
        {QStringLiteral("wake-ups after a race (8 a second)"), afterWakeUps / kIdleWakeUpLimit});

    // The document from its template: every {{name}} is replaced; an unknown name is an error.
    QFile in(args[2]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read the template %s\n", qPrintable(args[2]));
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    // Matches only word characters directly between the braces; with spaces inside them the text
    // is copied as it stands.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    QString out;
    qsizetype last = 0;
    // Offsets refer to the untouched template, and inserted values are not searched again. In "a
    // {{cpu}} b" the match runs from 2 to 9: "a " is copied, then the value, and the rest from 9
    // follows after the loop.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString key = m.captured(1);
        if (!v.contains(key)) {
            std::fprintf(stderr, "The template names an unknown figure {{%s}}\n", qPrintable(key));
            // Leaves before the output is opened, so an earlier report survives a bad template.
            return 1;
        }
        out += text.mid(last, m.capturedStart() - last) + v[key];
        last = m.capturedEnd();
    }
    out += text.mid(last);
    QFile md(args[3]);
    if (!md.open(QIODevice::WriteOnly | QIODevice::Truncate) || md.write(out.toUtf8()) < 0) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    drawChart(chart, args[4]);
    std::printf("wrote %s and %s\n", qPrintable(args[3]), qPrintable(args[4]));
    return 0;
}
