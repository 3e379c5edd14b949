// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: start-up's contact with the machine: the environment, the probes, the variables set
// for this process, and the guard around the toolkit's start.
#include "app/StartUp.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#if defined(__linux__)
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#endif

namespace zandor::app {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

#if defined(__linux__)

bool connectsToX(const std::string& display) {
    // libxcb parses DISPLAY (local socket, abstract socket, TCP) and authenticates exactly as
    // the toolkit's xcb platform will.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

bool connectsToUnixSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

bool privateDirectory(const std::string& path) {
    // The toolkit's own test of a runtime folder: a directory (not a link to one), owned by
    // the effective user, mode 0700.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

bool ownSocket(const std::string& path) {
    struct stat info {};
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
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    std::string platform;
};

GuardState& guardState() {
    static GuardState state;
    return state;
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    GuardState& state = guardState();
    const std::lock_guard lock(state.mutex);
    if (type == QtFatalMsg) {
        std::vector<std::string> warnings;
        for (const HeldMessage& message : state.held)
            if (message.type == QtWarningMsg || message.type == QtCriticalMsg)
                warnings.push_back(message.text.toStdString());
        const std::string line =
            platformFailureLine(state.platform, warnings, text.toStdString()) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // The toolkit would abort (a core, status 134); nothing of the program runs yet, so
        // there is nothing to clean up.
        std::_Exit(1);
    }
    state.held.push_back({type, QByteArray(context.category ? context.category : ""), text});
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
    return {connectsToX, connectsToUnixSocket, privateDirectory, ownSocket};
#else
    const auto no = [](const std::string&) { return false; };
    return {no, no, no, no};
#endif
}

std::string prepareStartUp() {
#if defined(__linux__)
    const StartUpPlan plan = planStartUp(readEnvironment(), systemProbes());
    if (!plan.failure.empty()) {
        std::fputs((plan.failure + "\n").c_str(), stderr);
        std::exit(1);
    }
    for (const auto& [name, value] : plan.variables) ::setenv(name.c_str(), value.c_str(), 1);
    return plan.platform;
#else
    // Elsewhere the toolkit has one platform of its own; there is nothing to choose.
    return variable("QT_QPA_PLATFORM");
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

StartUpFailureGuard::StartUpFailureGuard(std::string platform) {
    GuardState& state = guardState();
    {
        const std::lock_guard lock(state.mutex);
        state.platform = std::move(platform);
        state.held.clear();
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
        previous = state.previous;
        held.swap(state.held);
        qInstallMessageHandler(previous);
    }
    // The toolkit started: what it said meanwhile is said now, as it would have been.
    if (!previous) return;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previous(message.type, context, message.text);
    }
}

}  // namespace zandor::app
