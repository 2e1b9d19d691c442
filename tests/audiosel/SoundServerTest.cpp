// The tool against a real sound server that the test starts for itself: its own runtime folder
// and socket, two null sinks and a null source, PULSE_SERVER pointing at it so that no user's
// server is touched. Every change is checked with pactl. The tests skip when the server cannot
// start here.
#include "audiosel/AudioSwitch.h"
#include "audiosel/PulseAudioBackend.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pulse/def.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// The exit code stays -1 until a run ends normally, so a hung or crashed program cannot pass a
// check for 0 or 1. runProgram leaves err empty.
struct RunResult {
    std::string out;
    int exit = -1;
    std::string err = {};
};

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value is saved in the initializer list, before the body overwrites it. The name is
    // kept as a pointer, so it must outlive the object; a string literal does.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name(name), hadValue(qEnvironmentVariableIsSet(name)), previous(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        // A variable that was unset is removed again, because an empty value is not the same as
        // none.
        if (hadValue) {
            qputenv(name, previous);
        } else {
            qunsetenv(name);
        }
    }

private:
    const char* name;
    bool hadValue;
    QByteArray previous;
};

// Runs the tool's entry function inside the test process with a new backend object. The limit goes
// to that backend, so a test can shorten the wait for a server that stays silent.
RunResult runInProcess(std::vector<std::string> arguments, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    // The program name takes the first place, as in argv, so callers pass just the options.
    arguments.insert(arguments.begin(), "audiosel");
    audiosel::PulseAudioBackend backend(limit);
    std::ostringstream out;
    std::ostringstream err;
    RunResult run;
    run.exit = audiosel::runAudioSwitch(arguments, backend, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Runs the built program as a child process. It inherits the test's environment and so reaches the
// server that PULSE_SERVER names at that moment.
RunResult runProgram(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(AUDIOSEL_PROGRAM), arguments);
    // The empty result carries exit code -1. A program still running after 30 seconds is killed
    // when the QProcess is destroyed.
    if (!process.waitForFinished(30000)) return {};
    return {process.readAllStandardOutput().toStdString(),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

// Failure comes back as a marker text, which matches no expected answer and which SetUp polls for.
// Trimming drops the final newline, so one-line answers compare directly. A set command that works
// prints nothing, hence the comparisons with an empty QString.
QString pactl(const QStringList& arguments) {
    QProcess process;
    process.start(u"pactl"_s, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return u"<pactl failed>"_s;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// "index<TAB>name..." lines of `pactl list short <what>` as name -> index + 1.
std::map<QString, int> idsByName(const QString& what) {
    std::map<QString, int> ids;
    for (const QString& line : pactl({u"list"_s, u"short"_s, what}).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // Adding one keeps 0 free for "no device": the sink at index 0 has id 1 in the tool. If
        // pactl failed, the marker has no tab, gives a single field and is skipped, so the map
        // stays empty.
        if (fields.size() >= 2) ids[fields.at(1)] = fields.at(0).toInt() + 1;
    }
    return ids;
}

// Gives each test its own server, so a default or mute state changed by one test cannot reach the
// next.
class SoundServerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        if (QStandardPaths::findExecutable(u"pulseaudio"_s).isEmpty() ||
            QStandardPaths::findExecutable(u"pactl"_s).isEmpty())
            GTEST_SKIP() << "pulseaudio or pactl is not installed";
        const QString socket = folder.filePath(u"native"_s);
        QFile script(folder.filePath(u"server.pa"_s));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The descriptions become the device names the tool prints, and sink_name and source_name
        // become its uids. Anonymous access lets clients connect without sharing a cookie with the
        // server.
        script.write(
            QStringLiteral(
                "load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                "load-module module-null-sink sink_name=speakers sink_properties=device.description=Speakers\n"
                "load-module module-null-sink sink_name=headset sink_properties=device.description=\"USB\\ Headset\"\n"
                "load-module module-null-source source_name=mic description=Microphone\n")
                .arg(socket)
                .toUtf8());
        // Closing writes the buffered text to disk before the server reads the script.
        script.close();
        QFile clientConfig(folder.filePath(u"client.conf"_s));
        ASSERT_TRUE(clientConfig.open(QIODevice::WriteOnly));
        // Keeps the client library from starting a server of its own when a connection fails.
        clientConfig.write("autospawn = no\n");
        clientConfig.close();

        // Must come before the first pactl call and the first backend, as both find the server
        // through these variables.
        environment.emplace_back(std::make_unique<ScopedEnvironment>("PULSE_SERVER", (u"unix:"_s + socket).toUtf8()));
        environment.emplace_back(
            std::make_unique<ScopedEnvironment>("PULSE_CLIENTCONFIG", folder.filePath(u"client.conf"_s).toUtf8()));

        // Runtime and home folders move into the temporary folder, so the server's own files land
        // there. Without the session bus address it stays apart from the desktop session.
        QProcessEnvironment serverEnvironment = QProcessEnvironment::systemEnvironment();
        serverEnvironment.insert(u"XDG_RUNTIME_DIR"_s, folder.path());
        serverEnvironment.insert(u"HOME"_s, folder.path());
        serverEnvironment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        server.setProcessEnvironment(serverEnvironment);
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.setStandardOutputFile(folder.filePath(u"server.log"_s));
        // In the foreground the server remains a direct child that state() and terminate() can act
        // on. It must not exit when idle, since no client is connected between two runs. -n leaves
        // out the default script, so the devices are those of the -F script.
        server.start(u"pulseaudio"_s, {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                                       u"-F"_s, script.fileName()});
        if (!server.waitForStarted(10000)) GTEST_SKIP() << "pulseaudio does not start here";
        // Ready once pactl can talk to it; a server that ends meanwhile cannot run here.
        const QDeadlineTimer giveUp(30000);
        // The deadline is looked at between attempts. One that begins just before 30 seconds may
        // itself wait 30 more, so giving up can take about a minute.
        while (pactl({u"info"_s}) == u"<pactl failed>"_s) {
            if (server.state() == QProcess::NotRunning) GTEST_SKIP() << "pulseaudio ended at start:\n" << serverLog();
            if (giveUp.hasExpired()) GTEST_SKIP() << "pulseaudio did not answer";
            QThread::msleep(20);
        }
        // The tests count on speakers and mic as the starting defaults, so they are set here
        // instead of being left to the server's choice.
        ASSERT_EQ(pactl({u"set-default-sink"_s, u"speakers"_s}), QString());
        ASSERT_EQ(pactl({u"set-default-source"_s, u"mic"_s}), QString());
        sinks = idsByName(u"sinks"_s);
        sources = idsByName(u"sources"_s);
        // Stops here if a sink did not load; otherwise sinkId would throw later, inside a test.
        ASSERT_EQ(sinks.size(), 2u);
    }

    // Also runs after SetUp has skipped or failed, when the server may never have started. A
    // polite stop comes first, and the server is killed if it is still there after 10 seconds.
    void TearDown() override {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(10000)) {
                server.kill();
                server.waitForFinished(10000);
            }
        }
        environment.clear();
    }

    std::string serverLog() {
        QFile log(folder.filePath(u"server.log"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }

    // at() throws for an unknown name, where operator[] would add it with id 0.
    std::string sinkId(const QString& name) { return std::to_string(sinks.at(name)); }
    std::string sourceId(const QString& name) { return std::to_string(sources.at(name)); }

    // Declared before the server, so it is destroyed, and its files removed, after the server
    // object.
    QTemporaryDir folder{u"/tmp/audiosel-test-XXXXXX"_s};
    QProcess server;
    // Held by pointer because a growing vector would copy the objects, and destroying the old ones
    // would restore the variables too early.
    std::vector<std::unique_ptr<ScopedEnvironment>> environment;
    std::map<QString, int> sinks;
    std::map<QString, int> sources;
};

}  // namespace

TEST_F(SoundServerTest, ListsTheOutputsInEachFormat) {
    // The cli fields are name, type, id and uid. With the speakers at index 0 the first line reads
    // "Speakers,output,1,speakers".
    RunResult run = runInProcess({"-a", "-t", "output", "-f", "cli"});
    EXPECT_EQ(run.out, "Speakers,output," + sinkId(u"speakers"_s) + ",speakers\nUSB Headset,output," +
                           sinkId(u"headset"_s) + ",headset\n");
    EXPECT_EQ(run.exit, 0);
    // Without -f just the names are printed.
    EXPECT_EQ(runInProcess({"-a", "-t", "output"}).out, "Speakers\nUSB Headset\n");
    EXPECT_EQ(runInProcess({"-a", "-t", "output", "-f", "json"}).out,
              "{\"name\": \"Speakers\", \"type\": \"output\", \"id\": \"" + sinkId(u"speakers"_s) +
                  "\", \"uid\": \"speakers\"}\n{\"name\": \"USB Headset\", \"type\": \"output\", \"id\": \"" +
                  sinkId(u"headset"_s) + "\", \"uid\": \"headset\"}\n");
    // The built program says the same.
    EXPECT_EQ(runProgram({u"-a"_s, u"-t"_s, u"output"_s, u"-f"_s, u"cli"_s}).out,
              runInProcess({"-a", "-t", "output", "-f", "cli"}).out);
}

// Each null sink brings a monitor source, so the server has three sources here while the tool may
// show one input.
TEST_F(SoundServerTest, InputsAreTheSourcesThatAreNoMonitors) {
    EXPECT_EQ(runInProcess({"-a", "-t", "input", "-f", "cli"}).out,
              "Microphone,input," + sourceId(u"mic"_s) + ",mic\n");
    // Without -t both classes are listed, inputs first.
    EXPECT_EQ(runInProcess({"-a"}).out, "Microphone\nSpeakers\nUSB Headset\n");
}

TEST_F(SoundServerTest, CurrentDeviceOfEachType) {
    EXPECT_EQ(runInProcess({"-c", "-t", "output"}).out, "Speakers\n");
    EXPECT_EQ(runInProcess({"-c", "-t", "input", "-f", "cli"}).out,
              "Microphone,input," + sourceId(u"mic"_s) + ",mic\n");
    // The system type is answered with the default output, but the type field still says "system".
    EXPECT_EQ(runInProcess({"-c", "-t", "system", "-f", "json"}).out,
              "{\"name\": \"Speakers\", \"type\": \"system\", \"id\": \"" + sinkId(u"speakers"_s) +
                  "\", \"uid\": \"speakers\"}\n");
    // A monitor as the default source is no input device.
    ASSERT_EQ(pactl({u"set-default-source"_s, u"headset.monitor"_s}), QString());
    // No current device prints as an empty name, id 0 and an empty uid.
    EXPECT_EQ(runInProcess({"-c", "-t", "input", "-f", "cli"}).out, ",input,0,\n");
}

TEST_F(SoundServerTest, SetsTheDefaultOutputByName) {
    const RunResult run = runProgram({u"-s"_s, u"USB Headset"_s, u"-t"_s, u"output"_s});
    EXPECT_EQ(run.out, "output audio device set to \"USB Headset\"\n");
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(pactl({u"get-default-sink"_s}), u"headset"_s);

    // Names are matched with case, so a small h finds nothing. The default is still the headset
    // from the step above, which shows that the failed call changed nothing.
    const RunResult missing = runInProcess({"-s", "USB headset", "-t", "output"});
    EXPECT_EQ(missing.out,
              "Could not find an audio device named \"USB headset\" of type output.  Nothing was changed.\n");
    EXPECT_EQ(missing.exit, 1);
    EXPECT_EQ(pactl({u"get-default-sink"_s}), u"headset"_s);
}

TEST_F(SoundServerTest, SetsByUidPartAndById) {
    // A part of the uid is enough: "head" finds "headset", and the message shows the full uid.
    // Without -t the output is set.
    EXPECT_EQ(runInProcess({"-u", "head"}).out, "output audio device set to \"Device with UID: headset\"\n");
    EXPECT_EQ(pactl({u"get-default-sink"_s}), u"headset"_s);

    const RunResult byId = runInProcess({"-i", sinkId(u"speakers"_s)});
    EXPECT_EQ(byId.out, "output audio device set to \"Device with ID: " + sinkId(u"speakers"_s) + "\"\n");
    EXPECT_EQ(byId.exit, 0);
    EXPECT_EQ(pactl({u"get-default-sink"_s}), u"speakers"_s);

    // The number is read in the class of the type.
    ASSERT_EQ(pactl({u"set-default-source"_s, u"speakers.monitor"_s}), QString());
    // The mic is the default from SetUp, so the monitor had to replace it first for this call to
    // have a visible effect.
    EXPECT_EQ(runInProcess({"-i", sourceId(u"mic"_s), "-t", "input"}).exit, 0);
    EXPECT_EQ(pactl({u"get-default-source"_s}), u"mic"_s);

    // No sink has this id. Unlike an unknown name, it is reported as a failed set.
    const RunResult unknown = runInProcess({"-i", "99"});
    EXPECT_EQ(unknown.out, "Failed to set output\n");
    EXPECT_EQ(unknown.exit, 1);
    EXPECT_EQ(pactl({u"get-default-sink"_s}), u"speakers"_s);
}

TEST_F(SoundServerTest, CyclesThroughTheOutputsAndWraps) {
    // With two outputs, the first step goes from speakers to headset and the second wraps back to
    // speakers.
    EXPECT_EQ(runInProcess({"-n"}).out, "output audio device set to \"USB Headset\"\n");
    EXPECT_EQ(pactl({u"get-default-sink"_s}), u"headset"_s);
    EXPECT_EQ(runInProcess({"-n", "-t", "output"}).out, "output audio device set to \"Speakers\"\n");
    EXPECT_EQ(pactl({u"get-default-sink"_s}), u"speakers"_s);
    // One input device: it is set again.
    const RunResult input = runInProcess({"-n", "-t", "input"});
    EXPECT_EQ(input.out, "input audio device set to \"Microphone\"\n");
    EXPECT_EQ(input.exit, 0);
}

TEST_F(SoundServerTest, MutesTogglesAndUnmutes) {
    // Acts on the default output, which starts unmuted, so the first toggle mutes it. The headset
    // check below shows that the other sink was left alone.
    EXPECT_EQ(runInProcess({"-m", "toggle"}).out, "Setting device Speakers to muted\n");
    EXPECT_EQ(pactl({u"get-sink-mute"_s, u"speakers"_s}), u"Mute: yes"_s);
    EXPECT_EQ(runInProcess({"-m", "toggle"}).out, "Setting device Speakers to unmuted\n");
    EXPECT_EQ(pactl({u"get-sink-mute"_s, u"speakers"_s}), u"Mute: no"_s);
    EXPECT_EQ(pactl({u"get-sink-mute"_s, u"headset"_s}), u"Mute: no"_s);

    const RunResult input = runInProcess({"-m", "mute", "-t", "input"});
    EXPECT_EQ(input.out, "Setting device Microphone to muted\n");
    EXPECT_EQ(input.exit, 0);
    EXPECT_EQ(pactl({u"get-source-mute"_s, u"mic"_s}), u"Mute: yes"_s);

    // No input device is the default: the server's error number and text.
    ASSERT_EQ(pactl({u"set-default-source"_s, u"headset.monitor"_s}), QString());
    const RunResult none = runInProcess({"-m", "toggle", "-t", "input"});
    // This message goes to standard output and ends without a newline.
    EXPECT_EQ(none.out, "Failed setting mute state. Error: " + std::to_string(PA_ERR_NOENTITY) + " (No such entity)");
    EXPECT_EQ(none.exit, 1);
}

namespace {

// Starts no server; it just supplies an empty folder for socket paths.
class UnreachableServerTest : public testing::Test {
protected:
    QTemporaryDir folder{u"/tmp/audiosel-test-XXXXXX"_s};
};

}  // namespace

TEST_F(UnreachableServerTest, NoServerCountsAsAnUnreadableDeviceList) {
    // Nothing exists at this path in the new folder, so connecting fails at once instead of
    // waiting for the limit.
    ScopedEnvironment server("PULSE_SERVER", (u"unix:"_s + folder.filePath(u"missing"_s)).toUtf8());
    ScopedEnvironment config("PULSE_CLIENTCONFIG", folder.filePath(u"none.conf"_s).toUtf8());
    // Listing or reading the current device without a server is an error that says so.
    RunResult list = runInProcess({"-a", "-t", "output", "-f", "cli"});
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.exit, 1);
    EXPECT_EQ(list.err, "audiosel: cannot read the audio devices (is a sound server running?): Connection refused (" +
                            std::to_string(PA_ERR_CONNECTIONREFUSED) + ")\n");
    // Setting reports the error on standard output, then goes on as if the list were empty, so the
    // name is not found either. Listing above wrote to standard error and left standard output
    // empty.
    const RunResult set = runInProcess({"-s", "Speakers", "-t", "output"});
    EXPECT_EQ(set.out,
              "Error getting size of property data: " + std::to_string(PA_ERR_CONNECTIONREFUSED) +
                  "\nCould not find an audio device named \"Speakers\" of type output.  Nothing was changed.\n");
    EXPECT_EQ(set.exit, 1);
    const RunResult current = runInProcess({"-c", "-f", "cli"});
    EXPECT_EQ(current.out, "");
    EXPECT_EQ(current.exit, 1);
}

TEST_F(UnreachableServerTest, ASilentServerEndsAtTheLimit) {
    // A socket that takes connections and never answers.
    const QByteArray path = folder.filePath(u"silent"_s).toUtf8();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the final zero. The copy below does not write one; it comes
    // from the zeroed address.
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // From here the kernel completes connections although accept is never called, so the client
    // connects and then waits for a reply that does not come.
    ASSERT_EQ(::listen(listener, 4), 0);
    ScopedEnvironment server("PULSE_SERVER", QByteArray("unix:") + path);
    ScopedEnvironment config("PULSE_CLIENTCONFIG", folder.filePath(u"none.conf"_s).toUtf8());

    // The short limit keeps the test quick; runInProcess would otherwise allow 5 seconds.
    audiosel::PulseAudioBackend backend(std::chrono::milliseconds(200));
    std::vector<audiosel::AudioDevice> devices;
    EXPECT_EQ(backend.readDevices(devices), PA_ERR_TIMEOUT);
    EXPECT_TRUE(devices.empty());
    // With no answer from the server the default is 0, the id for no device.
    EXPECT_EQ(backend.defaultDevice(audiosel::DeviceClass::output), 0u);
    // The same timeout through the whole tool: nothing is listed and the exit code is 1.
    const RunResult list = runInProcess({"-a"}, std::chrono::milliseconds(200));
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.exit, 1);
    ::close(listener);
}
