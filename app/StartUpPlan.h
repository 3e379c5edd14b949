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

// What a server that start-up asks a question gives back before the probe's deadline.
enum class Answer {
    Answers,       // it took the connection and replied as its protocol says
    Unreachable,   // nothing to connect to: no such socket or server, refused, not a socket
    Unresponsive,  // connected, then silence until the deadline, or a reply in another protocol
};

// The deadline of each probe that talks to a server: a live server answers in milliseconds, a
// loaded machine may take a second or two; a server that says nothing for this long is taken
// to say nothing at all.
inline constexpr int kProbeDeadlineSeconds = 5;

// Questions about the machine. Each is asked only when the answer matters; none waits longer
// than kProbeDeadlineSeconds.
struct StartUpProbes {
    // An X client connection to this DISPLAY value: the server's connection setup reply.
    std::function<Answer(const std::string& display)> x;
    // A Wayland client connection to the socket at this path: a round trip to the compositor.
    std::function<Answer(const std::string& socketPath)> wayland;
    // The WAYLAND_SOCKET value: a descriptor number of this process that is a connected
    // Unix stream socket, and a compositor answering a round trip on it.
    std::function<Answer(const std::string& descriptor)> waylandHandedOver;
    // A D-Bus connection to this bus address: authentication and the bus's reply to Hello.
    // Addresses of a kind the probe does not speak (tcp, launchd, ...) count as answering.
    std::function<Answer(const std::string& address)> sessionBus;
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
    // Variables to remove from this process's environment before the toolkit starts.
    std::vector<std::string> unset;
    // Lines for standard error: what start-up worked around, the game starting all the same.
    std::vector<std::string> notices;
    // Variables to set only while the toolkit starts, and to give back their values after.
    std::vector<std::pair<std::string, std::string>> whileStarting;
    // The toolkit's look for its runtime folder will fail, on purpose (see planStartUp): its
    // warnings about it say nothing the player needs.
    bool runtimeLookupFails = false;
    // The platform the toolkit will load: the player's choice or the one chosen here.
    std::string platform;
};

// The address given to the D-Bus library when there is no session bus: an address it cannot
// connect to, so it fails at once instead of auto-launching a bus with dbus-launch.
inline constexpr const char* kNoSessionBus = "disabled:";

// A folder path that cannot be created: below a file that exists on every Linux system.
inline constexpr const char* kNoFolder = "/dev/null";

// Decides the platform, the stand-in runtime folder and the session bus address:
// - QT_QPA_PLATFORM set by the player always wins and is not checked;
// - otherwise xcb when an X server answers at DISPLAY, else wayland when the compositor
//   answers on the connection handed over in WAYLAND_SOCKET, or at the Wayland socket
//   (WAYLAND_DISPLAY, or wayland-0, in XDG_RUNTIME_DIR; or an absolute WAYLAND_DISPLAY; a
//   WAYLAND_SOCKET that does not answer is then removed, as libwayland would take it
//   first), else a failure that says what was tried;
// - XDG_RUNTIME_DIR unset or not a private folder: an existing private folder stands in for it
//   (the session's /run/user/<uid>, the toolkit's own <tmp>/runtime-<user>; never the home
//   folder, where sockets and locks would outlive the session), so that the toolkit neither
//   creates a folder nor warns; none found, XDG_RUNTIME_DIR is removed and, while the toolkit
//   starts, TMPDIR names a path below a file (kNoFolder), where its fallback cannot be made;
//   a Wayland socket found in a runtime folder that was replaced is then named by its path;
// - DBUS_SESSION_BUS_ADDRESS unset and no user bus socket in the runtime folder: kNoSessionBus;
//   a session bus that is there but does not answer: kNoSessionBus too, and a notice (the
//   toolkit would wait for it without a limit before its first window).
StartUpPlan planStartUp(const StartUpEnvironment& env, const StartUpProbes& probes);

// The path of the Wayland socket that libwayland would connect to, "" when there is none.
std::string waylandSocketPath(const std::string& waylandDisplay, const std::string& runtimeDir);

// How far the toolkit had come when it failed fatally while starting: whether its display
// platform was up. The caller knows it from the toolkit's state, not from the toolkit's words.
enum class PlatformState {
    NotLoaded,  // no platform plugin was up: the failure is the platform failing to load
    Loaded,     // the platform was up: the failure is something else
};

// The one line printed when the toolkit fails fatally while it starts. It names the platform;
// when the platform did not load it gives the first warning the toolkit printed before failing
// (if any) and, where the fatal message lists them on its line of available platform plugins,
// the platforms available; after the platform loaded, the fatal message is given by its first
// line.
std::string platformFailureLine(const std::string& platform, PlatformState state,
                                const std::vector<std::string>& warnings,
                                const std::string& fatalMessage);

// The one line printed when the toolkit ends the process (exit(), from any thread) before it
// has started: it names the platform and gives the first warning the toolkit printed, or says
// that it gave none.
std::string toolkitExitLine(const std::string& platform, const std::vector<std::string>& warnings);

// A warning from one of the toolkit's own threads while it starts, on one line: the program,
// the platform, the toolkit's words.
std::string startingWarningLine(const std::string& platform, const std::string& warning);

}  // namespace zandor::app
