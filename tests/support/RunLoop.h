// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: waiting the way the program runs, in a real event loop.
#pragma once

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace zandor::test {

// Runs an event loop until `done` holds or `limitMs` have passed; returns `done()`. Unlike
// QTest::qWait and qWaitFor, which sleep 10 ms between their passes over the events and so hold
// every timer to about a hundred ticks a second, this lets 1 ms timers tick as in the program.
// `done` is asked each time the loop has handled what was due and is about to sleep: after every
// pass over the events, and not while nothing happens, so the wait adds no load of its own (the
// benchmarks measure through it). A loop of its own, not processEvents(), so that what the
// program defers to its event loop (deleteLater) happens here too.
inline bool runLoopUntil(const std::function<bool()>& done, int limitMs) {
    if (done()) return true;
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&] {
                         if (done()) loop.quit();
                     });
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    loop.exec();
    return done();
}

// Runs an event loop for `ms` milliseconds, dispatching everything (timers, X events, paints).
inline void runLoopFor(int ms) {
    runLoopUntil([] { return false; }, ms);
}

}  // namespace zandor::test
