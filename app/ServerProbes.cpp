// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: start-up's questions to the display servers and the session bus, with deadlines.
#include "app/ServerProbes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace zandor::app {
namespace {

// Writes all of `bytes`; a peer that closed gives false, not SIGPIPE.
bool sendAll(int fd, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads exactly `size` bytes, and no more: what follows stays on the connection.
bool readExactly(int fd, void* bytes, std::size_t size) {
    auto* p = static_cast<char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A connected Unix stream socket to `path`, or to the abstract name `path` without its
// leading '@'; -1 when there is nothing to connect to.
int connectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Wayland's wire format: 32-bit words in the host's order; a message is the object id, then
// its size in bytes (upper half) and opcode (lower half), then its arguments.
using WaylandMessage = std::array<std::uint32_t, 3>;
constexpr std::uint32_t kWlDisplay = 1;
constexpr std::uint32_t kFirstClientId = 2;  // the first id a client creates
constexpr std::uint32_t kOneArgument = 12u << 16;
constexpr std::uint32_t kSyncRequest = 0, kDoneEvent = 0, kDeleteIdEvent = 1;

// wl_display.sync(new wl_callback) and its wl_callback.done; with `deleteIdToo`, also the
// wl_display.delete_id that frees the callback's id again, so that the connection is left as
// it was (libwayland then creates its own objects from the same first id).
Answer waylandRoundTrip(int fd, bool deleteIdToo) {
    const WaylandMessage sync{kWlDisplay, kOneArgument | kSyncRequest, kFirstClientId};
    if (!sendAll(fd, sync.data(), sizeof sync)) return Answer::Unresponsive;
    WaylandMessage done{};
    if (!readExactly(fd, done.data(), sizeof done) || done[0] != kFirstClientId ||
        done[1] != (kOneArgument | kDoneEvent))
        return Answer::Unresponsive;
    if (!deleteIdToo) return Answer::Answers;
    WaylandMessage deleted{};
    if (!readExactly(fd, deleted.data(), sizeof deleted) || deleted[0] != kWlDisplay ||
        deleted[1] != (kOneArgument | kDeleteIdEvent) || deleted[2] != kFirstClientId)
        return Answer::Unresponsive;
    return Answer::Answers;
}

// The D-Bus Hello method call to the bus, marshalled little-endian with no body.
std::vector<char> dbusHello() {
    std::vector<char> m = {'l', 1 /* method call */, 0 /* flags */, 1 /* version */};
    const auto put32 = [&m](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto align = [&m](std::size_t to) {
        while (m.size() % to != 0) m.push_back(0);
    };
    put32(0);  // body length
    put32(1);  // serial
    put32(0);  // header fields' length, filled in below
    const std::size_t fieldsStart = m.size();
    const auto field = [&](char code, char type, const std::string& value) {
        align(8);
        m.insert(m.end(), {code, 1, type, 0});
        align(4);
        put32(static_cast<std::uint32_t>(value.size()));
        m.insert(m.end(), value.begin(), value.end());
        m.push_back(0);
    };
    field(1, 'o', "/org/freedesktop/DBus");
    field(6, 's', "org.freedesktop.DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', "Hello");
    const auto fieldsLength = static_cast<std::uint32_t>(m.size() - fieldsStart);
    for (int i = 0; i < 4; ++i)
        m[fieldsStart - 4 + static_cast<std::size_t>(i)] =
            static_cast<char>((fieldsLength >> (8 * i)) & 0xff);
    align(8);
    return m;
}

// One line of the authentication dialogue, without its CR LF; nothing when the bus says
// something else.
std::optional<std::string> readAuthLine(int fd) {
    std::string line;
    char c = 0;
    while (line.size() < 512 && readExactly(fd, &c, 1)) {
        if (c == '\n') {
            if (line.empty() || line.back() != '\r') return std::nullopt;
            line.pop_back();
            return line;
        }
        line.push_back(c);
    }
    return std::nullopt;
}

Answer dbusHandshake(int fd) {
    std::string uid = std::to_string(::geteuid()), hex;
    for (const char c : uid) {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex.push_back(kDigits[(static_cast<unsigned char>(c) >> 4) & 0xf]);
        hex.push_back(kDigits[static_cast<unsigned char>(c) & 0xf]);
    }
    const std::string auth = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
    if (!sendAll(fd, auth.data(), auth.size())) return Answer::Unresponsive;
    const auto reply = readAuthLine(fd);
    if (!reply || reply->rfind("OK ", 0) != 0) return Answer::Unresponsive;
    const std::string begin = "BEGIN\r\n";
    const std::vector<char> hello = dbusHello();
    if (!sendAll(fd, begin.data(), begin.size()) || !sendAll(fd, hello.data(), hello.size()))
        return Answer::Unresponsive;
    // The reply's fixed header: byte order, a method return or an error, protocol version 1.
    std::array<unsigned char, 16> header{};
    if (!readExactly(fd, header.data(), header.size()) || (header[0] != 'l' && header[0] != 'B') ||
        (header[1] != 2 && header[1] != 3) || header[3] != 1)
        return Answer::Unresponsive;
    return Answer::Answers;
}

// A D-Bus address value with its %-escapes decoded.
std::string unescaped(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            const std::string hex = value.substr(i + 1, 2);
            char* end = nullptr;
            const long byte = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out.push_back(static_cast<char>(byte));
                i += 2;
                continue;
            }
        }
        out.push_back(value[i]);
    }
    return out;
}

}  // namespace

Answer answerWithin(std::chrono::milliseconds deadline, const std::function<Answer()>& probe) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return probe();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return probe();
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        const char answer = static_cast<char>(probe());
        [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &answer, 1);
        ::_exit(0);  // no exit handlers: they belong to the parent
    }
    ::close(pipeFds[1]);
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::optional<Answer> answer;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0) {
            char byte = 0;
            // A child that died before it could answer found nothing to talk to.
            answer =
                ::read(pipeFds[0], &byte, 1) == 1 ? static_cast<Answer>(byte) : Answer::Unreachable;
        }
        break;
    }
    if (!answer) ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    ::close(pipeFds[0]);
    return answer.value_or(Answer::Unresponsive);
}

