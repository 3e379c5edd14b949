// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: every horse sprite that the screen shows during races is one whole gallop frame.
// The real program races on a private Xvfb, bare and with openbox, while a second thread reads the
// track from the screen as fast as X answers (XGetImage) and compares every lane with the bare
// track and with each gallop frame at the sprite's place: a repaint clipped short of the sprite's
// new place, or one sent in pieces that the screen shows half done, leaves a sprite that is
// neither frame.
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <atomic>
#include <optional>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "assets/Pictures.h"
#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::environmentOn;
using zandor::test::runOn;
using zandor::test::stop;
using zandor::test::visibleWindow;
using zandor::test::waitForInputFocus;
using zandor::test::XServer;

namespace {

constexpr int kTrackWidth = 792;  // the track's visible part: window x 0 to 791
constexpr int kTrackHeight = 361;
constexpr int kTrackTop = 73;          // window y of the track's first row
constexpr int kTrackPictureLeft = -3;  // window x of the track picture's first column
constexpr std::array<int, 10> kSpriteTops = {74, 111, 147, 183, 219, 255, 292, 328, 364, 400};
constexpr QSize kSprite{64, 33};

// What the grabbing thread saw.
struct GrabReport {
    QString failure;        // why grabbing could not run, empty when it ran
    int grabs = 0;          // screen reads of the track
    int sprites = 0;        // sprites found in them, whole or not
    int running = 0;        // of those, sprites away from the start
    int torn = 0;           // sprites that were neither gallop frame at their place
    QStringList firstTorn;  // the first few, described
};

// The screen's view of one lane against the bare track and the two frames.
class LaneChecker {
  public:
    LaneChecker() {
        const QImage& track = zandor::assets::track();
        bare_ = track.copy(-kTrackPictureLeft, 0, kTrackWidth, kTrackHeight);
        for (int f = 0; f < 2; ++f) frames_[f] = zandor::assets::gallopFrame(f + 1);
    }

    // Checks lane `lane` (0..9) of `image`, the track's visible part as read from the screen
    // (32-bit pixels, 0x00RRGGBB). Returns false and describes the sprite in *what when the
    // lane shows a sprite that is no whole frame, or marks beside it; *found tells whether a
    // sprite was seen: 0 none, 1 at the start, 2 away from it.
    bool check(const XImage* image, int lane, int* found, QString* what) const {
        const int top = kSpriteTops[lane] - kTrackTop;
        auto screen = [&](int x, int y) {
            return reinterpret_cast<const quint32*>(image->data +
                                                    std::ptrdiff_t{y} * image->bytes_per_line)[x] &
                   0xffffffu;
        };
        auto bare = [&](int x, int y) { return bare_.pixel(x, y) & 0xffffffu; };
        // The sprite's tail reaches its first column in both frames, so the leftmost pixel that
        // differs from the bare track is the sprite's left edge.
        int left = -1;
        for (int x = 0; x < kTrackWidth && left < 0; ++x)
            for (int y = top; y < top + kSprite.height(); ++y)
                if (screen(x, y) != bare(x, y)) {
                    left = x;
                    break;
                }
        *found = left < 0 ? 0 : left == 0 ? 1 : 2;
        if (left < 0) return true;
        for (const QImage& frame : frames_) {
            const QRgb key = frame.pixel(0, frame.height() - 1);
            bool same = true;
            for (int y = top; y < top + kSprite.height() && same; ++y)
                for (int x = left; x < kTrackWidth && same; ++x) {
                    const int fx = x - left;
                    const quint32 expected = fx < kSprite.width() && frame.pixel(fx, y - top) != key
                                                 ? frame.pixel(fx, y - top) & 0xffffffu
                                                 : bare(x, y);
                    same = screen(x, y) == expected;
                }
            if (same) return true;
        }
        // Describe the columns that differ from frame 1 or 2, whichever is closer.
        QStringList columns;
        for (int x = left; x < std::min(kTrackWidth, left + kSprite.width() + 2); ++x) {
            int off1 = 0, off2 = 0;
            for (int y = top; y < top + kSprite.height(); ++y) {
                const int fx = x - left;
                for (int f = 0; f < 2; ++f) {
                    const QImage& frame = frames_[f];
                    const QRgb key = frame.pixel(0, frame.height() - 1);
                    const quint32 expected = fx < kSprite.width() && frame.pixel(fx, y - top) != key
                                                 ? frame.pixel(fx, y - top) & 0xffffffu
                                                 : bare(x, y);
                    (f == 0 ? off1 : off2) += screen(x, y) != expected;
                }
            }
            if (off1 != 0 && off2 != 0)
                columns << QStringLiteral("%1 (%2/%3 px)").arg(x - left).arg(off1).arg(off2);
        }
        *what = QStringLiteral("lane %1, left %2: sprite columns off frame 1/2: %3")
                    .arg(lane + 1)
                    .arg(left)
                    .arg(columns.join(QStringLiteral(", ")));
        return false;
    }

