// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: skipping a test because a tool or an X server is missing, so that CTest
// reports it as skipped (SKIP_RETURN_CODE) rather than passed.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtTest>
#include <cstdio>

#include "tests/support/ToolRun.h"

namespace zandor::test {

// The exit status every test registers as its SKIP_RETURN_CODE (cmake/ZandorTesting.cmake).
inline constexpr int kSkipReturnCode = 77;

// Set once a test function skipped for a missing tool or server.
inline bool& skippedForMissingTool() {
    static bool skipped = false;
    return skipped;
}

// The status for the end of main(): qExec's failure count, or kSkipReturnCode when nothing
// failed but something was skipped for a missing tool or server.
inline int exitStatus(int failures) {
    return failures == 0 && skippedForMissingTool() ? kSkipReturnCode : failures;
}

// For a main() that cannot run its test at all: says why and returns the skip status.
inline int skipWholeTest(const QString& reason) {
    std::printf("SKIP: %s\n", qPrintable(reason));
    return kSkipReturnCode;
}

}  // namespace zandor::test

// QSKIP for a missing tool or server: the test function ends as skipped and so does the test.
#define ZANDOR_SKIP_MISSING(reason)                     \
    do {                                                \
        ::zandor::test::skippedForMissingTool() = true; \
        QSKIP(reason);                                  \
    } while (false)

// Skips the test function, and so the test, unless every program named is on the PATH. A macro,
// as QSKIP is: the skip must return from the test function itself, not from a helper.
#define ZANDOR_SKIP_UNLESS_INSTALLED(...)                                                     \
    do {                                                                                      \
        const QString zandorMissingTool = ::zandor::test::missingTool({__VA_ARGS__});         \
        if (!zandorMissingTool.isEmpty()) ZANDOR_SKIP_MISSING(qPrintable(zandorMissingTool)); \
    } while (false)

// QTEST_GUILESS_MAIN with the skip status.
#define ZANDOR_TEST_GUILESS_MAIN(TestObject)                              \
    int main(int argc, char* argv[]) {                                    \
        QCoreApplication app(argc, argv);                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                          \
        TestObject tc;                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                        \
        return ::zandor::test::exitStatus(QTest::qExec(&tc, argc, argv)); \
    }
