// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: what start-up must settle before the window toolkit starts, decided from the
// environment alone (standard C++; the system is reached only through the injected probes).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zandor::app {

// The environment variables start-up reads; an empty string means unset (the toolkit and the
// libraries under it treat an empty value as unset too).
struct StartUpEnvironment {
    std::string qtQpaPlatform;          // QT_QPA_PLATFORM: the player's own platform choice
    std::string display;                // DISPLAY
    std::string waylandDisplay;         // WAYLAND_DISPLAY
    std::string waylandSocket;          // WAYLAND_SOCKET: a connection handed over by the
                                        // compositor that started the program
    std::string xdgRuntimeDir;          // XDG_RUNTIME_DIR
    std::string dbusSessionBusAddress;  // DBUS_SESSION_BUS_ADDRESS
    std::string userId;                 // the effective user id in decimal
    std::string userName;               // the effective user's login name ("" if unknown)
    std::string home;                   // the user's home folder
    std::string tempDir;                // TMPDIR, or /tmp
};

// Questions about the machine. Each is asked only when the answer matters.
struct StartUpProbes {
    // An X client connection to this DISPLAY value succeeds.
    std::function<bool(const std::string& display)> canConnectToX;
    // A client connection to the Wayland socket at this path succeeds.
    std::function<bool(const std::string& socketPath)> canConnectToWayland;
    // The path is an existing directory owned by the effective user with mode 0700 exactly.
    std::function<bool(const std::string& path)> isPrivateDirectory;
    // The path is an existing socket owned by the effective user (as libdbus requires of the
    // user bus socket).
    std::function<bool(const std::string& path)> isOwnSocket;
};

struct StartUpPlan {
    // Not empty: start-up ends with this one line on standard error and status 1.
    std::string failure;
    // Variables to set for this process before the toolkit starts, in this order.
    std::vector<std::pair<std::string, std::string>> variables;
    // The platform the toolkit will load: the player's choice or the one chosen here.
    std::string platform;
};

// The address given to the D-Bus library when there is no session bus: an address it cannot
// connect to, so it fails at once instead of auto-launching a bus with dbus-launch.
inline constexpr const char* kNoSessionBus = "disabled:";

// Decides the platform, the stand-in runtime folder and the session bus address:
// - QT_QPA_PLATFORM set by the player always wins and is not checked;
// - otherwise xcb when an X server answers at DISPLAY, else wayland when the Wayland socket
//   (WAYLAND_DISPLAY, or wayland-0, in XDG_RUNTIME_DIR; or an absolute WAYLAND_DISPLAY)
//   answers (or the compositor handed over a connection in WAYLAND_SOCKET), else a failure
//   that says what was tried;
// - XDG_RUNTIME_DIR unset: an existing private folder stands in for it (the session's
//   /run/user/<uid>, the toolkit's own <tmp>/runtime-<user>, a private home), so the
//   toolkit neither creates its fallback folder nor warns; none found, nothing is set;
// - DBUS_SESSION_BUS_ADDRESS unset and no user bus socket in the runtime folder: kNoSessionBus.
StartUpPlan planStartUp(const StartUpEnvironment& env, const StartUpProbes& probes);

// The path of the Wayland socket that libwayland would connect to, "" when there is none.
std::string waylandSocketPath(const std::string& waylandDisplay, const std::string& runtimeDir);

// The one line printed when the toolkit fails fatally while it starts. It names the platform;
// for the platform plugin's failure it gives the first warning the toolkit printed before
// failing (if any) and the platforms its fatal message lists as available (if any); any other
// fatal message is given by its first line.
std::string platformFailureLine(const std::string& platform,
                                const std::vector<std::string>& warnings,
                                const std::string& fatalMessage);

}  // namespace zandor::app
