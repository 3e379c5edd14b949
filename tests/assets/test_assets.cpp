// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: tests of the built-in pictures as the program loads them, the JPEG decoder and the fonts.
// The pixel rules checked here are the ones the window code and the finish judge rely on.
#include <QBitmap>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "assets/Fonts.h"
#include "assets/Pictures.h"

using namespace zandor::assets;

namespace {

// QRgb packs 0xAARRGGBB. These constants carry alpha ff because pixel() reports opaque pixels that
// way, so a plain == against them works.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kMane = 0xff804000;  // mane and tail (128, 64, 0)
// The palette is checked in both directions: a frame may hold no colour outside this list, and
// each entry must occur at least once. Adding a coat colour to the frames means adding it here
// too.
constexpr std::array<QRgb, 7> kFrameColours = {
    kWhite,     kBlack, kMane,
    0xff6f2e0f,  // hindquarters and hind legs (111, 46, 15)
    0xff813612,  // barrel (129, 54, 18)
    0xff963f14,  // shoulder, chest and neck (150, 63, 20)
    0xffac4817,  // head and forelegs (172, 72, 23)
};
constexpr QRgb kSand = 0xfffbc678;  // (251, 198, 120)
constexpr QRgb kRed = 0xffff0000;

// JPEG keeps flat areas and one-pixel lines within a few levels at the quality the track is
// written with; a redrawn track that blurs its lines fails here.
constexpr int kJpegTolerance = 12;

// The height is ten lanes of 36 rows plus one closing line: 10 * 36 + 1 = 361. The lane lines
// therefore fall on rows 0, 36, ... 360.
constexpr int kTrackWidth = 795;
constexpr int kTrackHeight = 361;
constexpr int kFinishColumn = 746;
constexpr int kLanePitch = 36;

// The distance is the largest difference in a single channel, not a sum, and alpha is ignored. For
// (251, 198, 120) against (251, 190, 100) the differences are 0, 8 and 20, so the result is 20.
int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The limit is inclusive: against white, (243, 255, 255) differs by 12 and passes, while (242,
// 255, 255) differs by 13 and fails.
bool near(QRgb a, QRgb b) {
    return channelDistance(a, b) <= kJpegTolerance;
}

QString rgbText(QRgb c) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// A resource that can't be opened gives an empty array and no message, so callers have to notice
// the emptiness through their own checks.
QByteArray resourceBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A copy of a JPEG whose frame header (SOF0..SOF2) claims another size.
QByteArray withClaimedSize(QByteArray jpeg, int width, int height) {
    // The search is a plain byte scan that patches the first ff c0..c2 pair it meets. The bound
    // keeps the highest index used, i + 8, inside the array. The casts to unsigned char matter
    // where char is signed: a stored 0xff would otherwise compare as -1 and never match.
    for (qsizetype i = 0; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xff && marker >= 0xc0 && marker <= 0xc2) {
            // After the two marker bytes come two length bytes and one precision byte, then height
            // and width, each high byte first. A height of 100 is written as 00 64 and a width of
            // 20000 as 4e 20. Only the claim changes; the compressed data stays that of the real
            // picture.
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xff);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xff);
            return jpeg;
        }
    }
    // With no frame header found the result is empty rather than the unchanged picture, so a test
    // row never runs on a JPEG that still claims its true size.
    return {};
}

// Both ends of the box are included, matching QRect, whose bottom() is top() + height() - 1. The
// box must lie inside the image, since pixel() is not defined outside it. A tolerance of 0 counts
// exact RGB matches only.
int countNear(const QImage& image, QRect box, QRgb colour, int tolerance) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (channelDistance(image.pixel(x, y), colour) <= tolerance) ++count;
        }
    }
    return count;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner named
// ..._data runs once for each row that partner adds. QFETCH finds a column by its name and type,
// so both must agree between the two functions. A failed QVERIFY or QCOMPARE returns from the
// current function only, which ends that row and lets the next one run.
class TestAssets : public QObject {
    Q_OBJECT

  private slots:
    void theFontDatabaseHoldsTheBuiltInFacesAlone();
    void picturesLoadAtTheirSizesAsOpaqueRgb32_data();
    void picturesLoadAtTheirSizesAsOpaqueRgb32();
    void losslessPicturesAreStoredWithoutAlpha_data();
    void losslessPicturesAreStoredWithoutAlpha();

