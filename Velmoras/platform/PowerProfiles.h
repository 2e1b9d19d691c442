#pragma once

#include <QDBusMessage>
#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

// The power profile the user chose in the desktop's power settings.
class PowerProfiles {
public:
    virtual ~PowerProfiles() = default;
    // "power-saver", "balanced" or "performance"; none when no power-profiles daemon answers.
    virtual std::optional<QString> activeProfile() const = 0;

    static const PowerProfiles& current();
};

// The power-profiles daemon on the system bus (net.hadess.PowerProfiles, and its newer name
// org.freedesktop.UPower.PowerProfiles), its ActiveProfile property.
class PowerProfilesDaemon final : public PowerProfiles {
public:
    // Sends one call and waits for its reply (the system bus, at most half a second, unless
    // replaced).
    using BusCall = std::function<QDBusMessage(const QDBusMessage& call)>;
    explicit PowerProfilesDaemon(BusCall call = {});
    std::optional<QString> activeProfile() const override;

private:
    BusCall call_;
};

}  // namespace velmoras