  private:
    QImage bare_;
    std::array<QImage, 2> frames_;
};

// Reads the track at `origin` (root coordinates of its window x 0, y 73) from `display` until
// `stop` is set, checking every lane of every read.
GrabReport grabUntil(const QString& display, QPoint origin, const std::atomic<bool>& stop) {
    GrabReport report;
    Display* x = XOpenDisplay(display.toLocal8Bit().constData());
    if (x == nullptr) {
        report.failure = QStringLiteral("cannot open display %1").arg(display);
        return report;
    }
    const auto closeDisplay = qScopeGuard([x] { XCloseDisplay(x); });
    const LaneChecker checker;
    while (!stop.load()) {
        XImage* image = XGetImage(x, DefaultRootWindow(x), origin.x(), origin.y(), kTrackWidth,
                                  kTrackHeight, AllPlanes, ZPixmap);
        if (image == nullptr) {
            report.failure = QStringLiteral("XGetImage failed");
            return report;
        }
        const auto destroy = qScopeGuard([image] { XDestroyImage(image); });
        if (image->bits_per_pixel != 32 || image->red_mask != 0xff0000u ||
            image->blue_mask != 0xffu) {
            report.failure = QStringLiteral("the screen is not 24-bit RGB");
            return report;
        }
        ++report.grabs;
        for (int lane = 0; lane < 10; ++lane) {
            int found = 0;
            QString what;
            const bool whole = checker.check(image, lane, &found, &what);
            report.sprites += found != 0;
            report.running += found == 2;
            if (!whole) {
                ++report.torn;
                if (report.firstTorn.size() < 5) report.firstTorn << what;
            }
        }
    }
    return report;
}

}  // namespace

class SpritesWholeOnX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "xwininfo", "xprop", "openbox");
        QVERIFY(home_.isValid());
    }

    void everySpriteOnScreenIsAWholeGallopFrame_data() {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("no window manager") << false;
        QTest::newRow("openbox") << true;
    }

    // Three races of about 1.3 s each, restarted by the access keys, with the track read from
    // the screen all the while.
    void everySpriteOnScreenIsAWholeGallopFrame() {
        QFETCH(bool, windowManager);
        const XServer server = XServer::xvfb();
        if (!server.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(server.reason()));
        const QString display = server.display();
        QProcess openbox;
        QProcess game;
        const auto cleanup = qScopeGuard([&] {
            stop(game);
            stop(openbox);
        });
        if (windowManager) QVERIFY(startOpenbox(display, openbox));

        game.setProcessEnvironment(environmentOn(display));
        game.start(QStringLiteral(ZANDOR_EXECUTABLE), {});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray id = visibleWindow(display, QStringLiteral("^Zandor$"), 15000);
        QVERIFY2(!id.isEmpty(), "the main window did not appear");
        QVERIFY2(waitForInputFocus(display, id), "the main window did not take the keyboard");
        const QRect area = clientAreaOf(display, id);
        const int menuBar = area.height() - 546;
        QVERIFY2(
            area.width() == 792 && menuBar > 10 && menuBar < 40,
            qPrintable(QStringLiteral("client area %1 x %2").arg(area.width()).arg(area.height())));
        const QPoint origin = area.topLeft() + QPoint(0, menuBar + kTrackTop);

        std::atomic<bool> done{false};
        std::optional<GrabReport> report;
        std::thread grabber([&] { report = grabUntil(display, origin, done); });
        const auto joinGrabber = qScopeGuard([&] {  // also when a check below fails
            done = true;
            if (grabber.joinable()) grabber.join();
        });
        auto key = [&](const char* keys) {
            runOn(display, QStringLiteral("xdotool"),
                  {QStringLiteral("key"), QStringLiteral("--window"), QString::fromLatin1(id),
                   QLatin1String(keys)});
        };
        QTest::qWait(200);  // the horses standing at the start are read too
        for (int race = 0; race < 3; ++race) {
            key(race == 0 ? "Return" : "alt+s");
            QTest::qWait(1300);
            key("alt+r");
            QTest::qWait(100);
        }
        done = true;
        grabber.join();

        QVERIFY2(report->failure.isEmpty(), qPrintable(report->failure));
        qInfo(
            "%d reads of the track, %d sprites seen (%d away from the start), %d not a whole "
            "frame",
            report->grabs, report->sprites, report->running, report->torn);
        QVERIFY2(report->grabs > 100, "the screen was read too seldom to tell");
        QVERIFY2(report->running > report->sprites / 2, "the horses did not race");
        QVERIFY2(report->torn == 0,
                 qPrintable(report->firstTorn.join(QStringLiteral("\n"))
                                .prepend(QStringLiteral("%1 of %2 sprites were not whole:\n")
                                             .arg(report->torn)
                                             .arg(report->sprites))));
    }

  private:
    // Starts openbox on `display` with a home of its own and waits until it manages the screen.
    bool startOpenbox(const QString& display, QProcess& openbox) {
        return zandor::test::startOpenbox(display, openbox, home_.path());
    }

    QTemporaryDir home_;
};

ZANDOR_TEST_GUILESS_MAIN(SpritesWholeOnX11Test)
#include "test_sprites_whole_on_x11.moc"
