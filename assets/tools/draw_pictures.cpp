// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: draws the five built-in pictures from code and writes them into a folder.
// Usage: zandor_draw_pictures <folder>   (runs on QT_QPA_PLATFORM=offscreen)
//
// Besides the five built-in pictures it draws the icon at 16, 24 and 48 pixels for the desktops'
// panels and menus, which would blur the 32 x 32 icon shrunk or enlarged to those sizes.
//
// The horse frames and the icon are pixel art kept as character grids below, one character per
// colour, so that they can be reviewed and redrawn here. The track and the About scene are drawn
// with QPainter. The JPEGs are written with TurboJPEG at quality 100 without chroma subsampling
// (4:4:4), which keeps the one-pixel lane and finish lines crisp and their colours within a few
// levels; the frames and the icon are lossless 24-bit PNGs.
#include <turbojpeg.h>

#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSysInfo>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "assets/Pictures.h"

namespace {

constexpr int kFrameWidth = 64;
constexpr int kFrameHeight = 33;
constexpr int kIconSide = 32;
using FrameGrid = std::array<std::string_view, kFrameHeight>;
using IconGrid = std::array<std::string_view, kIconSide>;
using SmallIconGrid = std::array<std::string_view, 16>;
using MediumIconGrid = std::array<std::string_view, 24>;

struct PaletteEntry {
    char key;
    QRgb colour;
};

// The seven colours of the gallop frames.
constexpr std::array<PaletteEntry, 7> kFramePalette = {{
    {'.', qRgb(255, 255, 255)},  // background, the transparent colour
    {'k', qRgb(0, 0, 0)},        // outline and hooves
    {'m', qRgb(128, 64, 0)},     // mane and tail
    {'h', qRgb(111, 46, 15)},    // hindquarters and hind legs
    {'b', qRgb(129, 54, 18)},    // barrel
    {'s', qRgb(150, 63, 20)},    // shoulder, chest and neck
    {'f', qRgb(172, 72, 23)},    // head and forelegs
}};

// The icon's horse; '.' is the teal background, drawn in bands.
constexpr std::array<PaletteEntry, 8> kIconPalette = {{
    {'.', qRgb(0, 141, 166)},  // placeholder: the band colour is computed per pixel
    {'k', qRgb(0, 0, 0)},      // outline
    {'n', qRgb(139, 69, 19)},  // head
    {'l', qRgb(176, 98, 40)},  // light along the face
    {'d', qRgb(108, 52, 14)},  // neck in shadow
    {'y', qRgb(242, 206, 0)},  // mane
    {'o', qRgb(204, 160, 0)},  // strands in the mane
    {'r', qRgb(230, 0, 0)},    // eye
}};

// One grid row per line, so that the art reads as drawn.
// clang-format off
// Frame 1: legs stretched out, mane flying up to the top row, muzzle at rows 10 to 12.
constexpr FrameGrid kGallop1 = {
    "........................................kmk..kmk................",
    "........................................kmmk.kmmk..k.k..........",
    ".........................................kmmk.kmk.kfkfk.........",
    "...................................kmk...kmmmkkmmkfffffk........",
    "...................................kmmk.kmmmmmmkkfffffffk.......",
    "......kkkkk........................kmmmmmmmmmmkssffffffkfk......",
    "...kkkmmmmmkkkkkkkkkkkk...........kmmmmmmmkkkssssfffffffffk.....",
    ".kkmmmmmmmmmmkkhhhhhhhhkk........kmmmmmkkksssssssffffffffffk....",
    "kmmmmkkkkmmmkhhhhhhhhhhhhkkkk....kmmmkkssssssssssfffffffffffk...",
    "mmmkk....kkmkhhhhhhhhhhhhhbbbkkkkskkkssssssssssssfffffffffffffk.",
    "kkk........khhhhhhhhhhhhhhhbbbbbbssssssssssssssssffffffffffffkfk",
    "...........khhhhhhhhhhhhhhhbbbbbbssssssssssssssssffffffffffffffk",
    "...........khhhhhhhhhhhhhhhbbbbbbssssssssssssssskfffffffffkkfffk",
    "...........khhhhhhhhhhhhhhhbbbbbbsssssssssssssfk.kkkkkkkkk..kkk.",
    "...........khhhhhhhhhhhhhhhbbbbbbssssssssssssffk................",
    "...........khhhhhhhhhhhhhhhbbbbbbbsssssssssfffffk...............",
    "............khhhhhhhhhhhhhbbbbbbbbssssssssffffffk...............",
    "............khhhhhhhhhhhhhbbbbbbbbssssssssfffffffk..............",
    "............khhhhhhhhhhkkbbbbbbbbbbssssssssfffffffk.............",
    "...........khhhhhhkkkkkhkkkkkkkbbbbsssssssskkfffffk.............",
    "...........khhhhhkhhhhhk.......kkkkkkkksskkffkfffffk............",
    "..........khhhhhkhhhhhk................kkfffffkfffffk...........",
    "..........khhhhkhhhhhk...................kfffk.kkffffk..........",
    ".........khhhhk.khhhk....................kfffk...kffffk.........",
    "........khhhkk.khhhk......................kfffk...kffffk........",
    ".......khhhk..khhhk........................kffk....kffffk.......",
    "......khhhk...khhhk........................kfffk....kkfffk......",
    ".....khhhk...khhhk..........................kffk......kfffk.....",
    "....khhhk....khhk............................kffk......kfffk....",
    "...khhhk....khhk.............................kffk.......kfffk...",
    "..khhhk....kkkk..............................kkkk........kkkkk..",
    ".kkkkk.....kkkk...............................kkk.........kkkk..",
    ".kkkk......kkkk...............................kkkk........kkkk..",
};

// Frame 2: legs gathered under the body, head one row lower, tail hanging lower.
constexpr FrameGrid kGallop2 = {
    "................................................................",
    "........................................kmk..kmk................",
    "........................................kmmk.kmmk..k.k..........",
    ".........................................kmmk.kmk.kfkfk.........",
    "...................................kmk...kmmmkkmmkfffffk........",
    "...................................kmmk.kmmmmmmkkfffffffk.......",
    "...................................kmmmmmmmmmmkssffffffkfk......",
    "..........kkkk.kkkkkkkk...........kmmmmmmmkkkssssfffffffffk.....",
    "........kkmmmkkhhhhhhhhkk........kmmmmmkkksssssssffffffffffk....",
    "......kkmmmmkhhhhhhhhhhhhkkkk....kmmmkkssssssssssfffffffffffk...",
    "....kkmmmmmmkhhhhhhhhhhhhhbbbkkkkskkkssssssssssssfffffffffffffk.",
    "...kmmmmmmkkhhhhhhhhhhhhhhhbbbbbbssssssssssssssssffffffffffffkfk",
    "..kmmmmmkk.khhhhhhhhhhhhhhhbbbbbbbsssssssssssssssffffffffffffffk",
    ".kmmmmkk...khhhhhhhhhhhhhhhbbbbbbbsssssssssssssskfffffffffkkfffk",
    ".kmmmk.....khhhhhhhhhhhhhhhbbbbbbssssssssssssssk.kkkkkkkkk..kkk.",
    "kmmmk......khhhhhhhhhhhhhhhbbbbbbsssssssssssssk.................",
    "mmkk.......khhhhhhhhhhhhhhhbbbbbbbsssssssssssffk................",
    "kk..........khhhhhhhhhhhhhbbbbbbbbsssssssssffffk................",
    "............khhhhhhhhhhhhhbbbbbbbbssssssssffffffk...............",
    ".............kkhhhhhhhhhkbbbbbbbbbbsssssssfffffffk..............",
    "...............kkkhhhhhk.kkkkkkbbbbsssssssskfffffk..............",
    "..................khhhhk.......kkkkkkkksskkfkfffffk.............",
    ".................kkhhhhhk.............kkkffk.kkffffk............",
    "................khhkhhhhk.............kfffk....kfffk............",
    "...............khhhkkhhhk.............kfffk.....kfk.............",
    "...............khhk..khhhk............kfffk....kffk.............",
    "..............khhk....khhk............kffk....kffk..............",
    ".............khhhk.....khhk...........kffk...kfffk..............",
    ".............kkkk......khhk...........kffk....kkk...............",
    "............kkkk........khhk..........kffk....kk................",
    "............kkkk........kkkkk.........kkk.......................",
    ".........................kkkk.........kkk.......................",
    ".........................kkkk........kkkk.......................",
};

// The icon: a horse's head facing left; '.' lets the teal bands show.
constexpr IconGrid kIconHead = {
    "................................",
    ".................k....k.........",
    "................knk..kyk........",
    "................knk.kyyk........",
    "...............knnkkyoyyk.......",
    "..............kyynkyyoyyyk......",
    ".............kyyynkyyyoyyk......",
    "............klyyknkyyyoyyyk.....",
    "...........klnyyknnkyyyoyyk.....",
    "..........klnnkknnnnkyyyoyyk....",
    "..........klnnnnnnnnkdkyyyoyyk..",
    ".........klnnkkknnnnkdkyyyyoyyk.",
    "........klnnkrrknnnnkddkyyyyoyyk",
    "........klnnnkknnnnnkddkyyyyoyyy",
    ".......klnnnnnnnnnnnkdddkyyyyoyy",
    ".......klnnnnnnnnnnnkdddkyyyyoyy",
    "......klnnnnnnnnnnnnkdddkyyyyyoy",
    ".....klnnnnnnnnnnnnkddddkyyyyyoy",
    "....klnnnnnnnnnnnnnkddddkyyyyyoy",
    "....klnnnnnnnnnnnnnkdddddkyyyyyo",
    "...klnnnnnnnnnnnnnnkdddddkyyyyyo",
    "..klnnnnnnnnnnnnnnkddddddkyyyyyo",
    "..knknnnnnnnnnnnnnkddddddkyyyyyy",
    "..knnknnnnnnnnnnnnkdddddddkyyyyy",
    "..knnnnnnnnnnnnnndkdddddddkyyyyy",
    "..kkkkkknnnnnnnnddkdddddddkoyyyy",
    "...knnnkknnnnnddkddddddddkyoyyyy",
    "....kkk..kkkkkkkkddddddddkyoyyyy",
    "................kdddddddddkyoyyy",
    "................kdddddddddkyyoyy",
    "................kdddddddddkyyoyy",
    "................kddddddddddkyyoy",
};

// The same head for a 16-pixel panel: fewer strands in the mane, the eye one pixel.
constexpr SmallIconGrid kIconHead16 = {
    "................",
    "........k..k....",
    ".......knkkyk...",
    "......knnkyoyk..",
    ".....kynkyyoyk..",
    "....klynnkyyoyk.",
    "...klnnnnkdkyoyk",
    "...knkrknnkdkyoy",
    "..klnnknnnkdkyoy",
    ".klnnnnnnnkddkyo",
    "klnnnnnnnkdddkyo",
    "knknnnnnnkdddkyy",
    "knnnnnnnndkdddky",
    "kkkknnnnddkdddky",
    "..kkkkkkkkddddky",
    "..........kdddky",
};

// The same head at 24 pixels; the 48-pixel icon is this grid with every cell a 2 x 2 block.
constexpr MediumIconGrid kIconHead24 = {
    "........................",
    "............k...k.......",
    "...........knk.kyk......",
    "...........knkkyoyk.....",
    "..........knnkyyoyyk....",
    ".........kyynkyyoyyk....",
    "........klyyknkyyoyyk...",
    ".......klnyknnnkyyoyyk..",
    "......klnnnnnnnkdkyyoyk.",
    "......klnkkknnnkdkyyoyyk",
    ".....klnkrrknnnkddkyyoyy",
    ".....klnnkknnnnkddkyyoyy",
    "....klnnnnnnnnnkddkyyyoy",
    "...klnnnnnnnnnkdddkyyyoy",
    "..klnnnnnnnnnnkdddkyyyoy",
    "..klnnnnnnnnnnkddddkyyyo",
    ".klnnnnnnnnnnkddddkyyyyo",
    ".knknnnnnnnnnkddddkyyyyy",
    ".knnnnnnnnnnndkdddkyyyyy",
    ".kkkkknnnnnnddkddddkoyyy",
    "..knnkknnnnddkdddddkoyyy",
    "...kk..kkkkkkddddddkyoyy",
    "............kddddddkyoyy",
    "............kdddddddkyoy",
};
// clang-format on

template <std::size_t N, std::size_t P>
consteval bool gridIsWellFormed(const std::array<std::string_view, N>& grid, std::size_t width,
                                const std::array<PaletteEntry, P>& palette) {
    for (std::string_view row : grid) {
        if (row.size() != width) return false;
        for (char c : row) {
            if (std::none_of(palette.begin(), palette.end(),
                             [c](const PaletteEntry& e) { return e.key == c; })) {
                return false;
            }
        }
    }
    return true;
}
static_assert(gridIsWellFormed(kGallop1, kFrameWidth, kFramePalette));
static_assert(gridIsWellFormed(kGallop2, kFrameWidth, kFramePalette));
static_assert(gridIsWellFormed(kIconHead, kIconSide, kIconPalette));
static_assert(gridIsWellFormed(kIconHead16, 16, kIconPalette));
static_assert(gridIsWellFormed(kIconHead24, 24, kIconPalette));
// The sprite's transparent colour is its bottom-left pixel: it must be the background.
static_assert(kGallop1.back().front() == '.' && kGallop2.back().front() == '.');

template <std::size_t P>
QRgb paletteColour(const std::array<PaletteEntry, P>& palette, char key) {
    for (const PaletteEntry& e : palette) {
        if (e.key == key) return e.colour;
    }
    return qRgb(255, 0, 255);  // unreachable: the grids are checked at compile time
}

QImage drawFrame(const FrameGrid& grid) {
    QImage frame(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            frame.setPixel(x, y, paletteColour(kFramePalette, grid[y][x]));
        }
    }
    return frame;
}

