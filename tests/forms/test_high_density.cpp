// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the windows on a screen of another density. Run with QT_SCALE_FACTOR=2 the layout
// is twice the size in device pixels and the pixel art (track, horses, window icon, About picture)
// is enlarged by whole pixels, every picture pixel a 2 x 2 block of its exact colour; run at 96
// dpi (QT_SCALE_FACTOR=1) every pixel is the picture's own, as designed.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QtTest>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "assets/Pictures.h"
#include "forms/AcercaDe.h"
#include "forms/Main.h"
#include "forms/widgets/RaceTrack.h"
#include "tests/support/Fakes.h"

using namespace zandor;

namespace {

constexpr QRect kTrackRows{0, 73, 792, 361};  // window rows 73 to 433, the full width

QRgb opaque(QRgb c) {
    return c | 0xff000000u;
}

// The first device pixel of `shot` whose f x f block of window pixel (x, y) + `origin` is not
// `expected`'s (x, y); empty when every block matches.
QString blockMismatch(const QImage& shot, const QImage& expected, QPoint origin, int f) {
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = opaque(expected.pixel(x, y));
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const QPoint device((origin.x() + x) * f + dx, (origin.y() + y) * f + dy);
                    const QRgb got = opaque(shot.pixel(device));
                    if (got != want)
                        return QStringLiteral("window %1, %2 (device %3, %4): %5 instead of %6")
                            .arg(origin.x() + x)
                            .arg(origin.y() + y)
                            .arg(device.x())
                            .arg(device.y())
                            .arg(got, 8, 16)
                            .arg(want, 8, 16);
                }
        }
    return {};
}

// What the track rows of the window show at one point size: the track picture, and over it each
// sprite's picture, where the last frame showed it, without the pixels of its bottom-left colour.
QImage expectedTrackRows(const forms::RaceTrack& track) {
    QImage rows(kTrackRows.size(), QImage::Format_RGB32);
    const QImage& picture = assets::track();
    for (int y = 0; y < rows.height(); ++y)
        for (int x = 0; x < rows.width(); ++x)
            rows.setPixel(x, y, picture.pixel(x - track.x(), y + kTrackRows.y() - track.y()));
    for (int lane = 1; lane <= forms::RaceTrack::kLanes; ++lane) {
        const forms::SpriteItem* s = track.sprite(lane);
        const QImage& frame = s->shownPicture()->picture();
        const QRgb key = opaque(frame.pixel(0, frame.height() - 1));
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QPoint at(s->shownLeft() + x, s->top() - kTrackRows.y() + y);
                if (rows.rect().contains(at) && opaque(frame.pixel(x, y)) != key)
                    rows.setPixel(at, frame.pixel(x, y));
            }
    }
    return rows;
}

}  // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

    int f_ = 1;  // device pixels a point, as the environment asks

  private slots:
    void initTestCase() {
        assets::registerFonts();
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        f_ = asked.isEmpty() ? 1 : asked.toInt();
        QVERIFY2(f_ >= 1, "QT_SCALE_FACTOR must be a whole number");
        QCOMPARE(qApp->devicePixelRatio(), qreal(f_));
    }

    void layoutIsDesignedSizeTimesTheFactorInDevicePixels() {
        test::FixedTimeOfDay clock;
        test::ScriptedRandom random;
        forms::TFMain m(&clock, &random);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QCOMPARE(m.devicePixelRatio(), qreal(f_));
        const QPixmap window = m.grab();
        QCOMPARE(window.size(), m.size() * f_);
        const QImage client = m.clientArea()->grab().toImage();
        QCOMPARE(client.size(), QSize(792, 546) * f_);
        // The gaps where the window's dark green shows, between the panels and the track.
        for (int y : {68, 72, 434, 441})
            for (int x : {0, 150, 400, 791})
                for (int d = 0; d < f_ * f_; ++d)
                    QCOMPARE(opaque(client.pixel(x * f_ + d % f_, y * f_ + d / f_)),
                             palette::kDarkGreen.rgb());
    }

    void trackAndHorsesAreWholePixelBlocks_data() {
        QTest::addColumn<bool>("racing");
        QTest::newRow("at the start") << false;
        QTest::newRow("mid-race") << true;
    }
    void trackAndHorsesAreWholePixelBlocks() {
        QFETCH(bool, racing);
        test::FixedTimeOfDay clock;
        test::ScriptedRandom random;
        random.draws = {20, 25, 30, 35, 40, 45, 50, 55, 60, 65};
        forms::TFMain m(&clock, &random);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        if (racing) {
            m.BtnCorrer->click();
            // Far enough for both gallop frames to show and the sprites to leave the lane numbers.
            QTRY_VERIFY(m.track()->sprite(10)->left() >= 12);
        }
        // Painted, then read: no event runs in between, so no sprite moves.
        const QImage shot = m.clientArea()->grab().toImage();
        const QImage expected = expectedTrackRows(*m.track());
        const QString mismatch = blockMismatch(shot, expected, kTrackRows.topLeft(), f_);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void windowIconIsWholePixelBlocks() {
        forms::TFMain m;
        const QPixmap icon = m.windowIcon().pixmap(QSize(32, 32), qreal(f_));
        QCOMPARE(icon.size(), QSize(32, 32) * f_);
        const QString mismatch = blockMismatch(icon.toImage(), assets::iconPicture(), {}, f_);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void aboutPictureIsWholePixelBlocks() {
        forms::TFAcercaDe about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QImage shot = about.grab().toImage();
        QCOMPARE(shot.size(), about.size() * f_);
        const QString mismatch =
            blockMismatch(shot, assets::aboutPicture(), about.IAcercade->pos(), f_);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_MAIN(HighDensityTest)
#include "test_high_density.moc"
