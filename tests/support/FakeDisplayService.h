// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: a display-mode service that records the requests instead of touching the
// screen, for the Video dialog of the window tests.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/DisplayService.h"

namespace zandor::test {

// Records every request; the screen stays as it is.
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

}  // namespace zandor::test
