// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the start-up decisions, a pure function of the environment and the probes' answers.
#include "app/StartUpPlan.h"

#include "game/VisibleText.h"

namespace zandor::app {

namespace {

// Environment values go into a one-line message: control characters (a newline in DISPLAY,
// a terminal escape) are shown as visible escapes, as the error box shows them in a stake.
std::string printable(const std::string& text) {
    return game::visibleText(text);
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return (folder.back() == '/' ? folder : folder + "/") + name;
}

std::string standInRuntimeDir(const StartUpEnvironment& env, const StartUpProbes& probes) {
    std::vector<std::string> candidates;
    // The session's own runtime folder, only not exported (su, cron, some ssh setups).
    if (!env.userId.empty()) candidates.push_back("/run/user/" + env.userId);
    // The folder the toolkit would fall back to, when it exists already.
    if (!env.userName.empty()) {
        const std::string tmp = env.tempDir.empty() ? std::string("/tmp") : env.tempDir;
        candidates.push_back(inFolder(tmp, "runtime-" + env.userName));
    }
    for (const std::string& dir : candidates)
        if (probes.isPrivateDirectory(dir)) return dir;
    return {};
}

// What the display probes found, for the no-display line.
struct DisplaysTried {
    Answer x = Answer::Unreachable;
    Answer handedOver = Answer::Unreachable;
    std::string waylandSocket;  // the socket looked for, "" when there is none to look for
    Answer wayland = Answer::Unreachable;
};

std::string noDisplayLine(const StartUpEnvironment& env, const DisplaysTried& tried) {
    const std::string lead = "Zandor needs a graphical desktop: no display found (";
    if (env.display.empty() && env.waylandDisplay.empty() && env.waylandSocket.empty())
        return lead + "DISPLAY and WAYLAND_DISPLAY are not set).";
    std::string x;
    if (env.display.empty())
        x = "DISPLAY is not set";
    else if (tried.x == Answer::Unresponsive)
        x = "the X server at DISPLAY=" + printable(env.display) + " does not answer";
    else
        x = "cannot connect to the X server at DISPLAY=" + printable(env.display);
    std::string wayland;
    if (env.waylandDisplay.empty())
        wayland = "WAYLAND_DISPLAY is not set";
    else if (tried.waylandSocket.empty())
        wayland =
            "WAYLAND_DISPLAY=" + printable(env.waylandDisplay) +
            (env.xdgRuntimeDir.empty() ? " but XDG_RUNTIME_DIR is not set" : " is not usable");
    else if (tried.wayland == Answer::Unresponsive)
        wayland = "no Wayland compositor answers at " + printable(tried.waylandSocket);
    else
        wayland = "cannot connect to the Wayland compositor at " + printable(tried.waylandSocket);
    std::string handedOver;
    if (!env.waylandSocket.empty())
        handedOver = "; WAYLAND_SOCKET=" + printable(env.waylandSocket) +
                     (tried.handedOver == Answer::Unresponsive
                          ? " is a connection on which no compositor answers"
                          : " is not a connected socket");
    return lead + x + "; " + wayland + handedOver + ").";
}

// The toolkit's words on one line, without surrounding blanks, line ends and closing full
// stops.
std::string trimmedLine(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n.");
    if (first == std::string::npos || last == std::string::npos || last < first)
        return std::string();
    return printable(text.substr(first, last - first + 1));
}

}  // namespace

std::string waylandSocketPath(const std::string& waylandDisplay, const std::string& runtimeDir) {
    const std::string name = waylandDisplay.empty() ? std::string("wayland-0") : waylandDisplay;
    if (name.front() == '/') return name;
    if (runtimeDir.empty()) return {};
    return inFolder(runtimeDir, name);
}

StartUpPlan planStartUp(const StartUpEnvironment& env, const StartUpProbes& probes) {
    StartUpPlan plan;

    // While it starts, the toolkit (Qt 6.4) looks for "flatpak-info" in the runtime folder;
    // a runtime folder that is not private makes that lookup create <tmp>/runtime-<user> (and
    // a missing one is created where it is named) and warn. An existing private folder in its
    // place makes the lookup read only, and keeps it quiet.
    std::string runtimeDir = env.xdgRuntimeDir;
    bool runtimeDirReplaced = false;
    if (runtimeDir.empty() || !probes.isPrivateDirectory(runtimeDir)) {
        runtimeDirReplaced = !runtimeDir.empty();
        runtimeDir = standInRuntimeDir(env, probes);
        if (!runtimeDir.empty()) {
            plan.variables.emplace_back("XDG_RUNTIME_DIR", runtimeDir);
        } else {
            if (runtimeDirReplaced) plan.unset.push_back("XDG_RUNTIME_DIR");
            plan.whileStarting.emplace_back("TMPDIR", kNoFolder);
            plan.runtimeLookupFails = true;
        }
    }

    if (!env.qtQpaPlatform.empty()) {
        plan.platform = env.qtQpaPlatform;
    } else {
        DisplaysTried tried;
        if (!env.display.empty()) tried.x = probes.x(env.display);
        if (tried.x == Answer::Answers) {
            plan.platform = "xcb";
        } else {
            // libwayland takes a handed-over connection first, then the socket; a stand-in
            // runtime folder holds no socket, so the socket is looked for where it would.
            if (!env.waylandSocket.empty())
                tried.handedOver = probes.waylandHandedOver(env.waylandSocket);
            if (tried.handedOver != Answer::Answers) {
                tried.waylandSocket = waylandSocketPath(env.waylandDisplay, env.xdgRuntimeDir);
                if (!tried.waylandSocket.empty())
                    tried.wayland = probes.wayland(tried.waylandSocket);
            }
            if (tried.handedOver != Answer::Answers && tried.wayland != Answer::Answers) {
                plan.failure = noDisplayLine(env, tried);
                // Nothing starts, so nothing needs setting.
                plan.variables.clear();
                plan.unset.clear();
                plan.whileStarting.clear();
                plan.runtimeLookupFails = false;
                return plan;
            }
            plan.platform = "wayland";
            if (tried.handedOver != Answer::Answers && !env.waylandSocket.empty())
                plan.unset.push_back("WAYLAND_SOCKET");
            if (tried.handedOver != Answer::Answers && runtimeDirReplaced)
                plan.variables.emplace_back("WAYLAND_DISPLAY", tried.waylandSocket);
        }
        plan.variables.emplace_back("QT_QPA_PLATFORM", plan.platform);
    }

    // Without an address libdbus looks for the user bus socket and, failing that, runs
    // dbus-launch from the PATH. The user bus is a session bus and stays usable.
    std::string busAddress = env.dbusSessionBusAddress;
    if (busAddress.empty() && !runtimeDir.empty() &&
        probes.isOwnSocket(inFolder(runtimeDir, "bus")))
        busAddress = "unix:path=" + inFolder(runtimeDir, "bus");
    if (busAddress.empty()) {
        plan.variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
    } else if (probes.sessionBus(busAddress) == Answer::Unresponsive) {
        // The toolkit's accessibility bridge and desktop services would wait for this bus
        // before the first window, for ever; without it the game has no screen reader.
        plan.variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
        plan.notices.push_back("Zandor: the session bus at " + printable(busAddress) +
                               " does not answer; going on without it (no screen reader).");
    }
    return plan;
}

std::string platformFailureLine(const std::string& platform,
                                const std::vector<std::string>& warnings,
                                const std::string& fatalMessage) {
    const auto oneLine = trimmedLine;
    const std::string name = "\"" + printable(platform) + "\"";

    // Any other fatal message while the toolkit starts is given as it stands.
    if (fatalMessage.find("no Qt platform plugin could be initialized") == std::string::npos) {
        const std::string text = oneLine(fatalMessage.substr(0, fatalMessage.find('\n')));
        return "Zandor cannot start on the display platform " + name + ": " +
               (text.empty() ? std::string("the toolkit failed") : text) + ".";
    }

    std::string reason;
    for (const std::string& warning : warnings)
        if (reason = oneLine(warning); !reason.empty()) break;
    if (reason.empty()) reason = "the toolkit could not initialize it";

    const std::string marker = "Available platform plugins are: ";
    if (const auto at = fatalMessage.find(marker); at != std::string::npos) {
        std::string list = fatalMessage.substr(at + marker.size());
        list = oneLine(list.substr(0, list.find_first_of("\r\n")));
        if (!list.empty()) reason += "; available: " + list;
    }
    return "Zandor cannot start: the display platform " + name + " failed to load (" + reason +
           ").";
}

std::string toolkitExitLine(const std::string& platform, const std::vector<std::string>& warnings) {
    std::string reason;
    for (const std::string& warning : warnings)
        if (reason = trimmedLine(warning); !reason.empty()) break;
    if (reason.empty()) reason = "the toolkit ended the program without saying why";
    return "Zandor cannot start on the display platform \"" + printable(platform) +
           "\": " + reason + ".";
}

std::string startingWarningLine(const std::string& platform, const std::string& warning) {
    return "Zandor, starting on the display platform \"" + printable(platform) +
           "\": " + printable(warning);
}

}  // namespace zandor::app