    void framesUseExactlyTheSevenColours_data();
    void framesUseExactlyTheSevenColours();
    void framesReachTheirEdgesAtTheDesignedRows_data();
    void framesReachTheirEdgesAtTheDesignedRows();
    void otherFrameNumbersGiveANullPictureWithAWarning_data();
    void otherFrameNumbersGiveANullPictureWithAWarning();

    void trackLaneLinesAreWhiteAcrossTheFullWidth_data();
    void trackLaneLinesAreWhiteAcrossTheFullWidth();
    void trackFinishColumnIsRedOverTheFullHeight();
    void trackColumnsBesideTheFinishAreSand_data();
    void trackColumnsBesideTheFinishAreSand();
    void trackLaneShowsItsNumberOnFlatSand_data();
    void trackLaneShowsItsNumberOnFlatSand();

    void iconIsOpaqueWithItsDesignedColours();
    void programIconCarriesTheIconPicture();
    void aboutPictureShowsTheRaceScene_data();
    void aboutPictureShowsTheRaceScene();

    void decodeJpegRejectsBadDataWithAMessage_data();
    void decodeJpegRejectsBadDataWithAMessage();
    void decodeJpegClearsAnEarlierErrorOnSuccess();

    void theColourKeyLeavesOutOnlyTheBottomLeftColour_data();
    void theColourKeyLeavesOutOnlyTheBottomLeftColour();
    void maskedFrameLetsTheTrackShowThroughItsWhite_data();
    void maskedFrameLetsTheTrackShowThroughItsWhite();

    void fontsResolveToTheBuiltInFamilies_data();
    void fontsResolveToTheBuiltInFamilies();
    void theInstalledFontFilesDrawTheSameGlyphsAsTheBuiltInCopies();
};

// The pictures are loaded while the rows are being built, so a picture that fails to load arrives
// in the test as a null image and is caught by its first check.
void TestAssets::picturesLoadAtTheirSizesAsOpaqueRgb32_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("track") << track() << QSize(795, 361);
    QTest::newRow("gallop frame 1") << gallopFrame(1) << QSize(64, 33);
    QTest::newRow("gallop frame 2") << gallopFrame(2) << QSize(64, 33);
    QTest::newRow("icon") << iconPicture() << QSize(32, 32);
    QTest::newRow("about") << aboutPicture() << QSize(404, 109);
}

void TestAssets::picturesLoadAtTheirSizesAsOpaqueRgb32() {
    QFETCH(QImage, picture);
    QFETCH(QSize, size);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), size);
    // The format has to be settled before the loop below, which reads each row as 32-bit words.
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    // RGB32 promises 0xff in the fourth byte; the decoder writes those bytes itself.
    for (int y = 0; y < picture.height(); ++y) {
        // The raw words are read because pixel() fills in alpha 255 for an RGB32 image whatever is
        // stored, and would hide a wrong fourth byte.
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                QFAIL(qPrintable(QStringLiteral("alpha at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestAssets::losslessPicturesAreStoredWithoutAlpha_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("gallop frame 1") << QStringLiteral(":/pictures/gallop1.png");
    QTest::newRow("gallop frame 2") << QStringLiteral(":/pictures/gallop2.png");
    QTest::newRow("icon") << QStringLiteral(":/pictures/icon.png");
}

// The files are read straight from the resources instead of through the picture functions, so the
// check covers what is stored and not what a later conversion makes of it.
void TestAssets::losslessPicturesAreStoredWithoutAlpha() {
    QFETCH(QString, path);
    const QImage stored(path, "PNG");
    QVERIFY(!stored.isNull());
    QVERIFY(!stored.hasAlphaChannel());
    // A palette PNG would load with a depth of 8, while a 24-bit one is widened to 32 bits per
    // pixel.
    QCOMPARE(stored.depth(), 32);  // 24-bit RGB in the file, no palette
}

void TestAssets::framesUseExactlyTheSevenColours_data() {
    QTest::addColumn<int>("frame");
    QTest::newRow("frame 1") << 1;
    QTest::newRow("frame 2") << 2;
}

// Colours are compared exactly, with no tolerance, because the frames are stored as PNG and come
// back unchanged.
void TestAssets::framesUseExactlyTheSevenColours() {
    QFETCH(int, frame);
    const QImage& picture = gallopFrame(frame);
    QSet<QRgb> used;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (std::find(kFrameColours.begin(), kFrameColours.end(), c) == kFrameColours.end()) {
                QFAIL(qPrintable(
                    QStringLiteral("stray colour %1 at %2, %3").arg(rgbText(c)).arg(x).arg(y)));
            }
            used.insert(c);
        }
    }
    // The loop above proves that there are no strays; this one proves that no designed colour has
    // gone missing.
    for (QRgb c : kFrameColours) QVERIFY2(used.contains(c), qPrintable(rgbText(c)));
}

void TestAssets::framesReachTheirEdgesAtTheDesignedRows_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("muzzleTop");
    QTest::addColumn<int>("muzzleBottom");
    QTest::addColumn<bool>("maneInTopRow");
    QTest::newRow("frame 1: stretched, mane up") << 1 << 10 << 12 << true;
    QTest::newRow("frame 2: gathered, head lower") << 2 << 11 << 13 << false;
}

