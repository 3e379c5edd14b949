// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the real program on native Wayland, in weston nested on a private Xvfb, driven by
// xdotool as a player would: the clock, a race to its winner, the title bar's maximize and
// minimize buttons, modal windows that stay above the main window and come back after a
// minimize, the message and error boxes, the three secondary windows, and Ctrl+S.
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

#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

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
constexpr QRgb kBlue = qRgb(58, 110, 165);      // How to start's background, the score panel's
constexpr QSize kAboutSize{404, 302};
constexpr QPoint kStudioNameInk{125, 85};  // first aqua ink in About, from its client's corner
constexpr QSize kHowToStartSize{444, 445};
// Places in the main window's client area.
constexpr QRect kScorePanel{176, 10, 281, 53};  // the blue panel of the ten scores
constexpr QRect kClock{26, 28, 125, 33};        // inside the date and time panel
constexpr QRect kWinnerText{486, 33, 179, 28};  // the winner label, under the "Winner" title
constexpr QRect kTrack{0, 68, 792, 368};
constexpr QRect kFinishLine{741, 68, 3, 368};  // the track's red finish line
constexpr QPoint kOnTrack{600, 300};
constexpr QPoint kWithBets{31, 506};
constexpr QPoint kStakeBox{368, 496};
constexpr QPoint kHorseBoxText{562, 504};  // the edit part, left of the arrow
constexpr QPoint kStart{663, 498};
constexpr QPoint kRestart{736, 498};
constexpr QRect kStakeText{340, 491, 56, 12};  // inside the stake box, within its border
// How long a check that nothing happens looks. Nothing marks "no reaction": the compositor and
// the program show their answer to an input the program has received (clickAt waits for that)
// within a few frames; a second leaves room for a loaded machine.
constexpr int kNothingMs = 1000;
// Qt's title-bar buttons, from the frame's top right corner: 18 px squares, 8 px from the right
// edge and 5 px apart, centred on the title bar.
constexpr QPoint kCloseButton{-17, kTitleHeight / 2};
constexpr QPoint kMinimizeButton{-63, kTitleHeight / 2};

struct Found {
    QRect box;
    int count = 0;
};

// The pixels of `colour` in `image`, leaving out those inside `except`.
Found find(const QImage& image, QRgb colour, const QRect& except = {}) {
    Found f;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffff) != (colour & 0xffffff) || except.contains(x, y)) continue;
            f.box = f.box.united(QRect(x, y, 1, 1));
            ++f.count;
        }
    }
    return f;
}

// Pixels of the error box's icon in `image`, outside `except`: a strong red, found nowhere else
// on the screen but on the track's finish line. Its shade is Qt's: 255,0,0 in Qt 6.4's icon,
// 228,30,37 in Qt 6.8's.
int errorIconRed(const QImage& image, const QRect& except) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            red += qRed(c) >= 200 && qGreen(c) <= 80 && qBlue(c) <= 80 && !except.contains(x, y);
        }
    }
    return red;
}

// Pixels of text ink (near black) inside `area`.
int inkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < 60;
    return ink;
}

// A secondary window as the test finds it on the screen: a colour of its own and where the
// pixels of that colour begin inside its client area.
struct Secondary {
    QRgb colour;
    QPoint inkFromCorner;
    QSize clientSize;
    bool onScorePanelToo;  // the colour is also the main window's score panel's
};

const Secondary kAbout{kAqua, kStudioNameInk, kAboutSize, false};
const Secondary kHowToStart{kBlue, {0, 0}, kHowToStartSize, true};

// A toplevel window that the program opened as a child of the main window, as the protocol log
// names it. The client reuses the ids of destroyed objects (a message box may get the id About
// had), so only what the log says from `created` on is about this window.
struct Toplevel {
    QString id;              // its xdg_toplevel
    QString surface;         // its wl_surface
    qsizetype created = -1;  // where its set_parent stands in the log
};

// The number right after `pos` in `text`.
QString digitsAt(const QString& text, qsizetype pos) {
    qsizetype end = pos;
    while (end < text.size() && text.at(end).isDigit()) ++end;
    return text.mid(pos, end - pos);
}

}  // namespace

class GameOnWestonTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void theGameRunsOnWayland();
    void theClockTicks();
    void aRaceEndsWithTheJudgeNamingTheWinner();
    void maximizeButtonLeavesTheMainWindowAsItWas();
    void aboutStaysAboveTheMainWindowAndOpensAgain();
    void minimizedWindowComesBackWhenTheMainWindowIsClicked_data();
    void minimizedWindowComesBackWhenTheMainWindowIsClicked();
    void messageBoxStaysAboveTheMainWindow();
    void errorBoxTellsOfAnUnreadableStake();
    void videoDialogChangesNothingOnWayland();
    void ctrlSEndsWithStatusZero();

  private:
    QImage shot();
    void xdotool(const QStringList& args);
    // A click that weston sees: the pointer leaves its window first, so it enters it again.
    // Returns once the program has received the button's release, false if it never did.
    bool clickAt(QPoint p);
    // The button releases the program has received so far.
    int clicksReceived() const;
    // Moves the pointer onto weston's panel, where no window goes, so that no cursor is drawn
    // over a window in a screenshot (weston keeps drawing it where the pointer left its output).
    void pointerAway();
    // A point of the main window's client area, on the screen.
    QPoint onMain(QPoint p) const { return client_.topLeft() + p; }
    // The frame of the open secondary window `w` (title bar included) in `image`, or null.
    QRect frameOf(const Secondary& w, const QImage& image) const;
    // A point of the main window's track outside `frame`.
    QPoint onTrackOutside(const QRect& frame) const;
    // The program's standard error: its protocol trace (WAYLAND_DEBUG), every object written as
    // interface@id, and anything else it wrote.
    QByteArray log() const;
    bool waitFor(const std::function<bool()>& condition, int ms = 30000);
    // For a check that something does not happen: true when `happened` stays false for `ms`
    // (looked at every quarter second), false as soon as it holds.
    bool staysFalseFor(const std::function<bool()>& happened, int ms = kNothingMs);
    QRect mainClient();
    bool gameRunning() const { return game_.state() == QProcess::Running; }
    // The toplevels that the program asked to be children of the main window's, in order.
    QList<Toplevel> childrenOfMain() const;
    // Whether the program has destroyed `t` (not an earlier window that had its id).
    bool destroyed(const Toplevel& t) const;
    // Whether the keyboard focus is on `t`'s surface: it is shown and takes the keys.
    bool hasTheKeys(const Toplevel& t) const;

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
            ZANDOR_SKIP_MISSING(
                qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms/libqwayland-generic.so")))
        ZANDOR_SKIP_MISSING("Qt's Wayland platform is not installed (Debian package qt6-wayland)");

    x_ = std::make_unique<XServer>(XServer::xvfb());
    if (!x_->isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x_->reason()));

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
    // Without weston's on-screen keyboard, which would cover the bottom of the main window as soon
    // as a text box has the focus.
    const QString config = runtime_->filePath(QStringLiteral("weston.ini"));
    {
        QFile ini(config);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[input-method]\npath=\n");
    }
    weston_.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + socket,
                   QStringLiteral("--use-pixman"), QStringLiteral("--width=1024"),
                   QStringLiteral("--height=768"), QStringLiteral("--idle-time=0"),
                   QStringLiteral("--config=") + config});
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
    // In a sanitized build: Qt 6.4's Wayland platform leaves its keyboard (xkbcommon) and
    // connection state to the end of the process and is unloaded before the leak check runs, so
    // no suppression can name its frames. The program's own leaks are checked on X11.
    const QString asan = gameEnv.value(QStringLiteral("ASAN_OPTIONS"));
    gameEnv.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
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
    for (QProcess* p : {&game_, &weston_}) zandor::test::stop(*p);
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

void GameOnWestonTest::pointerAway() {
    xdotool({QStringLiteral("mousemove"), QStringLiteral("512"), QStringLiteral("12"),
             QStringLiteral("sleep"), QStringLiteral("0.2")});
}

bool GameOnWestonTest::clickAt(QPoint p) {
    const int before = clicksReceived();
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010"),
             QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
             QString::number(p.x()), QString::number(p.y()), QStringLiteral("sleep"),
             QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1")});
    // On a busy machine the click may reach the program long after xdotool has sent it: the next
    // step (a key, a look at the log) must not overtake it.
    return waitFor([&] { return !gameRunning() || clicksReceived() > before; }) && gameRunning();
}

