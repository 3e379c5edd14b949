// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a window's or a panel's own colour, which its controls take as their face colour.
#pragma once

#include <QColor>

class QWidget;

namespace zandor::forms {

// Fills `w`'s background with `colour`, which the buttons and boxes inside it take as their face
// too, and draws its text in the window-text colour; disabled controls keep the style's greyed
// text. Does nothing for a null `w`.
void setFormColour(QWidget* w, const QColor& colour);

}  // namespace zandor::forms