// The deepest band, of five at most, in which `grid` shows the teal, the bands being
// `bandWidth` cells wide from the edge: the bands further in lie wholly under the head, and a
// middle colour drawn only there would never be seen.
template <std::size_t N>
constexpr int innermostShownBand(const std::array<std::string_view, N>& grid, int bandWidth) {
    constexpr int kSide = static_cast<int>(N);
    constexpr int kMostBands = 5;
    int innermost = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (grid[y][x] != '.') continue;
            const int depth = std::min({x, y, kSide - 1 - x, kSide - 1 - y});
            innermost = std::max(innermost, std::min(depth / bandWidth, kMostBands - 1));
        }
    }
    return innermost;
}

// The 32-pixel icon's bands are three pixels wide; the colours of those it shows are the teals
// of every size, so that a smaller icon holds no colour the program icon lacks.
constexpr int kIconBandWidth = 3;
constexpr int kBandColours = innermostShownBand(kIconHead, kIconBandWidth) + 1;
static_assert(kBandColours >= 2, "the icon must show its edge and a lighter band");

// Teal band `j` (0: the edge, kBandColours - 1: the middle), lightening evenly in between.
QRgb bandColour(int j) {
    constexpr QRgb kEdge = qRgb(0, 141, 166);
    constexpr QRgb kMiddle = qRgb(15, 197, 229);
    constexpr int kSteps = kBandColours - 1;
    const auto mix = [j](int edge, int middle) {
        return edge + ((middle - edge) * j * 2 + kSteps) / (2 * kSteps);
    };
    return qRgb(mix(qRed(kEdge), qRed(kMiddle)), mix(qGreen(kEdge), qGreen(kMiddle)),
                mix(qBlue(kEdge), qBlue(kMiddle)));
}

