// Zandor tests: the real program on native Wayland, in weston nested on a private Xvfb, driven by
// xdotool as a player would: the title bar's maximize button, modal windows that stay above the
// main window, and Ctrl+S.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "XServer.h"

using zandor::test::XServer;

namespace {

constexpr QSize kClientSize{792, 546};  // the main window's area under its menu bar
constexpr int kMenuHeight = 19;
// Qt's own title bar on Wayland (the bradient decoration): 30 rows on top, 3 px at the sides;
// its maximize button is 18 px square, centred 40 px left of the frame's right edge.
constexpr int kTitleHeight = 30;
constexpr int kSideMargin = 3;
constexpr QRgb kDarkGreen = qRgb(43, 108, 60);  // main window and About background
constexpr QRgb kAqua = qRgb(0, 255, 255);       // About's studio name, nowhere else
constexpr QSize kAboutSize{404, 302};
constexpr QPoint kStudioNameInk{125, 85};  // first aqua ink in About, from its client's corner

struct Found {
    QRect box;
    int count = 0;
};

Found find(const QImage& image, QRgb colour) {
    Found f;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffff) != (colour & 0xffffff)) continue;
            f.box = f.box.united(QRect(x, y, 1, 1));
            ++f.count;
        }
    }
    return f;
}

}  // namespace

class GameOnWestonTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void theGameRunsOnWayland();
    void maximizeButtonLeavesTheMainWindowAsItWas();
    void aboutStaysAboveTheMainWindowAndOpensAgain();
    void messageBoxStaysAboveTheMainWindow();
    void videoDialogChangesNothingOnWayland();
    void ctrlSEndsWithStatusZero();

  private:
    QImage shot();
    void xdotool(const QStringList& args);
    // A click that weston sees: the pointer leaves its window first, so it enters it again.
    void clickAt(QPoint p);
    QByteArray log() const;
    bool waitFor(const std::function<bool()>& condition, int ms = 30000);
    QRect mainClient();
    bool gameRunning() const { return game_.state() == QProcess::Running; }
    // The toplevel ids that the program asked to be children of the main window's, in order.
    QStringList childrenOfMain() const;

    std::unique_ptr<XServer> x_;
    std::unique_ptr<QTemporaryDir> runtime_;
    QProcess weston_;
    QProcess game_;
    QString gameLog_;
    QRect client_;
};

void GameOnWestonTest::initTestCase() {
    for (const char* tool : {"weston", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms/libqwayland-generic.so")))
        QSKIP("Qt's Wayland platform is not installed (Debian package qt6-wayland)");

    x_ = std::make_unique<XServer>(XServer::xvfb(260));
    if (!x_->isRunning()) QSKIP(qPrintable(x_->reason()));

    // weston wants a private runtime folder (QTemporaryDir makes it 0700) and a socket name
    // of its own.
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid());
    const QString socket = QStringLiteral("zandor-e2e-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment env = zandor::test::environmentOn(x_->display());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    weston_.setProcessEnvironment(env);
    weston_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    weston_.setStandardOutputFile(runtime_->filePath(QStringLiteral("weston.log")));
    weston_.setStandardErrorFile(runtime_->filePath(QStringLiteral("weston.log")));
    weston_.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + socket,
                   QStringLiteral("--use-pixman"), QStringLiteral("--width=1024"),
                   QStringLiteral("--height=768"), QStringLiteral("--idle-time=0")});
    QVERIFY(weston_.waitForStarted(10000));
    QVERIFY2(waitFor([&] { return QFile::exists(runtime_->filePath(socket)); }),
             "weston did not open its socket");

    // The program sees no X display: only Wayland is open to it.
    QProcessEnvironment gameEnv = QProcessEnvironment::systemEnvironment();
    gameEnv.remove(QStringLiteral("DISPLAY"));
    gameEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    gameEnv.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    gameEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    gameEnv.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    game_.setProcessEnvironment(gameEnv);
    game_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    gameLog_ = runtime_->filePath(QStringLiteral("game.log"));
    game_.setStandardErrorFile(gameLog_);
    game_.setStandardOutputFile(QProcess::nullDevice());
    game_.start(QStringLiteral(ZANDOR_EXECUTABLE), {});
    QVERIFY(game_.waitForStarted(10000));
    QVERIFY2(waitFor([&] { return mainClient().size() == kClientSize; }),
             "the main window never showed");
    client_ = mainClient();
}

