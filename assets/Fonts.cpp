// Zandor: registration of the built-in fonts and the QFont for each designed face.
// The font files are copied from the system into the resources at build time.
#include "assets/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLatin1String>
#include <QResource>
#include <array>

namespace zandor::assets {

namespace {

constexpr std::array kFontFiles = {
    ":/fonts/LiberationSans-Regular.ttf",
    ":/fonts/LiberationSans-Bold.ttf",
    ":/fonts/ComicNeue-Regular.otf",
    ":/fonts/ComicNeue-Bold.otf",
    ":/fonts/DejaVuSans.ttf",
    ":/fonts/DejaVuSans-Bold.ttf",
};

}  // namespace

void registerFonts() {
    static bool registered = false;
    if (registered) return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qWarning("The built-in fonts need a QGuiApplication; none exists yet");
        return;
    }
    registered = true;
    for (const char* file : kFontFiles) {
        // The font files are stored uncompressed: the font database then reads them where they
        // lie in the program, instead of keeping a copy of each on the heap.
        const QResource resource{QLatin1String(file)};
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          qsizetype(resource.size()))
                : resource.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0) {
            qWarning("Built-in font %s could not be loaded", file);
        }
    }
}

QString familyName(Face face) {
    switch (face) {
        case Face::MsSansSerif:
            return QStringLiteral("Liberation Sans");
        case Face::ComicSansMs:
            return QStringLiteral("Comic Neue");
        case Face::Verdana:
            return QStringLiteral("DejaVu Sans");
    }
    return QStringLiteral("Liberation Sans");
}

QFont font(Face face, int pixelHeight, bool bold) {
    registerFonts();
    QFont result(familyName(face));
    if (pixelHeight >= 1) {
        result.setPixelSize(pixelHeight);
    } else {
        qWarning("Font pixel height %d refused: it must be at least 1", pixelHeight);
    }
    result.setBold(bold);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

}  // namespace zandor::assets
