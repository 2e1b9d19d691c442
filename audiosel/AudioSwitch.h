#pragma once

#include "audiosel/AudioBackend.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace audiosel {

// The device type chosen with -t; `unset` when -t is not given.
enum class DeviceType { input, output, system, all, unset };

enum class OutputFormat { human, cli, json };

enum class MuteOperation { mute, unmute, toggle };

// "input", "output", "system", "all"; "unknown" for anything else.
std::string_view deviceTypeName(DeviceType type);

// The text as a JSON string body: quotes, backslashes and control characters escaped.
std::string jsonEscaped(std::string_view text);

// One run of the tool: parses `arguments` (the first one is the word the program was started
// by), performs the action on `backend` and answers the exit status. Everything the tool says
// goes to `out`; only the diagnostics of the option parser go to `err`.
int runAudioSwitch(const std::vector<std::string>& arguments, AudioBackend& backend, std::ostream& out,
                   std::ostream& err);

// The operations of a run, over one backend and one output stream.
class AudioSwitch {
public:
    AudioSwitch(AudioBackend& backend, std::ostream& out);

    void showUsage(std::string_view program);

    // One line per device of the class, in the format.
    void showAllDevices(DeviceClass deviceClass, OutputFormat format);
    // The default device of the type, one line in the format.
    void showCurrentlySelectedDeviceID(DeviceType type, OutputFormat format);

    // The one device of the type's class whose name is exactly `name`. When several carry it,
    // none is answered and, with `sameName`, they are listed there.
    std::optional<AudioDevice> getRequestedDeviceID(const std::string& name, DeviceType type,
                                                    std::vector<AudioDevice>* sameName = nullptr);
    // Says that several devices of the type carry the name, and lists them.
    void showAmbiguousName(const std::string& name, DeviceType type, const std::vector<AudioDevice>& devices);
    // The first device of the type's class whose UID contains `text`.
    std::optional<AudioDevice> getRequestedDeviceIDFromUIDSubstring(const std::string& text, DeviceType type);

    // The default device of the type, 0 when there is none.
    AudioDeviceID getCurrentlySelectedDeviceID(DeviceType type);
    std::string getDeviceName(DeviceClass deviceClass, AudioDeviceID id);
    std::string getDeviceUID(DeviceClass deviceClass, AudioDeviceID id);
    // 2 for a device of the system-output class, else 0.
    static int getDeviceType(const AudioDevice& device);

    // Makes the device the default of the type. A refusal prints "Failed to set <type>" on a
    // line of its own and answers false.
    bool setOneDevice(DeviceClass deviceClass, AudioDeviceID id, DeviceType type);
    // The device of this name becomes the default input, output and system output, wherever
    // one exists. False when the system refused any of the changes.
    bool setAllDevicesByName(const std::string& name);

    // Switches the default of the type (each of input, output and system for `all`) to the next
    // device of its class. Answers the exit status.
    int cycleNext(DeviceType type);
    int cycleNextForOneDevice(DeviceType type);
    AudioDeviceID getNextDeviceID(AudioDeviceID current, DeviceType type);

    // Changes the mute of the type's default device; answers the system's status.
    AudioStatus setMute(DeviceType type, MuteOperation operation);

    static DeviceClass deviceClassOf(DeviceType type);
    static bool belongsTo(const AudioDevice& device, DeviceType type);

private:
    std::optional<AudioDevice> findDevice(DeviceClass deviceClass, AudioDeviceID id);
    void printDevice(OutputFormat format, const std::string& name, std::string_view typeWord, AudioDeviceID id,
                     const std::string& uid);

    AudioBackend& backend;
    std::ostream& out;
};

}  // namespace audiosel
