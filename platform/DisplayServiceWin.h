// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/DisplayServiceWin.h
// Display mode changes through the Windows display settings.
#pragma once

#include "platform/DisplayService.h"

namespace zandor::platform {

// Fills the record of display mode 0 of the current display device, names only its width
// and height, and asks for the change with no flags. The results are not looked at.
std::unique_ptr<DisplayService> makeWindowsDisplayService();

}  // namespace zandor::platform
