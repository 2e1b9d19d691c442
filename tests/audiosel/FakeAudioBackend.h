#pragma once

#include "audiosel/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace audiosel::test {

// An audio system held in memory. Changes that succeed are written to `changes`, one entry each
// ("default output 3", "mute input 2 on"), so a test sees exactly what a run changed.
class FakeAudioBackend final : public AudioBackend {
public:
    using Key = std::pair<DeviceClass, AudioDeviceID>;

    static constexpr AudioStatus badDeviceStatus = 560227702;       // an unknown device
    static constexpr AudioStatus noMuteControlStatus = 2003332927;  // a device without mute switch
    static constexpr AudioStatus refusedStatus = 1852797029;        // the system says no

    std::vector<AudioDevice> devices;
    AudioDeviceID defaultInput = 0;
    AudioDeviceID defaultOutput = 0;
    std::map<Key, bool> mutes;  // a device missing here has no mute switch
    std::set<Key> refusedDefaults;
    AudioStatus listStatus = 0;  // not 0: the device list cannot be read
    std::vector<std::string> changes;

    AudioStatus readDevices(std::vector<AudioDevice>& out) override;
    AudioDeviceID defaultDevice(DeviceClass deviceClass) override;
    AudioStatus setDefaultDevice(DeviceClass deviceClass, AudioDeviceID id) override;
    AudioStatus readMute(DeviceClass deviceClass, AudioDeviceID id, bool& muted) override;
    AudioStatus writeMute(DeviceClass deviceClass, AudioDeviceID id, bool muted) override;
    std::string statusText(AudioStatus status) override;

private:
    bool exists(DeviceClass deviceClass, AudioDeviceID id) const;
};

}  // namespace audiosel::test
