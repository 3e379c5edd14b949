// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test helper: draws the program's texts in every font it uses, with the font files from
// one source, into a PNG: `font_sample built-in|installed FILE`. Exit status 2: that source gave
// this build no font (a build without built-in copies, or fonts not installed).
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "assets/Fonts.h"

using namespace zandor::assets;

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != "built-in" && args[1] != "installed")) {
        std::fprintf(stderr, "usage: font_sample built-in|installed FILE\n");
        return 1;
    }
    registerFonts(args[1] == "built-in" ? FontSource::BuiltIn : FontSource::Installed);
    const QStringList families = QFontDatabase::families();
    for (Face face : {Face::MsSansSerif, Face::ComicSansMs, Face::Verdana})
        if (!families.contains(familyName(face))) return 2;

    struct Sample {
        Face face;
        int pixelHeight;
        bool bold;
    };
    const Sample samples[] = {
        {Face::MsSansSerif, 11, false}, {Face::MsSansSerif, 11, true},
        {Face::MsSansSerif, 13, true},  {Face::ComicSansMs, 19, true},
        {Face::ComicSansMs, 11, false}, {Face::ComicSansMs, 35, true},
        {Face::Verdana, 19, true},      {Face::Verdana, 11, false},
    };
    const QString text = QString::fromUtf8("Horse to Bet 10000 $ C10: n\u00B0 00/00/2004 Winner");
    QImage sheet(700, 50 * int(std::size(samples)), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setPen(Qt::black);
    int y = 40;
    for (const Sample& s : samples) {
        painter.setFont(font(s.face, s.pixelHeight, s.bold));
        painter.drawText(4, y, text);
        y += 50;
    }
    painter.end();
    return sheet.save(args[2], "PNG") ? 0 : 1;
}
