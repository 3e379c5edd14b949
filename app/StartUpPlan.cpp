// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the start-up decisions, a pure function of the environment and the probes' answers.
#include "app/StartUpPlan.h"

namespace zandor::app {

namespace {

// Environment values go into a one-line message: control characters (a newline in DISPLAY,
// a terminal escape) are shown as '?', so the message stays one plain line.
std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    return out;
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
    // A home folder that only its owner can enter (Debian's default for new users, root's).
    if (!env.home.empty() && env.home != "/") candidates.push_back(env.home);
    for (const std::string& dir : candidates)
        if (probes.isPrivateDirectory(dir)) return dir;
    return {};
}

std::string noDisplayLine(const StartUpEnvironment& env, const std::string& waylandSocket) {
    const std::string lead = "Zandor needs a graphical desktop: no display found (";
    if (env.display.empty() && env.waylandDisplay.empty())
        return lead + "DISPLAY and WAYLAND_DISPLAY are not set).";
    const std::string x =
        env.display.empty() ? std::string("DISPLAY is not set")
                            : "cannot connect to the X server at DISPLAY=" + printable(env.display);
    std::string wayland;
    if (env.waylandDisplay.empty())
        wayland = "WAYLAND_DISPLAY is not set";
    else if (waylandSocket.empty())
        wayland =
            "WAYLAND_DISPLAY=" + printable(env.waylandDisplay) +
            (env.xdgRuntimeDir.empty() ? " but XDG_RUNTIME_DIR is not set" : " is not usable");
    else
        wayland = "cannot connect to the Wayland compositor at " + printable(waylandSocket);
    return lead + x + "; " + wayland + ").";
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
    // with XDG_RUNTIME_DIR unset that lookup creates <tmp>/runtime-<user> and warns. An
    // existing private folder in its place makes the lookup read only, and keeps it quiet.
    std::string runtimeDir = env.xdgRuntimeDir;
    if (runtimeDir.empty()) {
        runtimeDir = standInRuntimeDir(env, probes);
        if (!runtimeDir.empty()) plan.variables.emplace_back("XDG_RUNTIME_DIR", runtimeDir);
    }

    // Without an address libdbus looks for the user bus socket and, failing that, runs
    // dbus-launch from the PATH. The user bus is a session bus and stays usable.
    if (env.dbusSessionBusAddress.empty() &&
        (runtimeDir.empty() || !probes.isOwnSocket(inFolder(runtimeDir, "bus"))))
        plan.variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);

    if (!env.qtQpaPlatform.empty()) {
        plan.platform = env.qtQpaPlatform;
        return plan;
    }
    if (!env.display.empty() && probes.canConnectToX(env.display)) {
        plan.platform = "xcb";
    } else {
        // The socket libwayland itself would look for: a stand-in runtime folder holds none.
        const std::string socket = waylandSocketPath(env.waylandDisplay, env.xdgRuntimeDir);
        if (!env.waylandSocket.empty() || (!socket.empty() && probes.canConnectToWayland(socket))) {
            plan.platform = "wayland";
        } else {
            plan.failure = noDisplayLine(env, socket);
            plan.variables.clear();  // nothing starts, so nothing needs setting
            return plan;
        }
    }
    plan.variables.emplace_back("QT_QPA_PLATFORM", plan.platform);
    return plan;
}

std::string platformFailureLine(const std::string& platform,
                                const std::vector<std::string>& warnings,
                                const std::string& fatalMessage) {
    // The toolkit's words on one line, without surrounding blanks and closing full stops.
    const auto oneLine = [](const std::string& text) {
        const std::string line = printable(text);
        const auto first = line.find_first_not_of(' ');
        const auto last = line.find_last_not_of(" ?.");
        if (first == std::string::npos || last == std::string::npos || last < first)
            return std::string();
        return line.substr(first, last - first + 1);
    };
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

}  // namespace zandor::app