int GameOnWestonTest::clicksReceived() const {
    static const QRegularExpression released(
        QStringLiteral(R"(wl_pointer@\d+\.button\(\d+, \d+, \d+, 0\))"));
    int clicks = 0;
    for (auto it = released.globalMatch(QString::fromUtf8(log())); it.hasNext(); it.next())
        ++clicks;
    return clicks;
}

QByteArray GameOnWestonTest::log() const {
    QFile f(gameLog_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // libwayland writes a protocol object as interface@id up to 1.22 and as interface#id from
    // 1.23 on: the log is read in the first form, whichever libwayland the program runs on.
    static const QRegularExpression object(QStringLiteral(R"(\b([a-z][a-z0-9_]*)#(\d+))"));
    return QString::fromUtf8(f.readAll()).replace(object, QStringLiteral("\\1@\\2")).toUtf8();
}

bool GameOnWestonTest::staysFalseFor(const std::function<bool()>& happened, int ms) {
    return !waitFor(happened, ms);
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

QList<Toplevel> GameOnWestonTest::childrenOfMain() const {
    const QString text = QString::fromUtf8(log());
    // The main window's toplevel is the first one titled "Zandor".
    static const QRegularExpression titled(
        QStringLiteral(R"(xdg_toplevel@(\d+)\.set_title\("Zandor"\))"));
    const auto main = titled.match(text);
    if (!main.hasMatch()) return {};
    const QRegularExpression parent(
        QStringLiteral(R"(xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@%1\))")
            .arg(main.captured(1)));
    QList<Toplevel> children;
    for (auto it = parent.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        Toplevel t{match.captured(1), {}, match.capturedStart()};
        // Its surface: the one whose xdg_surface made this toplevel last before the set_parent.
        const QString made = QStringLiteral(".get_toplevel(new id xdg_toplevel@%1)").arg(t.id);
        const qsizetype madeAt = text.lastIndexOf(made, t.created);
        const QString xdgSurfaceTag = QStringLiteral("xdg_surface@");
        const qsizetype xdgSurfaceAt = madeAt < 0 ? -1 : text.lastIndexOf(xdgSurfaceTag, madeAt);
        if (xdgSurfaceAt >= 0) {
            const QString xdgSurface = digitsAt(text, xdgSurfaceAt + xdgSurfaceTag.size());
            const QString surfaceOf =
                QStringLiteral("get_xdg_surface(new id xdg_surface@%1, wl_surface@")
                    .arg(xdgSurface);
            const qsizetype surfaceAt = text.lastIndexOf(surfaceOf, madeAt);
            if (surfaceAt >= 0) t.surface = digitsAt(text, surfaceAt + surfaceOf.size());
        }
        children << t;
    }
    return children;
}

bool GameOnWestonTest::destroyed(const Toplevel& t) const {
    return QString::fromUtf8(log()).indexOf(QStringLiteral("xdg_toplevel@%1.destroy()").arg(t.id),
                                            t.created) >= 0;
}

bool GameOnWestonTest::hasTheKeys(const Toplevel& t) const {
    static const QRegularExpression focus(
        QStringLiteral(R"(wl_keyboard@\d+\.(enter|leave)\(\d+, (?:wl_surface@(\d+)|nil))"));
    QString focused;  // the surface that the latest keyboard event left with the focus
    for (auto it = focus.globalMatch(QString::fromUtf8(log()), t.created); it.hasNext();) {
        const auto match = it.next();
        focused = match.captured(1) == QLatin1String("enter") ? match.captured(2) : QString();
    }
    return !t.surface.isEmpty() && focused == t.surface;
}

QRect GameOnWestonTest::frameOf(const Secondary& w, const QImage& image) const {
    const QRect scorePanel =
        w.onScorePanelToo ? kScorePanel.translated(client_.topLeft()) : QRect();
    const Found ink = find(image, w.colour, scorePanel);
    if (ink.count < 50) return {};
    const QRect client(ink.box.topLeft() - w.inkFromCorner, w.clientSize);
    return client.adjusted(-kSideMargin, -kTitleHeight, kSideMargin, kSideMargin);
}

QPoint GameOnWestonTest::onTrackOutside(const QRect& frame) const {
    for (const QPoint p : {QPoint(700, 300), QPoint(700, 100), QPoint(100, 400), QPoint(500, 400),
                           QPoint(50, 100)}) {
        if (!frame.contains(onMain(p))) return onMain(p);
    }
    return {};
}

void GameOnWestonTest::theGameRunsOnWayland() {
    QVERIFY(gameRunning());
    QVERIFY(log().contains("xdg_wm_base"));
    QVERIFY(log().contains("xdg_toplevel@"));
}

void GameOnWestonTest::theClockTicks() {
    QVERIFY(gameRunning());
    const QRect clock = kClock.translated(client_.topLeft());
    QImage last = shot().copy(clock);
    // Two changes of the clock panel: it goes on ticking, it was not one repaint.
    for (int tick = 1; tick <= 2; ++tick) {
        QImage now;
        QVERIFY2(waitFor([&] { return (now = shot().copy(clock)) != last; }, 5000),
                 "the clock stood still");
        last = now;
    }
}

void GameOnWestonTest::aRaceEndsWithTheJudgeNamingTheWinner() {
    QVERIFY(gameRunning());
    const QRect winner = kWinnerText.translated(client_.topLeft());
    const QRect track = kTrack.translated(client_.topLeft());
    pointerAway();
    const QImage before = shot();
    QCOMPARE(inkIn(before, winner), 0);
    clickAt(onMain(kStart));
    QImage now;
    // The horses' paces are drawn at random: the slowest winner needs about 100 s.
    QVERIFY2(waitFor([&] { return inkIn(now = shot(), winner) > 40; }, 150000),
             "no winner was named");
    QVERIFY(now.copy(track) != before.copy(track));
    // Restart brings the horses back and clears the winner.
    clickAt(onMain(kRestart));
    QVERIFY2(waitFor([&] { return inkIn(now = shot(), winner) == 0; }), "Restart left the winner");
    QVERIFY2(waitFor([&] { return shot().copy(track) == before.copy(track); }),
             "Restart did not bring the horses back");
    QVERIFY(gameRunning());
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
        clickAt(onMain(kOnTrack));  // the main window has the keys
        xdotool({QStringLiteral("key"), QStringLiteral("F2")});
        pointerAway();
        Found studio;
        QVERIFY2(waitFor([&] { return (studio = find(shot(), kAqua)).count > 50; }),
                 "About did not open");
        QCOMPARE(int(childrenOfMain().size()), childrenBefore + 1);

        // A click on the main window outside About leaves About on top.
        const QRect aboutFrame = frameOf(kAbout, shot());
        const QPoint outside = onTrackOutside(aboutFrame);
        QVERIFY(!outside.isNull());
        QVERIFY2(clickAt(outside), "the click on the main window did not reach the program");
        QVERIFY2(staysFalseFor([&] {
                     const Found now = find(shot(), kAqua);
                     return now.box != studio.box || now.count != studio.count;
                 }),
                 "the click on the main window moved or covered About");
        const Found after = find(shot(), kAqua);
        QCOMPARE(after.box, studio.box);
        QCOMPARE(after.count, studio.count);

        clickAt(aboutFrame.topRight() + QPoint(1, 0) + kCloseButton);
        QVERIFY2(waitFor([&] { return find(shot(), kAqua).count == 0; }), "About did not close");
        QVERIFY(gameRunning());
    }
}

void GameOnWestonTest::minimizedWindowComesBackWhenTheMainWindowIsClicked_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("window");
    // About has a minimize button; How to start has none on X11, yet Qt draws one on Wayland.
    QTest::newRow("About") << QStringLiteral("F2") << 0;
    QTest::newRow("How to start") << QStringLiteral("F1") << 1;
}

