// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: waiting the way the program runs, in a real event loop.
#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace zandor::test {

// Runs an event loop until `done` holds or `limitMs` have passed; returns `done()`. Unlike
// QTest::qWait and qWaitFor, which sleep 10 ms between their passes over the events and so hold
// every timer to about a hundred ticks a second, this lets 1 ms timers tick as in the program.
inline bool runLoopUntil(const std::function<bool()>& done, int limitMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(5);
    limit.start(limitMs);
    loop.exec();
    return done();
}

}  // namespace zandor::test
