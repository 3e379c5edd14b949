// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the window base: fixed frame, centring, and the modal showing with its nested loop
// (timers go on, other windows refuse input, closing returns, the window reopens where it was).
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "assets/Fonts.h"
#include "forms/widgets/FormWindow.h"
#include "forms/windowing/TopLevel.h"
#include "tests/support/DialogTestSupport.h"

using zandor::forms::FormWindow;
// Showing is used as a column of a data-driven test, and addColumn and QFETCH need it known to
// Qt's meta-type system. The macro has to stand at global scope, ahead of the first use of the
// type.
Q_DECLARE_METATYPE(zandor::forms::Showing)
using zandor::test::whileShownModally;

namespace {

// A secondary window with two push buttons, the first of which closes it.
class TwoButtonWindow final : public FormWindow {
  public:
    TwoButtonWindow() : FormWindow(QStringLiteral("Two buttons"), {200, 100}, true) {
        first = new QPushButton(QStringLiteral("Close"), this);
        first->setGeometry(10, 60, 75, 25);
        second = new QPushButton(QStringLiteral("Other"), this);
        second->setGeometry(100, 60, 75, 25);
        // A click on this button takes the same path as the close box: close() hides the window,
        // and that ends the nested loop of showModal().
        connect(first, &QPushButton::clicked, this, &QWidget::close);
    }
    QPushButton* first;
    QPushButton* second;
};

// A plain window standing for the main window behind a modal one.
class BackWindow final : public QWidget {
  public:
    // The count goes up only when a click really reaches the button, so the tests can tell a
    // refused click from a delivered one.
    BackWindow() {
        resize(300, 200);
        button = new QPushButton(QStringLiteral("Behind"), this);
        button->setGeometry(20, 20, 100, 30);
        connect(button, &QPushButton::clicked, this, [this]() { ++clicks; });
    }
    // The click goes to the native window handle, not straight to the button, so that Qt applies
    // its modal blocking on the way; a click sent to the widget itself would get past that. The
    // window must have been shown first, or there is no handle. The button is a direct child, so
    // its geometry is already in window coordinates: the click lands at (69, 34).
    void clickButton() {
        QTest::mouseClick(windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->geometry().center());
    }
    QPushButton* button;
    int clicks = 0;
};

}  // namespace

class TestFormWindow : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the first test, so the fonts are there before a window is
    // built.
    void initTestCase() { zandor::assets::registerFonts(); }

    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once per row.
    void fixedFrameHasNoMaximizeAndCannotBeResized_data();
    void fixedFrameHasNoMaximizeAndCannotBeResized();
    void centresOnScreenKeepingCornersOnIt_data();
    void centresOnScreenKeepingCornersOnIt();
    void placedFrameIsCentredFirstThenKeptWholeOnItsScreen_data();
    void placedFrameIsCentredFirstThenKeptWholeOnItsScreen();

    void firstShowingIsCentred();
    void closingReturnsFromShowModalAndHides_data();
    void closingReturnsFromShowModalAndHides();
    void timersKeepFiringWhileShownModally();
    void otherWindowsRefuseClicksWhileShownModally();
    void previousWindowIsActiveAgainAfterClosing();
    void minimizingKeepsTheWindowOpenAndModal();
    void windowMovedAndClosedReopensWhereItWasLeft();
    void showModalWhileShownModallyReturnsAtOnce();
    void destroyingTheWindowEndsItsShowing();

    void enterAndSpacePressTheFocusedButton_data();
    void enterAndSpacePressTheFocusedButton();
    void escapeNeitherClosesNorPresses();
};

void TestFormWindow::fixedFrameHasNoMaximizeAndCannotBeResized_data() {
    QTest::addColumn<bool>("minimize");
    QTest::newRow("with minimize") << true;
    QTest::newRow("close box only") << false;
}