// weston has no taskbar: a minimized modal window that could not come back would leave the main
// window blocked for good.
void GameOnWestonTest::minimizedWindowComesBackWhenTheMainWindowIsClicked() {
    QFETCH(QString, key);
    QFETCH(int, window);
    const Secondary& w = window == 0 ? kAbout : kHowToStart;
    QVERIFY(gameRunning());
    const int childrenBefore = int(childrenOfMain().size());
    clickAt(onMain(kOnTrack));
    xdotool({QStringLiteral("key"), key});
    pointerAway();
    QRect frame;
    QVERIFY2(waitFor([&] { return !(frame = frameOf(w, shot())).isNull(); }),
             "the window did not open");
    QCOMPARE(int(childrenOfMain().size()), childrenBefore + 1);
    const Toplevel opened = childrenOfMain().constLast();
    // The picture to come back to is the window's client area, painted to the end. Its title bar
    // is left out: Qt redraws it as active some time after the window took the keys, and on a
    // loaded machine a picture that has stood still for 300 ms can still show it inactive, or
    // half redrawn, which the window, back and active, never shows again. Whether it has the
    // keys is asked of the compositor instead. Its border is left out too: what lies under the
    // window shows through the border's bottom rows, and a window that comes back elsewhere lies
    // over something else.
    QVERIFY2(waitFor([&] { return hasTheKeys(opened); }), "the window never took the keys");
    const auto inside = [](const QRect& f) {
        return f.adjusted(kSideMargin, kTitleHeight, -kSideMargin, -kSideMargin);
    };
    QImage shown;
    QVERIFY2(waitFor([&] {
                 const QImage first = shot();
                 QTest::qWait(300);
                 const QImage second = shot();
                 frame = frameOf(w, second);
                 shown = second.copy(inside(frame));
                 return !frame.isNull() && first.copy(inside(frame)) == shown;
             }),
             "the window's picture never settled");

    const int minimizedBefore = int(log().count("set_minimized()"));
    clickAt(frame.topRight() + QPoint(1, 0) + kMinimizeButton);
    QVERIFY2(waitFor([&] { return log().count("set_minimized()") > minimizedBefore; }),
             "the click on minimize did not reach the program");
    QVERIFY2(waitFor([&] { return frameOf(w, shot()).isNull(); }), "the window stayed on screen");
    QVERIFY2(staysFalseFor([&] { return !frameOf(w, shot()).isNull(); }),
             "the window came back by itself");
    QVERIFY(gameRunning());

    // A click on the main window brings it back above the main window, as it was, with the keys.
    // Where is the compositor's to say: weston 10 shows the same window again where it was; on
    // weston 14 the program maps it anew (a new toplevel of the main window), and weston places it
    // as it places every new window.
    clickAt(onTrackOutside(frame));
    pointerAway();  // a window placed anew may come back under the pointer
    QRect back;
    QVERIFY2(waitFor([&] {
                 const QImage now = shot();
                 back = frameOf(w, now);
                 return !back.isNull() && now.copy(inside(back)) == shown;
             }),
             "the minimized window did not come back");
    QVERIFY(!childrenOfMain().isEmpty());
    const Toplevel backAs = childrenOfMain().constLast();
    QVERIFY2(waitFor([&] { return hasTheKeys(backAs); }), "the window came back without the keys");

    clickAt(back.topRight() + QPoint(1, 0) + kCloseButton);
    QVERIFY2(waitFor([&] { return frameOf(w, shot()).isNull(); }), "the window did not close");
    QVERIFY(gameRunning());
}

