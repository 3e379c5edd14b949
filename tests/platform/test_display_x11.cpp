// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// tests/platform/test_display_x11.cpp
// Display mode changes on a real X server: Xephyr, nested in Xvfb, lists modes and changes them;
// a program on another platform (offscreen) with the same server at hand changes nothing.
#include <sys/prctl.h>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/DisplayService.h"
#include "platform/DisplayServiceX11.h"
#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

using zandor::platform::DisplayService;
using zandor::platform::makeSystemDisplayService;
using zandor::platform::makeX11DisplayService;
using zandor::platform::RandrInterface;
using zandor::test::XServer;

namespace {

// The test runs itself again with this first argument as the program on xcb: a process's
// Qt platform is fixed when its QApplication starts.
constexpr const char* kClientFlag = "--display-client";

// Bounds the wait for the nested server's first answer and also every single xrandr run.
constexpr int kServerStartMs = 10000;
// Has to stay above kScreenChangeMs: the client may use up that whole wait before it answers, and
// a shorter limit here would turn a wrong size into "no answer".
constexpr int kClientReplyMs = 10000;
constexpr int kScreenChangeMs = 5000;

// The client: shows a window, then for each line "width height expectedWidth
// expectedHeight [null]" asks its display service for the change (for the window, or for
// no window with "null"), waits until Qt's screen has the expected size (bounded), and
// answers "done <width> <height>" with the size Qt then reports. "quit" ends it.
// As "offscreen" it runs on the offscreen platform (with DISPLAY still naming the X server)
// and uses the program's own service; its Qt screen is not the server's, so it answers
// "done" as soon as the request has returned and Qt's events are handled.
int runClient(int argc, char** argv) {
    const std::string which = argc > 2 ? argv[2] : "system";
    QApplication app(argc, argv);
    const bool offXcb = which == "offscreen";
    const QString platform = offXcb ? QStringLiteral("offscreen") : QStringLiteral("xcb");
    if (QGuiApplication::platformName() != platform) {
        std::cout << "error not on " << platform.toStdString() << std::endl;
        return 2;
    }
    if (offXcb) {
        for (const auto randr :
             {RandrInterface::Automatic, RandrInterface::Crtc, RandrInterface::ScreenSize})
            if (makeX11DisplayService(randr) != nullptr) {
                std::cout << "error an X11 service off xcb" << std::endl;
                return 2;
            }
    }
    std::unique_ptr<DisplayService> service;
    if (which == "system" || offXcb) service = makeSystemDisplayService();
    if (which == "crtc") service = makeX11DisplayService(RandrInterface::Crtc);
    if (which == "screen-size") service = makeX11DisplayService(RandrInterface::ScreenSize);
    if (!service) {
        std::cout << "error no display service" << std::endl;
        return 2;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("display client"));
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::cout << "error window not exposed" << std::endl;
        return 2;
    }
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") return 0;
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 4) {
            std::cout << "error bad command" << std::endl;
            continue;
        }
        const QSize expected(words[2].toInt(), words[3].toInt());
        const bool noWindow = words.size() > 4 && words[4] == QStringLiteral("null");
        service->changeResolution(words[0].toInt(), words[1].toInt(), noWindow ? nullptr : &window);
        if (offXcb) {
            QCoreApplication::processEvents();
            std::cout << "done" << std::endl;
            continue;
        }
        // The answer carries the size Qt sees, whether or not it reached the expected one.
        static_cast<void>(QTest::qWaitFor(
            [&] { return window.screen()->geometry().size() == expected; }, kScreenChangeMs));
        const QSize now = window.screen()->geometry().size();
        std::cout << "done " << now.width() << ' ' << now.height() << std::endl;
    }
    return 0;
}