// A frame must touch all four sides of its 64 by 33 box, except that frame 2 leaves the top row
// empty. A frame redrawn with a margin, or shifted by one pixel, fails here.
void TestAssets::framesReachTheirEdgesAtTheDesignedRows() {
    QFETCH(int, frame);
    QFETCH(int, muzzleTop);
    QFETCH(int, muzzleBottom);
    QFETCH(bool, maneInTopRow);
    const QImage& picture = gallopFrame(frame);
    const int last = picture.height() - 1;

    // The judge takes the last column for the muzzle: it is drawn exactly at the designed rows.
    for (int y = 0; y <= last; ++y) {
        // Column 63 is the last of 64. The comparison works both ways: in frame 1 rows 10, 11 and
        // 12 must be drawn, and all other rows, 9 and 13 included, must be white.
        const bool drawn = picture.pixel(63, y) != kWhite;
        QVERIFY2(drawn == (y >= muzzleTop && y <= muzzleBottom),
                 qPrintable(QStringLiteral("column 63, row %1").arg(y)));
    }

    bool tailAtLeft = false;
    for (int y = 0; y <= last; ++y) tailAtLeft |= picture.pixel(0, y) == kMane;
    QVERIFY2(tailAtLeft, "the tail reaches column 0");

    bool hoofAtBottom = false;
    for (int x = 0; x < picture.width(); ++x) hoofAtBottom |= picture.pixel(x, last) == kBlack;
    QVERIFY2(hoofAtBottom, "a hoof stands on row 32");

    bool maneAtTop = false;
    bool topRowEmpty = true;
    for (int x = 0; x < picture.width(); ++x) {
        maneAtTop |= picture.pixel(x, 0) == kMane;
        // This flag starts true and is cleared by the first pixel that isn't white. It adds to the
        // mane check: a stray black pixel in the top row of frame 2 would pass the mane comparison
        // but fail this one.
        topRowEmpty &= picture.pixel(x, 0) == kWhite;
    }
    QCOMPARE(maneAtTop, maneInTopRow);
    QCOMPARE(topRowEmpty, !maneInTopRow);

    // The bottom-left pixel is the transparent colour of every sprite showing this frame.
    QCOMPARE(picture.pixel(0, last), kWhite);
}

void TestAssets::otherFrameNumbersGiveANullPictureWithAWarning_data() {
    QTest::addColumn<int>("frame");
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
}

void TestAssets::otherFrameNumbersGiveANullPictureWithAWarning() {
    QFETCH(int, frame);
    // The expected warning must be announced before the call that prints it. Qt Test also fails
    // the row if the message never comes, so this line checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("There is no gallop frame"));
    QVERIFY(gallopFrame(frame).isNull());
    // A valid frame is asked for afterwards to show that a refused number doesn't spoil later
    // calls.
    QVERIFY(!gallopFrame(1).isNull());
}

void TestAssets::trackLaneLinesAreWhiteAcrossTheFullWidth_data() {
    QTest::addColumn<int>("row");
    // The rows are 0, 36, ... 360, eleven in all. The last equals kTrackHeight - 1, so the line
    // closing lane 10 is included.
    for (int row = 0; row < kTrackHeight; row += kLanePitch) {
        QTest::newRow(qPrintable(QStringLiteral("row %1").arg(row))) << row;
    }
}

