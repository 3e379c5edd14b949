// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: what the rules need from outside: the time of day, a steady clock, a random generator,
// and the shell that shows messages and ends the program. Tests pass fixed ones.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace zandor::game {

class TimeOfDay {
  public:
    virtual ~TimeOfDay() = default;
    // The local time of day in milliseconds since midnight, 0..86399999.
    virtual std::uint32_t millisecondsSinceMidnight() = 0;
};

// A clock that only goes forward: milliseconds from a fixed, arbitrary origin. The step timers'
// rest counts the steps the resting horses would have taken with it.
class SteadyClock {
  public:
    virtual ~SteadyClock() = default;
    virtual std::int64_t milliseconds() const = 0;
};

class RandomGenerator {
  public:
    virtual ~RandomGenerator() = default;
    virtual void seed(std::uint32_t seed) = 0;
    // A value uniformly distributed over 0..n-1; n > 0.
    virtual std::int32_t below(std::int32_t n) = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    // Shows a refusal in the simple message box and returns when the player has closed it.
    virtual void showMessage(std::string_view text) = 0;
    // Asks the application to terminate; the event loop ends when the request reaches it.
    virtual void terminate() = 0;
};

// The system clock's local time of day.
class SystemTimeOfDay final : public TimeOfDay {
  public:
    std::uint32_t millisecondsSinceMidnight() override;
};

// The system's monotonic clock.
class SystemSteadyClock final : public SteadyClock {
  public:
    std::int64_t milliseconds() const override;
};

// A Mersenne Twister with exact (rejection-sampled) uniform draws.
class TwisterRandom final : public RandomGenerator {
  public:
    void seed(std::uint32_t seed) override { engine_.seed(seed); }
    std::int32_t below(std::int32_t n) override;

  private:
    std::mt19937 engine_;
};

}  // namespace zandor::game
