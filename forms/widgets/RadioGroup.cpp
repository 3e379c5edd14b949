// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a radio group with an item index.
#include "forms/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace zandor::forms {
namespace {

constexpr int kDesignedTextHeight = 13;

// An item answers to a click anywhere in its row, not only on its circle and caption: the row is
// as wide as the group, and the whole of it reads as the choice.
class GroupItem final : public QRadioButton {
  public:
    GroupItem(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

RadioGroup::RadioGroup(const QString& name, const QRect& geometry, const QStringList& items,
                       const QFont& font, QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)) {
    setObjectName(name);
    setGeometry(geometry);
    setFont(font);
    group_->setExclusive(true);

    const int itemCount = static_cast<int>(items.size());
    const int space = geometry.height() - kDesignedTextHeight - 5;
    const int itemHeight = itemCount > 0 ? space / itemCount : 0;
    const int top = kDesignedTextHeight + 1 + (itemCount > 0 ? (space % itemCount) / 2 : 0);
    for (int i = 0; i < itemCount; ++i) {
        auto* item = new GroupItem(items[i], this);
        item->setObjectName(name + QString::number(i));
        item->setGeometry(8, top + i * itemHeight, geometry.width() - 10, itemHeight);
        group_->addButton(item, i);
        items_.push_back(item);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        updateTabStop();
        // A click also comes for the item that was selected already; only a move counts.
        if (id != lastIndex_) {
            lastIndex_ = id;
            emit itemClicked(id);
        }
    });
    updateTabStop();
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count()) return;
    if (index == -1) {
        // An exclusive group keeps one button checked; unchecking needs it non-exclusive briefly.
        group_->setExclusive(false);
        for (auto* item : items_) item->setChecked(false);
        group_->setExclusive(true);
    } else {
        items_[static_cast<std::size_t>(index)]->setChecked(true);
    }
    lastIndex_ = index;
    updateTabStop();
}

QRadioButton* RadioGroup::item(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

void RadioGroup::updateTabStop() {
    for (auto* item : items_)
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace zandor::forms
