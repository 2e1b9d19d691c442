#pragma once

#include "Velmoras/platform/SystemRestart.h"

namespace velmoras::test {

// Counts restart requests and answers them with a fixed outcome; never restarts anything.
class FakeSystemRestart final : public SystemRestart {
public:
    void requestRestart(Done done) override {
        ++requests;
        if (done) done(started);
    }

    int requests = 0;
    bool started = true;
};

}  // namespace velmoras::test
