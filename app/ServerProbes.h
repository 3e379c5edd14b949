// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: start-up's questions to the display servers and the session bus, each answered
// within a deadline whatever the server does (Linux only).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "app/StartUpPlan.h"

namespace zandor::app {

// Runs `probe` in a child process and returns its answer; a child still busy at `deadline`
// (blocked on a server that accepted the connection and says nothing) is killed, and the
// answer is Unresponsive. The caller must be single-threaded (before the toolkit starts).
Answer answerWithin(std::chrono::milliseconds deadline, const std::function<Answer()>& probe);

// The probes themselves, blocking: call them through answerWithin().
// libxcb's connection to DISPLAY, with the authentication the toolkit's xcb platform uses.
Answer xServerAnswers(const std::string& display);
// A wl_display.sync round trip on a new connection to the Wayland socket at `path`.
Answer waylandCompositorAnswers(const std::string& path);
// The same round trip on the connection handed over in WAYLAND_SOCKET (a descriptor number),
// which must be a connected Unix stream socket. The round trip's two events are read off the
// connection, which is left as it was handed over for libwayland to take.
Answer handedOverConnectionAnswers(const std::string& descriptor);
// The D-Bus authentication and Hello on a new connection to the first reachable Unix socket of
// the bus `address` (paths and abstract names, %-escapes decoded). Other kinds of address are
// not probed and count as Answers.
Answer sessionBusAnswers(const std::string& address);

}  // namespace zandor::app
