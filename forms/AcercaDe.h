// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the About window FAcercaDe: the game's title, version and dates, the studio's name and
// contacts and a picture of a race, on the main window's dark green.
#pragma once

#include "forms/widgets/FormWindow.h"

class QLabel;

namespace zandor::forms {

class TFAcercaDe final : public FormWindow {
    Q_OBJECT

  public:
    // The labels' centres lie in this column, around the window's middle.
    static constexpr int kColumnLeft = 202;
    static constexpr int kColumnRight = 211;

    explicit TFAcercaDe(QWidget* parent = nullptr);

    // Creation order: a later component is drawn over an earlier one where they meet.
    QLabel* LTitulo;
    QLabel* LVersion;
    QLabel* LFecha;
    QLabel* IAcercade;
    QLabel* LQuimboDesign;
    QLabel* LCopyRight;
    QLabel* LEmail;
    QLabel* LHecho;
    QLabel* Label1;  // the second e-mail address, beside LEmail
};

}  // namespace zandor::forms
