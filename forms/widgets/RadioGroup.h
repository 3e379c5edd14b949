// Zandor: a radio group: a frame holding one column of radio buttons, with an item index.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QRadioButton;

namespace zandor::forms {

class RadioGroup : public QWidget {
    Q_OBJECT
  public:
    // The buttons are stacked in one column without gaps: each is the group's width less 10 wide
    // and (height - text height - 5) / items high, the first 8 px from the left and
    // text height + 1 + half the remainder from the top.
    RadioGroup(const QString& name, const QRect& geometry, const QStringList& items,
               const QFont& font, QWidget* parent);

    int itemIndex() const;         // -1 when no item is selected
    void setItemIndex(int index);  // from code: raises no itemClicked
    QRadioButton* button(int index) const { return buttons_.value(index); }
    int count() const { return static_cast<int>(buttons_.size()); }

  signals:
    // The player moved the selection to item `index` (picking the selected item raises nothing).
    void itemClicked(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<QRadioButton*> buttons_;
    int lastIndex_ = -1;
};

}  // namespace zandor::forms
