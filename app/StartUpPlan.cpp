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

// Why the socket that WAYLAND_DISPLAY names (or the default one) took no Wayland session.
std::string waylandReason(const StartUpEnvironment& env, const DisplaysTried& tried) {
    if (tried.waylandSocket.empty())
        return "WAYLAND_DISPLAY=" + printable(env.waylandDisplay) +
               (env.xdgRuntimeDir.empty() ? " but XDG_RUNTIME_DIR is not set" : " is not usable");
    if (tried.wayland == Answer::Unresponsive)
        return "no Wayland compositor answers at " + printable(tried.waylandSocket);
    return "cannot connect to the Wayland compositor at " + printable(tried.waylandSocket);
}

// Why the connection handed over in WAYLAND_SOCKET took none.
std::string handedOverReason(const StartUpEnvironment& env, const DisplaysTried& tried) {
    return "WAYLAND_SOCKET=" + printable(env.waylandSocket) +
           (tried.handedOver == Answer::Unresponsive
                ? " is a connection on which no compositor answers"
                : " is not a connected socket");
}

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
    const std::string wayland = env.waylandDisplay.empty()
                                    ? std::string("WAYLAND_DISPLAY is not set")
                                    : waylandReason(env, tried);
    std::string handedOver;
    if (!env.waylandSocket.empty()) handedOver = "; " + handedOverReason(env, tried);
    return lead + x + "; " + wayland + handedOver + ").";
}

// A platform choice that names one of the toolkit's Wayland platforms and no fallback
// ("wayland", "wayland-egl"; not "wayland;xcb").
bool isWaylandAlone(const std::string& platform) {
    return platform.rfind("wayland", 0) == 0 && platform.find(';') == std::string::npos;
}

// Asks Wayland as libwayland would connect: a connection handed over in WAYLAND_SOCKET first,
// then the socket that WAYLAND_DISPLAY names. True when either answers.
bool askWayland(const StartUpEnvironment& env, const StartUpProbes& probes, DisplaysTried& tried) {
    if (!env.waylandSocket.empty()) tried.handedOver = probes.waylandHandedOver(env.waylandSocket);
    if (tried.handedOver == Answer::Answers) return true;
    // A stand-in runtime folder holds no socket, so the socket is looked for where it would.
    tried.waylandSocket = waylandSocketPath(env.waylandDisplay, env.xdgRuntimeDir);
    if (!tried.waylandSocket.empty()) tried.wayland = probes.wayland(tried.waylandSocket);
    return tried.wayland == Answer::Answers;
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

    // Nothing starts after a failure, so nothing needs setting.
    const auto fail = [&plan](std::string line) {
        plan.failure = std::move(line);
        plan.variables.clear();
        plan.unset.clear();
        plan.whileStarting.clear();
        plan.runtimeLookupFails = false;
        return plan;
    };

    if (!env.qtQpaPlatform.empty()) {
        plan.platform = env.qtQpaPlatform;
        // The player's Wayland alone is kept, but asked first as ours is: one that takes the
        // connection and never speaks Wayland would end the program from the toolkit's own
        // thread, possibly after the toolkit has started, where no one-line report is sure.
        DisplaysTried tried;
        if (isWaylandAlone(env.qtQpaPlatform) && !askWayland(env, probes, tried) &&
            !tried.waylandSocket.empty()) {
            std::string reason = waylandReason(env, tried);
            if (!env.waylandSocket.empty()) reason = handedOverReason(env, tried) + "; " + reason;
            return fail("Zandor cannot start on the display platform \"" +
                        printable(env.qtQpaPlatform) + "\": " + reason + ".");
        }
        if (tried.handedOver != Answer::Answers && tried.wayland == Answer::Answers) {
            if (!env.waylandSocket.empty()) plan.unset.push_back("WAYLAND_SOCKET");
            if (runtimeDirReplaced)
                plan.variables.emplace_back("WAYLAND_DISPLAY", tried.waylandSocket);
        }
    } else {
        DisplaysTried tried;
        if (!env.display.empty()) tried.x = probes.x(env.display);
        if (tried.x == Answer::Answers) {
            plan.platform = "xcb";
        } else {
            if (!askWayland(env, probes, tried)) return fail(noDisplayLine(env, tried));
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

std::string platformFailureLine(const std::string& platform, PlatformState state,
                                const std::vector<std::string>& warnings,
                                const std::string& fatalMessage) {
    const auto oneLine = trimmedLine;
    const std::string name = "\"" + printable(platform) + "\"";

    // Any other fatal message while the toolkit starts is given as it stands.
    if (state == PlatformState::Loaded) {
        const std::string text = oneLine(fatalMessage.substr(0, fatalMessage.find('\n')));
        return "Zandor cannot start on the display platform " + name + ": " +
               (text.empty() ? std::string("the toolkit failed") : text) + ".";
    }

    std::string reason;
    for (const std::string& warning : warnings)
        if (reason = oneLine(warning); !reason.empty()) break;
    if (reason.empty()) reason = "the toolkit could not initialize it";

    // The toolkit alone knows which plugins it found, and names them only in its fatal message,
    // after this lead-in; a message worded otherwise gives the line without them.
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
