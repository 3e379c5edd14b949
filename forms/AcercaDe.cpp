// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the About window FAcercaDe: the game's title, version and dates, the studio's name and
// contacts and a picture of a race, on the main window's dark green.
#include "forms/AcercaDe.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "assets/Pictures.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/FormColour.h"

namespace zandor::forms {

namespace {

using assets::Face;

constexpr QSize kClientSize{404, 302};

using palette::kAqua;
using palette::kDarkGreen;
using palette::kLime;
using palette::kMoneyGreen;
using palette::kWhite;
using palette::kYellow;

// The gap between the two addresses, which stand side by side and are centred as a pair.
constexpr int kAddressGap = 36;

#if defined(Q_OS_WIN)
constexpr const char* kSystemName = "Windows";
#else
constexpr const char* kSystemName = "Linux";
#endif

using Background = AutoLabel::Background;

// A one-line label at its designed top edge, sized to its text. An opaque one fills its rectangle
// with the window's dark green before drawing the text.
QLabel* makeLabel(const QString& name, const QString& text, QPoint topLeft, const QFont& font,
                  const QColor& colour, Background background, QWidget* parent) {
    auto* label = new AutoLabel(name, text, topLeft, font, background, parent);
    label->setColour(colour);
    return label;
}

// The left edge that puts a run `width` wide in the column of texts, as near as the column allows
// to where the designed run (`designedLeft`, `designedWidth`) had its centre.
int columnLeft(int designedLeft, int designedWidth, int width) {
    return centredLeft(designedLeft, designedWidth, width, TFAcercaDe::kColumnLeft,
                       TFAcercaDe::kColumnRight);
}

// Moves a label sideways into the column of texts; its top edge stays.
void centreInColumn(QLabel* label, int designedLeft, int designedWidth) {
    centreOnDesigned(label, designedLeft, designedWidth, TFAcercaDe::kColumnLeft,
                     TFAcercaDe::kColumnRight);
}

// A label that draws its picture at the top-left corner, each picture pixel a whole block of
// device pixels on a screen of two or more device pixels a point: the picture stays crisp where
// QLabel would smooth it.
class PixelArtLabel final : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QPoint(0, 0), pixmap());
    }
};

}  // namespace

TFAcercaDe::TFAcercaDe(QWidget* parent)
    : FormWindow(QStringLiteral("About..."), kClientSize, true, parent) {
    setObjectName(QStringLiteral("FAcercaDe"));
    setFormColour(this, kDarkGreen);
    const QFont windowFont = assets::font(Face::MsSansSerif, 11, false);
    const QFont bigTitleFont = assets::font(Face::ComicSansMs, 35, true);
    const QFont headingFont = assets::font(Face::ComicSansMs, 21, true);
    setFont(windowFont);

    LTitulo = makeLabel(QStringLiteral("LTitulo"), QStringLiteral("Zandor 2004"), {56, 0},
                        bigTitleFont, kWhite, Background::Transparent, this);
    centreInColumn(LTitulo, 56, 309);

    LVersion = makeLabel(QStringLiteral("LVersion"), QStringLiteral("Version 1.0"), {184, 64},
                         windowFont, kMoneyGreen, Background::Transparent, this);
    centreInColumn(LVersion, 184, 53);

    LFecha = makeLabel(QStringLiteral("LFecha"), QStringLiteral("13/4/2004 - 16/4/2004"), {152, 48},
                       windowFont, kLime, Background::Transparent, this);
    centreInColumn(LFecha, 152, 113);

    IAcercade = new PixelArtLabel(this);
    IAcercade->setObjectName(QStringLiteral("IAcercade"));
    IAcercade->setGeometry(0, 144, 404, 109);
    IAcercade->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    IAcercade->setAutoFillBackground(true);
    IAcercade->setPixmap(QPixmap::fromImage(assets::aboutPicture()));
    IAcercade->setAccessibleName(QStringLiteral("A horse race"));
    IAcercade->setAccessibleDescription(
        QStringLiteral("Four horses gallop across a track towards the red finish line"));

    LQuimboDesign =
        makeLabel(QStringLiteral("LQuimboDesign"), QStringLiteral("Quimbo\u00AE Design\u00AE"),
                  {120, 80}, headingFont, kAqua, Background::Transparent, this);
    centreInColumn(LQuimboDesign, 120, 171);

    LCopyRight = makeLabel(QStringLiteral("LCopyRight"),
                           QStringLiteral("\u00A9 2004 Quimbo Design\u00AE. All rights reserved, "
                                          "and all the wrongs too."),
                           {16, 288}, windowFont, kYellow, Background::Opaque, this);
    centreInColumn(LCopyRight, 16, 372);

    LEmail = makeLabel(QStringLiteral("LEmail"), QStringLiteral("quimbo@example.com"), {72, 128},
                       windowFont, kWhite, Background::Opaque, this);

    LHecho = makeLabel(QStringLiteral("LHecho"),
                       QStringLiteral("Made with C++ and Qt on %1").arg(QLatin1String(kSystemName)),
                       {128, 112}, windowFont, kWhite, Background::Opaque, this);
    centreInColumn(LHecho, 128, 155);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("quimbodesign@example.org"),
                       {216, 128}, windowFont, kWhite, Background::Opaque, this);

    // The addresses keep their designed gap and are centred together.
    const int pairLeft = columnLeft(72, 338 - 72, LEmail->width() + kAddressGap + Label1->width());
    LEmail->move(pairLeft, LEmail->y());
    Label1->move(pairLeft + LEmail->width() + kAddressGap, Label1->y());
}

}  // namespace zandor::forms
