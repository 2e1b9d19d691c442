/*
 * Answers the tool's audio calls from a PulseAudio server by making the library's asynchronous
 * requests wait for their replies. The device calls first connect, which is tried once per object,
 * then start operations and turn the main loop in runUntil until they end or the time limit
 * passes. The callbacks run inside that loop and fill reply objects on the caller's stack, so
 * finish cancels whatever has not ended before the caller returns. Sinks serve as output devices
 * and sources other than monitors as input devices.
 */
#include "audiosel/PulseAudioBackend.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

#include <algorithm>

namespace audiosel {

namespace {

constexpr char applicationName[] = "audiosel";

// PulseAudio counts from 0, but an id of 0 means "no device", so ids are shifted by one: index 0
// becomes id 1, index 41 becomes id 42.
AudioDeviceID idOfIndex(uint32_t index) { return index == PA_INVALID_INDEX ? 0 : index + 1; }
// Undoes the shift. Callers must turn id 0 away first, because 0 - 1 wraps to 4294967295, which is
// PA_INVALID_INDEX.
uint32_t indexOfId(AudioDeviceID id) { return id - 1; }

std::string textOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

// What the list callbacks collect.
struct ListReply {
    // Each device is kept with its PulseAudio index, by which readDevices sorts.
    std::vector<std::pair<uint32_t, AudioDevice>> devices;
    int failed = 0;
};

struct MuteReply {
    // Stays false when the reply ends without naming a device, which keeps "no such device" apart
    // from "not muted".
    bool found = false;
    bool muted = false;
    int failed = 0;
};

struct ServerReply {
    bool answered = false;
    std::string sink;
    std::string source;
};

// The library calls this once per sink with eol 0, then a last time with a positive eol and no
// info. A negative eol reports a failure, which is recorded for the caller to test after the wait.
void onSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* reply = static_cast<ListReply*>(data);
    if (eol < 0) reply->failed = 1;
    if (eol != 0 || !info) return;
    reply->devices.push_back({info->index, AudioDevice{DeviceClass::output, idOfIndex(info->index),
                                                       textOrEmpty(info->description), textOrEmpty(info->name)}});
}

void onSource(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* reply = static_cast<ListReply*>(data);
    if (eol < 0) reply->failed = 1;
    if (eol != 0 || !info) return;
    if (info->monitor_of_sink != PA_INVALID_INDEX) return;  // a monitor records a sink's output
    reply->devices.push_back({info->index, AudioDevice{DeviceClass::input, idOfIndex(info->index),
                                                       textOrEmpty(info->description), textOrEmpty(info->name)}});
}

void onSinkMute(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* reply = static_cast<MuteReply*>(data);
    if (eol < 0) reply->failed = 1;
    if (eol != 0 || !info) return;
    reply->found = true;
    reply->muted = info->mute != 0;
}

void onSourceMute(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* reply = static_cast<MuteReply*>(data);
    if (eol < 0) reply->failed = 1;
    if (eol != 0 || !info) return;
    reply->found = true;
    reply->muted = info->mute != 0;
}

void onServer(pa_context*, const pa_server_info* info, void* data) {
    auto* reply = static_cast<ServerReply*>(data);
    reply->answered = true;
    if (!info) return;
    reply->sink = textOrEmpty(info->default_sink_name);
    reply->source = textOrEmpty(info->default_source_name);
}

// Three states share one int: 0 as the caller set it means no reply yet, 1 success and -1 a
// refusal by the server.
void onSuccess(pa_context*, int success, void* data) { *static_cast<int*>(data) = success ? 1 : -1; }

}  // namespace

PulseAudioBackend::PulseAudioBackend(std::chrono::milliseconds limit) : limit(limit) {}

// The context goes first because it works through the loop's API. Either pointer is null when
// connect could not create it.
PulseAudioBackend::~PulseAudioBackend() {
    if (context) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    if (loop) pa_mainloop_free(loop);
}

// Turns the loop until `done` holds. The deadline covers the whole wait, however many events
// arrive in between. False means the connection was lost, the time ran out or the loop failed.
// `done` is tested first, so a condition that already holds succeeds without any waiting.
bool PulseAudioBackend::runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (context) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) return false;
        }
        const auto remaining =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0) return false;
        // The timeout is in microseconds, and a negative one would block without end, hence the
        // test before it. The callbacks run in the dispatch step.
        if (pa_mainloop_prepare(loop, static_cast<int>(remaining.count())) < 0) return false;
        if (pa_mainloop_poll(loop) < 0) return false;
        if (pa_mainloop_dispatch(loop) < 0) return false;
    }
    return true;
}

