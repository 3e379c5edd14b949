// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the icon files made from the program icon.
#include "IconFiles.h"

#include <QtEndian>
#include <cstdint>

namespace zandor::packaging {
namespace {

// Builds enlarged pictures and single-image Windows icons in memory, without touching any file.
// Both public functions check their input first, then convert the picture to a 32-bit format so
// that its rows can be read as QRgb values. The icon is assembled strictly in file order, through
// put16 and put32 for the numeric fields. Errors leave through fail, which stores the message and
// returns a default-constructed, hence null or empty, result; success goes through succeed, which
// clears an older message.
template <typename T>
T fail(QString* error, const QString& message) {
    if (error != nullptr) *error = message;
    return T();
}

void succeed(QString* error) {
    if (error != nullptr) error->clear();
}

// The conversion fixes the byte order whatever the host uses: 24 is written as the bytes 18 00.
void put16(QByteArray& out, std::uint16_t v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, std::uint32_t v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

// Rows of a Windows bitmap are padded to a multiple of four bytes.
int paddedRow(int bytes) {
    // Integer division rounds up to the next multiple: 9 bytes become 12 / 4 * 4 = 12, while 12
    // bytes stay 12.
    return (bytes + 3) / 4 * 4;
}

}  // namespace

QImage scaledByWholePixels(const QImage& picture, int factor, QString* error) {
    if (picture.isNull()) return fail<QImage>(error, QStringLiteral("The picture is empty"));
    if (factor < 1 || factor > kMaxFactor)
        return fail<QImage>(error,
                            QStringLiteral("The factor %1 is not a whole number from 1 to %2")
                                .arg(factor)
                                .arg(kMaxFactor));
    // Either format stores a pixel in four bytes, which the QRgb casts below depend on.
    const QImage source = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32);
    QImage scaled(source.width() * factor, source.height() * factor, source.format());
    // QImage reports a failed allocation as a null image, so this is tested before any row is
    // written.
    if (scaled.isNull())
        return fail<QImage>(error, QStringLiteral("Out of memory for a picture of %1 x %2 pixels")
                                       .arg(source.width() * factor)
                                       .arg(source.height() * factor));
    // Dividing the target coordinate finds the source pixel: with factor 3, columns 0 to 2 read
    // source column 0 and columns 3 to 5 read column 1.
    for (int y = 0; y < scaled.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y / factor));
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x) out[x] = in[x / factor];
    }
    succeed(error);
    return scaled;
}

QByteArray icoFile(const QImage& picture, QString* error) {
    if (picture.isNull()) return fail<QByteArray>(error, QStringLiteral("The picture is empty"));
    const int w = picture.width();
    const int h = picture.height();
    if (w > kMaxIcoSide || h > kMaxIcoSide)
        return fail<QByteArray>(error,
                                QStringLiteral("A picture of %1 x %2 pixels is too large for an "
                                               "icon: at most %3 pixels a side")
                                    .arg(w)
                                    .arg(h)
                                    .arg(kMaxIcoSide));
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Both row sizes include padding, and the mask needs one bit per pixel. A 32 x 32 picture has
    // 96 colour bytes and 4 mask bytes a row, so imageBytes is 40 + 100 * 32 = 3240 and the whole
    // file takes 3262 bytes.
    const int colourRow = paddedRow(3 * w);
    const int maskRow = paddedRow((w + 7) / 8);
    const std::uint32_t imageBytes = 40u + std::uint32_t(colourRow + maskRow) * std::uint32_t(h);
    constexpr std::uint32_t kHeaderBytes = 6 + 16;

    QByteArray out;
    out.reserve(int(kHeaderBytes + imageBytes));
    // The file header and the one directory entry; a side of 256 is written as 0.
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, 1);
    out.append(char(w & 0xff));
    out.append(char(h & 0xff));
    out.append(char(0));  // no colour table
    out.append(char(0));
    put16(out, 1);   // planes
    put16(out, 24);  // bits per pixel
    put32(out, imageBytes);
    put32(out, kHeaderBytes);

    // The image: a bitmap header whose height counts the colours and the mask together.
    put32(out, 40);
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(2 * h));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // uncompressed
    // The size of the pixel data alone, colours plus mask, without the 40-byte bitmap header.
    put32(out, imageBytes - 40);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // Starting from zeros gives the padding bytes after the last pixel a defined value.
        QByteArray line(colourRow, '\0');
        for (int x = 0; x < w; ++x) {
            line[3 * x] = char(qBlue(row[x]));
            line[3 * x + 1] = char(qGreen(row[x]));
            line[3 * x + 2] = char(qRed(row[x]));
        }
        out.append(line);
    }
    // The mask follows all the colour rows and runs bottom-up like them, so that both describe the
    // same pixels.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QByteArray line(maskRow, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. Any alpha
        // from 1 to 255 leaves the bit clear, so a partly transparent pixel counts as opaque.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) line[x / 8] = char(line[x / 8] | (0x80 >> (x % 8)));
        out.append(line);
    }
    succeed(error);
    return out;
}

}  // namespace zandor::packaging
