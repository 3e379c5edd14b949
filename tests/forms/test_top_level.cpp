// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the adoption of the top-level windows: a message box and a secondary window open
// centred with their final size, owned by the adopted main window, and give it the keyboard back.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "assets/Fonts.h"
#include "forms/widgets/FormWindow.h"
#include "forms/windowing/TopLevel.h"

using zandor::forms::adoptTopLevel;
using zandor::forms::FormWindow;
using zandor::forms::TopLevelRole;

class TopLevelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { zandor::assets::registerFonts(); }

    void opensCentredOwnedByTheMainWindowAndGivesItTheKeyboardBack_data();
    void opensCentredOwnedByTheMainWindowAndGivesItTheKeyboardBack();
    void adoptingTwiceChangesNothing();
};

void TopLevelTest::opensCentredOwnedByTheMainWindowAndGivesItTheKeyboardBack_data() {
    QTest::addColumn<bool>("box");
    // A message box sizes itself as it shows; a secondary window has its fixed frame.
    QTest::newRow("message box") << true;
    QTest::newRow("secondary window") << false;
}

void TopLevelTest::opensCentredOwnedByTheMainWindowAndGivesItTheKeyboardBack() {
    QFETCH(bool, box);
    QWidget main;
    adoptTopLevel(&main, TopLevelRole::mainWindow({300, 200}));
    main.show();
    // The main window takes the keyboard itself: nothing here activates it.
    QVERIFY(QTest::qWaitForWindowActive(&main));

    std::unique_ptr<QWidget> window;
    std::function<void()> showModally;
    if (box) {
        auto* messageBox = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Box"),
                                           QString(60, QLatin1Char('x')), QMessageBox::Ok);
        adoptTopLevel(messageBox, TopLevelRole::box());
        window.reset(messageBox);
        showModally = [messageBox] { messageBox->exec(); };
    } else {
        auto* form = new FormWindow(QStringLiteral("Secondary"), {261, 235}, true);
        window.reset(form);
        showModally = [form] { form->showModal(); };
    }

    const QRect screen = main.screen()->geometry();
    QRect frameWhileOpen;
    QWindow* ownerWhileOpen = nullptr;
    QTimer::singleShot(0, window.get(), [&] {
        frameWhileOpen = window->frameGeometry();
        ownerWhileOpen = window->windowHandle()->transientParent();
        window->close();
    });
    // Should the window not close, the test fails instead of waiting for ever.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, window.get(), [&window] { window->hide(); });
    watchdog.start(20000);
    showModally();

    QCOMPARE(frameWhileOpen.topLeft(),
             QPoint(screen.x() + (screen.width() - frameWhileOpen.width()) / 2,
                    screen.y() + (screen.height() - frameWhileOpen.height()) / 2));
    QCOMPARE(ownerWhileOpen, main.windowHandle());
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

void TopLevelTest::adoptingTwiceChangesNothing() {
    QWidget window;
    adoptTopLevel(&window, TopLevelRole::secondary({261, 235}, false));
    adoptTopLevel(&window, TopLevelRole::mainWindow({300, 200}));
    QCOMPARE(window.size(), QSize(261, 235));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(window.windowFlags().testFlag(Qt::Dialog));
}

QTEST_MAIN(TopLevelTest)
#include "test_top_level.moc"
