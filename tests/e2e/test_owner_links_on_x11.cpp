// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: on a real X server, every secondary window and both message boxes name the main
// window in WM_TRANSIENT_FOR while they are open, and the boxes stay centred on the screen.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "forms/AcercaDe.h"
#include "forms/ComoEmpezar.h"
#include "forms/Main.h"
#include "forms/Video.h"
#include "forms/widgets/MessageBoxes.h"
#include "platform/DisplayService.h"
#include "tests/support/Skip.h"
#include "tests/support/XServer.h"

using namespace zandor;

namespace {

QString displayName;

// The window that WM_TRANSIENT_FOR of `window` names, 0 when it has none.
quint64 transientForOf(WId window) {
    const QByteArray out = test::runOn(
        displayName, QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_TRANSIENT_FOR")});
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x200006"
    const qsizetype hash = out.indexOf('#');
    if (hash < 0) return 0;
    bool ok = false;
    const quint64 id = out.mid(hash + 1).trimmed().toULongLong(&ok, 16);
    return ok ? id : 0;
}

}  // namespace

class OwnerLinksOnX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void everyModalWindowNamesTheMainWindow_data();
    void everyModalWindowNamesTheMainWindow();

  private:
    std::unique_ptr<platform::DisplayService> display_;
    std::unique_ptr<forms::TFMain> main_;
    std::unique_ptr<forms::TFVideo> video_;
    std::unique_ptr<forms::TFAcercaDe> about_;
    std::unique_ptr<forms::TFComoEmpezar> howToStart_;
};

void OwnerLinksOnX11Test::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    display_ = platform::makeSystemDisplayService();
    main_ = std::make_unique<forms::TFMain>();
    video_ = std::make_unique<forms::TFVideo>(*display_);
    about_ = std::make_unique<forms::TFAcercaDe>();
    howToStart_ = std::make_unique<forms::TFComoEmpezar>();
    main_->setSecondaryWindows(video_.get(), about_.get(), howToStart_.get());
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get(), 10000));
    // In the top-left corner, far from the screen's centre: a box centred over the main window
    // instead of on the screen shows at once.
    main_->move(0, 0);
    QTest::qWait(200);
}

void OwnerLinksOnX11Test::everyModalWindowNamesTheMainWindow_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("centredOnScreen");
    QTest::newRow("Video") << QStringLiteral("video") << false;
    QTest::newRow("About") << QStringLiteral("about") << false;
    QTest::newRow("How to start") << QStringLiteral("howToStart") << false;
    QTest::newRow("message box") << QStringLiteral("message") << true;
    QTest::newRow("error box") << QStringLiteral("error") << true;
}

void OwnerLinksOnX11Test::everyModalWindowNamesTheMainWindow() {
    QFETCH(QString, which);
    QFETCH(bool, centredOnScreen);

    quint64 owner = 0;
    QRect frame;
    bool seen = false;
    // Reads the open modal window's link from the X server, then closes it.
    QTimer probe;
    probe.setInterval(100);
    connect(&probe, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || seen) return;
        if (!QTest::qWaitForWindowExposed(modal, 5000)) return;
        seen = true;
        owner = transientForOf(modal->winId());
        frame = modal->frameGeometry();
        modal->close();
    });
    probe.start();

    const std::map<QString, std::function<void()>> show{
        {QStringLiteral("video"), [&] { video_->showModal(); }},
        {QStringLiteral("about"), [&] { about_->showModal(); }},
        {QStringLiteral("howToStart"), [&] { howToStart_->showModal(); }},
        {QStringLiteral("message"), [] { forms::showMessageBox(QStringLiteral("A message")); }},
        {QStringLiteral("error"), [] { forms::showErrorBox(QStringLiteral("An error")); }},
    };
    show.at(which)();
    probe.stop();

    QVERIFY2(seen, "the window never showed modally");
    QCOMPARE(owner, quint64(main_->winId()));
    if (centredOnScreen) {
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        const QPoint offset = frame.center() - screenCentre;
        QVERIFY2(offset.manhattanLength() < 60,
                 qPrintable(QStringLiteral("box centred at %1,%2, screen centre %3,%4")
                                .arg(frame.center().x())
                                .arg(frame.center().y())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
    }
}

int main(int argc, char* argv[]) {
    if (!test::haveTool("xprop"))
        return test::skipWholeTest(
            QStringLiteral("xprop is not installed (Debian package x11-utils)"));
    // The server comes first: the application's platform connects to it.
    const auto x = test::XServer::xvfb();
    if (!x.isRunning()) return test::skipWholeTest(x.reason());
    displayName = x.display();
    qputenv("DISPLAY", displayName.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    OwnerLinksOnX11Test test;
    return test::exitStatus(QTest::qExec(&test, argc, argv));
}

#include "test_owner_links_on_x11.moc"
