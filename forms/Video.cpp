// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the display resolution dialog FVideo: the player picks one of three screen sizes and
// applies it with OK or Apply; the request goes straight to the display service.
#include "forms/Video.h"

#include <QLabel>
#include <QPushButton>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/FormColour.h"
#include "forms/widgets/PushButton.h"
#include "platform/DisplayService.h"

namespace zandor::forms {

namespace {

using assets::Face;

constexpr QSize kClientSize{261, 235};
constexpr QRect kGroupRect{48, 40, 177, 137};

QFont buttonFont() {
    return assets::font(Face::MsSansSerif, 11, false);
}

}  // namespace

TFVideo::TFVideo(platform::DisplayService& display, QWidget* parent)
    : FormWindow(QStringLiteral("Video"), kClientSize, true, parent), display_(display) {
    setObjectName(QStringLiteral("FVideo"));
    setFormColour(this, palette::kButtonFace);
    setFont(assets::font(Face::MsSansSerif, 11, false));

    LPuntuaciones = new QLabel(QStringLiteral("Resolution"), this);
    LPuntuaciones->setObjectName(QStringLiteral("LPuntuaciones"));
    LPuntuaciones->setFont(assets::font(Face::ComicSansMs, 19, true));
    LPuntuaciones->move(88, 3);
    fitLabelToText(LPuntuaciones);

    QStringList captions;
    for (const auto& resolution : kResolutions) {
        captions << QString::fromLatin1(resolution.caption);
    }
    RGResoluciones = new RadioGroup(QStringLiteral("RGResoluciones"), kGroupRect, captions,
                                    assets::font(Face::MsSansSerif, 11, false), this);
    RGResoluciones->setAccessibleName(QStringLiteral("Resolution"));  // the frame has no title

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("OK"), {16, 200, 75, 25},
                         EnterKey::NoDefaultButton, this, buttonFont());
    Cancelar = makeButton(QStringLiteral("Cancelar"), QStringLiteral("Cancel"), {96, 200, 75, 25},
                          EnterKey::NoDefaultButton, this, buttonFont());
    Aplicar = makeButton(QStringLiteral("Aplicar"), QStringLiteral("Apply"), {176, 200, 75, 25},
                         EnterKey::NoDefaultButton, this, buttonFont());

    QWidget::setTabOrder(RGResoluciones, Button1);
    QWidget::setTabOrder(Button1, Cancelar);
    QWidget::setTabOrder(Cancelar, Aplicar);

    connect(Aplicar, &QPushButton::clicked, this, &TFVideo::AplicarClick);
    connect(Button1, &QPushButton::clicked, this, &TFVideo::Button1Click);
    connect(Cancelar, &QPushButton::clicked, this, &TFVideo::CancelarClick);

    // No radio button takes the focus before a size is chosen: the first opening starts on OK.
    Button1->setFocus();
}

void TFVideo::AplicarClick() {
    requestChosenSize();
}

void TFVideo::Button1Click() {
    requestChosenSize();
    close();
}

void TFVideo::CancelarClick() {
    close();
}

void TFVideo::requestChosenSize() {
    const int index = RGResoluciones->itemIndex();
    if (index < 0 || index >= static_cast<int>(kResolutions.size())) {
        return;
    }
    const auto& resolution = kResolutions[static_cast<std::size_t>(index)];
    CambiarResolucion(resolution.width, resolution.height);
}

void TFVideo::CambiarResolucion(std::int32_t width, std::int32_t height) {
    // The outcome is not looked at: a refused size changes nothing and is not reported.
    display_.changeResolution(width, height, this);
}

}  // namespace zandor::forms