// Teal that lightens in concentric bands, `bandWidth` pixels wide, from the edge of a
// `side`-pixel square inwards, up to band `innermost`, which takes the middle colour: the
// lightest teal the head leaves visible is the middle colour itself.
QRgb iconBand(int x, int y, int side, int bandWidth, int innermost) {
    const int depth = std::min({x, y, side - 1 - x, side - 1 - y});
    const int level = std::min(depth / bandWidth, innermost);
    return bandColour(level == innermost ? kBandColours - 1 : std::min(level, kBandColours - 2));
}

// The icon from its grid, every cell a `cell` x `cell` block of whole pixels: no smoothing, so
// the picture holds only the palette's colours and the bands'. The bands are `bandWidth` cells
// wide.
template <std::size_t N>
QImage drawIconGrid(const std::array<std::string_view, N>& grid, int bandWidth, int cell = 1) {
    constexpr int kSide = static_cast<int>(N);
    const int innermost = innermostShownBand(grid, bandWidth);
    QImage icon(kSide * cell, kSide * cell, QImage::Format_RGB32);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const int gx = x / cell;
            const int gy = y / cell;
            const char key = grid[gy][gx];
            icon.setPixel(x, y,
                          key == '.' ? iconBand(gx, gy, kSide, bandWidth, innermost)
                                     : paletteColour(kIconPalette, key));
        }
    }
    return icon;
}

