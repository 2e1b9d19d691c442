#pragma once

#include <chrono>
#include <functional>

namespace velmoras::monitor {

// Seconds on a monotonic clock; readers that compute rates take one so tests can drive time.
using MonitorClock = std::function<double()>;

inline MonitorClock steadyClock() {
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

}  // namespace velmoras::monitor