void GameOnWestonTest::messageBoxStaysAboveTheMainWindow() {
    QVERIFY(gameRunning());
    const int childrenBefore = int(childrenOfMain().size());
    // "With Bets", then Start with no stake: the refusal's message box.
    clickAt(onMain(kWithBets));
    clickAt(onMain(kStart));
    QVERIFY2(waitFor([&] { return childrenOfMain().size() == childrenBefore + 1; }),
             "no message box belonging to the main window opened");
    const Toplevel box = childrenOfMain().constLast();
    QVERIFY2(waitFor([&] { return hasTheKeys(box); }), "the message box never took the keys");
    QVERIFY2(clickAt(onMain(kOnTrack)), "the click on the main window did not reach the program");
    QVERIFY2(staysFalseFor([&] { return destroyed(box); }),
             "the click on the main window closed the box");
    // The keys still go to the box, which Enter closes.
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(waitFor([&] { return destroyed(box); }), "the box did not close");
    QVERIFY(gameRunning());
}

void GameOnWestonTest::errorBoxTellsOfAnUnreadableStake() {
    QVERIFY(gameRunning());
    // The stake box takes only digits from the keyboard: the text comes from the clipboard,
    // copied out of the horse box, which takes any text.
    clickAt(onMain(kWithBets));
    clickAt(onMain(kHorseBoxText));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
             QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("abc")});
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("sleep"),
             QStringLiteral("0.2"), QStringLiteral("key"), QStringLiteral("ctrl+c"),
             QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("type"),
             QStringLiteral("3")});
    clickAt(onMain(kStakeBox));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("sleep"),
             QStringLiteral("0.2"), QStringLiteral("key"), QStringLiteral("shift+Insert")});
    // The focused, empty box shows 12 pixels of ink (its cursor); "abc" adds some 23 more.
    QVERIFY2(waitFor([&] { return inkIn(shot(), kStakeText.translated(client_.topLeft())) > 16; }),
             "the pasted text never showed in the stake box");
    const QRect track = kTrack.translated(client_.topLeft());
    const QImage before = shot();
    const QRect finishLine = kFinishLine.translated(client_.topLeft());
    QCOMPARE(errorIconRed(before, finishLine), 0);

    const int childrenBefore = int(childrenOfMain().size());
    clickAt(onMain(kStart));
    QVERIFY2(waitFor([&] { return childrenOfMain().size() == childrenBefore + 1; }),
             "no box belonging to the main window opened");
    const Toplevel box = childrenOfMain().constLast();
    // The error box, with its icon: not the refusal's box, which has none.
    QVERIFY2(waitFor([&] { return errorIconRed(shot(), finishLine) > 200; }),
             "the box is no error box");
    QVERIFY2(waitFor([&] { return hasTheKeys(box); }), "the error box never took the keys");
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(waitFor([&] { return destroyed(box); }), "the error box did not close");
    // No race started, and the game goes on.
    // The box's picture leaves the track a frame or two after the box itself is gone.
    QVERIFY2(waitFor([&] { return shot().copy(track) == before.copy(track); }), "a race started");
    QVERIFY2(staysFalseFor([&] { return shot().copy(track) != before.copy(track); }),
             "a race started");
    QVERIFY(gameRunning());
}