QImage drawIcon() {
    return drawIconGrid(kIconHead, kIconBandWidth);
}

// The ground of the track and of the About scene; their lines and numerals are white, their
// finish lines red.
constexpr QRgb kSand = qRgb(251, 198, 120);
using zandor::palette::kRed;
using zandor::palette::kWhite;

// The lane number in white rounded bold numerals 21 pixels high, at most `width` wide, centred
// on `centreX`, with its top at row `top`.
void drawLaneNumber(QPainter& painter, int lane, qreal centreX, qreal width, int top) {
    constexpr qreal kNumeralHeight = 21.0;
    constexpr qreal kWidening = 1.15;  // a little wider than the face, for a chunkier look
    QPainterPath path;
    path.addText(0, 0, zandor::assets::font(zandor::assets::Face::ComicSansMs, 40, true),
                 QString::number(lane));
    const QRectF bounds = path.boundingRect();
    const qreal scaleY = kNumeralHeight / bounds.height();
    const qreal scaleX = std::min(scaleY * kWidening, width / bounds.width());
    QTransform place;
    place.translate(centreX - bounds.width() * scaleX / 2, top);
    place.scale(scaleX, scaleY);
    place.translate(-bounds.left(), -bounds.top());
    painter.fillPath(place.map(path), kWhite);
}

