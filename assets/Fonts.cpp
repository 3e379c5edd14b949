// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: registration of the built-in fonts and the QFont for each designed face.
// The font files are copied from the system into the resources at build time.
#include "assets/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLatin1String>
#include <QResource>
#include <array>
#include <cmath>

#if ZANDOR_PRIVATE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zandor::assets {

namespace {

// Comic Neue is only ever drawn bold, so its regular face is not built in.
constexpr std::array kFontFiles = {
    ":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
    ":/fonts/ComicNeue-Bold.otf",         ":/fonts/DejaVuSans.ttf",
    ":/fonts/DejaVuSans-Bold.ttf",
};

// Where a designed font's texts come out closer to their designed widths in another built-in family
// than in its face's usual substitute. Each of the main window's four fonts was measured: the
// widths (px, hinting off) that each family draws the start-up texts at, against the label sizes
// the layout gives for those texts (column "layout").
//
// clang-format off
// | font                            | text           | layout | Liberation | DejaVu | Comic Neue |
// |---------------------------------|----------------|--------|------------|--------|------------|
// | window: MS Sans Serif 11 px     | "00/00/2004"   |     58 |         55 |     64 |         61 |
// |                                 | "HH:MM:SS"     |     54 |         55 |     57 |         51 |
// | panel: MS Sans Serif 13 px bold | "Total Cash"   |     76 |         66 |     76 |         58 |
// |                                 | "Horse to Bet" |     87 |         79 |     92 |         73 |
// |                                 | "Horse N°"     |     63 |         55 |     65 |         50 |
// |                                 | "10000"        |     41 |         37 |     46 |         35 |
// |                                 | "Bet"          |     24 |         22 |     25 |         20 |
// |                                 | "C1:"          |     23 |         21 |     24 |         16 |
// |                                 | "C10:"         |     31 |         29 |     33 |         24 |
// | title: Comic Sans MS 19 px bold | "Mode"         |     49 |         50 |     59 |         45 |
// |                                 | "Bets"         |     41 |         42 |     48 |         36 |
// |                                 | "Actions"      |     67 |         70 |     80 |         59 |
// |                                 | "Score"        |     53 |         53 |     61 |         46 |
// | winner: Verdana 19 px bold      | "Winner"       |     78 |         66 |     78 |         59 |
// clang-format on
//
// Chosen: the window font stays Liberation Sans (within 3 px) and the winner font DejaVu Sans
// (exact). The panel font becomes DejaVu Sans Bold: off by 0 to 5 px (sum 18), where Liberation
// Sans Bold is 8 to 13 % narrow (sum 37) and Comic Neue narrower still; its 15 px line fits the
// 16 px labels. The title font stays Comic Neue, the one rounded hand-lettered face built in: it
// is 4 to 7 px narrow, and only Liberation Sans Bold would match those widths better, at the
// cost of the titles' comic look; each title stands alone at its panel's top, so its width moves
// nothing else.
struct Substitute {
    Face face;
    int pixelHeight;
    bool bold;
    const char* family;
};
constexpr std::array kSubstitutes = {
    Substitute{Face::MsSansSerif, 13, true, "DejaVu Sans"},  // the panel font
};

constexpr double kComicSansMsAscentEm = 1.10;

#if ZANDOR_PRIVATE_FONTCONFIG
// The program's own font configuration, in place of the system's: no font folder, so the only
// fonts are the built-in ones registered below, and none of the system's configuration files,
// whose parsing and whose hundreds of fonts cost more at start-up than the rest of the fonts'
// work together. It keeps what the system's rules give the texts that name no built-in family
// (the menus and the message boxes ask for "Sans Serif"): DejaVu Sans, antialiased, with slight
// hinting and the default LCD filter, as Debian's configuration has them.
constexpr char kFontConfiguration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>DejaVu Sans</string></edit>
  </match>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
  <config><rescan><int>0</int></rescan></config>
</fontconfig>
)";

// Makes the configuration above fontconfig's current one. Must come before anything asks
// fontconfig for a font: the toolkit reads the current configuration when it first needs one,
// which is after the application's construction.
void usePrivateFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return;
    const bool loaded = FcConfigParseAndLoadFromMemory(
        config, reinterpret_cast<const FcChar8*>(kFontConfiguration), FcTrue);
    if (!loaded || !FcConfigSetCurrent(config))
        qWarning("The program's font configuration could not be loaded; the system's is used");
    FcConfigDestroy(config);  // the current configuration holds its own reference
}
#endif

}  // namespace

void registerFonts() {
    static bool registered = false;
    if (registered) return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qWarning("The built-in fonts need a QGuiApplication; none exists yet");
        return;
    }
    registered = true;
#if ZANDOR_PRIVATE_FONTCONFIG
    usePrivateFontConfiguration();
#endif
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

QString familyFor(Face face, int pixelHeight, bool bold) {
    for (const Substitute& s : kSubstitutes) {
        if (s.face == face && s.pixelHeight == pixelHeight && s.bold == bold)
            return QLatin1String(s.family);
    }
    return familyName(face);
}

int designedAscent(Face face, int pixelHeight, bool bold) {
    if (face == Face::ComicSansMs) return int(std::lround(kComicSansMsAscentEm * pixelHeight));
    return QFontMetrics(font(face, pixelHeight, bold)).ascent();
}

QFont font(Face face, int pixelHeight, bool bold) {
    registerFonts();
    QFont result(familyFor(face, pixelHeight, bold));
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
