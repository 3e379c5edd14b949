// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a radio group: a frame holding one column of radio buttons, with an item index.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace zandor::forms {

// No item may be selected at first; once the player has picked one, one stays selected. The
// selected item is the group's one stop in the tab order (none while nothing is selected), the
// arrow keys move the selection, and a click anywhere on an item's row selects it.
class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    // The items are stacked in one column without gaps, below a band as high as the designed
    // text height of 13 pixels: each is the group's width less 10 wide and
    // (height - 13 - 5) / items high (the remainder dropped), the first 8 pixels from the left and
    // 13 + 1 + half the remainder from the top.
    RadioGroup(const QString& name, const QRect& geometry, const QStringList& items,
               const QFont& font, QWidget* parent);

    int count() const { return static_cast<int>(items_.size()); }
    // The selected item, or -1 when none is.
    int itemIndex() const;
    // Selects item `index`, or none for -1, from code: raises no itemClicked. Any other value
    // changes nothing.
    void setItemIndex(int index);
    // The radio button of item `index`, or nullptr when there is no such item.
    QRadioButton* item(int index) const;

  signals:
    // The player moved the selection to item `index`; picking the selected item raises nothing.
    void itemClicked(int index);

  private:
    void updateTabStop();

    QButtonGroup* group_;
    std::vector<QRadioButton*> items_;
    int lastIndex_ = -1;
};

}  // namespace zandor::forms
