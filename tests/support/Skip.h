// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: skipping a test because a tool or an X server is missing, so that CTest
// reports it as skipped (SKIP_RETURN_CODE) rather than passed.
#pragma once

#include <QCoreApplication>
#include <QtTest>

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

}  // namespace zandor::test

// QSKIP for a missing tool or server: the test function ends as skipped and so does the test.
#define ZANDOR_SKIP_MISSING(reason)                     \
    do {                                                \
        ::zandor::test::skippedForMissingTool() = true; \
        QSKIP(reason);                                  \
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
