// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the three typefaces built into the program, so every machine shows the same pixels.
// The layouts name MS Sans Serif, drawn in Liberation Sans (the bold 13 px panel font a size
// larger and a little tighter, which draws the layouts' label widths: see renderingFor), Comic
// Sans MS, drawn in Comic Neue, and Verdana, drawn in DejaVu Sans.
#pragma once

#include <QFont>
#include <QString>

namespace zandor::assets {

// The designed faces.
enum class Face { MsSansSerif, ComicSansMs, Verdana };

// Where the font files come from: the copies built into the program, or the installed files,
// read at run time from the paths the build was configured with (its ZANDOR_FONT_* variables).
enum class FontSource { BuiltIn, Installed };

// This build's source: Installed in a build with ZANDOR_SYSTEM_FONTS, BuiltIn otherwise.
FontSource buildsFontSource();

// Adds the font files from `source` (by default this build's) to the application's font
// database. Call once a QGuiApplication exists; further calls do nothing. Without an application
// it warns and registers nothing, so a later call can still succeed. Where fonts come from
// fontconfig, it first gives fontconfig the program's own configuration, which holds the
// registered fonts alone (see Fonts.cpp). A file that cannot be read
// or loaded (not installed, or BuiltIn in a build without copies) is named in a warning, with
// the package that installs it; the program goes on with the fonts it has.
void registerFonts();
void registerFonts(FontSource source);

// The family name that a face maps to at most sizes: "Liberation Sans", "Comic Neue" or
// "DejaVu Sans".
QString familyName(Face face);

// How a designed font is drawn here: the built-in family, the pixel size of its em and the space
// added after every character (negative: tighter).
struct Rendering {
    QString family;
    int pixelSize = 0;
    qreal letterSpacing = 0;
};

// The rendering of the face at this pixel height and weight: familyName(face) at that height,
// unless the measured table in Fonts.cpp names another that draws the font's texts at the
// designed widths.
Rendering renderingFor(Face face, int pixelHeight, bool bold);

// renderingFor(face, pixelHeight, bold).family.
QString familyFor(Face face, int pixelHeight, bool bold);

// The ascent of the designed face at `pixelHeight`, in whole pixels: how far under a text's top
// its baseline lies, whatever the substitute's own ascent. MS Sans Serif's is its em (11 px at
// 11 px, 13 at 13), Verdana's 1.005 em (19 px at 19 px), Comic Sans MS's 1.10 em (21 px at 19 px).
int designedAscent(Face face, int pixelHeight);

// The face's rendering (renderingFor) for the given pixel height, which is the character height
// without internal leading (the em size), bold or regular, with hinting off so that text widths
// are the same on every machine. Registers the fonts first if that has not been done. A pixel
// height below 1 is refused with a warning and the font keeps Qt's default size.
QFont font(Face face, int pixelHeight, bool bold);

}  // namespace zandor::assets
