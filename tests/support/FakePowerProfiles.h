#pragma once

#include "Velmoras/platform/PowerProfiles.h"

namespace velmoras::test {

// A power-profiles daemon that answers with a set profile, or is absent.
class FakePowerProfiles final : public PowerProfiles {
public:
    explicit FakePowerProfiles(std::optional<QString> profile = std::nullopt) : profile(std::move(profile)) {}
    std::optional<QString> activeProfile() const override { return profile; }
    std::optional<QString> profile;
};

}  // namespace velmoras::test
