// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: registration of the built-in fonts and the QFont for each designed face.
// The font files are copied from the system into the resources at build time.
#include "assets/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLatin1String>
#include <QResource>
#include <array>
#include <cmath>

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

// Where a designed font's texts come out closer to their designed widths in another rendering
// than its face's usual substitute at the designed height. Each of the main window's four fonts
// was measured: the widths (px, hinting off) that each family draws the start-up texts at,
// against the label sizes the layout gives for those texts (column "layout").
//
// clang-format off
// | font                            | text           | layout | Liberation | DejaVu | Comic Neue |
// |---------------------------------|----------------|--------|------------|--------|------------|
// | window: MS Sans Serif 11 px     | "00/00/2004"   |     58 |         55 |     64 |         61 |
// |                                 | "HH:MM:SS"     |     54 |         55 |     57 |         51 |
// | title: Comic Sans MS 19 px bold | "Mode"         |     49 |         50 |     59 |         45 |
// |                                 | "Bets"         |     41 |         42 |     48 |         36 |
// |                                 | "Actions"      |     67 |         70 |     80 |         59 |
// |                                 | "Score"        |     53 |         53 |     61 |         46 |
// | winner: Verdana 19 px bold      | "Winner"       |     78 |         66 |     78 |         59 |
// clang-format on
//
// The panel font, MS Sans Serif 13 px bold, was measured by its ink: the columns from the first
// to the last that a text touches at all (antialiasing included), which must lie within the
// label's designed width and at most 2 px short of it, as the designed face's bitmaps do. Ink
// widths in px, bold, hinting off; "15 -0.1" is 15 px with 0.1 px less after every character:
//
// clang-format off
// | text           | layout | DejaVu 12 | DejaVu 13 | Liberation 13 | 14 | 15 | 15 -0.1 | FreeSans 15 | Tahoma 14 |
// |----------------|--------|-----------|-----------|---------------|----|----|---------|-------------|-----------|
// | "Total Cash"   |     76 |        69 |        75 |            65 | 70 | 75 |      74 |          77 |        70 |
// | "Horse to Bet" |     87 |        84 |        91 |            77 | 83 | 88 |      87 |          89 |        86 |
// | "Horse N°"     |     63 |        58 |        63 |            55 | 59 | 62 |      62 |          65 |        61 |
// | "10000"        |     41 |        41 |        44 |            36 | 39 | 41 |      41 |          40 |        42 |
// | "Bet"          |     24 |        22 |        24 |            21 | 23 | 23 |      23 |          23 |        22 |
// | "$"            |      9 |         8 |         8 |             8 |  8 |  9 |       9 |           8 |         8 |
// | "C1:".."C9:"   |     23 |        21 |        23 |            20 | 22 | 23 |      23 |          22 |        22 |
// | "C10:"         |     31 |        29 |        32 |            27 | 29 | 32 |      31 |          31 |        31 |
// | "0"            |      9 |         8 |         9 |             7 |  8 |  8 |       8 |           8 |         8 |
// clang-format on
//
// (FreeSans is Debian's fonts-freefont-ttf, Tahoma Wine's, from fonts-wine; neither is built in.)
// Chosen for the panel font: Liberation Sans Bold at 15 px, 0.1 px tighter, the only rendering
// measured whose every text lies within its label and within 2 px of it (0 to 2 px short). Its
// baseline is placed by the designed ascent (designedAscent), so its larger em does not move the
// text down. The window font stays Liberation Sans (within 3 px) and the winner font DejaVu Sans
// (exact). The title font stays Comic Neue, the one rounded hand-lettered face built in: it is 4
// to 7 px narrow, and only Liberation Sans Bold would match those widths better, at the cost of
// the titles' comic look; each title stands alone at its panel's top, so its width moves nothing
// else.
struct Substitute {
    Face face;
    int pixelHeight;
    bool bold;
    const char* family;
    int pixelSize;
    double letterSpacing;
};
constexpr std::array kSubstitutes = {
    Substitute{Face::MsSansSerif, 13, true, "Liberation Sans", 15, -0.1},  // the panel font
};

// The designed faces' ascents, in em: MS Sans Serif's bitmaps (8 pt: 11 of 13 rows, 10 pt: 13 of
// 16) rise their em size above the baseline; Verdana's and Comic Sans MS's from their font files.
constexpr double kMsSansSerifAscentEm = 1.0;
constexpr double kVerdanaAscentEm = 2059.0 / 2048.0;
constexpr double kComicSansMsAscentEm = 1.10;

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

Rendering renderingFor(Face face, int pixelHeight, bool bold) {
    for (const Substitute& s : kSubstitutes) {
        if (s.face == face && s.pixelHeight == pixelHeight && s.bold == bold)
            return {QLatin1String(s.family), s.pixelSize, s.letterSpacing};
    }
    return {familyName(face), pixelHeight, 0};
}

QString familyFor(Face face, int pixelHeight, bool bold) {
    return renderingFor(face, pixelHeight, bold).family;
}

int designedAscent(Face face, int pixelHeight) {
    switch (face) {
        case Face::MsSansSerif:
            return int(std::lround(kMsSansSerifAscentEm * pixelHeight));
        case Face::Verdana:
            return int(std::lround(kVerdanaAscentEm * pixelHeight));
        case Face::ComicSansMs:
            break;
    }
    return int(std::lround(kComicSansMsAscentEm * pixelHeight));
}

QFont font(Face face, int pixelHeight, bool bold) {
    registerFonts();
    const Rendering rendering = renderingFor(face, pixelHeight, bold);
    QFont result(rendering.family);
    if (pixelHeight >= 1) {
        result.setPixelSize(rendering.pixelSize);
    } else {
        qWarning("Font pixel height %d refused: it must be at least 1", pixelHeight);
    }
    if (rendering.letterSpacing != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, rendering.letterSpacing);
    result.setBold(bold);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

}  // namespace zandor::assets