void TestFormWindow::fixedFrameHasNoMaximizeAndCannotBeResized() {
    QFETCH(bool, minimize);
    QWidget w;
    zandor::forms::applyFixedFrame(&w, {261, 235}, minimize);
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(w.isWindow());
    // With this hint the title bar buttons are those named by the flags, not the platform's
    // default set; that is what makes the missing maximize button count.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimize);
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(w.minimumSize(), QSize(261, 235));
    QCOMPARE(w.maximumSize(), QSize(261, 235));
    QCOMPARE(w.size(), QSize(261, 235));
    QVERIFY(!w.windowIcon().isNull());
}

void TestFormWindow::centresOnScreenKeepingCornersOnIt_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    // On the offscreen platform's 800 x 800 screen; odd remainders are dropped.
    QTest::newRow("odd remainders") << QSize(261, 235) << QPoint(269, 282);
    // (800 - 404) / 2 = 198 and (800 - 302) / 2 = 249, with nothing to drop.
    QTest::newRow("even remainders") << QSize(404, 302) << QPoint(198, 249);
    QTest::newRow("as big as the screen") << QSize(800, 800) << QPoint(0, 0);
    // Plain centring would give x = (800 - 1000) / 2 = -100; it is held at 0 so that the left edge
    // stays reachable, while y is still centred at 250.
    QTest::newRow("wider than the screen") << QSize(1000, 300) << QPoint(0, 250);
    QTest::newRow("taller than the screen") << QSize(300, 900) << QPoint(250, 0);
    QTest::newRow("bigger both ways") << QSize(1153, 865) << QPoint(0, 0);
}

void TestFormWindow::centresOnScreenKeepingCornersOnIt() {
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QWidget w;
    w.setFixedSize(size);
    if (w.screen()->geometry() != QRect(0, 0, 800, 800)) {
        QSKIP("the expected places are those of an 800 x 800 screen");
    }
    // The widget is never shown here, and the expected points come from its bare size, with no
    // frame margins added.
    zandor::forms::placeOnShowing(&w);  // a first showing
    QCOMPARE(w.pos(), expected);
}

void TestFormWindow::placedFrameIsCentredFirstThenKeptWholeOnItsScreen_data() {
    using zandor::forms::Showing;
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<Showing>("showing");
    QTest::addColumn<QPoint>("expected");
    const QRect large(0, 0, 1024, 768);
    const QRect small(0, 0, 800, 600);
    // Its origin is not zero, so a calculation that forgets to add the screen's own offset fails
    // the rows that use it.
    const QRect right(1280, 0, 1024, 768);  // a second screen right of a 1280 px one
    const QSize video(263, 259);            // a frame the size of the Video dialog's
    // First showings: centred, odd remainders dropped; too large goes to the screen's edge.
    QTest::newRow("first: centred")
        << large << QRect({5, 5}, video) << Showing::First << QPoint(380, 254);
    // The offset is added after centring: 1280 + (1024 - 263) / 2 = 1660, and (768 - 259) / 2 =
    // 254.
    QTest::newRow("first: centred on a second screen")
        << right << QRect({5, 5}, video) << Showing::First << QPoint(1660, 254);
    QTest::newRow("first: larger both ways")
        << large << QRect(40, 40, 1200, 900) << Showing::First << QPoint(0, 0);
    // Each axis is handled by itself: x would be 1280 - 38 and is held at the screen's left edge,
    // 1280, while y is centred at (768 - 300) / 2 = 234.
    QTest::newRow("first: wider, on a second screen")
        << right << QRect(40, 40, 1100, 300) << Showing::First << QPoint(1280, 234);
    // Later showings: where it was left while whole on the screen, else the least move onto it.
    QTest::newRow("again: whole on the screen")
        << small << QRect({17, 23}, video) << Showing::Again << QPoint(17, 23);
    // The limit itself: 537 + 263 = 800 and 341 + 259 = 600, so the frame just fits and must not
    // move by even one pixel.
    QTest::newRow("again: touching the bottom-right corner")
        << small << QRect({537, 341}, video) << Showing::Again << QPoint(537, 341);
    // The frame ends at 1004, 748, beyond 800 x 600 on both axes, so it goes back to the last
    // place that fits: 800 - 263 = 537 and 600 - 259 = 341.
    QTest::newRow("again: near the old bottom-right corner")
        << small << QRect({741, 489}, video) << Showing::Again << QPoint(537, 341);
    // Only y has to change: 580 + 259 is past 600, while x = 100 already fits and is kept.
    QTest::newRow("again: only the title bar on the screen")
        << small << QRect({100, 580}, video) << Showing::Again << QPoint(100, 341);
    QTest::newRow("again: past the left and top edges")
        << small << QRect({-50, -10}, video) << Showing::Again << QPoint(0, 0);
    QTest::newRow("again: wholly beyond the screen")
        << small << QRect({1500, 1000}, video) << Showing::Again << QPoint(537, 341);
    // Fitting the right edge would ask for x = 640 - 794 = -154. The top-left corner wins over the
    // bottom-right one, so the title bar stays on the screen.
    QTest::newRow("again: larger than the screen")
        << QRect(0, 0, 640, 480) << QRect(30, 40, 794, 589) << Showing::Again << QPoint(0, 0);
    QTest::newRow("again: left of a second screen")
        << right << QRect({1200, 100}, video) << Showing::Again << QPoint(1280, 100);
    // An empty screen rectangle gives nothing to centre on, so even a first showing returns the
    // frame's own corner.
    QTest::newRow("no screen: left where it is")
        << QRect() << QRect({-50, 900}, video) << Showing::First << QPoint(-50, 900);
}

