/*
 * Turns a command line into one action on the default audio devices and reports the result as text
 * and exit status. runAudioSwitch parses the words into an action with its type, format and value,
 * then calls AudioSwitch, which holds just references to a backend and an output stream and reads
 * the devices anew for each lookup. Changes of a default device go through setOneDevice, and a
 * success line is printed after it has answered true. The type `system` works on the output class.
 * The parse uses getopt's global variables, so two runs must not overlap in different threads.
 */
#include "audiosel/AudioSwitch.h"

#include <getopt.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace audiosel {

namespace {

// The leading '+' stops the parse at the first word that is no option, and a ':' after a letter
// marks an option that takes an argument. The option loop also looks rejected letters up in this
// string, so it decides which diagnostic they get.
constexpr char optionString[] = "+hacm:nt:f:i:u:s:";

// A status for a change the tool refuses itself (a device of the wrong class for the type).
constexpr AudioStatus wrongClassStatus = -1;

// A run performs one action. Each option that names an action overwrites the one before it, so `-a
// -c` shows the current device and lists nothing.
enum class Action { none, help, current, list, byId, next, byName, mute, byUid };

// The match is exact and case-sensitive: `Input` gives nullopt, which ends the run with the usage
// text. No word yields `unset`; that value remains the mark of a missing -t.
std::optional<DeviceType> deviceTypeFromWord(std::string_view word) {
    if (word == "input") return DeviceType::input;
    if (word == "output") return DeviceType::output;
    if (word == "system") return DeviceType::system;
    if (word == "all") return DeviceType::all;
    return std::nullopt;
}

std::optional<OutputFormat> formatFromWord(std::string_view word) {
    if (word == "cli") return OutputFormat::cli;
    if (word == "json") return OutputFormat::json;
    if (word == "human") return OutputFormat::human;
    return std::nullopt;
}

std::optional<MuteOperation> muteOperationFromWord(std::string_view word) {
    if (word == "mute") return MuteOperation::mute;
    if (word == "unmute") return MuteOperation::unmute;
    if (word == "toggle") return MuteOperation::toggle;
    return std::nullopt;
}

std::string_view classWord(DeviceClass deviceClass) { return deviceClass == DeviceClass::input ? "input" : "output"; }

// The standard text-to-integer conversion: leading digits count, no number gives 0.
int integerFromText(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

void printSetLine(std::ostream& out, DeviceType type, std::string_view label) {
    out << deviceTypeName(type) << " audio device set to \"" << label << "\"\n";
}

}  // namespace

std::string_view deviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::input:
            return "input";
        case DeviceType::output:
            return "output";
        case DeviceType::system:
            return "system";
        case DeviceType::all:
            return "all";
        case DeviceType::unset:
            break;
    }
    return "unknown";
}

std::string jsonEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, and then the bytes of UTF-8 text would be negative and pass
        // the test for control characters below. As an unsigned value 0xC3 is 195, so such bytes
        // are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                escaped += "\\\"";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            case '\b':
                escaped += "\\b";
                break;
            case '\f':
                escaped += "\\f";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
                    escaped += buffer;
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

AudioSwitch::AudioSwitch(AudioBackend& backend, std::ostream& out) : backend(backend), out(out) {}

// Everything but `input` falls to the output class, including `system`, `all` and `unset`. Callers
// that must treat `all` as several types split it up before they come here.
DeviceClass AudioSwitch::deviceClassOf(DeviceType type) {
    return type == DeviceType::input ? DeviceClass::input : DeviceClass::output;
}

int AudioSwitch::getDeviceType(const AudioDevice& device) { return device.deviceClass == DeviceClass::output ? 2 : 0; }

// The filter for searches by type. `system` accepts the same devices as `output`, because
// getDeviceType answers 2 for exactly the output class; `all` is the one type that lets both
// classes through.
bool AudioSwitch::belongsTo(const AudioDevice& device, DeviceType type) {
    switch (type) {
        case DeviceType::input:
            return device.deviceClass == DeviceClass::input;
        case DeviceType::system:
            return getDeviceType(device) == 2;
        case DeviceType::all:
            return true;
        case DeviceType::output:
        case DeviceType::unset:
            break;
    }
    return device.deviceClass == DeviceClass::output;
}

