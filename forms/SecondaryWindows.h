// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's secondary windows (Video, About, How to start), made at first use.
#pragma once

namespace zandor::platform {
class DisplayService;
}

namespace zandor::forms {

class TFMain;

// Gives `main` the Video, About and How to start windows, each made when the menu first shows
// it. `display` must outlive `main`.
void attachSecondaryWindows(TFMain& main, platform::DisplayService& display);

}  // namespace zandor::forms
