// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the icon files made from the program icon: copies enlarged by whole pixels, the
// Windows .ico, and the tool that writes them refusing bad input; the committed desktop icons are
// what the pictures tool draws.
#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "IconFiles.h"

using zandor::packaging::icoFile;
using zandor::packaging::scaledByWholePixels;

namespace {

// Three by two, every pixel its own colour: a fault that mixes neighbours shows at once.
QImage fixture() {
    QImage picture(3, 2, QImage::Format_RGB32);
    // The colours are listed row by row: entry i lands at column i % 3, row i / 3, so entry 4,
    // white, is pixel (1, 1). The last colour has three different channel values, so swapped
    // channels would show as well as swapped pixels.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0),     qRgb(0, 0, 255),
                            qRgb(0, 0, 0),   qRgb(255, 255, 255), qRgb(17, 34, 51)};
    for (int i = 0; i < 6; ++i) picture.setPixel(i % 3, i / 3, colours[i]);
    return picture;
}

// The same picture with an alpha channel. The conversion leaves the other four pixels at alpha
// 255, and ARGB32 is not premultiplied, so the fully transparent pixel still holds its green and a
// scaled copy can be compared in colour as well as alpha.
QImage withAlpha() {
    QImage picture = fixture().convertToFormat(QImage::Format_ARGB32);
    picture.setPixel(1, 0, qRgba(0, 255, 0, 0));     // fully transparent
    picture.setPixel(2, 1, qRgba(17, 34, 51, 128));  // half transparent
    return picture;
}

// Reads the field byte by byte in file order, whatever the byte order of the machine. Nothing is
// checked against the length of b: two bytes from `at` on must lie inside it, and four for u32.
std::uint16_t u16(const QByteArray& b, int at) {
    return qFromLittleEndian<std::uint16_t>(b.constData() + at);
}
std::uint32_t u32(const QByteArray& b, int at) {
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}

}  // namespace

class IconFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void scalingMakesEveryPixelABlockOfItsColour_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("factor");
        QTest::newRow("opaque, 1") << fixture() << 1;
        QTest::newRow("opaque, 2") << fixture() << 2;
        QTest::newRow("opaque, 3") << fixture() << 3;
        QTest::newRow("opaque, 8") << fixture() << 8;
        QTest::newRow("alpha, 4") << withAlpha() << 4;
        QTest::newRow("program icon, 8") << QImage(QStringLiteral(ZANDOR_ICON)) << 8;
    }
    void scalingMakesEveryPixelABlockOfItsColour() {
        QFETCH(QImage, picture);
        QFETCH(int, factor);
        QVERIFY(!picture.isNull());
        // A leftover text goes in, so the empty check below shows that success clears the message
        // and does not merely leave it alone.
        QString error = QStringLiteral("stale");
        const QImage scaled = scaledByWholePixels(picture, factor, &error);
        QVERIFY(error.isEmpty());
        QCOMPARE(scaled.size(), picture.size() * factor);
        QCOMPARE(scaled.hasAlphaChannel(), picture.hasAlphaChannel());
        // The integer division leads each enlarged pixel back to its source: with factor 3, pixel
        // (5, 4) must have the colour of picture pixel (1, 1). Pixel values include alpha, so
        // transparency is compared too.
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                QCOMPARE(scaled.pixel(x, y), picture.pixel(x / factor, y / factor));
    }

    void scalingRefusesBadInput_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("message");
        QTest::newRow("no picture") << QImage() << 2 << "The picture is empty";
        QTest::newRow("factor 0") << fixture() << 0 << "The factor 0 is not a whole number";
        QTest::newRow("negative") << fixture() << -2 << "The factor -2 is not a whole number";
        // A whole number can still be refused for its size: 17 gets the same message as 0 and -2,
        // while the rows above show 8 being accepted.
        QTest::newRow("factor 17") << fixture() << 17 << "The factor 17 is not a whole number";
    }
    void scalingRefusesBadInput() {
        QFETCH(QImage, picture);
        QFETCH(int, factor);
        QFETCH(QString, message);
        QString error;
        // A refusal has two signs, a null image and a message. The message is compared only by its
        // beginning, so its ending may change without touching the rows.
        QVERIFY(scaledByWholePixels(picture, factor, &error).isNull());
        QVERIFY2(error.startsWith(message), qPrintable(error));
    }

    void icoHoldsOne24BitImageBottomUpWithItsMask() {
        // Three pixels a row: the colour rows (9 bytes) and the mask rows (1 byte) are padded.
        QString error = QStringLiteral("stale");
        const QByteArray ico = icoFile(fixture(), &error);
        QVERIFY(error.isEmpty());
        // The image data starts after the 6-byte file header and one 16-byte directory entry; its
        // own 40-byte bitmap header comes first.
        constexpr int kImage = 22;
        // Bitmap rows are filled up to a multiple of four bytes: 3 pixels of 3 bytes make 9,
        // padded to 12, and 3 mask bits take 1 byte, padded to 4.
        constexpr int kColourRow = 12;
        constexpr int kMaskRow = 4;
        // For this picture 22 + 40 + 24 + 8 = 94 bytes. The size comes first because the reads
        // below index the array without a check of their own.
        QCOMPARE(ico.size(), kImage + 40 + 2 * kColourRow + 2 * kMaskRow);
        QCOMPARE(u16(ico, 0), 0);
        QCOMPARE(u16(ico, 2), 1);  // an icon
        QCOMPARE(u16(ico, 4), 1);  // one image
        // The directory entry keeps width and height in one byte each, which is why a side of 256
        // needs the special case tested further down.
        QCOMPARE(quint8(ico[6]), 3);
        QCOMPARE(quint8(ico[7]), 2);
        QCOMPARE(u16(ico, 10), 1);   // planes
        QCOMPARE(u16(ico, 12), 24);  // bits per pixel
        // The entry gives the length of the image data, here 94 - 22 = 72 bytes, and then the
        // offset where it starts.
        QCOMPARE(u32(ico, 14), std::uint32_t(ico.size() - kImage));
        QCOMPARE(u32(ico, 18), std::uint32_t(kImage));
        QCOMPARE(u32(ico, kImage), 40u);
        QCOMPARE(u32(ico, kImage + 4), 3u);
        // An icon's bitmap header counts the rows of both parts, so a picture 2 pixels high is
        // recorded as 4.
        QCOMPARE(u32(ico, kImage + 8), 4u);  // colours and mask
        QCOMPARE(u16(ico, kImage + 14), 24);
        QCOMPARE(u32(ico, kImage + 16), 0u);  // uncompressed
        const QImage picture = fixture();
        for (int y = 0; y < 2; ++y) {
            // Picture row 0 is therefore stored second, at 22 + 40 + 12 = 74, and row 1 first, at
            // 62.
            const int row = kImage + 40 + (1 - y) * kColourRow;  // bottom row first
            for (int x = 0; x < 3; ++x) {
                const QRgb p = picture.pixel(x, y);
                // A 24-bit bitmap stores each pixel as blue, green, red, the reverse of the order
                // in qRgb.
                QCOMPARE(quint8(ico[row + 3 * x]), quint8(qBlue(p)));
                QCOMPARE(quint8(ico[row + 3 * x + 1]), quint8(qGreen(p)));
                QCOMPARE(quint8(ico[row + 3 * x + 2]), quint8(qRed(p)));
            }
        }
        // A mask bit of 0 keeps the pixel, so an opaque picture has an all-zero mask, padding
        // included. It starts at byte 86 and runs to the end.
        QCOMPARE(ico.mid(kImage + 40 + 2 * kColourRow), QByteArray(2 * kMaskRow, '\0'));

        // Qt's own reader takes it for the same picture.
        QBuffer buffer;
        // The buffer need not be opened here: QImageReader opens a closed device for reading by
        // itself.
        buffer.setData(ico);
        QImageReader reader(&buffer, "ico");
        const QImage read = reader.read();
        QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
        // The reader may choose another pixel format, and images of different formats need not
        // compare equal, so the result is brought to the fixture's RGB32 first.
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
    }

    void icoMasksOnlyFullyTransparentPixels() {
        const QByteArray ico = icoFile(withAlpha());
        // Byte 86, as the picture is again 3 x 2; the top row's mask follows the bottom row's, 4
        // bytes later.
        const int mask = 22 + 40 + 2 * 12;
        QCOMPARE(quint8(ico[mask]), quint8(0x00));      // bottom row: half transparent is kept
        // The highest bit stands for the leftmost pixel, so column 1 is bit 6, 0x40.
        QCOMPARE(quint8(ico[mask + 4]), quint8(0x40));  // top row: the second pixel is masked
    }

    void icoOfSide256WritesTheSideAsZero() {
        // Only size fields are read back, so the content of the pixels does not matter.
        const QByteArray ico = icoFile(QImage(256, 256, QImage::Format_RGB32));
        QCOMPARE(quint8(ico[6]), 0);
        QCOMPARE(quint8(ico[7]), 0);
        // The bitmap header has 32 bits for the width and holds the real 256 that the directory
        // byte cannot.
        QCOMPARE(u32(ico, 22 + 4), 256u);
    }

    void icoRefusesBadInput_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QString>("message");
        QTest::newRow("no picture") << QImage() << "The picture is empty";
        // This row breaks the limit in width alone and the next in height alone, so a check of
        // only one side would be caught.
        QTest::newRow("too wide") << QImage(257, 1, QImage::Format_RGB32)
                                  << "A picture of 257 x 1 pixels is too large for an icon";
        QTest::newRow("too high") << QImage(1, 300, QImage::Format_RGB32)
                                  << "A picture of 1 x 300 pixels is too large for an icon";
    }
    void icoRefusesBadInput() {
        QFETCH(QImage, picture);
        QFETCH(QString, message);
        QString error;
        QVERIFY(icoFile(picture, &error).isEmpty());
        QVERIFY2(error.startsWith(message), qPrintable(error));
    }

    void toolRefusesBadInputWithAMessageAndWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString icon = QStringLiteral(ZANDOR_ICON);
        // Exit code 2 goes with a wrong command line and the usage text, 1 with a well-formed
        // command whose input or output fails.
        QTest::newRow("no command") << QStringList{} << 2 << "Usage:";
        QTest::newRow("unknown command") << QStringList{"rotate", icon, "out"} << 2 << "Usage:";
        QTest::newRow("missing picture")
            << QStringList{"scale", "no-such.png", "2", "out"} << 1 << "Cannot read the picture";
        QTest::newRow("factor not a number")
            << QStringList{"scale", icon, "two", "out"} << 1 << "The factor two is no whole number";
        QTest::newRow("factor too large")
            << QStringList{"scale", icon, "99", "out"} << 1 << "The factor 99 is not a whole";
        QTest::newRow("picture too large for an icon")
            << QStringList{"ico", QStringLiteral(ZANDOR_TRACK), "out"} << 1 << "is too large";
        QTest::newRow("folder missing")
            << QStringList{"ico", icon, "missing/out.ico"} << 1 << "Cannot write missing/out.ico";
    }
    void toolRefusesBadInputWithAMessageAndWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess tool;
        // The relative names in the rows, such as out and no-such.png, resolve inside this empty
        // folder, so a file written by mistake lands where the last check looks.
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(ZANDOR_ICON_TOOL), arguments);
        // This also fails when the tool cannot be started, or is still running after ten seconds.
        QVERIFY(tool.waitForFinished(10000));
        // An exit code means something only after a normal exit, so a crash has to be ruled out
        // first.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), exitCode);
        const QString stderrText = QString::fromLocal8Bit(tool.readAllStandardError());
        QVERIFY2(stderrText.contains(message), qPrintable(stderrText));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void toolWritesWhatTheLibraryMakes() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString png = dir.filePath(QStringLiteral("icon64.png"));
        const QString ico = dir.filePath(QStringLiteral("icon.ico"));
        const QString icon = QStringLiteral(ZANDOR_ICON);
        // execute waits for the tool and returns its exit code, or a negative number if it cannot
        // start or crashes, so 0 covers all three.
        QCOMPARE(QProcess::execute(QStringLiteral(ZANDOR_ICON_TOOL), {"scale", icon, "2", png}), 0);
        QCOMPARE(QProcess::execute(QStringLiteral(ZANDOR_ICON_TOOL), {"ico", icon, ico}), 0);
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32),
                 scaledByWholePixels(QImage(icon), 2));
        QFile written(ico);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The .ico is compared byte for byte, while the PNG above is compared by its pixels, since
        // its encoding is not what matters.
        QCOMPARE(written.readAll(), icoFile(QImage(icon)));
    }

    void committedWindowsIconIsTheProgramIconOfToday() {
        // The .ico is committed beside the script; after the icon is redrawn it must be written
        // again (target zandor_redraw_windows_icon).
        QFile ico(QStringLiteral(ZANDOR_APP_DIR "/zandor.ico"));
        QVERIFY(ico.open(QIODevice::ReadOnly));
        QVERIFY2(ico.readAll() == icoFile(QImage(QStringLiteral(ZANDOR_ICON))),
                 "app/zandor.ico is stale: build the target zandor_redraw_windows_icon");
    }

    void committedIconsAreWhatThePicturesToolDraws_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        QTest::newRow("program icon") << "icon.png" << 32;
        for (int side : {16, 24, 48})
            QTest::addRow("%d pixels", side) << QStringLiteral("icon%1.png").arg(side) << side;
    }
    void committedIconsAreWhatThePicturesToolDraws() {
        QFETCH(QString, name);
        QFETCH(int, side);
        // The drawing tool runs once for all the rows: the folder and status are static, and -1
        // means it has not finished yet. If it fails to finish, the status stays -1 and the next
        // row tries again.
        static QTemporaryDir drawn;
        static int status = -1;
        if (status < 0) {
            QVERIFY(drawn.isValid());
            QProcess tool;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The offscreen platform lets the tool draw without a display; the rest of the
            // environment is passed on unchanged.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            tool.setProcessEnvironment(env);
            tool.start(QStringLiteral(ZANDOR_DRAW_PICTURES), {drawn.path()});
            QVERIFY(tool.waitForFinished(120000));
            status = tool.exitCode();
        }
        QCOMPARE(status, 0);
        const QImage committed(QStringLiteral(ZANDOR_PICTURES_DIR "/") + name);
        const QImage fresh(drawn.filePath(name));
        // With the committed size fixed here, the comparison below also fails if the fresh picture
        // is missing or of another size.
        QCOMPARE(committed.size(), QSize(side, side));
        // Both go to RGB32 so that only colours count, not the format in which each PNG happened
        // to be stored.
        QVERIFY2(committed.convertToFormat(QImage::Format_RGB32) ==
                     fresh.convertToFormat(QImage::Format_RGB32),
                 qPrintable(name + QStringLiteral(" is stale: build the target "
                                                  "zandor_redraw_pictures")));
    }
};

QTEST_GUILESS_MAIN(IconFilesTest)
#include "test_icon_files.moc"