void GameOnWestonTest::videoDialogChangesNothingOnWayland() {
    QVERIFY(gameRunning());
    const int childrenBefore = int(childrenOfMain().size());
    clickAt(onMain(kOnTrack));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    QVERIFY2(waitFor([&] { return childrenOfMain().size() == childrenBefore + 1; }),
             "the Video dialog did not open");
    const Toplevel video = childrenOfMain().constLast();
    // The keys below are meant for the dialog: they wait until it is shown and has the focus.
    QVERIFY2(waitFor([&] { return hasTheKeys(video); }), "the Video dialog never took the keys");
    // From OK back to the sizes, choose the first, then Apply (three tabs on), then OK.
    for (const char* key :
         {"shift+Tab", "space", "Tab", "Tab", "Tab", "space", "shift+Tab", "shift+Tab", "space"}) {
        xdotool({QStringLiteral("key"), QLatin1String(key)});
        QTest::qWait(150);
    }
    QVERIFY2(waitFor([&] { return !gameRunning() || destroyed(video); }),
             "OK did not close the Video dialog");
    QVERIFY(gameRunning());
    QCOMPARE(mainClient(), client_);
}

void GameOnWestonTest::ctrlSEndsWithStatusZero() {
    QVERIFY(gameRunning());
    clickAt(onMain(kOnTrack));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    QVERIFY2(game_.waitForFinished(30000), "Ctrl+S did not end the program");
    // What the program itself wrote, without the protocol trace.
    QByteArrayList own;
    for (const QByteArray& line : log().split('\n'))
        if (!line.isEmpty() && !line.startsWith('[')) own << line;
    QVERIFY2(game_.exitStatus() == QProcess::NormalExit && game_.exitCode() == 0,
             own.join('\n').right(4000).constData());
}

ZANDOR_TEST_GUILESS_MAIN(GameOnWestonTest)
#include "test_game_on_weston.moc"
