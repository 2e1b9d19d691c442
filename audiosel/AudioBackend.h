#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiosel {

// A device identifier as the tool prints and reads it. 0 never names a device: it stands for
// "no device" (no default of a type, an unreadable default, `-i 0`).
using AudioDeviceID = std::uint32_t;

// The status of a call into the sound system: 0 for success, else the system's error number.
using AudioStatus = std::int32_t;

// The two classes the sound system sorts its devices into. Identifiers are unique within a
// class only: an input and an output device may carry the same number.
enum class DeviceClass { input, output };

struct AudioDevice {
    DeviceClass deviceClass = DeviceClass::output;
    AudioDeviceID id = 0;
    std::string name;  // what a user reads (empty when the system gives none)
    std::string uid;   // the system's stable name of the device
};

// The calls the tool makes into the sound system. Every call asks the system afresh.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Every device of the system, in the system's order. A failure leaves `devices` empty.
    virtual AudioStatus readDevices(std::vector<AudioDevice>& devices) = 0;

    // The default device of the class, 0 when there is none or it cannot be read.
    virtual AudioDeviceID defaultDevice(DeviceClass deviceClass) = 0;

    // Makes the device `id` of the class the default of that class.
    virtual AudioStatus setDefaultDevice(DeviceClass deviceClass, AudioDeviceID id) = 0;

    // Reads or writes the mute switch of the device `id` of the class.
    virtual AudioStatus readMute(DeviceClass deviceClass, AudioDeviceID id, bool& muted) = 0;
    virtual AudioStatus writeMute(DeviceClass deviceClass, AudioDeviceID id, bool muted) = 0;

    // The system's text for a status.
    virtual std::string statusText(AudioStatus status) = 0;
};

}  // namespace audiosel
