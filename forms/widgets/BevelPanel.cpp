// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a panel with a raised bevel one pixel wide.
#include "forms/widgets/BevelPanel.h"

#include <QPainter>

#include "assets/Palette.h"
#include "forms/widgets/FormColour.h"

namespace zandor::forms {

BevelPanel::BevelPanel(const QString& name, const QRect& geometry, const QColor& background,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setFormColour(this, background);  // buttons and boxes inside take the face colour too
    setFocusPolicy(Qt::NoFocus);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(palette::kButtonHighlight);
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom - 1);
    painter.setPen(palette::kButtonShadow);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

}  // namespace zandor::forms