// The track: 795 x 361 of flat sand, eleven white lines every 36 rows, the lane numbers at the
// left and the red finish line at column 746 over everything.
QImage drawTrack() {
    constexpr int kWidth = 795;
    constexpr int kHeight = 361;
    constexpr int kLanePitch = 36;
    constexpr int kFinishColumn = 746;
    // Picture columns are window columns + 3: the track starts 3 pixels left of the window.
    // Single digits stand over window x 6..22, "10" over window x 1..29.
    constexpr qreal kDigitCentre = 14.5 + 3;
    constexpr qreal kDigitWidth = 17;
    constexpr qreal kTenCentre = 15.5 + 3;
    constexpr qreal kTenWidth = 28;

    QImage track(kWidth, kHeight, QImage::Format_RGB32);
    track.fill(kSand);
    QPainter painter(&track);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int lane = 1; lane <= 10; ++lane) {
        const int firstRow = 1 + kLanePitch * (lane - 1);
        drawLaneNumber(painter, lane, lane == 10 ? kTenCentre : kDigitCentre,
                       lane == 10 ? kTenWidth : kDigitWidth, firstRow + 7);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < kHeight; row += kLanePitch) {
        painter.fillRect(0, row, kWidth, 1, kWhite);
    }
    painter.fillRect(kFinishColumn, 0, 1, kHeight, kRed);
    return track;
}

