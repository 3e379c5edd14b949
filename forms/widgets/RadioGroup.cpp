// Zandor: a radio group with an item index.
#include "forms/widgets/RadioGroup.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>

namespace zandor::forms {
namespace {
constexpr QColor kHighlight{255, 255, 255};
constexpr QColor kShadow{128, 128, 128};

// Screen readers present the group as a group of choices, under its accessible name.
QAccessibleInterface* groupInterface(const QString& className, QObject* object) {
    auto* group = qobject_cast<RadioGroup*>(object);
    if (group == nullptr || className != QLatin1String(RadioGroup::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(group, QAccessible::Grouping);
}
}  // namespace

RadioGroup::RadioGroup(const QString& name, const QRect& geometry, const QStringList& items,
                       const QFont& font, QWidget* parent)
    : QWidget(parent) {
    // Before anything can ask for this group's interface, which is then kept.
    static const bool accessible = (QAccessible::installFactory(&groupInterface), true);
    Q_UNUSED(accessible);
    setObjectName(name);
    setGeometry(geometry);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);  // the focus goes to the selected button

    const int textHeight = QFontMetrics(font).height();
    const int itemCount = static_cast<int>(items.size());
    const int space = geometry.height() - textHeight - 5;
    const int buttonHeight = itemCount > 0 ? space / itemCount : 0;
    const int top = textHeight + 1 + (itemCount > 0 ? (space % itemCount) / 2 : 0);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < itemCount; ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(name + QString::number(i));
        b->setGeometry(8, top + i * buttonHeight, geometry.width() - 10, buttonHeight);
        group->addButton(b, i);
        buttons_.append(b);
        // Tab stops only at the selected item, so the group is one stop in the tab order (none
        // while nothing is selected); the arrow keys move the selection within the group.
        b->setFocusPolicy(Qt::ClickFocus);
        connect(b, &QRadioButton::toggled, b, [b](bool checked) {
            b->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
        connect(b, &QRadioButton::clicked, this, [this, i] {
            // clicked() also comes for the button that was selected already; only a move counts.
            if (lastIndex_ != i) {
                lastIndex_ = i;
                emit itemClicked(i);
            }
        });
    }
}

int RadioGroup::itemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) buttons_[index]->setChecked(true);
    lastIndex_ = itemIndex();
}

void RadioGroup::paintEvent(QPaintEvent*) {
    // An etched frame one pixel in from the edge, as a group box without a title draws it.
    QPainter painter(this);
    const QRect r = rect().adjusted(0, QFontMetrics(font()).height() / 2, -1, -1);
    painter.setPen(kShadow);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(kHighlight);
    painter.drawRect(r.adjusted(1, 1, 0, 0));
}

}  // namespace zandor::forms
