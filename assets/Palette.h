// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: every colour the windows are drawn in, and the named ones the pictures share, by name.
#pragma once

#include <QColor>

namespace zandor::palette {

// The named colours of the windows' layouts, with the values their names stand for.
inline constexpr QColor kBlack{0, 0, 0};
inline constexpr QColor kWhite{255, 255, 255};
inline constexpr QColor kGray{128, 128, 128};
inline constexpr QColor kRed{255, 0, 0};
inline constexpr QColor kLime{0, 255, 0};
inline constexpr QColor kAqua{0, 255, 255};
inline constexpr QColor kYellow{255, 255, 0};
inline constexpr QColor kMoneyGreen{192, 220, 192};
inline constexpr QColor kSkyBlue{166, 202, 240};

// The desktop colour scheme the windows are drawn in: Windows' classic scheme, the same on every
// machine so that the windows look as designed whatever the desktop's own theme is.
inline constexpr QColor kWindowText = kBlack;
inline constexpr QColor kButtonFace{212, 208, 200};
inline constexpr QColor kButtonHighlight = kWhite;  // a raised bevel's top and left edges
inline constexpr QColor kButtonShadow = kGray;      // its bottom and right edges
inline constexpr QColor kDesktopBackground{58, 110, 165};
inline constexpr QColor kActiveTitleBar{10, 36, 106};

// The game's own colours.
inline constexpr QColor kDarkGreen{43, 108, 60};   // the main window's and About's background
inline constexpr QColor kLightBlue{57, 175, 215};  // How to start's help and contact texts

}  // namespace zandor::palette
