// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// tests/platform/test_display_service.cpp
// The display service on a platform without display modes: every request is dropped quietly.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <limits>

#include "platform/DisplayService.h"
#if defined(ZANDOR_DISPLAY_X11)
#include "platform/DisplayServiceX11.h"
#endif

using zandor::platform::makeSystemDisplayService;

// Runs the system display service under Qt's offscreen platform and checks that a service exists
// and that asking it for a resolution leaves the primary screen's geometry as it was. The
// data-driven slot repeats the request for ordinary, unlisted, zero, negative and extreme sizes,
// with and without a window. Each row builds its own window and service, so no state passes from
// one row to the next.
class TestDisplayService : public QObject {
    Q_OBJECT

  private slots:
    void offscreenGetsAServiceThatIsNotX11();
    void requestsOnOffscreenChangeNothing_data();
    void requestsOnOffscreenChangeNothing();
};

void TestDisplayService::offscreenGetsAServiceThatIsNotX11() {
    // QTEST_MAIN creates the QApplication before a slot runs, so the platform has to be chosen at
    // launch; started on another one, the test fails here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(makeSystemDisplayService() != nullptr);
#if defined(ZANDOR_DISPLAY_X11)
    // Even with DISPLAY set, a program that is not on xcb has no X display to change.
    QVERIFY(zandor::platform::makeX11DisplayService() == nullptr);
#endif
}

void TestDisplayService::requestsOnOffscreenChangeNothing_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("withWindow");

    QTest::newRow("listed size, window") << 1024 << 768 << true;
    QTest::newRow("listed size, no window") << 1152 << 864 << false;
    QTest::newRow("size no screen has") << 1234 << 567 << true;
    QTest::newRow("zero") << 0 << 0 << true;
    QTest::newRow("negative") << -800 << -600 << false;
    QTest::newRow("largest int") << std::numeric_limits<int>::max()
                                 << std::numeric_limits<int>::max() << true;
}

void TestDisplayService::requestsOnOffscreenChangeNothing() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, withWindow);

    QWidget window;
    window.resize(200, 100);
    window.show();
    const QRect before = QGuiApplication::primaryScreen()->geometry();

    const auto service = makeSystemDisplayService();
    service->changeResolution(width, height, withWindow ? &window : nullptr);
    // Lets events queued by the request run first, so that a late geometry change would still show
    // in the comparison.
    QCoreApplication::processEvents();

    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), before);
}

QTEST_MAIN(TestDisplayService)
#include "test_display_service.moc"