void TestAssets::trackLaneLinesAreWhiteAcrossTheFullWidth() {
    QFETCH(int, row);
    const QImage& picture = track();
    for (int x = 0; x < kTrackWidth; ++x) {
        // The finish line is drawn over the lane lines.
        const QRgb expected = x == kFinishColumn ? kRed : kWhite;
        const QRgb c = picture.pixel(x, row);
        QVERIFY2(near(c, expected),
                 qPrintable(QStringLiteral("column %1 is %2").arg(x).arg(rgbText(c))));
    }
}

void TestAssets::trackFinishColumnIsRedOverTheFullHeight() {
    const QImage& picture = track();
    for (int y = 0; y < kTrackHeight; ++y) {
        const QRgb c = picture.pixel(kFinishColumn, y);
        QVERIFY2(near(c, kRed), qPrintable(QStringLiteral("row %1 is %2").arg(y).arg(rgbText(c))));
    }
}

// The columns are 745, 747 and 794. The two neighbours of the line are the ones most at risk,
// since JPEG compression can smear the red sideways.
void TestAssets::trackColumnsBesideTheFinishAreSand_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("left of the line") << kFinishColumn - 1;
    QTest::newRow("right of the line") << kFinishColumn + 1;
    QTest::newRow("last column") << kTrackWidth - 1;
}

void TestAssets::trackColumnsBesideTheFinishAreSand() {
    QFETCH(int, column);
    const QImage& picture = track();
    for (int y = 0; y < kTrackHeight; ++y) {
        // Lane lines run on beside the finish line, so every 36th row is white here: row 72 is
        // white and row 73 is sand.
        const QRgb expected = y % kLanePitch == 0 ? kWhite : kSand;
        const QRgb c = picture.pixel(column, y);
        QVERIFY2(near(c, expected),
                 qPrintable(QStringLiteral("row %1 is %2").arg(y).arg(rgbText(c))));
    }
}

void TestAssets::trackLaneShowsItsNumberOnFlatSand_data() {
    QTest::addColumn<int>("lane");
    for (int lane = 1; lane <= 10; ++lane) QTest::newRow(qPrintable(QString::number(lane))) << lane;
}

void TestAssets::trackLaneShowsItsNumberOnFlatSand() {
    QFETCH(int, lane);
    const QImage& picture = track();
    // A lane is the 35 rows between two white lines: lane 1 covers rows 1 to 35 and lane 10 covers
    // rows 325 to 359.
    const int firstRow = 1 + kLanePitch * (lane - 1);
    const int lastRow = firstRow + 34;

    // The number stands in window x 1..29 (picture x 4..32), vertically in the lane's middle.
    const QRect numberBox(4, firstRow + 4, 29, 27);
    // For lane 1 the box covers columns 4 to 32 and rows 5 to 31. The tolerance of 40 is wider
    // than near() allows, so slightly darkened numeral pixels still count, yet sand doesn't: its
    // blue of 120 is 135 away from white.
    QVERIFY2(countNear(picture, numberBox, kWhite, 40) >= 40, "white numerals at the lane's left");
    // These strips cover the first three and last three rows of the lane, columns 0 to 39; in lane
    // 1 that is rows 1 to 3 and 33 to 35. All 120 pixels of each must be sand, so a numeral that
    // is too tall or off centre fails.
    const QRect aboveNumber(0, firstRow, 40, 3);
    const QRect belowNumber(0, lastRow - 2, 40, 3);
    QCOMPARE(countNear(picture, aboveNumber, kSand, kJpegTolerance), aboveNumber.width() * 3);
    QCOMPARE(countNear(picture, belowNumber, kSand, kJpegTolerance), belowNumber.width() * 3);

    // Right of the numbers the lane is plain sand up to the finish line and after it.
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = 40; x < kTrackWidth; ++x) {
            // The finish column has its own test; here it would fail as not being sand.
            if (x == kFinishColumn) continue;
            const QRgb c = picture.pixel(x, y);
            if (!near(c, kSand)) {
                QFAIL(qPrintable(QStringLiteral("%1, %2 is %3").arg(x).arg(y).arg(rgbText(c))));
            }
        }
    }
}

