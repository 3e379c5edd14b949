// Zandor: the three typefaces built into the program, each with the metrics of the face its
// layouts name, so every machine shows the same pixels: the layouts' MS Sans Serif is drawn in
// Liberation Sans, Comic Sans MS in Comic Neue, Verdana in DejaVu Sans.
#pragma once

#include <QFont>
#include <QString>

namespace zandor::assets {

enum class Face {
    MsSansSerif,
    ComicSansMs,
    Verdana
};  // -> Liberation Sans, Comic Neue, DejaVu Sans

// Adds the built-in font files to the application's font database. Call once a QGuiApplication
// exists; further calls do nothing. Without an application it warns and registers nothing, so a
// later call can still succeed.
void registerFonts();

// The family name that a face maps to: "Liberation Sans", "Comic Neue" or "DejaVu Sans".
QString familyName(Face face);

// The face at the given pixel size, which is the character height without internal leading (the
// em size), bold or regular, with hinting off so that text widths are the same on every machine.
// Registers the fonts first if that has not been done. A pixel height below 1 is refused with a
// warning and the font keeps Qt's default size.
QFont font(Face face, int pixelHeight, bool bold);

}  // namespace zandor::assets
