// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the resolution dialog changing a real screen: the game's windows on Xephyr (which
// supports RandR mode changes), nested in a private Xvfb.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include "assets/Fonts.h"
#include "forms/Main.h"
#include "forms/Video.h"
#include "forms/widgets/FormWindow.h"
#include "platform/DisplayService.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Skip.h"
#include "tests/support/XServer.h"

using namespace zandor;
using test::runOn;

namespace {
// Written once by main() before the test runs; screenSize() sends its xrandr query to this
// display.
QString displayName;

// Asks the X server through a separate xrandr process instead of Qt's QScreen, so the answer
// doesn't depend on what the application believes about its screen.
QSize screenSize() {
    // xrandr's first line: "Screen 0: minimum ..., current 1024 x 768, maximum ..."
    const QString out = QString::fromUtf8(runOn(displayName, QStringLiteral("xrandr"), {}));
    const auto m = QRegularExpression(QStringLiteral("current (\\d+) x (\\d+)")).match(out);
    // Output without a match gives the invalid size (-1, -1), which equals none of the expected
    // resolutions, so a failed query can't pass a comparison.
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// Clicks through the native window, with the widget's centre mapped to top-level coordinates. The
// window must have been shown first, or windowHandle() may be null.
void clickOn(QWidget* w) {
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {},
                      w->mapTo(w->window(), w->rect().center()));
}
}  // namespace

class VideoOnXephyrTest : public QObject {
    Q_OBJECT
  private slots:
    void theChosenResolutionChangesTheScreenAndStaysChosen() {
        assets::registerFonts();
        const auto display = platform::makeSystemDisplayService();
        forms::TFMain FMain;
        forms::TFVideo FVideo(*display);
        FMain.setSecondaryWindows(&FVideo, nullptr, nullptr);
        FMain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&FMain));
        FMain.activateWindow();
        QCOMPARE(screenSize(), QSize(1280, 1024));

        // Counts the dialog's openings across the whole test. The callback stores what it sees in
        // these locals, and the checks after the loop read them.
        int step = 0;
        QSize afterApply, afterCancel;
        bool openAfterApply = false;
        int selectedOnReopen = -1;
        // A failed check in this lambda returns from the lambda only; the test method itself
        // carries on.
        test::ModalWatcher watcher([&](QWidget* w) {
            QCOMPARE(w, static_cast<QWidget*>(&FVideo));
            QVERIFY(QTest::qWaitForWindowExposed(w));
            switch (step++) {
                // First opening: apply item 1, so 1280x1024 becomes 1024x768, note that the dialog
                // is still open, then cancel.
                case 0:
                    clickOn(FVideo.RGResoluciones->item(1));
                    clickOn(FVideo.Aplicar);
                    // Polls, because the mode change may reach the server some time after the
                    // click returns.
                    QTRY_COMPARE(screenSize(), QSize(1024, 768));
                    afterApply = screenSize();
                    openAfterApply = FVideo.isVisible();
                    clickOn(FVideo.Cancelar);
                    break;
                // Second opening: Button1 both applies item 2 (1152x864) and closes the dialog,
                // with no click on Aplicar.
                case 1:
                    clickOn(FVideo.RGResoluciones->item(2));
                    clickOn(FVideo.Button1);
                    break;
                // Third opening: only reads which item is selected, before anything is clicked.
                default:
                    selectedOnReopen = FVideo.RGResoluciones->itemIndex();
                    clickOn(FVideo.Cancelar);
                    break;
            }
        });
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(FMain.windowHandle(), Qt::Key_V, Qt::ControlModifier);
            QTRY_COMPARE(watcher.opened, i + 1);
            // The dialog must be gone before the next Ctrl+V, which goes to the main window.
            QTRY_VERIFY(!FVideo.isVisible());
            // Read after the dialog has closed, so it shows whether Cancelar put the old
            // resolution back; 1024x768 is expected to remain.
            if (i == 0) afterCancel = screenSize();
            if (i == 1) QTRY_COMPARE(screenSize(), QSize(1152, 864));
        }
        QCOMPARE(afterApply, QSize(1024, 768));
        QVERIFY(openAfterApply);
        QCOMPARE(afterCancel, QSize(1024, 768));
        // Still -1 if the third opening never reached its step.
        QCOMPARE(selectedOnReopen, 2);
        QVERIFY(FVideo.RGResoluciones->item(2)->isChecked());
    }
};

int main(int argc, char* argv[]) {
    // The servers come first: the application's platform connects to the nested display.
    if (const QString missing = test::missingTool({"xrandr"}); !missing.isEmpty())
        return test::skipWholeTest(missing);
    // Declared before the nested server and the application, so it is destroyed last: each of them
    // needs the display beneath it until it has gone.
    const auto outer = test::XServer::xvfb(QStringLiteral("1600x1200x24"));
    if (!outer.isRunning()) return test::skipWholeTest(outer.reason());
    const auto nested = test::XServer::xephyr(outer.display());
    if (!nested.isRunning()) return test::skipWholeTest(nested.reason());
    displayName = nested.display();
    // Both variables must be set before QApplication is constructed, since its constructor picks
    // the platform plugin and connects to the display.
    qputenv("DISPLAY", displayName.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    VideoOnXephyrTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_video_on_xephyr.moc"