void GameOnWestonTest::cleanupTestCase() {
    for (QProcess* p : {&game_, &weston_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
    x_.reset();
}

QImage GameOnWestonTest::shot() {
    const QString file = runtime_->filePath(QStringLiteral("shot.png"));
    QFile::remove(file);
    zandor::test::runOn(x_->display(), QStringLiteral("import"),
                        {QStringLiteral("-window"), QStringLiteral("root"), file}, 20000);
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

void GameOnWestonTest::xdotool(const QStringList& args) {
    zandor::test::runOn(x_->display(), QStringLiteral("xdotool"), args);
}

void GameOnWestonTest::clickAt(QPoint p) {
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010"),
             QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
             QString::number(p.x()), QString::number(p.y()), QStringLiteral("sleep"),
             QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1")});
}

QByteArray GameOnWestonTest::log() const {
    QFile f(gameLog_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool GameOnWestonTest::waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(250);
    }
    return true;
}

QRect GameOnWestonTest::mainClient() {
    return find(shot(), kDarkGreen).box;
}

QStringList GameOnWestonTest::childrenOfMain() const {
    const QString text = QString::fromUtf8(log());
    // The main window's toplevel is the first one titled "Zandor".
    static const QRegularExpression titled(
        QStringLiteral(R"(xdg_toplevel@(\d+)\.set_title\("Zandor"\))"));
    const auto main = titled.match(text);
    if (!main.hasMatch()) return {};
    const QRegularExpression parent(
        QStringLiteral(R"(xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@%1\))")
            .arg(main.captured(1)));
    QStringList children;
    for (auto it = parent.globalMatch(text); it.hasNext();) children << it.next().captured(1);
    return children;
}

void GameOnWestonTest::theGameRunsOnWayland() {
    QVERIFY(gameRunning());
    QVERIFY(log().contains("xdg_wm_base"));
    QVERIFY(log().contains("xdg_toplevel@"));
}

void GameOnWestonTest::maximizeButtonLeavesTheMainWindowAsItWas() {
    const QPoint frameTopLeft = client_.topLeft() - QPoint(kSideMargin, kMenuHeight + kTitleHeight);
    const int frameWidth = kClientSize.width() + 2 * kSideMargin;
    clickAt(frameTopLeft + QPoint(frameWidth - 40, kTitleHeight / 2));
    QVERIFY2(waitFor([&] { return log().contains("set_maximized()"); }),
             "the click on maximize did not reach the program");
    QVERIFY2(waitFor([&] { return !gameRunning() || log().contains("unset_maximized()"); }),
             "the window stayed maximized");
    QVERIFY2(waitFor([&] { return !gameRunning() || mainClient() == client_; }),
             "the main window did not come back to its size and place");
    QVERIFY2(gameRunning(), log().right(600).constData());
}

void GameOnWestonTest::aboutStaysAboveTheMainWindowAndOpensAgain() {
    QVERIFY(gameRunning());
    for (int showing = 1; showing <= 2; ++showing) {
        const int childrenBefore = int(childrenOfMain().size());
        clickAt(client_.topLeft() + QPoint(600, 300));  // the track: the main window has the keys
        xdotool({QStringLiteral("key"), QStringLiteral("F2")});
        Found studio;
        QVERIFY2(waitFor([&] { return (studio = find(shot(), kAqua)).count > 50; }),
                 "About did not open");
        QCOMPARE(int(childrenOfMain().size()), childrenBefore + 1);

        // A click on the main window outside About leaves About on top.
        const QRect about(studio.box.topLeft() - kStudioNameInk, kAboutSize);
        const QRect aboutFrame = about.adjusted(-kSideMargin, -kTitleHeight, kSideMargin, 3);
        QPoint outside;
        for (const QPoint p : {QPoint(700, 300), QPoint(700, 100), QPoint(100, 500),
                               QPoint(500, 500), QPoint(50, 100)}) {
            if (!aboutFrame.contains(client_.topLeft() + p)) {
                outside = client_.topLeft() + p;
                break;
            }
        }
        QVERIFY(!outside.isNull());
        clickAt(outside);
        QTest::qWait(1000);
        const Found after = find(shot(), kAqua);
        QCOMPARE(after.box, studio.box);
        QCOMPARE(after.count, studio.count);

        // Its close box.
        clickAt(QPoint(aboutFrame.right() + 1 - 17, aboutFrame.top() + kTitleHeight / 2));
        QVERIFY2(waitFor([&] { return find(shot(), kAqua).count == 0; }), "About did not close");
        QVERIFY(gameRunning());
    }
}

void GameOnWestonTest::messageBoxStaysAboveTheMainWindow() {
    QVERIFY(gameRunning());
    const int childrenBefore = int(childrenOfMain().size());
    // "With Bets", then Start with no stake: the refusal's message box.
    clickAt(client_.topLeft() + QPoint(31, 506));
    clickAt(client_.topLeft() + QPoint(663, 498));
    QVERIFY2(waitFor([&] { return childrenOfMain().size() == childrenBefore + 1; }),
             "no message box belonging to the main window opened");
    const QString box = childrenOfMain().constLast();
    clickAt(client_.topLeft() + QPoint(600, 300));
    QTest::qWait(1000);
    const QByteArray destroyed = QStringLiteral("xdg_toplevel@%1.destroy()").arg(box).toUtf8();
    QVERIFY2(!log().contains(destroyed), "the click on the main window closed the box");
    // The keys still go to the box, which Enter closes.
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(waitFor([&] { return log().contains(destroyed); }), "the box did not close");
    QVERIFY(gameRunning());
}

void GameOnWestonTest::videoDialogChangesNothingOnWayland() {
    QVERIFY(gameRunning());
    const int childrenBefore = int(childrenOfMain().size());
    clickAt(client_.topLeft() + QPoint(600, 300));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    QVERIFY2(waitFor([&] { return childrenOfMain().size() == childrenBefore + 1; }),
             "the Video dialog did not open");
    const QString video = childrenOfMain().constLast();
    // From OK back to the sizes, choose the first, then Apply (three tabs on), then OK.
    for (const char* key :
         {"shift+Tab", "space", "Tab", "Tab", "Tab", "space", "shift+Tab", "shift+Tab", "space"}) {
        xdotool({QStringLiteral("key"), QLatin1String(key)});
        QTest::qWait(150);
    }
    const QByteArray destroyed = QStringLiteral("xdg_toplevel@%1.destroy()").arg(video).toUtf8();
    QVERIFY2(waitFor([&] { return !gameRunning() || log().contains(destroyed); }),
             "OK did not close the Video dialog");
    QVERIFY(gameRunning());
    QCOMPARE(mainClient(), client_);
}

void GameOnWestonTest::ctrlSEndsWithStatusZero() {
    QVERIFY(gameRunning());
    clickAt(client_.topLeft() + QPoint(600, 300));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    QVERIFY2(game_.waitForFinished(30000), "Ctrl+S did not end the program");
    QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_.exitCode(), 0);
}

QTEST_GUILESS_MAIN(GameOnWestonTest)
#include "test_game_on_weston.moc"