Answer xServerAnswers(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok ? Answer::Answers : Answer::Unreachable;
}

Answer waylandCompositorAnswers(const std::string& path) {
    const int fd = connectUnix(path, false);
    if (fd < 0) return Answer::Unreachable;
    const Answer answer = waylandRoundTrip(fd, false);
    ::close(fd);
    return answer;
}

Answer handedOverConnectionAnswers(const std::string& descriptor) {
    // A plain decimal number, as libwayland reads it, of a descriptor that is open.
    if (descriptor.empty() || descriptor.size() > 9 ||
        descriptor.find_first_not_of("0123456789") != std::string::npos)
        return Answer::Unreachable;
    const int fd = std::stoi(descriptor);
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return Answer::Unreachable;
    int domain = 0, type = 0;
    socklen_t size = sizeof domain;
    if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 || domain != AF_UNIX)
        return Answer::Unreachable;
    size = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM)
        return Answer::Unreachable;
    sockaddr_un peer{};
    size = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
        return Answer::Unreachable;
    return waylandRoundTrip(fd, true);
}

Answer sessionBusAnswers(const std::string& address) {
    // libdbus tries the addresses in their order and takes the first it can connect to.
    std::size_t start = 0;
    while (start <= address.size()) {
        const std::size_t stop = std::min(address.find(';', start), address.size());
        const std::string entry = address.substr(start, stop - start);
        start = stop + 1;
        if (entry.empty()) continue;
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos) continue;
        if (entry.compare(0, colon, "unix") != 0) return Answer::Answers;  // not probed
        std::string path;
        bool abstract = false;
        std::size_t k = colon + 1;
        while (k < entry.size()) {
            const std::size_t comma = std::min(entry.find(',', k), entry.size());
            const std::string pair = entry.substr(k, comma - k);
            k = comma + 1;
            const std::size_t eq = pair.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = pair.substr(0, eq);
            if (key == "path" || key == "abstract") {
                path = unescaped(pair.substr(eq + 1));
                abstract = key == "abstract";
            }
        }
        const int fd = connectUnix(path, abstract);
        if (fd < 0) continue;
        const Answer answer = dbusHandshake(fd);
        ::close(fd);
        return answer;
    }
    return Answer::Unreachable;
}

}  // namespace zandor::app
