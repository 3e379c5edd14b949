// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the three typefaces built into the program, so every machine shows the same pixels.
// The layouts name MS Sans Serif, drawn in Liberation Sans (the bold 13 px panel font in DejaVu
// Sans Bold, whose widths come closer to the layouts' label sizes: see familyFor), Comic Sans MS,
// drawn in Comic Neue, and Verdana, drawn in DejaVu Sans.
#pragma once

#include <QFont>
#include <QString>

namespace zandor::assets {

// The designed faces.
enum class Face { MsSansSerif, ComicSansMs, Verdana };

// Adds the built-in font files to the application's font database. Call once a QGuiApplication
// exists and before any text is measured or drawn; further calls do nothing. Where fonts come
// from fontconfig, it first gives fontconfig the program's own configuration, which holds the
// built-in fonts alone (see Fonts.cpp). Without an application it warns and registers nothing, so a
// later call can still succeed.
void registerFonts();

// The family name that a face maps to at most sizes: "Liberation Sans", "Comic Neue" or
// "DejaVu Sans".
QString familyName(Face face);

// The family that stands in for the face at this pixel height and weight: familyName(face), unless
// another built-in family draws that font's texts closer to the designed widths.
QString familyFor(Face face, int pixelHeight, bool bold);

// The ascent of the designed face at `pixelHeight`, in whole pixels: how far under a text's top
// its baseline lies. Comic Sans MS has an ascent of 1.10 em (21 px at 19 px), which its
// substitute lacks; for the other faces it is the substitute's own ascent.
int designedAscent(Face face, int pixelHeight, bool bold);

// The face's substitute (familyFor) at the given pixel size, which is the character height without
// internal leading (the em size), bold or regular, with hinting off so that text widths are the
// same on every machine. Registers the fonts first if that has not been done. A pixel height below
// 1 is refused with a warning and the font keeps Qt's default size.
QFont font(Face face, int pixelHeight, bool bold);

}  // namespace zandor::assets