// For use after a failure only: it never answers 0, so a failed call cannot pass for a success
// when the library has recorded no error.
AudioStatus PulseAudioBackend::contextError() const {
    const int error = context ? pa_context_errno(context) : PA_ERR_CONNECTIONREFUSED;
    return error != 0 ? error : PA_ERR_UNKNOWN;
}

AudioStatus PulseAudioBackend::connect() {
    // The first result is kept for good. A failed attempt is not repeated, so later calls fail at
    // once instead of waiting out the limit again, and a connection lost later is not renewed.
    if (connectAttempted) return connectStatus;
    connectAttempted = true;
    loop = pa_mainloop_new();
    if (!loop) return connectStatus = PA_ERR_INTERNAL;
    context = pa_context_new(pa_mainloop_get_api(loop), applicationName);
    if (!context) return connectStatus = PA_ERR_INTERNAL;
    // The null server name selects the default server, and the flag keeps the library from
    // starting one when none runs.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return connectStatus = contextError();
    // A failed context also ends this wait with true, so that the library's error is reported
    // below; false is left for a wait that ended without a decision and becomes the timeout
    // status.
    const bool ready = runUntil([this] {
        const pa_context_state_t state = pa_context_get_state(context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (pa_context_get_state(context) == PA_CONTEXT_READY) return connectStatus = 0;
    connectStatus = ready ? contextError() : PA_ERR_TIMEOUT;
    if (connectStatus == 0) connectStatus = PA_ERR_CONNECTIONREFUSED;
    return connectStatus;
}

// Takes over the operations: each one that is not null is released here exactly once, on every
// path, and callers must not touch them afterwards.
AudioStatus PulseAudioBackend::finish(std::initializer_list<pa_operation*> operations) {
    for (pa_operation* operation : operations) {
        if (!operation) {
            // A null operation means that its request could not be started. The others are
            // cancelled, since their callbacks would otherwise write into reply objects that are
            // gone once the caller returns.
            for (pa_operation* other : operations) {
                if (other) {
                    pa_operation_cancel(other);
                    pa_operation_unref(other);
                }
            }
            return contextError();
        }
    }
    const bool ended = runUntil([&] {
        return std::all_of(operations.begin(), operations.end(),
                           [](pa_operation* o) { return pa_operation_get_state(o) != PA_OPERATION_RUNNING; });
    });
    bool allDone = true;
    for (pa_operation* operation : operations) {
        // Still running after a timeout, or cancelled by a lost connection. Cancelling makes sure
        // that no callback comes later.
        if (pa_operation_get_state(operation) != PA_OPERATION_DONE) {
            allDone = false;
            pa_operation_cancel(operation);
        }
        pa_operation_unref(operation);
    }
    if (!ended) {
        const pa_context_state_t state = pa_context_get_state(context);
        return PA_CONTEXT_IS_GOOD(state) ? PA_ERR_TIMEOUT : contextError();
    }
    return allDone ? 0 : contextError();
}

// `success` is a reference because the callback sets it while finish runs; a copy would still hold
// the 0 from before the wait.
AudioStatus PulseAudioBackend::waitForSuccess(pa_operation* operation, const int& success) {
    if (const AudioStatus status = finish({operation}); status != 0) return status;
    return success > 0 ? 0 : contextError();
}

AudioStatus PulseAudioBackend::readDevices(std::vector<AudioDevice>& devices) {
    devices.clear();
    if (const AudioStatus status = connect(); status != 0) return status;
    ListReply sinks;
    ListReply sources;
    // Both questions go out at once and share one round trip.
    pa_operation* sinkList = pa_context_get_sink_info_list(context, onSink, &sinks);
    pa_operation* sourceList = pa_context_get_source_info_list(context, onSource, &sources);
    if (const AudioStatus status = finish({sinkList, sourceList}); status != 0) return status;
    if (sinks.failed || sources.failed) return contextError();
    // Sorting makes the order independent of the order of the replies, and stepping to the next
    // device relies on it. Sinks that arrive with the indexes 7 and 2 are listed as ids 3 and 8.
    // Outputs come before inputs.
    const auto byIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(sinks.devices.begin(), sinks.devices.end(), byIndex);
    std::sort(sources.devices.begin(), sources.devices.end(), byIndex);
    devices.reserve(sinks.devices.size() + sources.devices.size());
    for (auto& entry : sinks.devices) devices.push_back(std::move(entry.second));
    for (auto& entry : sources.devices) devices.push_back(std::move(entry.second));
    // Kept so that setDefaultDevice can turn an id into a name without another request. A failed
    // read leaves the previous list in place.
    lastDevices = devices;
    return 0;
}

AudioStatus PulseAudioBackend::serverDefaults(std::string& sink, std::string& source) {
    if (const AudioStatus status = connect(); status != 0) return status;
    ServerReply reply;
    pa_operation* operation = pa_context_get_server_info(context, onServer, &reply);
    if (const AudioStatus status = finish({operation}); status != 0) return status;
    sink = reply.sink;
    source = reply.source;
    return 0;
}

// The server names its defaults, while the tool wants ids, so the name is searched among the UIDs
// of a newly read list. A failure at either step gives 0.
AudioDeviceID PulseAudioBackend::defaultDevice(DeviceClass deviceClass) {
    std::string sink;
    std::string source;
    if (serverDefaults(sink, source) != 0) return 0;
    const std::string& name = deviceClass == DeviceClass::output ? sink : source;
    if (name.empty()) return 0;
    std::vector<AudioDevice> devices;
    if (readDevices(devices) != 0) return 0;
    // A default source that is a monitor is no device of the input class.
    for (const AudioDevice& device : devices) {
        if (device.deviceClass == deviceClass && device.uid == name) return device.id;
    }
    return 0;
}

// PulseAudio sets defaults by name, so the id is first turned into one, from the last list read
// or, if it is not there, from a new one.
AudioStatus PulseAudioBackend::setDefaultDevice(DeviceClass deviceClass, AudioDeviceID id) {
    if (const AudioStatus status = connect(); status != 0) return status;
    const auto findName = [&](const std::vector<AudioDevice>& devices) -> const AudioDevice* {
        for (const AudioDevice& device : devices) {
            if (device.deviceClass == deviceClass && device.id == id) return &device;
        }
        return nullptr;
    };
    const AudioDevice* device = findName(lastDevices);
    // Declared outside the block because `device` may point into it until the name has been
    // copied.
    std::vector<AudioDevice> fresh;
    if (!device) {
        if (const AudioStatus status = readDevices(fresh); status != 0) return status;
        device = findName(fresh);
    }
    if (!device || device->uid.empty()) return PA_ERR_NOENTITY;
    const std::string name = device->uid;
    int success = 0;
    pa_operation* operation = deviceClass == DeviceClass::output
                                  ? pa_context_set_default_sink(context, name.c_str(), onSuccess, &success)
                                  : pa_context_set_default_source(context, name.c_str(), onSuccess, &success);
    return waitForSuccess(operation, success);
}

AudioStatus PulseAudioBackend::readMute(DeviceClass deviceClass, AudioDeviceID id, bool& muted) {
    if (const AudioStatus status = connect(); status != 0) return status;
    if (id == 0) return PA_ERR_NOENTITY;
    MuteReply reply;
    pa_operation* operation = deviceClass == DeviceClass::output
                                  ? pa_context_get_sink_info_by_index(context, indexOfId(id), onSinkMute, &reply)
                                  : pa_context_get_source_info_by_index(context, indexOfId(id), onSourceMute, &reply);
    if (const AudioStatus status = finish({operation}); status != 0) return status;
    // contextError gives PA_ERR_UNKNOWN when the library recorded no error; the device is then
    // reported as not existing. `muted` is left untouched on every failure.
    if (reply.failed || !reply.found) return contextError() == PA_ERR_UNKNOWN ? PA_ERR_NOENTITY : contextError();
    muted = reply.muted;
    return 0;
}

// Works by index alone and needs no device list. Id 0 is turned away before indexOfId could wrap
// it.
AudioStatus PulseAudioBackend::writeMute(DeviceClass deviceClass, AudioDeviceID id, bool muted) {
    if (const AudioStatus status = connect(); status != 0) return status;
    if (id == 0) return PA_ERR_NOENTITY;
    int success = 0;
    pa_operation* operation =
        deviceClass == DeviceClass::output
            ? pa_context_set_sink_mute_by_index(context, indexOfId(id), muted ? 1 : 0, onSuccess, &success)
            : pa_context_set_source_mute_by_index(context, indexOfId(id), muted ? 1 : 0, onSuccess, &success);
    return waitForSuccess(operation, success);
}

std::string PulseAudioBackend::statusText(AudioStatus status) {
    const char* text = pa_strerror(status);
    return text ? std::string(text) : std::string();
}

}  // namespace audiosel