void TestAssets::iconIsOpaqueWithItsDesignedColours() {
    const QImage& icon = iconPicture();
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(!icon.hasAlphaChannel());
    // Teal at the edge, the yellow mane, a red eye and the black outline.
    QCOMPARE(icon.pixel(0, 0), qRgb(0, 141, 166));
    QCOMPARE(icon.pixel(31, 0), qRgb(0, 141, 166));
    QCOMPARE(icon.pixel(0, 31), qRgb(0, 141, 166));
    // The lightest teal that the head leaves visible is the middle colour.
    QRgb lightest = 0;
    // Teal pixels are picked by rough channel limits and ranked by green alone. The edge colour
    // (0, 141, 166) passes the limits, while the mane's (242, 206, 0) fails on both red and blue.
    // The starting value 0 has a green of 0, so the first teal pixel found replaces it.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            const bool teal = qRed(c) < 40 && qGreen(c) > 100 && qBlue(c) > 150;
            if (teal && qGreen(c) > qGreen(lightest)) lightest = c;
        }
    QCOMPARE(lightest, qRgb(15, 197, 229));
    // The mane and the outline must occur in their exact colours, while the eye only has to come
    // within 60 of red.
    QVERIFY(countNear(icon, icon.rect(), qRgb(242, 206, 0), 0) > 0);
    QVERIFY(countNear(icon, icon.rect(), kBlack, 0) > 0);
    QVERIFY(countNear(icon, icon.rect(), kRed, 60) > 0);
}

void TestAssets::programIconCarriesTheIconPicture() {
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    // Going through a pixmap may change the pixel format, and images of different formats don't
    // compare equal, so the result is brought back to RGB32 first.
    const QImage shown = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, iconPicture());
}

// Each rectangle is given by its two corner pixels, both included: (12, 51) to (75, 82) is 64
// columns by 32 rows.
void TestAssets::aboutPictureShowsTheRaceScene_data() {
    QTest::addColumn<QRect>("horse");
    QTest::newRow("trailing at the left") << QRect(QPoint(12, 51), QPoint(75, 82));
    QTest::newRow("in mid-track") << QRect(QPoint(203, 12), QPoint(266, 43));
    QTest::newRow("short of the line") << QRect(QPoint(291, 24), QPoint(355, 57));
    QTest::newRow("crossing the line") << QRect(QPoint(318, 36), QPoint(382, 67));
}

void TestAssets::aboutPictureShowsTheRaceScene() {
    QFETCH(QRect, horse);
    const QImage& picture = aboutPicture();
    // Sand ground, white lane lines at their rows where no horse runs, the slanting finish line.
    QVERIFY(near(picture.pixel(120, 2), kSand));
    // Unlike the track's even pitch of 36, these gaps grow down the picture: 5, 6, 8, 8, 10 and so
    // on up to 16. Column 120 is used because it lies outside all four horse rectangles.
    for (int row : {0, 5, 11, 19, 27, 37, 47, 59, 72, 88}) {
        QVERIFY2(near(picture.pixel(120, row), kWhite), qPrintable(QString::number(row)));
    }
    // The slant is checked at its two ends only: some red within columns 350 to 356 of the top
    // row, and within columns 389 to 395 of the bottom row.
    QVERIFY(countNear(picture, QRect(350, 0, 7, 1), kRed, 40) > 0);
    QVERIFY(countNear(picture, QRect(389, 108, 7, 1), kRed, 40) > 0);
    // Each horse is drawn with its black outline and its chestnut coat.
    QVERIFY(countNear(picture, horse, kBlack, 40) >= 40);
    // This is the shoulder colour from the frame palette, with a tolerance wide enough for pixels
    // that scaling or JPEG compression has shifted.
    QVERIFY(countNear(picture, horse, qRgb(150, 63, 20), 30) >= 20);
}

void TestAssets::decodeJpegRejectsBadDataWithAMessage_data() {
    // The damaged rows are all made from a real picture, so each one is wrong in a single way.
    const QByteArray good = resourceBytes(QStringLiteral(":/pictures/track.jpg"));
    QVERIFY(!good.isEmpty());
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("empty");
    QTest::newRow("garbage") << QByteArray("this is not a picture at all, only text")
                             << QStringLiteral("Not a readable JPEG");
    QTest::newRow("PNG") << resourceBytes(QStringLiteral(":/pictures/icon.png"))
                         << QStringLiteral("Not a readable JPEG");
    // The headers survive in the first half, so the failure has to be noticed while the pixels are
    // being decoded.
    QTest::newRow("cut in half") << good.left(good.size() / 2) << QStringLiteral("Damaged JPEG");
    // 20000 by 100 is only 2,000,000 pixels, so it is the long side that must cause the refusal.
    QTest::newRow("sides too long")
        << withClaimedSize(good, 20000, 100) << QStringLiteral("too large");
    // 16384 by 16384 is 268,435,456 pixels, though each side is shorter than the 20000 in the row
    // above.
    QTest::newRow("too many pixels")
        << withClaimedSize(good, 16384, 16384) << QStringLiteral("too large");
}

