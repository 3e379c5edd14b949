// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the real program on a real X server: it starts, shows its 792 x 546 client area
// under the menu bar, looks as designed, runs a race from the keyboard and ends with Ctrl+S.
#include <QImage>
#include <QProcess>
#include <QtTest>

#include "tests/support/Skip.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::environmentOn;
using zandor::test::runOn;
using zandor::test::visibleWindow;
using zandor::test::XServer;

namespace {

bool near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) < tolerance && std::abs(a.green() - b.green()) < tolerance &&
           std::abs(a.blue() - b.blue()) < tolerance;
}

}  // namespace

class GameOnX11Test : public QObject {
    Q_OBJECT
  private slots:
    void theGameStartsLooksRightRacesAndEndsWithCtrlS() {
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "xwininfo", "import");
        const XServer x = XServer::xvfb();
        if (!x.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x.reason()));

        QProcess game;
        game.setProcessEnvironment(environmentOn(x.display()));
        game.start(QStringLiteral(ZANDOR_EXECUTABLE), {});
        QVERIFY(game.waitForStarted(5000));

        const QByteArray id = visibleWindow(x.display(), QStringLiteral("^Zandor$"), 15000);
        QVERIFY2(!id.isEmpty(), "the main window did not appear");
        const QRect area = clientAreaOf(x.display(), id);
        QCOMPARE(area.width(), 792);
        const int menuBar = area.height() - 546;
        QVERIFY2(menuBar > 10 && menuBar < 40,
                 qPrintable(QStringLiteral("height %1").arg(area.height())));
        // Centred on the 1280 x 1024 screen.
        QVERIFY(std::abs(area.x() - (1280 - 792) / 2) <= 1);

        QTest::qWait(1500);  // the clock's first tick
        QImage shot;
        QVERIFY(shot.loadFromData(runOn(x.display(), "import", {"-window", id, "png:-"}), "PNG"));
        auto at = [&](int column, int y) { return QColor(shot.pixel(column, y + menuBar)); };
        const QColor green(43, 108, 60);
        const QColor sand(251, 198, 120);
        for (int y : {68, 72, 436, 441}) QVERIFY(at(300, y) == green);
        for (int k = 0; k <= 10; ++k) QVERIFY(near(at(300, 73 + 36 * k), Qt::white));
        for (int y : {80, 250, 430}) QVERIFY(near(at(743, y), QColor(255, 0, 0)));
        QVERIFY(near(at(300, 90), sand));
        QVERIFY(near(at(0, 74 + 32), sand));  // white of a frame left out
        QVERIFY(at(300, 500) == QColor(212, 208, 200));
        int horsePixels = 0;  // the ten horses stand at the start
        for (int y = 74; y < 433; ++y)
            for (int column = 0; column < 64; ++column)
                horsePixels += !near(at(column, y), sand, 60) && at(column, y) != Qt::white;
        QVERIFY(horsePixels > 2000);

        // Enter presses Start, which has the focus of the window that took the keyboard when it
        // opened; the horses move off.
        QVERIFY2(zandor::test::waitForInputFocus(x.display(), id),
                 "the main window did not take the keyboard");
        runOn(x.display(), "xdotool", {"key", "--window", id, "Return"});
        QTest::qWait(1500);
        QImage later;
        QVERIFY(later.loadFromData(runOn(x.display(), "import", {"-window", id, "png:-"}), "PNG"));
        int moved = 0;
        for (int y = 74 + menuBar; y < 433 + menuBar; ++y)
            for (int column = 64; column < 700; ++column)
                moved += later.pixel(column, y) != shot.pixel(column, y);
        QVERIFY2(moved > 1000, qPrintable(QString::number(moved)));

        runOn(x.display(), "xdotool", {"key", "--window", id, "ctrl+s"});
        QVERIFY(game.waitForFinished(10000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }
};

ZANDOR_TEST_GUILESS_MAIN(GameOnX11Test)
#include "test_game_on_x11.moc"