void AudioSwitch::showUsage(std::string_view program) {
    out << "Usage: " << program << " [-a] [-c] [-t type] [-n] -s device_name | -i device_id | -u device_uid\n"
        << "  -a             : shows all devices\n"
        << "  -c             : shows current device\n"
        << "\n"
        << "  -f format      : output format (cli/human/json). Defaults to human.\n"
        << "  -t type        : device type (input/output/system/all).  Defaults to output.\n"
        << "  -m mute        : sets the mute status (mute/unmute/toggle).  For input/output only.\n"
        << "  -n             : cycles the audio device to the next one\n"
        << "  -i device_id   : sets the audio device to the given device by id\n"
        << "  -u device_uid  : sets the audio device to the given device by uid or a substring of the uid\n"
        << "  -s device_name : sets the audio device to the given device by name\n"
        << "\n";
}

// Writes one device as one line. In JSON each line is an object of its own, with no array around
// the lines, and the id is a quoted string. The human format drops everything but the name.
void AudioSwitch::printDevice(OutputFormat format, const std::string& name, std::string_view typeWord, AudioDeviceID id,
                              const std::string& uid) {
    switch (format) {
        case OutputFormat::human:
            out << name << '\n';
            break;
        case OutputFormat::cli:
            out << name << ',' << typeWord << ',' << id << ',' << uid << '\n';
            break;
        case OutputFormat::json:
            out << "{\"name\": \"" << jsonEscaped(name) << "\", \"type\": \"" << jsonEscaped(typeWord)
                << "\", \"id\": \"" << id << "\", \"uid\": \"" << jsonEscaped(uid) << "\"}\n";
            break;
    }
}

// A failed read prints nothing and is not reported to the caller, which is why runAudioSwitch
// tests the read itself before it comes here.
void AudioSwitch::showAllDevices(DeviceClass deviceClass, OutputFormat format) {
    std::vector<AudioDevice> devices;
    if (backend.readDevices(devices) != 0) return;
    for (const AudioDevice& device : devices) {
        if (device.deviceClass != deviceClass) continue;
        printDevice(format, device.name, classWord(deviceClass), device.id, device.uid);
    }
}

// A line is printed even without a default device. In the JSON format it then carries an empty
// name, the id "0" and an empty uid. The type word is the one asked for, so `system` is printed as
// such although the device is looked up in the output class.
void AudioSwitch::showCurrentlySelectedDeviceID(DeviceType type, OutputFormat format) {
    const AudioDeviceID id = getCurrentlySelectedDeviceID(type);
    const std::optional<AudioDevice> device = id == 0 ? std::nullopt : findDevice(deviceClassOf(type), id);
    printDevice(format, device ? device->name : std::string(), deviceTypeName(type), id,
                device ? device->uid : std::string());
}

// Both the class and the id must match, since an input and an output device may share a number. A
// failed read and an absent device give the same empty answer.
std::optional<AudioDevice> AudioSwitch::findDevice(DeviceClass deviceClass, AudioDeviceID id) {
    std::vector<AudioDevice> devices;
    if (backend.readDevices(devices) != 0) return std::nullopt;
    for (AudioDevice& device : devices) {
        if (device.deviceClass == deviceClass && device.id == id) return std::move(device);
    }
    return std::nullopt;
}