void TestFormWindow::placedFrameIsCentredFirstThenKeptWholeOnItsScreen() {
    QFETCH(QRect, screen);
    QFETCH(QRect, frame);
    QFETCH(zandor::forms::Showing, showing);
    QFETCH(QPoint, expected);
    // The function works on rectangles alone, so these rows can use screens that the test platform
    // does not have.
    QCOMPARE(zandor::forms::placedFrameTopLeft(screen, frame, showing), expected);
}

void TestFormWindow::firstShowingIsCentred() {
    TwoButtonWindow w;
    // A place set before the first showing must not survive it; without this move, a window that
    // was never centred could go unnoticed.
    w.move(3, 4);
    const QRect screen = w.screen()->geometry();
    QPoint shownAt;
    // Read while the window is open, when its frame is in place.
    whileShownModally(w, [&]() { shownAt = w.frameGeometry().topLeft(); });
    const QSize outer = w.frameGeometry().size();
    QCOMPARE(shownAt, QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                             screen.y() + (screen.height() - outer.height()) / 2));
}

void TestFormWindow::closingReturnsFromShowModalAndHides_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("own button") << "button";
    QTest::newRow("hidden by the program") << "hide";
}

void TestFormWindow::closingReturnsFromShowModalAndHides() {
    QFETCH(QString, how);
    TwoButtonWindow w;
    QSignalSpy closed(&w, &FormWindow::closed);
    bool visibleInside = false;
    bool modalInside = false;
    // Starts as true so that the check fails if the callback never gets as far as setting it.
    bool stillOpenAfterClosing = true;
    whileShownModally(w, [&]() {
        visibleInside = w.isVisible();
        modalInside = w.isShownModally() && QApplication::activeModalWidget() == &w;
        if (how == "close") {
            w.close();
        } else if (how == "button") {
            QTest::mouseClick(w.first, Qt::LeftButton);
        } else {
            w.hide();
        }
        // Read before the callback returns: the window must be hidden at once, not only when
        // showModal() gets back to its caller.
        stillOpenAfterClosing = w.isVisible();
    });
    QVERIFY(visibleInside);
    QVERIFY(modalInside);
    QVERIFY(!stillOpenAfterClosing);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.isShownModally());
    // One signal for all three ways, a bare hide() included. The helper adds none, since it closes
    // only a window that is still visible.
    QCOMPARE(closed.count(), 1);
    // Hidden, not destroyed: the same window shows again.
    bool visibleAgain = false;
    whileShownModally(w, [&]() { visibleAgain = w.isVisible(); });
    QVERIFY(visibleAgain);
}

