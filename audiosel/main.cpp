// audiosel: lists, selects, cycles and mutes the audio devices of the sound server.
#include "audiosel/AudioSwitch.h"
#include "audiosel/PulseAudioBackend.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    audiosel::PulseAudioBackend backend;
    const int status = audiosel::runAudioSwitch(arguments, backend, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
