// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: a window test's main() on a private Xvfb.
#pragma once

#include <QApplication>
#include <QtTest>

#include "tests/support/Skip.h"
#include "tests/support/XServer.h"

namespace zandor::test {

// Runs the Qt Test object `TestObject` in a QApplication on the xcb platform of a private Xvfb
// on a display of the server's choosing. The server comes first, since the application
// connects to it at its construction; without one the whole test is skipped.
template <typename TestObject>
int runOnPrivateXvfb(int argc, char* argv[]) {
    const auto x = XServer::xvfb();
    if (!x.isRunning()) return skipWholeTest(x.reason());
    qputenv("DISPLAY", x.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestObject test;
    return exitStatus(QTest::qExec(&test, argc, argv));
}

}  // namespace zandor::test
