// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: decoding and caching of the built-in pictures.
// The JPEGs go through TurboJPEG straight into Format_RGB32 rows; the PNGs through Qt.
#include "assets/Pictures.h"

#include <turbojpeg.h>

#include <QFile>
#include <QPixmap>
#include <QSize>
#include <QSysInfo>
#include <QtGlobal>
#include <memory>

namespace zandor::assets {

namespace {

// Far beyond any built-in picture; refusing larger headers keeps a damaged or hostile file
// from making us allocate gigabytes before the decoder notices that the data runs short.
constexpr int kMaxSide = 16384;
constexpr qint64 kMaxPixels = qint64{64} * 1024 * 1024;

// Format_RGB32 keeps each pixel as the 32-bit value 0xffRRGGBB in native byte order. The alpha
// formats are the ones whose fourth byte TurboJPEG guarantees to be 0xff when decompressing (in
// the X formats it is undefined), so the rows it writes are valid RGB32 as they stand.
constexpr TJPF kRgb32PixelFormat =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRA : TJPF_ARGB;

struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

QImage fail(QString* error, const QString& message) {
    if (error) *error = message;
    return {};
}

QString tjMessage(tjhandle handle) {
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

// A built-in picture that cannot be read means a broken build; say so and hand out a black
// picture of the designed size, so that the windows keep their layout instead of crashing.
QImage brokenPicture(const char* name, const QString& why, QSize size) {
    qCritical("Built-in picture %s is unusable: %s", name, qUtf8Printable(why));
    QImage placeholder(size, QImage::Format_RGB32);
    placeholder.fill(Qt::black);
    return placeholder;
}

QImage loadJpeg(const char* name, QSize size) {
    const QString path = QStringLiteral(":/pictures/") + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return brokenPicture(name, file.errorString(), size);
    QString error;
    QImage picture = decodeJpeg(file.readAll(), &error);
    if (picture.isNull()) return brokenPicture(name, error, size);
    if (picture.size() != size) return brokenPicture(name, QStringLiteral("wrong size"), size);
    return picture;
}

QImage loadPng(const char* name, QSize size) {
    const QString path = QStringLiteral(":/pictures/") + QLatin1String(name);
    QImage picture;
    if (!picture.load(path, "PNG")) return brokenPicture(name, QStringLiteral("not a PNG"), size);
    if (picture.size() != size) return brokenPicture(name, QStringLiteral("wrong size"), size);
    return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage decodeJpeg(const QByteArray& jpeg, QString* error) {
    if (error) error->clear();
    if (jpeg.isEmpty()) return fail(error, QStringLiteral("No JPEG data: the data is empty"));

    const TjHandle handle(tjInitDecompress());
    if (!handle)
        return fail(error, QStringLiteral("Cannot start the JPEG decoder: ") + tjMessage(nullptr));

    // TurboJPEG takes a non-const pointer but only reads the source.
    auto* source = reinterpret_cast<unsigned char*>(const_cast<char*>(jpeg.constData()));
    const auto sourceSize = static_cast<unsigned long>(jpeg.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), source, sourceSize, &width, &height, &subsampling,
                            &colorspace) != 0) {
        return fail(error, QStringLiteral("Not a readable JPEG: ") + tjMessage(handle.get()));
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        qint64{width} * height > kMaxPixels) {
        return fail(error, QStringLiteral("JPEG picture of %1 x %2 pixels is too large (at most "
                                          "%3 pixels on a side and %4 pixels in all)")
                               .arg(width)
                               .arg(height)
                               .arg(kMaxSide)
                               .arg(kMaxPixels));
    }

    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) {
        return fail(error, QStringLiteral("Out of memory for a JPEG picture of %1 x %2 pixels")
                               .arg(width)
                               .arg(height));
    }
    // The pitch is the QImage's own: its rows are padded to 4 bytes (a no-op for 32-bit pixels,
    // but the buffer's layout is the image's to decide). A warning, such as data that ends too
    // early, also returns -1: a half-grey picture is damaged and is not handed out.
    if (tjDecompress2(handle.get(), source, sourceSize, picture.bits(), width,
                      static_cast<int>(picture.bytesPerLine()), height, kRgb32PixelFormat,
                      TJFLAG_ACCURATEDCT) != 0) {
        return fail(error, QStringLiteral("Damaged JPEG: ") + tjMessage(handle.get()));
    }
    return picture;
}

QImage track() {
    return loadJpeg("track.jpg", QSize(795, 361));
}

const QImage& gallopFrame(int frame) {
    static const QImage frame1 = loadPng("gallop1.png", QSize(64, 33));
    static const QImage frame2 = loadPng("gallop2.png", QSize(64, 33));
    static const QImage none;
    switch (frame) {
        case 1:
            return frame1;
        case 2:
            return frame2;
        default:
            qWarning("There is no gallop frame %d: the frames are 1 and 2", frame);
            return none;
    }
}

const QImage& iconPicture() {
    static const QImage picture = loadPng("icon.png", QSize(32, 32));
    return picture;
}

QIcon programIcon() {
    // Also at two and four times its size, every pixel a block: on a high-density screen the
    // title bar and the task bar take a crisp copy instead of enlarging 32 x 32 smoothly.
    const QImage& picture = iconPicture();
    QIcon icon;
    for (const int factor : {1, 2, 4})
        icon.addPixmap(QPixmap::fromImage(picture.scaled(
            picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

QImage aboutPicture() {
    return loadJpeg("about.jpg", QSize(404, 109));
}

namespace {

// The colour key of a picture: its bottom-left pixel's colour, alpha ignored.
QRgb colourKey(const QImage& picture) {
    return picture.pixel(0, picture.height() - 1) & RGB_MASK;
}

bool isColourKey(QRgb pixel, QRgb key) {
    return (pixel & RGB_MASK) == key;
}

}  // namespace

QImage withoutColourKey(const QImage& picture) {
    if (picture.isNull()) return {};
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = colourKey(keyed);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (isColourKey(row[x], key)) row[x] = 0;
    }
    return keyed;
}

QImage transparentMask(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const QRgb key = colourKey(rgb);

    QImage mask(width, height, QImage::Format_MonoLSB);
    if (mask.isNull()) return {};
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.fill(0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* bits = mask.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (!isColourKey(row[x], key)) bits[x >> 3] |= static_cast<uchar>(1U << (x & 7));
        }
    }
    return mask;
}

}  // namespace zandor::assets