void TestFormWindow::timersKeepFiringWhileShownModally() {
    TwoButtonWindow w;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    int ticks = 0;
    bool tickedWhileModal = true;
    // The ticks themselves close the window: if they stopped during the nested loop, only the
    // watchdog would end it, with fewer ticks.
    connect(&ticker, &QTimer::timeout, &w, [&]() {
        ++ticks;
        tickedWhileModal = tickedWhileModal && w.isShownModally();
        if (ticks == 10) {
            w.close();
        }
    });
    // The zero timer can fire only once an event loop runs, and the first one to do so is that of
    // showModal(). So the first tick already falls inside the modal showing.
    QTimer::singleShot(0, &ticker, qOverload<>(&QTimer::start));
    // whileShownModally() would not do here: it closes the window as soon as its callback returns,
    // before the ticks have come.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &w, &QWidget::hide);
    watchdog.start(20000);
    w.showModal();
    ticker.stop();
    QCOMPARE(ticks, 10);
    QVERIFY(tickedWhileModal);
}

void TestFormWindow::otherWindowsRefuseClicksWhileShownModally() {
    BackWindow back;
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    TwoButtonWindow w;
    // -1 tells a callback that never ran from one that counted no clicks.
    int clicksWhileOpen = -1;
    whileShownModally(w, [&]() {
        back.clickButton();
        clicksWhileOpen = back.clicks;
    });
    QCOMPARE(clicksWhileOpen, 0);
    // The same click reaches the window once the modal one has closed.
    back.clickButton();
    // This also proves that the click is aimed well, so the zero above came from the modal window
    // and not from a miss.
    QCOMPARE(back.clicks, 1);
}

void TestFormWindow::previousWindowIsActiveAgainAfterClosing() {
    BackWindow back;
    back.show();
    back.activateWindow();
    // The back window must really be active beforehand, or its being active at the end would say
    // nothing about a return.
    QVERIFY(QTest::qWaitForWindowActive(&back));
    TwoButtonWindow w;
    bool modalWasActive = false;
    whileShownModally(w, [&]() { modalWasActive = QTest::qWaitForWindowActive(&w); });
    QVERIFY(modalWasActive);
    // Activation comes back through events after showModal() has returned, so the check is
    // repeated until it holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), &back);
}

void TestFormWindow::minimizingKeepsTheWindowOpenAndModal() {
    BackWindow back;
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    TwoButtonWindow w;
    QSignalSpy closed(&w, &FormWindow::closed);
    bool modalWhileMinimized = false;
    int clicksWhileMinimized = -1;
    bool modalWhenRestored = false;
    whileShownModally(w, [&]() {
        w.setWindowState(Qt::WindowMinimized);
        // Lets the change of state be delivered before it is read.
        QCoreApplication::processEvents();
        modalWhileMinimized = w.isShownModally() && w.isMinimized();
        back.clickButton();
        clicksWhileMinimized = back.clicks;
        w.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        modalWhenRestored = w.isShownModally() && w.isVisible();
    });
    QVERIFY(modalWhileMinimized);
    QCOMPARE(clicksWhileMinimized, 0);
    QVERIFY(modalWhenRestored);
    // The one signal is from the helper's close at the end; neither minimizing nor restoring may
    // count as closing.
    QCOMPARE(closed.count(), 1);
}

void TestFormWindow::windowMovedAndClosedReopensWhereItWasLeft() {
    TwoButtonWindow w;
    const QPoint left(17, 23);
    QPoint firstPlace;
    whileShownModally(w, [&]() {
        firstPlace = w.pos();
        w.move(left);
    });
    // Guards the next comparison: if the window had been centred at this very point, reopening
    // there would prove nothing.
    QVERIFY(firstPlace != left);
    QPoint secondPlace;
    whileShownModally(w, [&]() { secondPlace = w.pos(); });
    QCOMPARE(secondPlace, left);
}

