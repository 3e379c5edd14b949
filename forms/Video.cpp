// Zandor: the display resolution dialog FVideo: the player picks one of three screen sizes and
// applies it with OK or Apply; the request goes straight to the display service.
#include "forms/Video.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "assets/Fonts.h"
#include "platform/DisplayService.h"

namespace zandor::forms {

namespace {

using assets::Face;

constexpr QSize kClientSize{261, 235};
constexpr QRect kGroupRect{48, 40, 177, 137};

// The group stacks its items in one column without gaps below a band as high as its (empty)
// title: each item is as wide as the group less 10 and shares the height left below the band,
// the remainder dropped; half the remainder goes above the first item.
constexpr int kGroupTextHeight = 13;
constexpr int kItemLeft = 8;
constexpr int kItemWidth = kGroupRect.width() - 10;
constexpr int kItemSpace = kGroupRect.height() - kGroupTextHeight - 5;

// An item of the group answers to a click anywhere in its rectangle, not only on its circle and
// caption: the items are as wide as the group, and the whole row reads as the choice.
class GroupItem final : public QRadioButton {
  public:
    GroupItem(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QPushButton* makeButton(const QString& name, const QString& text, QRect rect, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFont(assets::font(Face::MsSansSerif, 11, false));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

ResolutionGroup::ResolutionGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    const int count = static_cast<int>(items.size());
    if (count == 0) {
        return;
    }
    const int itemHeight = kItemSpace / count;
    const int firstTop = kGroupTextHeight + 1 + (kItemSpace % count) / 2;
    for (int i = 0; i < count; ++i) {
        auto* button = new GroupItem(items.at(i), this);
        button->setGeometry(kItemLeft, firstTop + i * itemHeight, kItemWidth, itemHeight);
        group_->addButton(button, i);
        items_.push_back(button);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        updateTabStop();
        emit itemClicked(id);
    });
    updateTabStop();
}

int ResolutionGroup::itemIndex() const {
    return group_->checkedId();
}

void ResolutionGroup::setItemIndex(int index) {
    if (index < -1 || index >= count()) {
        return;
    }
    if (index == -1) {
        // An exclusive group keeps one button checked; unchecking needs it non-exclusive briefly.
        group_->setExclusive(false);
        for (auto* button : items_) {
            button->setChecked(false);
        }
        group_->setExclusive(true);
    } else {
        items_[static_cast<std::size_t>(index)]->setChecked(true);
    }
    updateTabStop();
}

QRadioButton* ResolutionGroup::item(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index)];
}

void ResolutionGroup::updateTabStop() {
    for (auto* button : items_) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

TFVideo::TFVideo(platform::DisplayService& display, QWidget* parent)
    : FormWindow(QStringLiteral("Video"), kClientSize, true, parent), display_(display) {
    setObjectName(QStringLiteral("FVideo"));
    setFormColour(this, kButtonFace);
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
    RGResoluciones = new ResolutionGroup(captions, this);
    RGResoluciones->setObjectName(QStringLiteral("RGResoluciones"));
    RGResoluciones->setGeometry(kGroupRect);
    RGResoluciones->setFont(assets::font(Face::MsSansSerif, 11, false));
    RGResoluciones->setAccessibleName(QStringLiteral("Resolution"));  // the frame has no title

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("OK"), {16, 200, 75, 25}, this);
    Cancelar =
        makeButton(QStringLiteral("Cancelar"), QStringLiteral("Cancel"), {96, 200, 75, 25}, this);
    Aplicar =
        makeButton(QStringLiteral("Aplicar"), QStringLiteral("Apply"), {176, 200, 75, 25}, this);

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
