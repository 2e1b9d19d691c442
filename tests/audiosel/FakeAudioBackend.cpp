/*
 * Answers the audio calls from public containers that a test fills beforehand. A setter checks its
 * conditions first and touches the state and the change log just when it returns 0, so a failed
 * call leaves both as they were. Mute switches and refusals are looked up by class and id
 * together, so input 2 and output 2 are different devices.
 */
#include "tests/audiosel/FakeAudioBackend.h"

namespace audiosel::test {

namespace {

std::string word(DeviceClass deviceClass) { return deviceClass == DeviceClass::input ? "input" : "output"; }

}  // namespace

bool FakeAudioBackend::exists(DeviceClass deviceClass, AudioDeviceID id) const {
    for (const AudioDevice& device : devices) {
        if (device.deviceClass == deviceClass && device.id == id) return true;
    }
    return false;
}

AudioStatus FakeAudioBackend::readDevices(std::vector<AudioDevice>& out) {
    // Emptied before the status check, so a failed read leaves no old devices with the caller.
    out.clear();
    if (listStatus != 0) return listStatus;
    out = devices;
    return 0;
}

AudioDeviceID FakeAudioBackend::defaultDevice(DeviceClass deviceClass) {
    return deviceClass == DeviceClass::input ? defaultInput : defaultOutput;
}

AudioStatus FakeAudioBackend::setDefaultDevice(DeviceClass deviceClass, AudioDeviceID id) {
    // Checked before the refusals: an unlisted device gives badDeviceStatus even when it is also
    // in refusedDefaults.
    if (!exists(deviceClass, id)) return badDeviceStatus;
    if (refusedDefaults.count({deviceClass, id})) return refusedStatus;
    (deviceClass == DeviceClass::input ? defaultInput : defaultOutput) = id;
    changes.push_back("default " + word(deviceClass) + ' ' + std::to_string(id));
    return 0;
}

AudioStatus FakeAudioBackend::readMute(DeviceClass deviceClass, AudioDeviceID id, bool& muted) {
    const auto it = mutes.find({deviceClass, id});
    if (it == mutes.end()) return noMuteControlStatus;
    muted = it->second;
    return 0;
}

AudioStatus FakeAudioBackend::writeMute(DeviceClass deviceClass, AudioDeviceID id, bool muted) {
    const auto it = mutes.find({deviceClass, id});
    if (it == mutes.end()) return noMuteControlStatus;
    it->second = muted;
    // Logged even if the switch already had this value.
    changes.push_back("mute " + word(deviceClass) + ' ' + std::to_string(id) + (muted ? " on" : " off"));
    return 0;
}

std::string FakeAudioBackend::statusText(AudioStatus status) {
    switch (status) {
        case badDeviceStatus:
            return "bad device";
        case noMuteControlStatus:
            return "unknown property";
        case refusedStatus:
            return "refused";
        default:
            return "error " + std::to_string(status);
    }
}

}  // namespace audiosel::test