void TestAssets::decodeJpegRejectsBadDataWithAMessage() {
    QFETCH(QByteArray, data);
    QFETCH(QString, messagePart);
    QString error;
    QVERIFY(decodeJpeg(data, &error).isNull());
    QVERIFY2(error.contains(messagePart), qPrintable(error));
    QVERIFY(decodeJpeg(data).isNull());  // no error text wanted: still no crash
}

void TestAssets::decodeJpegClearsAnEarlierErrorOnSuccess() {
    // The text is filled in beforehand because an error string that began empty would prove
    // nothing about clearing.
    QString error = QStringLiteral("earlier failure");
    const QImage picture =
        decodeJpeg(resourceBytes(QStringLiteral(":/pictures/about.jpg")), &error);
    QCOMPARE(picture.size(), QSize(404, 109));
    QVERIFY(error.isEmpty());
}

void TestAssets::theColourKeyLeavesOutOnlyTheBottomLeftColour_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QString>("expected");  // rows of '1' drawn, '0' left out, '/' between rows

    // The corner (0, 1) is white, so white is the key. Row 0 is white, red, white and gives 010;
    // row 1 is white, near-white, black and gives 011.
    QImage whiteKey(3, 2, QImage::Format_RGB32);
    whiteKey.setPixel(0, 0, kWhite);
    whiteKey.setPixel(1, 0, kRed);
    whiteKey.setPixel(2, 0, kWhite);
    whiteKey.setPixel(0, 1, kWhite);
    whiteKey.setPixel(1, 1, qRgb(254, 255, 255));  // nearly white is still drawn
    whiteKey.setPixel(2, 1, kBlack);
    QTest::newRow("white key, near-white drawn") << whiteKey << QStringLiteral("010/011");

    // Blue is the key here and white is drawn: row 0 is white, blue and gives 10, row 1 is blue,
    // white and gives 01.
    QImage blueKey(2, 2, QImage::Format_RGB32);
    blueKey.fill(kWhite);
    blueKey.setPixel(0, 1, qRgb(0, 0, 255));
    blueKey.setPixel(1, 0, qRgb(0, 0, 255));
    QTest::newRow("the key is whatever the corner holds") << blueKey << QStringLiteral("10/01");

    // A mask row of 19 pixels needs three bytes. Pixel 8 is the first bit of the second byte and
    // pixel 18 the third bit of the third, so a wrong bit order or byte index shows up in the
    // string.
    QImage wide(19, 1, QImage::Format_RGB32);  // crosses byte boundaries of the mask rows
    wide.fill(kSand);
    wide.setPixel(8, 0, kBlack);
    wide.setPixel(18, 0, kBlack);
    QTest::newRow("wider than a byte") << wide << QStringLiteral("0000000010000000001");

    // RGB888 uses three bytes per pixel, so code that read its rows as 32-bit words would get the
    // wrong colours.
    QImage rgb888(2, 1, QImage::Format_RGB888);
    rgb888.setPixel(0, 0, kBlack);
    rgb888.setPixel(1, 0, kMane);
    QTest::newRow("other pixel format") << rgb888 << QStringLiteral("01");
}

void TestAssets::theColourKeyLeavesOutOnlyTheBottomLeftColour() {
    QFETCH(QImage, picture);
    QFETCH(QString, expected);
    const QImage mask = transparentMask(picture);
    QCOMPARE(mask.size(), picture.size());
    QCOMPARE(mask.format(), QImage::Format_MonoLSB);
    QStringList rows;
    for (int y = 0; y < mask.height(); ++y) {
        QString row;
        // A set bit in the mask means a drawn pixel, and MonoLSB puts the leftmost pixel in the
        // lowest bit of each byte.
        for (int x = 0; x < mask.width(); ++x) row += QChar(mask.pixelIndex(x, y) ? '1' : '0');
        rows << row;
    }
    QCOMPARE(rows.join('/'), expected);
    QVERIFY(transparentMask(QImage()).isNull());

    // The track's sprites key the same pixels out through alpha instead of a mask.
    const QImage keyed = withoutColourKey(picture);
    QCOMPARE(keyed.format(), QImage::Format_ARGB32);
    QStringList alphaRows;
    for (int y = 0; y < keyed.height(); ++y) {
        QString row;
        for (int x = 0; x < keyed.width(); ++x) row += QChar(qAlpha(keyed.pixel(x, y)) ? '1' : '0');
        alphaRows << row;
    }
    // The same expected text serves the mask and the alpha version, so the two functions can't
    // drift apart on which pixels they leave out.
    QCOMPARE(alphaRows.join('/'), expected);
    QVERIFY(withoutColourKey(QImage()).isNull());
}