// An empty answer has three causes: the read failed (reported here), no device has the name, or
// several have it. Only the last one writes `sameName`, and nothing here clears it, so callers
// pass an empty vector and test whether it has been filled.
std::optional<AudioDevice> AudioSwitch::getRequestedDeviceID(const std::string& name, DeviceType type,
                                                            std::vector<AudioDevice>* sameName) {
    std::vector<AudioDevice> devices;
    if (const AudioStatus status = backend.readDevices(devices); status != 0) {
        out << "Error getting size of property data: " << status << '\n';
        return std::nullopt;
    }
    std::vector<AudioDevice> matches;
    for (AudioDevice& device : devices) {
        if (belongsTo(device, type) && device.name == name) matches.push_back(std::move(device));
    }
    if (matches.size() > 1) {
        // Two devices of one type under one name: neither is taken.
        if (sameName) *sameName = std::move(matches);
        return std::nullopt;
    }
    if (matches.empty()) return std::nullopt;
    return std::move(matches.front());
}

void AudioSwitch::showAmbiguousName(const std::string& name, DeviceType type, const std::vector<AudioDevice>& devices) {
    out << "The name \"" << name << "\" is ambiguous: " << devices.size() << " devices of type " << deviceTypeName(type)
        << " carry it.  Nothing was changed.  Choose one with -i or -u:\n";
    for (const AudioDevice& device : devices) {
        out << "  " << classWord(device.deviceClass) << " id " << device.id << "  uid " << device.uid << '\n';
    }
}

// Takes the first match in the backend's order, so a text shared by several UIDs is not treated as
// ambiguous, unlike a name. After a failed read the list is empty and the answer is the same as
// for no match. Devices without a UID are passed over.
std::optional<AudioDevice> AudioSwitch::getRequestedDeviceIDFromUIDSubstring(const std::string& text, DeviceType type) {
    std::vector<AudioDevice> devices;
    backend.readDevices(devices);
    for (AudioDevice& device : devices) {
        if (!belongsTo(device, type) || device.uid.empty()) continue;
        if (device.uid.find(text) != std::string::npos) return std::move(device);
    }
    return std::nullopt;
}

AudioDeviceID AudioSwitch::getCurrentlySelectedDeviceID(DeviceType type) {
    return backend.defaultDevice(deviceClassOf(type));
}

// An empty string stands both for a device that is not found and for one that has no name.
std::string AudioSwitch::getDeviceName(DeviceClass deviceClass, AudioDeviceID id) {
    std::optional<AudioDevice> device = findDevice(deviceClass, id);
    return device ? std::move(device->name) : std::string();
}

std::string AudioSwitch::getDeviceUID(DeviceClass deviceClass, AudioDeviceID id) {
    std::optional<AudioDevice> device = findDevice(deviceClass, id);
    return device ? std::move(device->uid) : std::string();
}

// Compares the class of the device with the class the type stands for before the backend is asked.
// An input device found with `-u` under `-t all` has the class input while `all` maps to output,
// so it is refused with "Failed to set all" and the defaults stay as they are.
bool AudioSwitch::setOneDevice(DeviceClass deviceClass, AudioDeviceID id, DeviceType type) {
    const DeviceClass target = deviceClassOf(type);
    const AudioStatus status = deviceClass == target ? backend.setDefaultDevice(target, id) : wrongClassStatus;
    if (status == 0) return true;
    out << "Failed to set " << deviceTypeName(type) << '\n';
    return false;
}

// Looks the name up separately for each type, so a headset that appears as an input and an output
// device under one name is set for both. One type's failure does not stop the others.
bool AudioSwitch::setAllDevicesByName(const std::string& name) {
    bool allSet = true;
    for (const DeviceType type : {DeviceType::input, DeviceType::output, DeviceType::system}) {
        // Must be new for each type: the lookup does not clear it, and a leftover list from
        // `input` would make `output` look ambiguous too.
        std::vector<AudioDevice> sameName;
        const std::optional<AudioDevice> device = getRequestedDeviceID(name, type, &sameName);
        if (!sameName.empty()) {
            showAmbiguousName(name, type, sameName);
            allSet = false;
            continue;
        }
        // A type that has no device of this name is skipped without a message and does not count
        // as a failure.
        if (!device) continue;
        if (!setOneDevice(device->deviceClass, device->id, type)) {
            allSet = false;
            continue;
        }
        printSetLine(out, type, name);
    }
    return allSet;
}

