// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the Windows build of the probe under Wine. The display settings switch a real
// screen (Xephyr nested in a private Xvfb, read back with xrandr); the record that reaches the
// system is read through the probe; a race from a fixed seed prints exactly what the Linux build
// of the same source prints. Each run has a fresh Wine prefix and home of its own, removed at
// the end with Wine's server stopped, whatever the outcome.
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <utility>

#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/WineSession.h"
#include "tests/support/XServer.h"

using namespace zandor;

namespace {

// sizeof(DEVMODEA) on 64-bit Windows by the SDK's documented layout: 32 name bytes, four WORDs,
// dmFields, the 16-byte position union, five shorts, 32 form-name bytes, dmLogPixels, then
// eleven DWORDs up to dmPanningHeight.
constexpr int kDevModeASize = 156;

using Run = test::ToolRun;
using test::WineSession;

Run runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    return test::runTool(program, args, test::kWineTimeoutMs, {}, env);
}

QString nestedDisplay;
QString probeExe;
QString nativeProbe;
std::unique_ptr<WineSession> wine;

QSize screenSize() {
    // xrandr's first line: "Screen 0: minimum ..., current 1024 x 768, maximum ..."
    const QString out = QString::fromUtf8(test::runOn(nestedDisplay, QStringLiteral("xrandr"), {}));
    const auto m = QRegularExpression(QStringLiteral("current (\\d+) x (\\d+)")).match(out);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// Puts the screen at `size` with xrandr, so that a case starts from a known other size.
bool setScreen(const QSize& size) {
    int code = -1;
    test::runOn(
        nestedDisplay, QStringLiteral("xrandr"),
        {QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())}, 10000,
        &code);
    return code == 0 && screenSize() == size;
}

}  // namespace

class ProbeUnderWineTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // The first run makes the prefix (seconds); the cases after it find it ready.
        const Run first = wine->run(probeExe, {QStringLiteral("race"), QStringLiteral("0")});
        QVERIFY2(first.finished && first.exitCode == 0, qPrintable(first.report()));
        wine->keepServer();
    }

    void chosenSizeSwitchesTheScreenAndStaysAfterTheProbe_data() {
        QTest::addColumn<QSize>("before");
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 600") << QSize(1280, 1024) << QSize(800, 600);
        QTest::newRow("1024 x 768") << QSize(800, 600) << QSize(1024, 768);
        QTest::newRow("1152 x 864") << QSize(1024, 768) << QSize(1152, 864);
    }
    void chosenSizeSwitchesTheScreenAndStaysAfterTheProbe() {
        QFETCH(QSize, before);
        QFETCH(QSize, size);
        QVERIFY(setScreen(before));
        const Run r =
            wine->run(probeExe, {QStringLiteral("resolution"), QString::number(size.width()),
                                 QString::number(size.height())});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.report()));
        // The probe has ended: the size outlives it.
        QCOMPARE(screenSize(), size);
    }

    void requestTheScreenCannotTakeChangesNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("a size the screen does not offer")
            << QStringList{"1234", "567"} << 0 << QString();
        QTest::newRow("larger than the screen can be")
            << QStringList{"4000", "3000"} << 0 << QString();
        QTest::newRow("zero width") << QStringList{"0", "600"} << 0 << QString();
        QTest::newRow("negative height") << QStringList{"800", "-600"} << 0 << QString();
        QTest::newRow("not a number")
            << QStringList{"abc", "600"} << 2 << "WIDTH and HEIGHT must be whole numbers";
        QTest::newRow("beyond 32 bits")
            << QStringList{"800", "4294967896"} << 2 << "WIDTH and HEIGHT must be whole numbers";
    }
    void requestTheScreenCannotTakeChangesNothing() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(setScreen(QSize(1024, 768)));
        const Run r = wine->run(probeExe, QStringList{QStringLiteral("resolution")} + args);
        QVERIFY2(r.finished, qPrintable(r.report()));
        QCOMPARE(r.exitCode, exitCode);
        if (!message.isEmpty()) QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
        QCOMPARE(screenSize(), QSize(1024, 768));
    }

    void lastSizeStaysWhenWineHasEnded() {
        QVERIFY(setScreen(QSize(1280, 1024)));
        for (const QSize& size : {QSize(800, 600), QSize(1152, 864)}) {
            const Run r =
                wine->run(probeExe, {QStringLiteral("resolution"), QString::number(size.width()),
                                     QString::number(size.height())});
            QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.report()));
        }
        wine->stopServer();
        QCOMPARE(screenSize(), QSize(1152, 864));
        wine->keepServer();
    }

    void recordThatReachesTheSystem_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("800 x 600") << 800 << 600;
        QTest::newRow("1152 x 864") << 1152 << 864;
        QTest::newRow("a size the screen does not offer") << 1234 << 567;
    }
    void recordThatReachesTheSystem() {
        QFETCH(int, width);
        QFETCH(int, height);
        const Run r = wine->run(
            probeExe, {QStringLiteral("record"), QString::number(width), QString::number(height)});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.report()));
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // Before the enumeration: the record's own size, no driver data, mode 0.
        QCOMPARE(lines[0],
                 QStringLiteral("enumerated mode 0 dmSize %1 dmDriverExtra 0").arg(kDevModeASize));
        // The change: the two fields alone, the sizes, no flags. dmSize is the system's own
        // after the enumeration (Wine gives the display part's size), so it is not compared.
        const auto m =
            QRegularExpression(QStringLiteral("^changed dmSize \\d+ (dmDriverExtra .*)$"))
                .match(lines[1]);
        QVERIFY2(m.hasMatch(), qPrintable(lines[1]));
        QCOMPARE(m.captured(1), QStringLiteral("dmDriverExtra 0 dmFields 0x180000 dmPelsWidth "
                                               "%1 dmPelsHeight %2 flags 0")
                                    .arg(width)
                                    .arg(height));
    }

    void sizeBelowOneMakesNoRequest() {
        const Run r = wine->run(
            probeExe, {QStringLiteral("record"), QStringLiteral("800"), QStringLiteral("0")});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.report()));
        QCOMPARE(r.out, QByteArray("no request\n"));
    }

    void sameSeedRunsTheSameRaceOnBothBuilds_data() {
        QTest::addColumn<QString>("seed");
        QTest::newRow("midnight") << "0";
        QTest::newRow("one millisecond") << "1";
        QTest::newRow("a morning") << "31415926";
        QTest::newRow("noon") << "43200000";
        QTest::newRow("the last millisecond") << "86399999";
    }
    void sameSeedRunsTheSameRaceOnBothBuilds() {
        QFETCH(QString, seed);
        const Run native = runProgram(nativeProbe, {QStringLiteral("race"), seed},
                                      QProcessEnvironment::systemEnvironment());
        QVERIFY2(native.finished && native.exitCode == 0, qPrintable(native.report()));
        QVERIFY(native.out.startsWith("seed " + seed.toUtf8() + "\nintervals "));
        QVERIFY(native.out.contains("\nwinner Horse n\xC2\xB0"));
        const Run windows = wine->run(probeExe, {QStringLiteral("race"), seed});
        QVERIFY2(windows.finished && windows.exitCode == 0, qPrintable(windows.report()));
        QCOMPARE(windows.out, native.out);
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    probeExe = QStringLiteral(ZANDOR_WINDOWS_PROBE);
    nativeProbe = QStringLiteral(ZANDOR_NATIVE_PROBE);
    const QString wineProgram = test::wineProgram();
    const QString wineserver = test::wineServerProgram();
    if (wineProgram.isEmpty() || wineserver.isEmpty())
        return test::skipWholeTest(
            QStringLiteral("wine64 is not installed (Debian package wine64)"));
    if (!QFileInfo::exists(probeExe))
        return test::skipWholeTest(
            QStringLiteral("the Windows probe was not built (needs g++-mingw-w64-x86-64-posix): %1")
                .arg(probeExe));
    if (!test::haveTool("xrandr"))
        return test::skipWholeTest(
            QStringLiteral("xrandr is not installed (Debian package x11-xserver-utils)"));
    const auto outer = test::XServer::xvfb(QStringLiteral("1600x1200x24"));
    if (!outer.isRunning()) return test::skipWholeTest(outer.reason());
    const auto nested = test::XServer::xephyr(outer.display());
    if (!nested.isRunning()) return test::skipWholeTest(nested.reason());
    nestedDisplay = nested.display();
    wine = std::make_unique<WineSession>(wineProgram, wineserver, nestedDisplay);
    if (!wine->isValid()) {
        std::printf("FAIL: no temporary folder for the Wine prefix\n");
        return 1;
    }
    ProbeUnderWineTest test;
    const int result = QTest::qExec(&test, argc, argv);
    wine.reset();  // Wine's server stops and the prefix goes before the X servers end
    return result;
}

#include "test_probe_under_wine.moc"