void TestAssets::maskedFrameLetsTheTrackShowThroughItsWhite_data() {
    QTest::addColumn<int>("frame");
    QTest::newRow("frame 1") << 1;
    QTest::newRow("frame 2") << 2;
}

void TestAssets::maskedFrameLetsTheTrackShowThroughItsWhite() {
    QFETCH(int, frame);
    const QImage& picture = gallopFrame(frame);
    QPixmap sprite = QPixmap::fromImage(picture);
    // The mask must have the size of the sprite; it is taken from the same picture, so the two
    // always match.
    sprite.setMask(QBitmap::fromImage(transparentMask(picture)));

    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(kSand);
    {
        // The inner block ends the painter before the canvas pixels are read.
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, sprite);
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb source = picture.pixel(x, y);
            // The sprite is drawn unscaled at the origin, so the pixels correspond one to one and
            // the comparison can be exact: white turns to sand and everything else stays as it
            // was.
            const QRgb expected = source == kWhite ? kSand : source;
            if (canvas.pixel(x, y) != expected) {
                QFAIL(qPrintable(
                    QStringLiteral("%1, %2 is %3").arg(x).arg(y).arg(rgbText(canvas.pixel(x, y)))));
            }
        }
    }
}

// The pixelHeight column is what the program asks for and pixelSize is what it gets. They differ
// in one row only, where the bold 13 pixel MsSansSerif becomes 15.
void TestAssets::fontsResolveToTheBuiltInFamilies_data() {
    QTest::addColumn<Face>("face");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");  // the style name inside the font file
    QTest::addColumn<int>("pixelSize");  // the em it is drawn at
    QTest::newRow("window font") << Face::MsSansSerif << 11 << false << "Liberation Sans"
                                 << "Regular" << 11;
    // Drawn larger, and tighter, for the designed widths (see the table in Fonts.cpp).
    QTest::newRow("panel font") << Face::MsSansSerif << 13 << true << "Liberation Sans"
                                << "Bold" << 15;
    QTest::newRow("bold MS Sans Serif at another size")
        << Face::MsSansSerif << 11 << true << "Liberation Sans"
        << "Bold" << 11;
    QTest::newRow("title font") << Face::ComicSansMs << 19 << true << "Comic Neue"
                                << "Bold" << 19;
    QTest::newRow("big title font") << Face::ComicSansMs << 35 << true << "Comic Neue"
                                    << "Bold" << 35;
    QTest::newRow("winner font") << Face::Verdana << 19 << true << "DejaVu Sans"
                                 << "Bold" << 19;
    // DejaVu Sans names its regular style "Book", so the expected style is not "Regular" here.
    QTest::newRow("regular DejaVu Sans") << Face::Verdana << 11 << false << "DejaVu Sans"
                                         << "Book" << 11;
}

void TestAssets::fontsResolveToTheBuiltInFamilies() {
    QFETCH(Face, face);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(int, pixelSize);

    registerFonts();
    registerFonts();  // a second call adds nothing
    QCOMPARE(familyFor(face, pixelHeight, bold), family);
    QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family));

    // The QFont tells only what was requested; the QFontInfo made from it below tells what the
    // font matching chose. Both are checked, because a missing family would be replaced silently.
    const QFont requested = font(face, pixelHeight, bold);
    QCOMPARE(requested.pixelSize(), pixelSize);
    QCOMPARE(requested.hintingPreference(), QFont::PreferNoHinting);
    const QFontInfo resolved(requested);
    QCOMPARE(resolved.family(), family);
    QCOMPARE(resolved.bold(), bold);
    // A bold face synthesised from the regular file would still say bold(); the style name tells
    // that the bold file itself was registered.
    QCOMPARE(resolved.styleName(), style);
    QCOMPARE(resolved.pixelSize(), pixelSize);
}