// The About scene: the track seen in perspective with four horses racing to a slanting finish.
QImage drawAbout(const QImage& frame1, const QImage& frame2) {
    constexpr int kWidth = 404;
    constexpr int kHeight = 109;
    constexpr std::array kLaneRows = {0, 5, 11, 19, 27, 37, 47, 59, 72, 88};

    QImage about(kWidth, kHeight, QImage::Format_RGB32);
    about.fill(kSand);
    QPainter painter(&about);
    for (int row : kLaneRows) {
        // Nearer lines are a little thicker.
        painter.fillRect(0, row, kWidth, row >= 59 ? 2 : 1, kWhite);
    }
    // The finish line slants from x 353 at the top edge to x 392 at the bottom edge, solid pixels
    // like the track's own line, one wide in the far half and two in the near half.
    for (int y = 0; y < kHeight; ++y) {
        const int x = 353 + (39 * y + (kHeight - 1) / 2) / (kHeight - 1);
        painter.fillRect(x, y, y < kHeight / 2 ? 1 : 2, 1, kRed);
    }

    // Far horses first, so that nearer ones overlap them.
    struct Runner {
        QPoint at;
        const QImage* frame;
    };
    const std::array<Runner, 4> runners = {{
        {{203, 11}, &frame1},  // in mid-track
        {{291, 24}, &frame2},  // just short of the line
        {{318, 36}, &frame1},  // ahead, crossing it
        {{12, 50}, &frame2},   // trailing at the left
    }};
    for (const Runner& r : runners) {
        // The same rule as the race's sprites: the bottom-left colour is left out.
        QPixmap sprite = QPixmap::fromImage(*r.frame);
        sprite.setMask(QBitmap::fromImage(zandor::assets::transparentMask(*r.frame)));
        painter.drawPixmap(r.at, sprite);
    }
    return about;
}

struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

bool writeJpeg(const QImage& picture, const QString& path, QString* error) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::unique_ptr<void, TjDeleter> handle(tjInitCompress());
    if (!handle) {
        *error = QString::fromLocal8Bit(tjGetErrorStr2(nullptr));
        return false;
    }
    constexpr TJPF kFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    constexpr int kQuality = 100;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (tjCompress2(handle.get(), rgb.constBits(), rgb.width(),
                    static_cast<int>(rgb.bytesPerLine()), rgb.height(), kFormat, &jpeg, &size,
                    TJSAMP_444, kQuality, TJFLAG_ACCURATEDCT) != 0) {
        *error = QString::fromLocal8Bit(tjGetErrorStr2(handle.get()));
        tjFree(jpeg);
        return false;
    }
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
    QFile file(path);
    const auto bytes = static_cast<qint64>(size);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(jpeg), bytes) != bytes || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool writePng(const QImage& picture, const QString& path, QString* error) {
    // An RGB32 image without alpha is written as 24-bit RGB.
    if (!picture.convertToFormat(QImage::Format_RGB32).save(path, "PNG")) {
        *error = QStringLiteral("cannot write the PNG");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "Usage: zandor_draw_pictures <folder>\n"
               "Draws track.jpg, gallop1.png, gallop2.png, icon.png, about.jpg and the desktop "
               "icons icon16.png, icon24.png and icon48.png into the folder.\n";
        return 2;
    }
    const QDir folder(args.at(1));
    if (!folder.exists()) {
        err << "No such folder: " << args.at(1) << "\n";
        return 2;
    }
    zandor::assets::registerFonts();

    const QImage frame1 = drawFrame(kGallop1);
    const QImage frame2 = drawFrame(kGallop2);
    struct Output {
        const char* name;
        QImage picture;
        bool jpeg;
    };
    const std::array<Output, 8> outputs = {{
        {"track.jpg", drawTrack(), true},
        {"gallop1.png", frame1, false},
        {"gallop2.png", frame2, false},
        {"icon.png", drawIcon(), false},
        {"about.jpg", drawAbout(frame1, frame2), true},
        {"icon16.png", drawIconGrid(kIconHead16, 2), false},
        {"icon24.png", drawIconGrid(kIconHead24, 2), false},
        {"icon48.png", drawIconGrid(kIconHead24, 2, 2), false},
    }};
    for (const Output& out : outputs) {
        const QString path = folder.filePath(QLatin1String(out.name));
        QString error;
        const bool written =
            out.jpeg ? writeJpeg(out.picture, path, &error) : writePng(out.picture, path, &error);
        if (!written) {
            err << "Cannot write " << path << ": " << error << "\n";
            return 1;
        }
        err << "Wrote " << path << " (" << out.picture.width() << " x " << out.picture.height()
            << ")\n";
    }
    return 0;
}