// For `all` each type is tried even when an earlier one fails, and a single failure is enough for
// the exit status 1.
int AudioSwitch::cycleNext(DeviceType type) {
    if (type != DeviceType::all) return cycleNextForOneDevice(type);
    int status = 0;
    for (const DeviceType each : {DeviceType::input, DeviceType::output, DeviceType::system}) {
        if (cycleNextForOneDevice(each) != 0) status = 1;
    }
    return status;
}

// Nothing is changed unless both the current and the next device are known; 0 from either lookup
// ends the step with a message and status 1.
int AudioSwitch::cycleNextForOneDevice(DeviceType type) {
    const AudioDeviceID current = getCurrentlySelectedDeviceID(type);
    if (current == 0) {
        out << "Could not find current audio device of type " << deviceTypeName(type) << ".  Nothing was changed.\n";
        return 1;
    }
    const AudioDeviceID next = getNextDeviceID(current, type);
    if (next == 0) {
        out << "Could not find next audio device of type " << deviceTypeName(type) << ".  Nothing was changed.\n";
        return 1;
    }
    const DeviceClass deviceClass = deviceClassOf(type);
    if (!setOneDevice(deviceClass, next, type)) return 1;
    // The name is looked up after the change, by class and id. If that read fails, the line still
    // appears, with an empty name.
    printSetLine(out, type, getDeviceName(deviceClass, next));
    return 0;
}

// Walks the devices of the type in the backend's order and wraps at the end. With the ids 3, 5 and
// 8, current 5 gives 8 and current 8 gives 3. A sole device is its own successor, and a current id
// that is not in the list leads to the first one. The answer is 0 when the read fails or no device
// belongs to the type.
AudioDeviceID AudioSwitch::getNextDeviceID(AudioDeviceID current, DeviceType type) {
    std::vector<AudioDevice> devices;
    if (backend.readDevices(devices) != 0) return 0;
    AudioDeviceID first = 0;
    bool passedCurrent = false;
    for (const AudioDevice& device : devices) {
        if (!belongsTo(device, type)) continue;
        if (passedCurrent) return device.id;
        // Remembered before the test for the current device, so the wrap also works when the
        // current device is the first or the only one.
        if (first == 0) first = device.id;
        if (device.id == current) passedCurrent = true;
    }
    return first;
}

// Acts on the default device of the type's class and hands the backend's status back without
// printing it; runAudioSwitch words the failure.
AudioStatus AudioSwitch::setMute(DeviceType type, MuteOperation operation) {
    const DeviceClass deviceClass = deviceClassOf(type);
    const AudioDeviceID id = getCurrentlySelectedDeviceID(type);
    const std::string name = getDeviceName(deviceClass, id);
    // Settles `mute` and `unmute` at once. A toggle replaces the value below, after reading the
    // present state; if that read fails, nothing is announced or written.
    bool muted = operation == MuteOperation::mute;
    if (operation == MuteOperation::toggle) {
        bool current = false;
        if (const AudioStatus status = backend.readMute(deviceClass, id, current); status != 0) return status;
        muted = !current;
    }
    out << "Setting device " << name << " to " << (muted ? "muted" : "unmuted") << '\n';
    return backend.writeMute(deviceClass, id, muted);
}