// The size `xrandr` reports for the screen of `display`, or nothing when it cannot talk to it.
std::optional<QSize> currentSize(const QString& xrandr, const QString& display) {
    QProcess query;
    query.start(xrandr, {QStringLiteral("-display"), display, QStringLiteral("--current")});
    // waitForFinished also returns false when xrandr could not be started, so that case ends in
    // nullopt as well.
    if (!query.waitForFinished(kServerStartMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        // Has no effect on a process that has ended; one that ran out of time is killed and
        // reaped, so the QProcess is not destroyed while its child runs.
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    // In "current 1280 x 1024" the captures are 1280 and 1024; the minimum and maximum sizes on
    // the same line are not matched.
    static const QRegularExpression current(QStringLiteral(R"(current (\d+) x (\d+))"));
    const auto match = current.match(QString::fromLocal8Bit(query.readAllStandardOutput()));
    if (!match.hasMatch()) return std::nullopt;
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

// Keeps a failed query ("unknown") apart from a wrong size in the failure messages.
QString sizeText(const std::optional<QSize>& size) {
    return size ? QStringLiteral("%1 x %2").arg(size->width()).arg(size->height())
                : QStringLiteral("unknown");
}

}  // namespace

class TestDisplayX11 : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void requestedSizesTakeEffectAtOnce_data();
    void requestedSizesTakeEffectAtOnce();
    void requestsOffXcbLeaveTheServerAlone_data();
    void requestsOffXcbLeaveTheServerAlone();

  private:
    // Puts the nested server back to its own size and checks that it took it.
    void resetTheServer();
    // Starts this program as the client `interface` on `platform` against the nested server
    // and waits for its "ready".
    void startClient(QProcess& client, const QString& interface, const QString& platform);
    // The client's next line, or "no answer" after a bound.
    static QString reply(QProcess& client);
    // No request ended the client: it leaves as asked, with status 0.
    static void quitClient(QProcess& client);

    QString xrandr_;
    // Optional because the servers start in initTestCase, not with the object. Declared before
    // nested_, so that it is destroyed after it.
    std::optional<XServer> host_;
    std::optional<XServer> nested_;
};

void TestDisplayX11::initTestCase() {
    for (const char* tool : {"Xvfb", "Xephyr", "xrandr"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            ZANDOR_SKIP_MISSING(
                "needs Xvfb, Xephyr and xrandr (packages xvfb, xserver-xephyr, x11-xserver-utils)");
    xrandr_ = QStandardPaths::findExecutable(QStringLiteral("xrandr"));

    // Larger both ways than the 1280x1024 nested screen, which has to fit on it as a window.
    host_.emplace(XServer::xvfb(QStringLiteral("1600x1200x24")));
    QVERIFY2(host_->isRunning(), qPrintable(host_->reason()));
    nested_.emplace(XServer::xephyr(host_->display(), QStringLiteral("1280x1024")));
    QVERIFY2(nested_->isRunning(), qPrintable(nested_->reason()));
    // The nested screen answers RandR queries once Xephyr has its window on the host.
    QVERIFY2(
        QTest::qWaitFor([this] { return currentSize(xrandr_, nested_->display()).has_value(); },
                        kServerStartMs),
        "xrandr never reached the nested server");
}

void TestDisplayX11::cleanupTestCase() {
    // The nested server is a client of the host and would lose its display if the host went first.
    // Resetting an empty optional does nothing, so an early end of initTestCase is covered.
    nested_.reset();
    host_.reset();
}

void TestDisplayX11::resetTheServer() {
    const QString display = nested_->display();
    QProcess reset;
    reset.start(xrandr_, {"-display", display, "-s", "1280x1024"});
    reset.setProcessChannelMode(QProcess::MergedChannels);
    QVERIFY(reset.waitForFinished(kServerStartMs));
    const std::optional<QSize> start = currentSize(xrandr_, display);
    QVERIFY2(start == std::optional<QSize>(QSize(1280, 1024)),
             qPrintable(QStringLiteral("xrandr -s 1280x1024 left %1: %2")
                            .arg(sizeText(start), QString::fromLocal8Bit(reset.readAll()))));
}

void TestDisplayX11::startClient(QProcess& client, const QString& interface,
                                 const QString& platform) {
    QProcessEnvironment env = zandor::test::environmentOn(nested_->display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    client.start(QCoreApplication::applicationFilePath(), {kClientFlag, interface});
    QVERIFY2(client.waitForStarted(kClientReplyMs), qPrintable(client.errorString()));
    QCOMPARE(reply(client), QStringLiteral("ready"));
}

QString TestDisplayX11::reply(QProcess& client) {
    QElapsedTimer waited;
    waited.start();
    while (!client.canReadLine() && waited.elapsed() < kClientReplyMs &&
           client.state() == QProcess::Running) {
        client.waitForReadyRead(100);
    }
    return client.canReadLine() ? QString::fromLocal8Bit(client.readLine()).trimmed()
                                : QStringLiteral("no answer");
}

void TestDisplayX11::quitClient(QProcess& client) {
    client.write("quit\n");
    QVERIFY(client.waitForFinished(kClientReplyMs));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
}

void TestDisplayX11::requestedSizesTakeEffectAtOnce_data() {
    // The value is handed to the client as its second argument and must be one of the names
    // runClient compares with.
    QTest::addColumn<QString>("interface");

    // The program's own choice, RandR 1.2 on this server.
    QTest::newRow("system service") << "system";
    QTest::newRow("RandR 1.2 CRTC mode") << "crtc";
    // Since the system service chooses RandR 1.2 here, this row is what exercises the older
    // interface.
    QTest::newRow("RandR 1.1 screen size") << "screen-size";
}

void TestDisplayX11::requestedSizesTakeEffectAtOnce() {
    QFETCH(QString, interface);
    const QString display = nested_->display();

    resetTheServer();
    if (QTest::currentTestFailed()) return;
    QProcess client;
    auto stopClient = qScopeGuard([&] { zandor::test::stop(client); });
    startClient(client, interface, QStringLiteral("xcb"));
    if (QTest::currentTestFailed()) return;

    struct Step {
        const char* what;
        int width;
        int height;
        QSize expected;
        bool window;
    };
    const Step steps[] = {
        {"shrink to 1024 x 768", 1024, 768, {1024, 768}, true},
        {"grow to 1152 x 864", 1152, 864, {1152, 864}, true},
        {"a size the screen lacks", 1234, 567, {1152, 864}, true},
        {"the size in force again", 1152, 864, {1152, 864}, true},
        {"shrink to 800 x 600 without a window", 800, 600, {800, 600}, false},
        {"a negative size", -1024, 768, {800, 600}, true},
        {"back to 1024 x 768", 1024, 768, {1024, 768}, true},
    };
    for (const Step& step : steps) {
        const QString command = QStringLiteral("%1 %2 %3 %4%5\n")
                                    .arg(step.width)
                                    .arg(step.height)
                                    .arg(step.expected.width())
                                    .arg(step.expected.height())
                                    .arg(step.window ? "" : " null");
        client.write(command.toLocal8Bit());
        const QString expectedReply =
            QStringLiteral("done %1 %2").arg(step.expected.width()).arg(step.expected.height());
        const QString answer = reply(client);
        QVERIFY2(answer == expectedReply,
                 qPrintable(QStringLiteral("%1: Qt's screen: %2").arg(step.what, answer)));
        const std::optional<QSize> server = currentSize(xrandr_, display);
        QVERIFY2(server == std::optional<QSize>(step.expected),
                 qPrintable(QStringLiteral("%1: xrandr reports %2, expected %3")
                                .arg(step.what, sizeText(server), sizeText(step.expected))));
    }

    quitClient(client);
}

void TestDisplayX11::requestsOffXcbLeaveTheServerAlone_data() {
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

void TestDisplayX11::requestsOffXcbLeaveTheServerAlone() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, withWindow);

    resetTheServer();
    if (QTest::currentTestFailed()) return;
    QProcess client;
    auto stopClient = qScopeGuard([&] { zandor::test::stop(client); });
    // The X server is at hand (DISPLAY names it), but the program is not on xcb: its service
    // has no display to change, and the request must not find one on its own.
    startClient(client, QStringLiteral("offscreen"), QStringLiteral("offscreen"));
    if (QTest::currentTestFailed()) return;
    client.write(QStringLiteral("%1 %2 1280 1024%3\n")
                     .arg(width)
                     .arg(height)
                     .arg(withWindow ? "" : " null")
                     .toLocal8Bit());
    QCOMPARE(reply(client), QStringLiteral("done"));
    // The request has returned: a mode change it made would be in force by now (RandR's
    // requests are answered once the server has switched).
    const std::optional<QSize> server = currentSize(xrandr_, nested_->display());
    QVERIFY2(server == std::optional<QSize>(QSize(1280, 1024)),
             qPrintable(QStringLiteral("xrandr reports %1").arg(sizeText(server))));

    quitClient(client);
}

int main(int argc, char** argv) {
    // Comes before any application object, because the client needs a QApplication and a process
    // can hold only one. The test process itself makes do with a QCoreApplication and needs no
    // display.
    if (argc > 1 && std::strcmp(argv[1], kClientFlag) == 0) return runClient(argc, argv);
    QCoreApplication app(argc, argv);
    TestDisplayX11 test;
    return zandor::test::exitStatus(QTest::qExec(&test, argc, argv));
}

#include "test_display_x11.moc"
