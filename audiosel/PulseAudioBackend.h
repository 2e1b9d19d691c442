#pragma once

#include "audiosel/AudioBackend.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct pa_context;
struct pa_mainloop;
struct pa_operation;

namespace audiosel {

// The sound server (PulseAudio, or PipeWire through pipewire-pulse) as the tool's audio system.
// The output class is the server's sinks, the input class its sources that are not monitors; a
// device's name is its description, its UID the server's name for it, and its identifier the
// server's index + 1 (0 means "no device"). Defaults are set by name, mutes by index.
//
// One main loop and one connection per object, opened at the first call (the server given by
// PULSE_SERVER or the usual one, never started on demand). An unreachable or silent server makes
// every call fail after at most `limit`.
class PulseAudioBackend final : public AudioBackend {
public:
    explicit PulseAudioBackend(std::chrono::milliseconds limit = std::chrono::seconds(5));
    ~PulseAudioBackend() override;

    PulseAudioBackend(const PulseAudioBackend&) = delete;
    PulseAudioBackend& operator=(const PulseAudioBackend&) = delete;

    AudioStatus readDevices(std::vector<AudioDevice>& devices) override;
    AudioDeviceID defaultDevice(DeviceClass deviceClass) override;
    AudioStatus setDefaultDevice(DeviceClass deviceClass, AudioDeviceID id) override;
    AudioStatus readMute(DeviceClass deviceClass, AudioDeviceID id, bool& muted) override;
    AudioStatus writeMute(DeviceClass deviceClass, AudioDeviceID id, bool muted) override;
    std::string statusText(AudioStatus status) override;

private:
    AudioStatus connect();
    // Runs the loop until `done` holds; false when the limit passed or the connection broke.
    bool runUntil(const std::function<bool()>& done);
    // Waits for the operations to end and drops them; answers the status of the wait.
    AudioStatus finish(std::initializer_list<pa_operation*> operations);
    AudioStatus contextError() const;
    AudioStatus waitForSuccess(pa_operation* operation, const int& success);
    AudioStatus serverDefaults(std::string& sink, std::string& source);

    std::chrono::milliseconds limit;
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    bool connectAttempted = false;
    AudioStatus connectStatus = 0;
    std::vector<AudioDevice> lastDevices;
};

}  // namespace audiosel
