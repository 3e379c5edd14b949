// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the display resolution dialog FVideo: the player picks one of three screen sizes and
// applies it with OK or Apply; the request goes straight to the display service.
#pragma once

#include <array>
#include <cstdint>

#include "forms/widgets/FormWindow.h"
#include "forms/widgets/RadioGroup.h"

class QLabel;
class QPushButton;

namespace zandor::platform {
class DisplayService;
}

namespace zandor::forms {

class TFVideo final : public FormWindow {
    Q_OBJECT

  public:
    struct Resolution {
        std::int32_t width;
        std::int32_t height;
        const char* caption;
    };
    // The sizes offered, by item of RGResoluciones.
    static constexpr std::array<Resolution, 3> kResolutions{{
        {800, 600, "800 x 600"},
        {1024, 768, "1024 x 768"},
        {1152, 864, "1152 x 864"},
    }};

    // `display` receives the requests and must outlive the dialog.
    explicit TFVideo(platform::DisplayService& display, QWidget* parent = nullptr);

    // The "Resolution" title. The name, "scores", is the form's own (copied from the main
    // window's score title) and stays so that code and object names match the form.
    QLabel* LPuntuaciones;
    RadioGroup* RGResoluciones;
    QPushButton* Button1;
    QPushButton* Cancelar;
    QPushButton* Aplicar;

  public slots:
    // Apply: requests the chosen size; the dialog stays open.
    void AplicarClick();
    // OK: requests the chosen size, then closes the dialog.
    void Button1Click();
    // Cancel: closes the dialog; a size applied before stays in force.
    void CancelarClick();

  private:
    // Requests the selected item's size; with no item selected, nothing.
    void requestChosenSize();
    // Asks the display service to switch the screen the dialog is on to width x height.
    void CambiarResolucion(std::int32_t width, std::int32_t height);

    platform::DisplayService& display_;
};

}  // namespace zandor::forms
