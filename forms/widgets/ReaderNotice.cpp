// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a notice for screen readers.
//
// Why a notification that "shows": Qt 6.4's AT-SPI bridge (the Linux screen-reader link) drops
// QAccessible::Alert and has no announcement event (object:announcement came with Qt 6.8), and
// Orca speaks a label's name change only while that label has the focus. What Orca does speak
// without the focus is an object of role notification that becomes showing: its default script
// answers object:state-changed:showing (detail 1) on such an object with the role's name and
// the object's name, and keeps it in its notification history. Qt turns
// QAccessible::ObjectShow into exactly that signal, and QAccessible::Notification into the
// AT-SPI role notification. So each announcement names the notice with its text and raises one
// ObjectShow on it.
#include "forms/widgets/ReaderNotice.h"

#include <QAccessible>

#include "forms/widgets/AccessibleRole.h"

namespace zandor::forms {

ReaderNotice::ReaderNotice(const QString& name, QWidget* parent) : QWidget(parent) {
    // A notification: a screen reader speaks its name when it is shown (see above).
    presentToScreenReadersAs<ReaderNotice, QAccessible::Notification>();
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Explicitly hidden: it stays so when its window is shown.
    hide();
}

void ReaderNotice::announce(const QString& text) {
    setAccessibleName(text);
    // Sent whether or not a screen reader listens; without one Qt drops it at once. The widget
    // itself stays hidden: the event, not a real showing, is what the reader speaks.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace zandor::forms
