// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark: the area repainted for each step of a sprite during real races on a real X
// server, counted from the paint events every widget of the window receives.
#include <QPaintEvent>
#include <QWidget>
#include <map>

#include "BenchWindow.h"
#include "forms/widgets/RaceTrack.h"

using namespace zandor;
using namespace zandor::bench;

namespace {

// At 65 * 33 = 2145 px this is the budget for one step: a track paint may cover this much for each
// step it shows before it counts as over budget.
constexpr std::int64_t kStepBand = 65 * 33;  // the two rectangles of a one-pixel move
constexpr std::int64_t kWholeWindow = 792 * 546;

// The rectangles of a QRegion never overlap, so their areas add up exactly. Two 1x33 strips 63 px
// apart give 66 px, where the bounding rectangle would give 2145. The width is widened first so
// that the product is taken in 64 bits.
std::int64_t areaOf(const QRegion& region) {
    std::int64_t area = 0;
    for (const QRect& r : region) area += std::int64_t{r.width()} * r.height();
    return area;
}

// Counts, application-wide, the paint events and their areas while a race runs.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(const QWidget* track) : track_(track) {}

    bool counting = false;
    // Raised by the step timers' timeouts and cleared by each counted paint of the track, so it
    // tells how many steps that paint shows.
    std::int64_t stepsSincePaint = 0;  // steps since the track's last paint
    std::int64_t steps = 0;
    std::int64_t trackEvents = 0;
    std::int64_t trackArea = 0;
    std::int64_t singleStepEvents = 0;
    std::int64_t singleStepMaxArea = 0;
    // -1 means that no paint has shown exactly one step yet; the result file then carries -1 too.
    std::int64_t singleStepMinArea = -1;
    std::int64_t overBudget = 0;  // paints larger than 2145 px per step they show
    std::int64_t wholeWindowPaints = 0;
    std::int64_t largestEventArea = 0;
    std::map<QString, std::pair<std::int64_t, std::int64_t>> others;  // name: events, area

    // Installed on the application, it sees each event before its receiver does. It returns false
    // on every path, so the widgets still paint as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!counting || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<const QWidget*>(watched);
        const std::int64_t area = areaOf(static_cast<QPaintEvent*>(event)->region());
        largestEventArea = std::max(largestEventArea, area);
        if (area >= kWholeWindow) ++wholeWindowPaints;
        if (widget == track_) {
            ++trackEvents;
            trackArea += area;
            // The budget grows with the steps gathered into a paint: three steps allow 6435 px. A
            // paint with no step since the last one, such as an expose, is allowed one step's
            // budget instead of zero.
            if (area > kStepBand * std::max<std::int64_t>(stepsSincePaint, 1)) ++overBudget;
            if (stepsSincePaint == 1) {
                ++singleStepEvents;
                singleStepMaxArea = std::max(singleStepMaxArea, area);
                singleStepMinArea =
                    singleStepMinArea < 0 ? area : std::min(singleStepMinArea, area);
            }
            // Cleared only after the budget and single-step checks above have used it.
            stepsSincePaint = 0;
        } else {
            // Widgets without an object name are pooled under their class name, and widgets
            // sharing a name add to one entry.
            const QString name = widget->objectName().isEmpty()
                                     ? QString::fromLatin1(widget->metaObject()->className())
                                     : widget->objectName();
            auto& [events, total] = others[name];
            ++events;
            total += area;
        }
        return false;
    }

  private:
    const QWidget* track_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    requireXcb("bench_repaint");
    const int races = qEnvironmentVariableIntValue("ZANDOR_BENCH_REPAINT_RACES") > 0
                          ? qEnvironmentVariableIntValue("ZANDOR_BENCH_REPAINT_RACES")
                          : 10;

    BenchWindow win;
    PaintCounter counter(win.main->track());
    app.installEventFilter(&counter);
    // The lambda holds a reference to the counter and the connection has no context object, so the
    // event loop must not run once the counter is gone.
    for (QTimer* t : win.main->T)
        QObject::connect(t, &QTimer::timeout, [&counter] {
            if (!counter.counting) return;
            ++counter.steps;
            ++counter.stepsSincePaint;
        });

    std::int64_t raceNs = 0;
    for (int race = 0; race < races; ++race) {
        // Counted from Start on: the other widgets' figures include Start's own repaints (the
        // buttons and the mode group going grey).
        counter.stepsSincePaint = 0;
        // Steps left unpainted at the end of the last race are dropped first; otherwise they would
        // enlarge the first paint's budget here.
        counter.counting = true;
        const std::int64_t t0 = monotonicNs();
        // Race 3 gives lane 0 an interval of 5 ms and lane 9, by (9 + 3) % 10 = 2, one of 3 ms.
        // Only a multiple of ten races gives the lanes equal shares.
        win.startWith(rotatedIntervals(race));
        runLoopUntil([&] { return win.hasWinner(); }, 20000);
        raceNs += monotonicNs() - t0;
        // Stops before Restart, whose repaints are delivered in the 50 ms wait below and stay out
        // of the figures.
        counter.counting = false;
        win.restart();
        runLoopFor(50);
    }

    QJsonObject others;
    for (const auto& [name, v] : counter.others)
        others[name] = QJsonObject{{"events", double(v.first)}, {"area", double(v.second)}};
    // The mean divides the area of all counted track paints, including those that showed no step,
    // by the timeouts counted; it is 0 without steps.
    const double perStep = counter.steps ? double(counter.trackArea) / double(counter.steps) : 0;
    writeResult(QStringLiteral("repaint"),
                QJsonObject{{"races", races},
                            {"raceSeconds", double(raceNs) / 1e9},
                            {"steps", double(counter.steps)},
                            {"trackPaintEvents", double(counter.trackEvents)},
                            {"trackArea", double(counter.trackArea)},
                            {"areaPerStep", perStep},
                            {"singleStepEvents", double(counter.singleStepEvents)},
                            {"singleStepMaxArea", double(counter.singleStepMaxArea)},
                            {"singleStepMinArea", double(counter.singleStepMinArea)},
                            {"paintsOverBudget", double(counter.overBudget)},
                            {"wholeWindowPaints", double(counter.wholeWindowPaints)},
                            {"largestPaintArea", double(counter.largestEventArea)},
                            {"stepBudget", double(kStepBand)},
                            {"wholeWindowArea", double(kWholeWindow)},
                            {"otherWidgets", others}});
    std::printf(
        "repaint: %.1f px per step over %lld steps, %lld track paints, largest single-step "
        "paint %lld px, %lld over budget\n",
        perStep, static_cast<long long>(counter.steps), static_cast<long long>(counter.trackEvents),
        static_cast<long long>(counter.singleStepMaxArea),
        static_cast<long long>(counter.overBudget));
    return 0;
}
