// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the caption of a window's taskbar button (its icon name), apart from its title bar.
#pragma once

#include <QString>

class QWidget;

namespace zandor::platform {

// Makes `caption` the name under which the desktop's taskbar shows the top-level widget `window`,
// leaving its title bar text as it is. On X11 that is both icon-name properties of the window,
// _NET_WM_ICON_NAME (UTF-8, which the toolkit writes) and WM_ICON_NAME (Latin-1 or compound text,
// for older taskbars, which it does not); on other platforms the toolkit's icon text alone.
// Creates the native window if it does not exist yet.
void setTaskbarCaption(QWidget* window, const QString& caption);

}  // namespace zandor::platform
