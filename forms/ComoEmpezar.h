// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the How-to-start window FComoEmpezar: a help text on how the main window works, the
// studio's contacts and a Back button, on the desktop background colour.
#pragma once

#include <QString>

#include "forms/widgets/FormWindow.h"

class QLabel;
class QPushButton;

namespace zandor::forms {

class TFComoEmpezar final : public FormWindow {
    Q_OBJECT

  public:
    // The two texts break into lines within these widths and must stay within these heights:
    // one empty row separates the help text from the contact paragraph, which ends well above
    // the Back button.
    static constexpr int kHelpWidth = 431;
    static constexpr int kHelpHeight = 273;
    static constexpr int kContactWidth = 407;
    static constexpr int kContactHeight = 39;

    // The help text of Label1 and the contact paragraph of Label2.
    static QString helpText();
    static QString contactText();

    explicit TFComoEmpezar(QWidget* parent = nullptr);

    QLabel* LTitulo;
    QLabel* LComoEmpezar;
    QLabel* Label1;        // the help text
    QLabel* Label2;        // the contact paragraph
    QPushButton* Button1;  // Back

  public slots:
    // Back: closes the window.
    void Button1Click();
};

}  // namespace zandor::forms
