// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/DisplayServiceX11.h
// Display mode changes on X11 through the RandR extension.
#pragma once

#include "platform/DisplayService.h"

namespace zandor::platform {

// Which RandR requests change the mode.
enum class RandrInterface {
    Automatic,  // CRTCs and outputs where the server has RandR 1.2 or later, else as 1.1
    Crtc,       // RandR 1.2: the mode of the CRTC that drives the window's output
    ScreenSize  // RandR 1.1: one of the screen's listed sizes
};

// The X11 service, or null when the program does not run on Qt's xcb platform (no
// QGuiApplication yet, offscreen, Wayland). The X display is looked up anew at each request.
// The mode is one the output (or the screen) lists with exactly that width and height,
// the first one listed where several rates share the size; with none, or when the server
// refuses, nothing changes. X errors are caught for the duration of the request, so that a
// refusal never ends the program.
std::unique_ptr<DisplayService> makeX11DisplayService(
    RandrInterface which = RandrInterface::Automatic);

}  // namespace zandor::platform
