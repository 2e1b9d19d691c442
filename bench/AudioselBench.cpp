// audiosel against pactl on the same sound server, both as processes: the listing the
// troubleshooting reads, `audiosel -a -t output -f cli`, next to `pactl list short sinks`, each
// run 20 times a sample. Target: at most 1.5x pactl's time.
//
//   build/default/bench/AudioselBench [harness options]
//
// The benchmark starts its own server (pulseaudio with a private runtime folder and socket, two
// null sinks and a null source) and points PULSE_SERVER at it. AUDIOSEL_PROGRAM overrides the
// program measured (default: ../bin/audiosel beside this benchmark's folder).
#include "bench/harness/BenchHarness.h"


#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Times two listing programs against a throwaway sound server that lives as long as the server
// object in main. Main first settles the path of the program to measure and checks that the needed
// programs can be executed, then starts the server and hands both command lines to the harness.
// The pieces meet in this process's environment: starting the server sets PULSE_SERVER there, and
// the readiness probe passes that environment on to pactl. The server itself gets a separate,
// minimal environment.
extern char** environ;

namespace {

std::string audioselProgram;
std::string pactlProgram = "/usr/bin/pactl";

// Runs the program to its end with its output thrown away; answers its exit status.
int runQuietly(const std::vector<std::string>& arguments) {
    // posix_spawn takes mutable char pointers, so the words are copied; argv points into the
    // copies, which must stay unchanged until the spawn.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1, as a failed spawn does, so 0
    // means a normal, successful exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The benchmark's own sound server.
class SoundServer {
public:
    // On false the object may already hold a folder or a running child; the destructor cleans up
    // whichever exists.
    bool start() {
        // mkdtemp overwrites the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/audiosel-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return false;
        folder = pattern;
        const std::string socket = folder + "/native";
        {
            // The inner block closes both streams, so the files are fully written before the
            // server or a client reads them.
            std::ofstream script(folder + "/server.pa");
            script << "load-module module-native-protocol-unix socket=" << socket << " auth-anonymous=1\n"
                   << "load-module module-null-sink sink_name=speakers sink_properties=device.description=Speakers\n"
                   << "load-module module-null-sink sink_name=headset "
                      "sink_properties=device.description=\"USB\\ Headset\"\n"
                   << "load-module module-null-source source_name=mic description=Microphone\n";
            std::ofstream client(folder + "/client.conf");
            client << "autospawn = no\n";
        }
        ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        ::setenv("PULSE_CLIENTCONFIG", (folder + "/client.conf").c_str(), 1);

        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + folder, "HOME=" + folder, "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        // With -n the default script is skipped and just the modules in server.pa load. Staying
        // undaemonized keeps pid the server's own, which the later waits and the signal rely on;
        // the idle time of -1 keeps it up between clients.
        std::vector<std::string> words{"/usr/bin/pulseaudio", "-n", "--daemonize=no",     "--exit-idle-time=-1",
                                       "--use-pid-file=no",   "-F", folder + "/server.pa"};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid = -1;
            return false;
        }
        // Ready once pactl gets an answer; a server that ended cannot run here.
        for (int attempt = 0; attempt < 1500; ++attempt) {
            // 1,500 attempts with 20 ms pauses give the server about 30 seconds, plus the time
            // pactl itself takes.
            if (runQuietly({pactlProgram, "info"}) == 0) return true;
            int status = 0;
            // WNOHANG answers 0 while the server runs. Once it has ended this call reaps it, so
            // pid is cleared to keep the destructor from signalling a stale number.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    ~SoundServer() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        if (!folder.empty()) {
            // The error_code overload reports a failed removal here instead of throwing out of a
            // destructor.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

private:
    // Above 0 just while there is a child to stop and reap.
    pid_t pid = -1;
    std::string folder;
};

// Without the override, build/default/bench/AudioselBench leads to build/default/bin/audiosel,
// whatever the current folder.
std::string defaultAudioselProgram() {
    if (const char* given = std::getenv("AUDIOSEL_PROGRAM")) return given;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "audiosel";
    return (self.parent_path().parent_path() / "bin" / "audiosel").string();
}

}  // namespace

int main(int argc, char** argv) {
    velmoras::bench::BenchHarness harness(argc, argv);
    audioselProgram = defaultAudioselProgram();
    if (::access(audioselProgram.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "AudioselBench: no program at %s (build the audiosel target)\n", audioselProgram.c_str());
        return 2;
    }
    if (::access("/usr/bin/pulseaudio", X_OK) != 0 || ::access(pactlProgram.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "AudioselBench: pulseaudio and pactl are needed (scripts/install-deps)\n");
        return 2;
    }
    SoundServer server;
    if (!server.start()) {
        std::fprintf(stderr, "AudioselBench: the sound server did not start\n");
        return 2;
    }
    using velmoras::bench::Side;
    using velmoras::bench::commandLine;
    // Neither command names a server, so both sides depend on the PULSE_SERVER value set by
    // start().
    Side audiosel = Side::process("audiosel -a -t output -f cli", commandLine({audioselProgram, "-a", "-t", "output", "-f", "cli"}));
    Side pactl = Side::process("pactl list short sinks", commandLine({pactlProgram, "list", "short", "sinks"}));
    harness.compare({.name = "audio output listing", .ours = audiosel.repeat(20), .peers = {pactl.repeat(20)}, .atMost = 1.5});
    return harness.finish();
}
