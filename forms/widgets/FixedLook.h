// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's own look, the same on every desktop: one style, one palette and one
// font for everything the windows do not colour or set themselves (the menu bar and its menus,
// radio buttons, entry boxes, push buttons, message boxes).
#pragma once

#include <QFont>
#include <QPalette>

namespace zandor::forms {

// Every colour role of every colour group, written out: the light grey look the game is drawn
// in. A palette with every role set leaves nothing for a platform theme to fill in.
QPalette fixedPalette();

// The font of the menu bar, the menus and the message boxes: DejaVu Sans, 12 px.
QFont fixedFont();

// The style's key (QStyleFactory): Fusion, which every Qt build carries. The game's style is
// Fusion with a few things pinned that Qt releases or desktops draw differently (FixedLook.cpp).
inline constexpr const char* kFixedStyle = "Fusion";

// The style the game's scroll bars are drawn, measured and hit-tested in (QStyleFactory): the
// classic bevelled look, its arrows the game's own, the same on every Qt 6 release.
inline constexpr const char* kScrollBarStyle = "Windows";

// Where the game's style draws the frame of a group box without a title: this many pixels
// below the box's top, as Qt 6.4's Fusion did (Qt 6.8's draws it at the top).
inline constexpr int kUntitledGroupFrameTop = 3;

// Gives the application the fixed style, palette and font and drops any application style
// sheet, and keeps them: when a desktop theme later sets its own (a platform theme plugin such
// as qt6ct does once the event loop runs, and again when its settings change; a ThemeChange or
// PaletteChange), the fixed ones are set again as soon as the event loop runs. Call it once,
// after the QApplication is constructed and before the first window is created.
void applyFixedLook();

// True when the application has the fixed style (the game's own over Fusion), palette and font
// and no style sheet.
bool hasFixedLook();

}  // namespace zandor::forms