void TestFormWindow::showModalWhileShownModallyReturnsAtOnce() {
    TwoButtonWindow w;
    bool innerReturned = false;
    bool openAfterInner = false;
    whileShownModally(w, [&]() {
        // A second nested loop here would hold up the callback, and with it the helper's close,
        // until the watchdog hid the window; openAfterInner would then be false.
        w.showModal();
        innerReturned = true;
        openAfterInner = w.isVisible() && w.isShownModally();
    });
    QVERIFY(innerReturned);
    QVERIFY(openAfterInner);
    QVERIFY(!w.isShownModally());
}

void TestFormWindow::destroyingTheWindowEndsItsShowing() {
    QPointer<TwoButtonWindow> w = new TwoButtonWindow;
    // The window is deleted while its own showModal() is still on the stack, so that method must
    // leave its loop and touch no member afterwards. The QPointer turns null on deletion, which
    // the last check relies on.
    QTimer::singleShot(0, [w]() { delete w.data(); });
    w->showModal();
    QVERIFY(w.isNull());
}

void TestFormWindow::enterAndSpacePressTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("secondFocused");
    QTest::addColumn<int>("firstClicks");
    QTest::addColumn<int>("secondClicks");
    QTest::newRow("Return on the first")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers{} << false << 1 << 0;
    QTest::newRow("Return on the second")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers{} << true << 0 << 1;
    // The keypad key arrives with KeypadModifier set, so a rule that accepts Enter only without
    // modifiers would wrongly refuse it, whereas Ctrl in the last row must block the press.
    QTest::newRow("keypad Enter on the second")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers{Qt::KeypadModifier} << true << 0 << 1;
    QTest::newRow("Space on the second")
        << int(Qt::Key_Space) << Qt::KeyboardModifiers{} << true << 0 << 1;
    QTest::newRow("Ctrl+Return presses nothing")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers{Qt::ControlModifier} << true << 0 << 0;
}

void TestFormWindow::enterAndSpacePressTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, secondFocused);
    QFETCH(int, firstClicks);
    QFETCH(int, secondClicks);
    TwoButtonWindow w;
    QSignalSpy first(w.first, &QPushButton::clicked);
    QSignalSpy second(w.second, &QPushButton::clicked);
    // A press on the first button closes the window from inside the callback; after the other rows
    // the window is still open and the helper closes it.
    whileShownModally(w, [&]() {
        QPushButton* focused = secondFocused ? w.second : w.first;
        focused->setFocus();
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    });
    QCOMPARE(first.count(), firstClicks);
    QCOMPARE(second.count(), secondClicks);
    // No button of the window is a default one that Enter would press from elsewhere.
    QVERIFY(!w.first->isDefault() && !w.second->isDefault());
}

void TestFormWindow::escapeNeitherClosesNorPresses() {
    TwoButtonWindow w;
    QSignalSpy first(w.first, &QPushButton::clicked);
    QSignalSpy second(w.second, &QPushButton::clicked);
    bool openAfterEscape = false;
    whileShownModally(w, [&]() {
        w.second->setFocus();
        QTest::keyClick(w.second, Qt::Key_Escape);
        // Sent to the window as well, so that Escape is tried both through a focused button and
        // directly.
        QTest::keyClick(&w, Qt::Key_Escape);
        openAfterEscape = w.isVisible() && w.isShownModally();
    });
    QVERIFY(openAfterEscape);
    QCOMPARE(first.count(), 0);
    QCOMPARE(second.count(), 0);
}

// Creates the QApplication that widgets need, then runs the slots in the order of their
// declaration.
QTEST_MAIN(TestFormWindow)
#include "test_form_window.moc"
