// Zandor: the display resolution dialog FVideo: the player picks one of three screen sizes and
// applies it with OK or Apply; the request goes straight to the display service.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "forms/widgets/FormWindow.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zandor::platform {
class DisplayService;
}

namespace zandor::forms {

// A frame without a title holding radio buttons stacked in one column, with the index of the
// selected one. No item is selected at first; once the player has picked one, one stays selected.
// An unselected item takes the focus only by a click, so Tab does not stop in the group until a
// choice is made; the selected item is then the group's tab stop.
class ResolutionGroup final : public QGroupBox {
    Q_OBJECT

  public:
    ResolutionGroup(const QStringList& items, QWidget* parent);

    int count() const { return static_cast<int>(items_.size()); }
    // The selected item, or -1 when none is.
    int itemIndex() const;
    // Selects item `index`, or none for -1; any other value changes nothing.
    void setItemIndex(int index);
    // The radio button of item `index`, or nullptr when there is no such item.
    QRadioButton* item(int index) const;

  signals:
    // The player chose item `index` (by a click or with the arrow keys).
    void itemClicked(int index);

  private:
    void updateTabStop();

    QButtonGroup* group_;
    std::vector<QRadioButton*> items_;
};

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

    QLabel* LPuntuaciones;
    ResolutionGroup* RGResoluciones;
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