// Works in three steps: parse the options, answer help and the two display actions, then find a
// device and make it the default. A wrong word after -f, -m or -t returns 1 during the parse, even
// when -h came earlier.
int runAudioSwitch(const std::vector<std::string>& arguments, AudioBackend& backend, std::ostream& out,
                   std::ostream& err) {
    const std::string program = arguments.empty() ? std::string("audiosel") : arguments.front();
    AudioSwitch tool(backend, out);

    // getopt works on writable C strings; keep copies alive for the whole parse.
    std::vector<std::string> words = arguments.empty() ? std::vector<std::string>{program} : arguments;
    // These pointers lead into `words`, which must not be resized from here on. The closing null
    // gives the array the form of main's argv.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    Action action = Action::none;
    DeviceType type = DeviceType::unset;
    OutputFormat format = OutputFormat::human;
    MuteOperation muteOperation = MuteOperation::toggle;
    int requestedId = 0;
    std::string requestedName;
    std::string requestedUid;

    // Every run parses from the start (0 also resets the parser's inner state); the parser's
    // diagnostics are written here, to `err`, in its own words.
    optind = 0;
    opterr = 0;
    const int argc = static_cast<int>(words.size());
    static const struct option longOptions[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
    int option = 0;
    // Options are only recorded here and acted on after the loop, so `-c -t input` and `-t input
    // -c` mean the same. A rejected option is reported and the loop goes on, so `-x -c` still
    // shows the current device.
    while ((option = ::getopt_long(argc, argv.data(), optionString, longOptions, nullptr)) != -1) {
        switch (option) {
            case 'h':
                action = Action::help;
                break;
            case 'a':
                action = Action::list;
                break;
            case 'c':
                action = Action::current;
                break;
            case 'n':
                action = Action::next;
                break;
            case 'f':
                if (const auto value = formatFromWord(optarg)) {
                    format = *value;
                } else {
                    out << "Unknown format " << optarg << '\n';
                    tool.showUsage(program);
                    return 1;
                }
                break;
            case 'm':
                action = Action::mute;
                if (const auto value = muteOperationFromWord(optarg)) {
                    muteOperation = *value;
                } else {
                    out << "Invalid mute operation type \"" << optarg << "\" specified.\n";
                    tool.showUsage(program);
                    return 1;
                }
                break;
            case 't':
                if (const auto value = deviceTypeFromWord(optarg)) {
                    type = *value;
                } else {
                    out << "Invalid device type \"" << optarg << "\" specified.\n";
                    tool.showUsage(program);
                    return 1;
                }
                break;
            case 'i':
                action = Action::byId;
                // Text without a leading number becomes 0, as does `-i 0`, and both end below in
                // "Please specify audio device."; `12abc` is taken as 12.
                requestedId = integerFromText(optarg);
                break;
            case 's':
                action = Action::byName;
                requestedName = optarg;
                break;
            case 'u':
                action = Action::byUid;
                requestedUid = optarg;
                break;
            default: {
                // A long option that is not --help: named whole, once.
                if (optopt == 0) {
                    // By now optind has moved past the unknown option, so the word before it is
                    // the one to name. The '+' in the option string keeps getopt from reordering
                    // argv, which lets the index serve for `words` as well. The bounds test guards
                    // that access.
                    const std::string word = optind > 0 && optind <= argc ? words[static_cast<std::size_t>(optind - 1)] : std::string();
                    err << program << ": unrecognized option '" << word << "'\n";
                    break;
                }
                // A letter that stands in the option string is known, and is reported here as
                // lacking its argument. ':' and '+' stand there as punctuation, not as options,
                // and strchr would find the terminator for 0, so these are excluded.
                const bool takesArgument =
                    optopt != ':' && optopt != '+' && optopt != 0 && std::strchr(optionString, optopt) != nullptr;
                if (takesArgument) {
                    err << program << ": option requires an argument -- '" << static_cast<char>(optopt) << "'\n";
                } else {
                    err << program << ": invalid option -- '" << static_cast<char>(optopt) << "'\n";
                }
                break;
            }
        }
    }

    if (action == Action::help) {
        tool.showUsage(program);
        return 0;
    }
    // Listing and reading the current device need the sound server: without one the run fails
    // and says why, instead of printing nothing.
    if (action == Action::current || action == Action::list) {
        // The list serves only to test the read; the display methods fetch their own.
        std::vector<AudioDevice> devices;
        if (const AudioStatus status = backend.readDevices(devices); status != 0) {
            err << program << ": cannot read the audio devices (is a sound server running?): " << backend.statusText(status)
                << " (" << status << ")\n";
            return 1;
        }
    }
    if (action == Action::current) {
        tool.showCurrentlySelectedDeviceID(type == DeviceType::unset ? DeviceType::output : type, format);
        return 0;
    }
    if (action == Action::list) {
        // Without -t, or with `all`, the inputs are listed first and the outputs after them.
        // `output` and `system` both list the output class alone.
        if (type == DeviceType::input || type == DeviceType::unset || type == DeviceType::all) {
            tool.showAllDevices(DeviceClass::input, format);
        }
        if (type != DeviceType::input) tool.showAllDevices(DeviceClass::output, format);
        return 0;
    }

    // From here on a missing -t means `output`. The listing above needs the difference and so
    // works on the raw type.
    const DeviceType t = type == DeviceType::unset ? DeviceType::output : type;
    DeviceClass deviceClass = AudioSwitch::deviceClassOf(t);
    AudioDeviceID device = 0;
    std::string label;
    switch (action) {
        case Action::byId:
            // The id is not looked up first: the backend decides whether it exists. The class
            // comes from the type, so `-i 5 -t input` means input device 5, never an output device
            // with that number.
            device = static_cast<AudioDeviceID>(requestedId);
            label = "Device with ID: " + std::to_string(requestedId);
            break;
        case Action::next:
            return tool.cycleNext(t);
        case Action::byName: {
            if (t == DeviceType::all) return tool.setAllDevicesByName(requestedName) ? 0 : 1;
            std::vector<AudioDevice> sameName;
            const auto found = tool.getRequestedDeviceID(requestedName, t, &sameName);
            if (!sameName.empty()) {
                tool.showAmbiguousName(requestedName, t, sameName);
                return 1;
            }
            if (found) {
                // The class of the device found replaces the one derived from the type, because
                // setOneDevice compares the two.
                deviceClass = found->deviceClass;
                device = found->id;
                label = requestedName;
            } else {
                out << "Could not find an audio device named \"" << requestedName << "\" of type " << deviceTypeName(t)
                    << ".  Nothing was changed.\n";
                return 1;
            }
            break;
        }
        case Action::mute: {
            if (t == DeviceType::system) {
                out << "audio device \"system\" may not be muted\n";
                return 1;
            }
            // These messages end without a line end.
            const auto report = [&](AudioStatus status, std::string_view suffix) {
                out << "Failed setting mute state" << suffix << ". Error: " << status << " ("
                    << backend.statusText(status) << ")";
            };
            // Input and output are handled one after the other, and a failure of the first does
            // not keep the second from being tried. A toggle reads each device's own state, so a
            // muted input and an unmuted output swap states.
            if (t == DeviceType::all) {
                int result = 0;
                if (const AudioStatus status = tool.setMute(DeviceType::input, muteOperation); status != 0) {
                    report(status, " for input");
                    result = 1;
                }
                if (const AudioStatus status = tool.setMute(DeviceType::output, muteOperation); status != 0) {
                    report(status, " for output");
                    result = 1;
                }
                return result;
            }
            if (const AudioStatus status = tool.setMute(t, muteOperation); status != 0) {
                report(status, "");
                return 1;
            }
            return 0;
        }
        case Action::byUid:
            if (const auto found = tool.getRequestedDeviceIDFromUIDSubstring(requestedUid, t)) {
                deviceClass = found->deviceClass;
                device = found->id;
                // Shows the full UID of the device found, not the text typed, so the user sees
                // which device a substring has picked.
                label = "Device with UID: " + found->uid;
            } else {
                out << "Could not find an audio device with UID \"" << requestedUid << "\" of type "
                    << deviceTypeName(t) << ".  Nothing was changed.\n";
                return 1;
            }
            break;
        case Action::none:
        case Action::help:
        case Action::current:
        case Action::list:
            break;
    }

    // Reached with 0 when no action was given or when -i held 0 or no number.
    if (device == 0) {
        out << "Please specify audio device.\n";
        tool.showUsage(program);
        return 1;
    }
    if (!tool.setOneDevice(deviceClass, device, t)) return 1;
    printSetLine(out, t, label);
    return 0;
}

}  // namespace audiosel
