// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the checks and settings that run before the window toolkit starts, and the guard
// that turns the toolkit's fatal start-up failure into one line and status 1.
#pragma once

#include <QtGlobal>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/StartUpPlan.h"

namespace zandor::app {

// This process's environment and the user it runs as.
StartUpEnvironment readEnvironment();
// The probes on the real machine: the display servers and the session bus, each answered within
// kProbeDeadlineSeconds (ServerProbes.h), and stat.
StartUpProbes systemProbes();

// What prepareStartUp() settled for the toolkit's start.
struct PreparedStart {
    std::string platform;  // the platform the toolkit will load
    // Variables set only while the toolkit starts, each with the value to give back after
    // (nullopt: the variable was not set).
    std::vector<std::pair<std::string, std::optional<std::string>>> restoreAfterStart;
    bool runtimeLookupFails = false;  // StartUpPlan::runtimeLookupFails
};

// Plans start-up for this process, prints the plan's notices, sets the planned variables and
// returns what the toolkit's start needs. When no display is reachable it prints the plan's
// one line on standard error and ends the process with status 1; the toolkit never starts then.
PreparedStart prepareStartUp();
// Once the toolkit has started: gives back the variables set only for its start.
void finishStartUp(const PreparedStart& prepared);

// The program name alone, as the toolkit's whole command line: argv[0] as given (the toolkit
// derives the window class and the application name from it), or "Zandor" when the program
// was started with an empty argument vector.
char* programNameOnly(int argc, char* argv[]);

// The window class (WM_CLASS on X11) of every window of the program, however it was started:
// by its file name, by the lower-case link, or as a renamed copy. Desktops match the windows to
// the desktop entry (its StartupWMClass names kWindowClass) and group them as one application.
// The application title still comes from the executable's file name.
inline constexpr const char* kWindowInstance = "zandor";
inline constexpr const char* kWindowClass = "Zandor";

// The toolkit's whole command line: the program name (programNameOnly) and the option that names
// the window class's instance part (kWindowInstance), which the X11 platform reads and removes;
// the other platforms leave it unread. The player's own arguments are never passed on. The class
// part is the application name (set with QCoreApplication::setApplicationName).
class ToolkitCommandLine {
  public:
    ToolkitCommandLine(int argc, char* argv[]);
    ToolkitCommandLine(const ToolkitCommandLine&) = delete;
    ToolkitCommandLine& operator=(const ToolkitCommandLine&) = delete;

    // Both live as long as this object, which must outlive the application object.
    int& argc() { return argc_; }
    char** argv() { return argv_.data(); }

  private:
    int argc_ = 3;
    std::array<char*, 4> argv_{};
};

// Installed before QApplication is constructed and released once it is: while installed, the
// toolkit's messages are held back; a fatal one (the platform plugin failed to load) ends the
// process at once with platformFailureLine() on standard error and status 1, without a core.
// A warning from another of the toolkit's threads goes out at once (startingWarningLine()),
// and an exit() meanwhile prints toolkitExitLine() and ends with status 1. release() hands the
// held messages to the previous handler and reinstalls it; with `runtimeLookupFails`, the
// toolkit's warnings about its runtime folder are dropped.
class StartUpFailureGuard {
  public:
    explicit StartUpFailureGuard(std::string platform, bool runtimeLookupFails = false);
    ~StartUpFailureGuard();
    StartUpFailureGuard(const StartUpFailureGuard&) = delete;
    StartUpFailureGuard& operator=(const StartUpFailureGuard&) = delete;

    void release();

  private:
    bool installed_ = false;
};

}  // namespace zandor::app
