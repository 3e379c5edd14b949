// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: what the window tests share: a display service that records the requests, a way
// to act inside a modal showing, and font comparison.
#pragma once

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "assets/Fonts.h"
#include "forms/widgets/FormWindow.h"
#include "platform/DisplayService.h"

namespace zandor::tests {

// Records every request instead of touching the screen.
class FakeDisplayService final : public platform::DisplayService {
  public:
    struct Request {
        std::int32_t width;
        std::int32_t height;
        const QWidget* window;
    };

    void changeResolution(std::int32_t width, std::int32_t height, const QWidget* window) override {
        requests.push_back({width, height, window});
    }

    std::vector<Request> requests;
};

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

}  // namespace zandor::tests
