// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: what the dialog tests share: a way to act inside a modal showing, font
// comparison and the names of a window's widgets.
#pragma once

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "assets/Fonts.h"
#include "forms/widgets/FormWindow.h"

namespace zandor::test {

// Shows `window` modally and runs `whileOpen` inside its nested loop; closes the window afterwards
// if `whileOpen` left it open. A watchdog hides a window that something kept open, so that a
// broken loop fails the test instead of hanging it.
inline void whileShownModally(forms::FormWindow& window, const std::function<void()>& whileOpen) {
    QTimer::singleShot(0, &window, [&window, whileOpen]() {
        whileOpen();
        if (window.isVisible()) {
            window.close();
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &window, [&window]() { window.hide(); });
    watchdog.start(20000);
    window.showModal();
}

// The font `widget` draws with is the built-in face at the given character height and style.
inline bool hasFont(const QWidget* widget, assets::Face face, int pixelHeight, bool bold) {
    const QFont actual = widget->font();
    const QFont expected = assets::font(face, pixelHeight, bold);
    return actual.family() == expected.family() && actual.pixelSize() == expected.pixelSize() &&
           actual.bold() == bold && actual.hintingPreference() == expected.hintingPreference();
}

// The objectNames of `parent`'s child widgets, in creation order.
inline QStringList childNames(const QWidget* parent) {
    QStringList names;
    for (const QObject* child : parent->children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty()) {
            names << child->objectName();
        }
    }
    return names;
}

}  // namespace zandor::test
