// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the role under which screen readers present a widget class of the program.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>
#include <QString>

namespace zandor::forms {

namespace detail {

// The interface of a `Widget` asked for at the level of the class `Widget` itself: a class
// derived from it is asked for under its own name first, and gets this one only when nothing
// answers for it.
template <typename Widget, QAccessible::Role role>
QAccessibleInterface* interfaceWithRole(const QString& className, QObject* object) {
    auto* widget = qobject_cast<Widget*>(object);
    if (widget == nullptr || className != QLatin1String(Widget::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(widget, role);
}

}  // namespace detail

// Screen readers present every `Widget`, and every widget of a class derived from it that has
// no role of its own, as `role`. Call it in `Widget`'s constructor, before anything can ask for
// the widget's interface (which the toolkit then keeps); the first call installs the toolkit's
// factory for it, later ones do nothing.
template <typename Widget, QAccessible::Role role>
void presentToScreenReadersAs() {
    static const bool installed =
        (QAccessible::installFactory(&detail::interfaceWithRole<Widget, role>), true);
    Q_UNUSED(installed);
}

}  // namespace zandor::forms
