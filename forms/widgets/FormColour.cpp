// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a window's or a panel's own colour, which its controls take as their face colour.
#include "forms/widgets/FormColour.h"

#include <QPalette>
#include <QWidget>

#include "assets/Palette.h"

namespace zandor::forms {

void setFormColour(QWidget* w, const QColor& colour) {
    if (w == nullptr) {
        return;
    }
    QPalette colours = w->palette();
    for (const auto role : {QPalette::Window, QPalette::Button}) {
        colours.setColor(role, colour);
    }
    // Text in the window-text colour while enabled; disabled controls keep the style's greyed
    // text, so a disabled button still looks disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            colours.setColor(group, role, palette::kWindowText);
        }
    }
    w->setPalette(colours);
    w->setAutoFillBackground(true);
}

}  // namespace zandor::forms
