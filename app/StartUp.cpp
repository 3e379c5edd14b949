// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: start-up's contact with the machine: the environment, the probes, the variables set
// for this process, and the guard around the toolkit's start.
#include "app/StartUp.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "app/ServerProbes.h"
#endif

namespace zandor::app {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

#if defined(__linux__)

bool privateDirectory(const std::string& path) {
    // The toolkit's own test of a runtime folder: a directory (not a link to one), owned by
    // the effective user, mode 0700.
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

bool ownSocket(const std::string& path) {
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

#endif

// The state of the installed guard; the toolkit may log from more than one thread.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct GuardState {
    std::mutex mutex;
    bool installed = false;
    bool exitHandlerRegistered = false;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    std::string platform;
    std::thread::id startingThread;
    bool runtimeLookupFails = false;
};

GuardState& guardState() {
    static GuardState state;
    return state;
}

std::vector<std::string> heldWarnings(const GuardState& state) {
    std::vector<std::string> warnings;
    for (const HeldMessage& message : state.held)
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg)
            warnings.push_back(message.text.toStdString());
    return warnings;
}

// Runs when the process ends through exit(): while the guard is installed that is the toolkit
// giving up before it has started (its Wayland client does so from its own thread when the
// connection breaks), and the held messages would be lost with the process.
void reportExitWhileStarting() {
    GuardState& state = guardState();
    const std::lock_guard lock(state.mutex);
    if (!state.installed) return;
    const std::string line = toolkitExitLine(state.platform, heldWarnings(state)) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Whatever status the toolkit chose, nothing started: 1, as for every start-up failure.
    std::_Exit(1);
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    GuardState& state = guardState();
    std::unique_lock lock(state.mutex);
    if (type != QtFatalMsg && std::this_thread::get_id() != state.startingThread) {
        // A toolkit thread of its own (the Wayland client's event thread) warns just before
        // it ends the process with _exit(), where nothing held would ever be said: its words
        // go out at once, on one line that names the program and the platform.
        const std::string line = startingWarningLine(state.platform, text.toStdString()) + "\n";
        lock.unlock();
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        return;
    }
    if (type == QtFatalMsg) {
        // The toolkit names its platform from the moment the platform's plugin is up, on the
        // thread that starts it; a fatal failure before that is the plugin failing to load.
        const bool platformLoaded = std::this_thread::get_id() != state.startingThread ||
                                    !QGuiApplication::platformName().isEmpty();
        const std::vector<std::string> warnings = heldWarnings(state);
        const std::string line =
            platformFailureLine(state.platform,
                                platformLoaded ? PlatformState::Loaded : PlatformState::NotLoaded,
                                warnings, text.toStdString()) +
            "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // The toolkit would abort (a core, status 134); nothing of the program runs yet, so
        // there is nothing to clean up.
        std::_Exit(1);
    }
    if (state.runtimeLookupFails && text.startsWith(QLatin1String("QStandardPaths: ")) &&
        (text.contains(QLatin1String("runtime director")) ||
         text.contains(QLatin1String("XDG_RUNTIME_DIR"))))
        return;  // the lookup was made to fail: nothing was created, nothing to tell
    // A null category stays null: the default handler prints "category: " before any other.
    state.held.push_back(
        {type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

}  // namespace

StartUpEnvironment readEnvironment() {
    StartUpEnvironment env;
    env.qtQpaPlatform = variable("QT_QPA_PLATFORM");
    env.display = variable("DISPLAY");
    env.waylandDisplay = variable("WAYLAND_DISPLAY");
    env.waylandSocket = variable("WAYLAND_SOCKET");
    env.xdgRuntimeDir = variable("XDG_RUNTIME_DIR");
    env.dbusSessionBusAddress = variable("DBUS_SESSION_BUS_ADDRESS");
    env.home = variable("HOME");
    env.tempDir = variable("TMPDIR");
#if defined(__linux__)
    const uid_t uid = ::geteuid();
    env.userId = std::to_string(uid);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        env.userName = found->pw_name ? found->pw_name : "";
        if (env.home.empty() && found->pw_dir) env.home = found->pw_dir;
    }
#endif
    return env;
}

StartUpProbes systemProbes() {
#if defined(__linux__)
    // Each server question runs in a child process that is abandoned at the deadline.
    const auto within = [](Answer (*probe)(const std::string&)) {
        return [probe](const std::string& value) {
            return answerWithin(std::chrono::seconds(kProbeDeadlineSeconds),
                                [&] { return probe(value); });
        };
    };
    return {within(xServerAnswers),
            within(waylandCompositorAnswers),
            within(handedOverConnectionAnswers),
            within(sessionBusAnswers),
            privateDirectory,
            ownSocket};
#else
    const auto unreachable = [](const std::string&) { return Answer::Unreachable; };
    const auto no = [](const std::string&) { return false; };
    return {unreachable, unreachable, unreachable, unreachable, no, no};
#endif
}

PreparedStart prepareStartUp() {
    PreparedStart prepared;
#if defined(__linux__)
    const StartUpPlan plan = planStartUp(readEnvironment(), systemProbes());
    if (!plan.failure.empty()) {
        std::fputs((plan.failure + "\n").c_str(), stderr);
        std::exit(1);
    }
    for (const std::string& notice : plan.notices) std::fputs((notice + "\n").c_str(), stderr);
    for (const std::string& name : plan.unset) ::unsetenv(name.c_str());
    for (const auto& [name, value] : plan.variables) ::setenv(name.c_str(), value.c_str(), 1);
    for (const auto& [name, value] : plan.whileStarting) {
        const char* before = std::getenv(name.c_str());
        prepared.restoreAfterStart.emplace_back(
            name, before ? std::optional<std::string>(before) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    prepared.platform = plan.platform;
    prepared.runtimeLookupFails = plan.runtimeLookupFails;
#else
    // Elsewhere the toolkit has one platform of its own; there is nothing to choose.
    prepared.platform = variable("QT_QPA_PLATFORM");
#endif
    return prepared;
}

void finishStartUp(const PreparedStart& prepared) {
#if defined(__linux__)
    for (const auto& [name, value] : prepared.restoreAfterStart) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
#else
    Q_UNUSED(prepared);
#endif
}

char* programNameOnly(int argc, char* argv[]) {
    static char fallback[] = "Zandor";
    return argc >= 1 && argv && argv[0] ? argv[0] : fallback;
}

ToolkitCommandLine::ToolkitCommandLine(int argc, char* argv[]) {
    // The toolkit may rewrite its argument vector, so the strings are writable copies.
    static char nameOption[] = "-name";
    static std::array<char, std::string_view(kWindowInstance).size() + 1> instance = [] {
        std::array<char, std::string_view(kWindowInstance).size() + 1> text{};
        std::string_view(kWindowInstance).copy(text.data(), text.size() - 1);
        return text;
    }();
    argv_ = {programNameOnly(argc, argv), nameOption, instance.data(), nullptr};
}

StartUpFailureGuard::StartUpFailureGuard(std::string platform, bool runtimeLookupFails) {
    GuardState& state = guardState();
    {
        const std::lock_guard lock(state.mutex);
        state.platform = std::move(platform);
        state.held.clear();
        state.installed = true;
        state.startingThread = std::this_thread::get_id();
        state.runtimeLookupFails = runtimeLookupFails;
        if (!state.exitHandlerRegistered)
            state.exitHandlerRegistered = std::atexit(reportExitWhileStarting) == 0;
    }
    state.previous = qInstallMessageHandler(holdOrFail);
    installed_ = true;
}

StartUpFailureGuard::~StartUpFailureGuard() {
    release();
}

void StartUpFailureGuard::release() {
    if (!installed_) return;
    installed_ = false;
    GuardState& state = guardState();
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(state.mutex);
        state.installed = false;
        previous = state.previous;
        held.swap(state.held);
        qInstallMessageHandler(previous);
    }
    // The toolkit started: what it said meanwhile is said now, as it would have been.
    if (!previous) return;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(
            nullptr, 0, nullptr,
            message.category.isNull() ? nullptr : message.category.constData());
        previous(message.type, context, message.text);
    }
}

}  // namespace zandor::app