// A build with ZANDOR_SYSTEM_FONTS reads the installed font files that the built-in copies come
// from: every text must come out the same, pixel for pixel, either way. The helper draws them in
// a process of its own for each source, since a process registers its fonts once.
void TestAssets::theInstalledFontFilesDrawTheSameGlyphsAsTheBuiltInCopies() {
    // The directory and the two PNG files are deleted when this object goes out of scope; the
    // sheets are loaded into memory before that.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage sheets[2];
    const char* sources[] = {"built-in", "installed"};
    for (int i = 0; i < 2; ++i) {
        const QString file = dir.filePath(QLatin1String(sources[i]) + QStringLiteral(".png"));
        QProcess helper;
        helper.start(QStringLiteral(ZANDOR_FONT_SAMPLE), {QLatin1String(sources[i]), file});
        // This is false both when the helper could not be started and when it runs for more than
        // 30 seconds. The exit code means something only after it has succeeded.
        QVERIFY(helper.waitForFinished(30000));
        // Only one case is skipped: the built-in run finds no font in a build that uses installed
        // fonts. Exit status 2 from the installed run, or from the built-in run of any other
        // build, is a failure.
        if (helper.exitCode() == 2 && i == 0 && buildsFontSource() == FontSource::Installed)
            QSKIP("this build has no built-in copies of the fonts to compare with");
        QVERIFY2(helper.exitCode() == 0,
                 qPrintable(QStringLiteral("%1: exit %2 %3")
                                .arg(QLatin1String(sources[i]))
                                .arg(helper.exitCode())
                                .arg(QString::fromLocal8Bit(helper.readAllStandardError()))));
        QVERIFY(sheets[i].load(file, "PNG"));
    }
    // Ink in every row of samples: no font fell back to nothing (this test sees no system font).
    const QImage& sheet = sheets[0];
    // The helper gives each sample a band of 50 rows with its baseline at row 40 of the band, so
    // eight samples make 400 rows. A pixel counts as ink when no channel is above 128.
    for (int row = 0; row < sheet.height() / 50; ++row)
        QVERIFY2(countNear(sheet, QRect(0, row * 50, sheet.width(), 50), kBlack, 128) > 20,
                 qPrintable(QStringLiteral("sample %1 has no ink").arg(row)));
    // The comparison comes after the ink check because two blank sheets would also be equal.
    QCOMPARE(sheets[1], sheets[0]);
}

void TestAssets::theFontDatabaseHoldsTheBuiltInFacesAlone() {
    registerFonts();
    // The toolkit adds the three generic names as aliases of what they resolve to.
    const QStringList generic{"Monospace", "Sans Serif", "Serif"};
    // The comparison depends on order as well as content, so a single extra or missing family
    // fails it.
    QCOMPARE(QFontDatabase::families(),
             (QStringList{"Comic Neue", "DejaVu Sans", "Liberation Sans"} + generic));
    // The families alone wouldn't show a missing bold or regular file, so each family is broken
    // down into its styles. Sorting makes the result independent of the order in which the
    // database lists them.
    QStringList faces;
    for (const QString& family : QFontDatabase::families())
        if (!generic.contains(family))
            for (const QString& style : QFontDatabase::styles(family))
                faces << family + " " + style;
    faces.sort();
    QCOMPARE(faces, (QStringList{"Comic Neue Bold", "DejaVu Sans Bold", "DejaVu Sans Book",
                                 "Liberation Sans Bold", "Liberation Sans Regular"}));
    // A text that names no built-in family (the menus, the message boxes) is drawn in DejaVu
    // Sans, as the system's own font rules give it.
    for (const char* family : {"Sans Serif", "sans-serif", "Cantarell"}) {
        // None of the three names asked for is a registered family of the built-in set, so the
        // answer shows the fallback at work. The style is checked too, since a fallback to the
        // bold file would report the same family.
        const QFontInfo resolved{QFont(QString::fromLatin1(family), 9)};
        QCOMPARE(resolved.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(resolved.styleName(), QStringLiteral("Book"));
    }
}

// The macro supplies main() with the application object that pixmaps and the font database need.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestAssets)
#include "test_assets.moc"
