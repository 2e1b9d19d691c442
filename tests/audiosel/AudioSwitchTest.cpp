// The tool's command line over an audio system held in memory: each row is a command line and
// what the run prints, its exit status and the changes it made.
#include "audiosel/AudioSwitch.h"
#include "tests/audiosel/FakeAudioBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using audiosel::AudioDevice;
using audiosel::AudioDeviceID;
using audiosel::DeviceClass;
using audiosel::runAudioSwitch;
using audiosel::test::FakeAudioBackend;

namespace {

// Builds the expected help text. The program's word goes in as it was typed, and the rest is
// fixed. The default is the word that the rows below are started with. The text is spelled out
// here, so a change to the tool's help must be repeated in this function or every row that expects
// the usage fails.
std::string usage(const std::string& program = "audiosel") {
    return "Usage: " + program +
           " [-a] [-c] [-t type] [-n] -s device_name | -i device_id | -u device_uid\n"
           "  -a             : shows all devices\n"
           "  -c             : shows current device\n"
           "\n"
           "  -f format      : output format (cli/human/json). Defaults to human.\n"
           "  -t type        : device type (input/output/system/all).  Defaults to output.\n"
           "  -m mute        : sets the mute status (mute/unmute/toggle).  For input/output only.\n"
           "  -n             : cycles the audio device to the next one\n"
           "  -i device_id   : sets the audio device to the given device by id\n"
           "  -u device_uid  : sets the audio device to the given device by uid or a substring of the uid\n"
           "  -s device_name : sets the audio device to the given device by name\n"
           "\n";
}

// Two outputs, three inputs; the headset is both, under the same number in each class.
FakeAudioBackend standardSystem() {
    FakeAudioBackend system;
    // The order of this list is part of the expectations: it decides the order within each class
    // when listing, the device that -n goes to, and which of two uid matches is taken. Some rows
    // also reach into it by position.
    system.devices = {
        {DeviceClass::output, 1, "Speakers", "BuiltInSpeakerDevice"},
        {DeviceClass::input, 2, "Microphone", "BuiltInMicrophoneDevice"},
        {DeviceClass::output, 3, "USB Headset", "AppleUSBAudioEngine:Headset:1"},
        {DeviceClass::input, 3, "USB Headset", "AppleUSBAudioEngine:Headset:2"},
        {DeviceClass::input, 4, "Line In", "LineInDevice"},
    };
    // These are the Microphone and the Speakers. A default of 0 stands for no default device,
    // which is how noOutputDefault uses it.
    system.defaultInput = 2;
    system.defaultOutput = 1;
    // A device without an entry here has no mute switch. That holds for the headset as output 3,
    // which the failing mute rows rely on. The headset as input 3 starts muted, so that a toggle
    // has something to unmute.
    system.mutes = {
        {{DeviceClass::output, 1}, false}, {{DeviceClass::input, 2}, false}, {{DeviceClass::input, 3}, true}};
    return system;
}

// One command line with all that it should cause. The members from exit on have defaults, so a row
// can stop at the last value that matters to it. Values are given in member order, which is why a
// row that sets err must also write out changes and arrange, with {} where they stay empty.
struct Row {
    std::string name;
    std::vector<std::string> arguments;  // after the program's word
    std::string out;
    int exit = 0;
    // The writes that the fake backend records, in order, such as "default output 3" or "mute
    // input 2 on". Left empty, it demands that the run wrote nothing.
    std::vector<std::string> changes = {};
    // Alters the standard system before the command runs. Each row gets its own system, so this
    // does not leak into other rows.
    std::function<void(FakeAudioBackend&)> arrange = {};
    std::string err = {};
};

// GoogleTest finds this function through the type of its argument, so it must stay in the same
// namespace as Row. Without it a failing row would be shown as a dump of its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class AudioSwitchRows : public testing::TestWithParam<Row> {};

// The four results are compared whole. An extra line, a message on the wrong stream, a second
// write of the same default or writes in another order each fail the row.
TEST_P(AudioSwitchRows, PrintsExitsAndChangesAsExpected) {
    const Row& row = GetParam();
    FakeAudioBackend system = standardSystem();
    // Calling an empty std::function throws std::bad_function_call, so rows without an arrangement
    // must skip this.
    if (row.arrange) row.arrange(system);
    std::vector<std::string> arguments{"audiosel"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    const int exit = runAudioSwitch(arguments, system, out, err);
    EXPECT_EQ(out.str(), row.out);
    EXPECT_EQ(exit, row.exit);
    EXPECT_EQ(system.changes, row.changes);
    EXPECT_EQ(err.str(), row.err);
}

// Arrangements shared by several rows. headsetIsDefault serves two purposes: the headset is the
// last output, so the next one wraps around, and as an output it has no mute switch.
const auto noOutputDefault = [](FakeAudioBackend& s) { s.defaultOutput = 0; };
const auto headsetIsDefault = [](FakeAudioBackend& s) { s.defaultOutput = 3; };
const auto unreadableList = [](FakeAudioBackend& s) { s.listStatus = -50; };
// Refuses the headset as output alone. As input 3 it can still become the default, so a run over
// all types succeeds in part.
const auto headsetRefused = [](FakeAudioBackend& s) { s.refusedDefaults.insert({DeviceClass::output, 3}); };
const auto twoSpeakers = [](FakeAudioBackend& s) { s.devices.push_back({DeviceClass::output, 7, "Speakers", "HDMISpeakers"}); };

// With -a and no type, both classes are listed, inputs first, although the Speakers lead the
// system's own list. The headset then appears twice under id 3, once per class, with a different
// uid each time. For -t system the outputs are listed and each line says "output". Type and format
// count wherever they stand on the command line, so the listing has to wait until all options are
// read. A list that cannot be read leaves the output empty, explains itself on the error stream
// and exits with 1.
INSTANTIATE_TEST_SUITE_P(
    Listing, AudioSwitchRows,
    testing::Values(
        Row{"WithoutTypeInputsThenOutputs", {"-a"}, "Microphone\nUSB Headset\nLine In\nSpeakers\nUSB Headset\n"},
        Row{"AllInputsThenOutputs",
            {"-a", "-t", "all", "-f", "cli"},
            "Microphone,input,2,BuiltInMicrophoneDevice\nUSB Headset,input,3,AppleUSBAudioEngine:Headset:2\n"
            "Line In,input,4,LineInDevice\nSpeakers,output,1,BuiltInSpeakerDevice\n"
            "USB Headset,output,3,AppleUSBAudioEngine:Headset:1\n"},
        Row{"OutputsCli",
            {"-a", "-t", "output", "-f", "cli"},
            "Speakers,output,1,BuiltInSpeakerDevice\nUSB Headset,output,3,AppleUSBAudioEngine:Headset:1\n"},
        Row{"SystemListsOutputsUnderTheOutputWord",
            {"-t", "system", "-a", "-f", "cli"},
            "Speakers,output,1,BuiltInSpeakerDevice\nUSB Headset,output,3,AppleUSBAudioEngine:Headset:1\n"},
        Row{"InputsJson",
            {"-a", "-t", "input", "-f", "json"},
            "{\"name\": \"Microphone\", \"type\": \"input\", \"id\": \"2\", \"uid\": \"BuiltInMicrophoneDevice\"}\n"
            "{\"name\": \"USB Headset\", \"type\": \"input\", \"id\": \"3\", \"uid\": "
            "\"AppleUSBAudioEngine:Headset:2\"}\n"
            "{\"name\": \"Line In\", \"type\": \"input\", \"id\": \"4\", \"uid\": \"LineInDevice\"}\n"},
        Row{"UnreadableListIsAnError",
            {"-a"},
            "",
            1,
            {},
            unreadableList,
            "audiosel: cannot read the audio devices (is a sound server running?): error -50 (-50)\n"},
        Row{"FormatGivenAfterTheActionStillCounts", {"-a", "-t", "output", "-f", "human"}, "Speakers\nUSB Headset\n"}),
    [](const auto& info) { return info.param.name; });

// Unlike a listing, -c prints the type word that was asked for: -t all shows the default output,
// id 1, under "all", and -t system shows it under "system". An id alone does not identify a
// device, so the lookup must also match the class: default input 3 has to give the uid ending in
// :2, not the output's :1. Having no default is no error. It prints an empty name, id 0 and an
// empty uid with exit 0, whereas an unreadable list exits with 1.
INSTANTIATE_TEST_SUITE_P(
    Current, AudioSwitchRows,
    testing::Values(
        Row{"DefaultOutputByName", {"-c"}, "Speakers\n"},
        Row{"InputCli", {"-c", "-t", "input", "-f", "cli"}, "Microphone,input,2,BuiltInMicrophoneDevice\n"},
        Row{"AllJsonReportsTheOutputUnderAll",
            {"-c", "-t", "all", "-f", "json"},
            "{\"name\": \"Speakers\", \"type\": \"all\", \"id\": \"1\", \"uid\": \"BuiltInSpeakerDevice\"}\n"},
        Row{"SystemCliKeepsTheSystemWord",
            {"-c", "-t", "system", "-f", "cli"},
            "Speakers,system,1,BuiltInSpeakerDevice\n"},
        Row{"SameNumberInTheOtherClassIsNotMixedUp",
            {"-c", "-t", "input", "-f", "cli"},
            "USB Headset,input,3,AppleUSBAudioEngine:Headset:2\n",
            0,
            {},
            [](FakeAudioBackend& s) { s.defaultInput = 3; }},
        Row{"NoDefaultHumanIsAnEmptyName", {"-c"}, "\n", 0, {}, noOutputDefault},
        Row{"UnreadableListIsAnError",
            {"-c", "-f", "cli"},
            "",
            1,
            {},
            unreadableList,
            "audiosel: cannot read the audio devices (is a sound server running?): error -50 (-50)\n"},
        Row{"NoDefaultCliIsIdZero", {"-c", "-f", "cli"}, ",output,0,\n", 0, {}, noOutputDefault},
        Row{"NoDefaultJson",
            {"-c", "-f", "json"},
            "{\"name\": \"\", \"type\": \"output\", \"id\": \"0\", \"uid\": \"\"}\n",
            0,
            {},
            noOutputDefault}),
    [](const auto& info) { return info.param.name; });

// Of several actions the last one wins: -c followed by -s sets a device, and -s Speakers followed
// by -n ignores the name and moves on from the current device. A bad word for -f, -t or -m ends
// the run with the usage on the normal output and exit 1, so a later -s changes nothing. An
// unknown option or a missing argument is milder: one line on the error stream, and the other
// options still count. The first word that is no option ends the parsing, so in "extra -c" the -c
// is not seen.
INSTANTIATE_TEST_SUITE_P(
    Parsing, AudioSwitchRows,
    testing::Values(
        Row{"HelpPrintsUsage", {"-h"}, usage()},
        Row{"LongHelpPrintsUsageAlone", {"--help"}, usage()},
        Row{"UnknownLongOptionIsNamedOnce",
            {"--bogus", "-c"},
            "Speakers\n",
            0,
            {},
            {},
            "audiosel: unrecognized option '--bogus'\n"},
        Row{"HelpThenListLists", {"-h", "-a", "-t", "output"}, "Speakers\nUSB Headset\n"},
        Row{"ListThenHelpPrintsUsage", {"-a", "-h"}, usage()},
        Row{"CurrentThenNameSets",
            {"-c", "-s", "USB Headset"},
            "output audio device set to \"USB Headset\"\n",
            0,
            {"default output 3"}},
        Row{"NameThenNextCycles",
            {"-s", "Speakers", "-n"},
            "output audio device set to \"USB Headset\"\n",
            0,
            {"default output 3"}},
        Row{"NoActionAsksForADevice", {}, "Please specify audio device.\n" + usage(), 1},
        Row{"OnlyATypeAsksForADevice", {"-t", "input"}, "Please specify audio device.\n" + usage(), 1},
        Row{"UnknownFormat", {"-f", "xml", "-a"}, "Unknown format xml\n" + usage(), 1},
        Row{"FormatWordsAreCaseSensitive", {"-a", "-f", "JSON"}, "Unknown format JSON\n" + usage(), 1},
        Row{"InvalidMuteOperation", {"-m", "loud"}, "Invalid mute operation type \"loud\" specified.\n" + usage(), 1},
        Row{"InvalidTypeStopsBeforeTheLaterChange",
            {"-t", "speaker", "-s", "USB Headset"},
            "Invalid device type \"speaker\" specified.\n" + usage(),
            1},
        Row{"UnknownOptionIsReportedAndIgnored",
            {"-x", "-c"},
            "Speakers\n",
            0,
            {},
            {},
            "audiosel: invalid option -- 'x'\n"},
        Row{"MissingArgumentIsReportedAndIgnored",
            {"-c", "-s"},
            "Speakers\n",
            0,
            {},
            {},
            "audiosel: option requires an argument -- 's'\n"},
        Row{"ArgumentsAreNotReordered", {"extra", "-c"}, "Please specify audio device.\n" + usage(), 1}),
    [](const auto& info) { return info.param.name; });

// The id is read from the leading digits: "3xyz" gives 3, while "abc" gives 0, and 0 counts as no
// device at all. The id must exist in the class of the type. Thus 3 works for input and output,
// but 4 is an input and fails under the default type. With -t all the output is set, though the
// line says "all". The success line repeats the id instead of looking up the name. A type given
// after -i still applies.
INSTANTIATE_TEST_SUITE_P(
    SetById, AudioSwitchRows,
    testing::Values(Row{"ZeroAsksForADevice", {"-i", "0"}, "Please specify audio device.\n" + usage(), 1},
                    Row{"NoNumberAsksForADevice", {"-i", "abc"}, "Please specify audio device.\n" + usage(), 1},
                    Row{"LeadingDigitsCount",
                        {"-i", "3xyz"},
                        "output audio device set to \"Device with ID: 3\"\n",
                        0,
                        {"default output 3"}},
                    Row{"ReadInTheClassOfTheType",
                        {"-i", "3", "-t", "input"},
                        "input audio device set to \"Device with ID: 3\"\n",
                        0,
                        {"default input 3"}},
                    Row{"AllSetsTheOutput",
                        {"-t", "all", "-i", "3"},
                        "all audio device set to \"Device with ID: 3\"\n",
                        0,
                        {"default output 3"}},
                    Row{"UnknownDeviceIsAFailure", {"-i", "9"}, "Failed to set output\n", 1},
                    Row{"AnInputNumberIsNoOutput", {"-i", "4"}, "Failed to set output\n", 1}),
    [](const auto& info) { return info.param.name; });

// Names must match whole and in the same case, and within one class. If two devices of the class
// share the name, nothing is set and both are offered with id and uid. With -t all the tool goes
// through input, output and system in turn. A class without the name is passed over in silence,
// and a refusal or ambiguity does not stop the later classes but makes the exit 1. System writes
// the output default again, so "USB Headset" records input 3 once and output 3 twice.
INSTANTIATE_TEST_SUITE_P(
    SetByName, AudioSwitchRows,
    testing::Values(Row{"OutputByExactName",
                        {"-s", "USB Headset", "-t", "output"},
                        "output audio device set to \"USB Headset\"\n",
                        0,
                        {"default output 3"}},
                    Row{"TypeDefaultsToOutput",
                        {"-s", "USB Headset"},
                        "output audio device set to \"USB Headset\"\n",
                        0,
                        {"default output 3"}},
                    Row{"InputByExactName",
                        {"-t", "input", "-s", "Line In"},
                        "input audio device set to \"Line In\"\n",
                        0,
                        {"default input 4"}},
                    Row{"NamesCompareCaseIncluded",
                        {"-s", "usb headset", "-t", "output"},
                        "Could not find an audio device named \"usb headset\" of type output.  Nothing was changed.\n",
                        1},
                    Row{"AnInputNameIsNoOutput",
                        {"-s", "Line In", "-t", "output"},
                        "Could not find an audio device named \"Line In\" of type output.  Nothing was changed.\n",
                        1},
                    Row{"TwoDevicesOfOneNameAreAmbiguous",
                        {"-s", "Speakers"},
                        "The name \"Speakers\" is ambiguous: 2 devices of type output carry it.  Nothing was changed.  "
                        "Choose one with -i or -u:\n  output id 1  uid BuiltInSpeakerDevice\n  output id 7  uid HDMISpeakers\n",
                        1,
                        {},
                        twoSpeakers},
                    Row{"AmbiguousInOneClassOfAllFails",
                        {"-s", "Speakers", "-t", "all"},
                        "The name \"Speakers\" is ambiguous: 2 devices of type output carry it.  Nothing was changed.  "
                        "Choose one with -i or -u:\n  output id 1  uid BuiltInSpeakerDevice\n  output id 7  uid HDMISpeakers\n"
                        "The name \"Speakers\" is ambiguous: 2 devices of type system carry it.  Nothing was changed.  "
                        "Choose one with -i or -u:\n  output id 1  uid BuiltInSpeakerDevice\n  output id 7  uid HDMISpeakers\n",
                        1,
                        {},
                        twoSpeakers},
                    Row{"SameNameInTheOtherClassIsNoAmbiguity",
                        {"-s", "USB Headset", "-t", "output"},
                        "output audio device set to \"USB Headset\"\n",
                        0,
                        {"default output 3"}},
                    Row{"SystemSetsTheOutputDefault",
                        {"-s", "USB Headset", "-t", "system"},
                        "system audio device set to \"USB Headset\"\n",
                        0,
                        {"default output 3"}},
                    Row{"UnreadableListReportsAndFindsNothing",
                        {"-s", "Speakers"},
                        "Error getting size of property data: -50\n"
                        "Could not find an audio device named \"Speakers\" of type output.  Nothing was changed.\n",
                        1,
                        {},
                        unreadableList},
                    Row{"RefusedChangeFailsWithoutSuccessLine",
                        {"-s", "USB Headset"},
                        "Failed to set output\n",
                        1,
                        {},
                        headsetRefused},
                    Row{"AllWithNoSuchDevicePrintsNothing", {"-s", "Nothing", "-t", "all"}, "", 0},
                    Row{"AllWithOnlyAnInputSetsTheInput",
                        {"-s", "Line In", "-t", "all"},
                        "input audio device set to \"Line In\"\n",
                        0,
                        {"default input 4"}},
                    Row{"AllSetsEveryClassThatHasTheName",
                        {"-s", "USB Headset", "-t", "all"},
                        "input audio device set to \"USB Headset\"\noutput audio device set to \"USB Headset\"\n"
                        "system audio device set to \"USB Headset\"\n",
                        0,
                        {"default input 3", "default output 3", "default output 3"}},
                    Row{"AllWithARefusalGoesOnAndFails",
                        {"-s", "USB Headset", "-t", "all"},
                        "input audio device set to \"USB Headset\"\nFailed to set output\nFailed to set system\n",
                        1,
                        {"default input 3"},
                        headsetRefused},
                    Row{"AllWithUnreadableListReportsEachClass",
                        {"-s", "Speakers", "-t", "all"},
                        "Error getting size of property data: -50\nError getting size of property data: -50\n"
                        "Error getting size of property data: -50\n",
                        0,
                        {},
                        unreadableList}),
    [](const auto& info) { return info.param.name; });

// Part of a uid is enough, and several matches are no ambiguity as they are for names: "Device"
// fits inputs 2 and 4, and 2 is taken because it comes first. The success line shows the full uid,
// not the part typed. With -t all every device is searched but the output is what gets set, so
// "LineIn" finds input 4, which cannot become the output, and the run fails. An unreadable list
// gives just the line for a device not found, without the extra error line that -s prints.
INSTANTIATE_TEST_SUITE_P(
    SetByUid, AudioSwitchRows,
    testing::Values(
        Row{"PartOfTheUid",
            {"-u", "Headset"},
            "output audio device set to \"Device with UID: AppleUSBAudioEngine:Headset:1\"\n",
            0,
            {"default output 3"}},
        Row{"InputClass",
            {"-u", "Headset", "-t", "input"},
            "input audio device set to \"Device with UID: AppleUSBAudioEngine:Headset:2\"\n",
            0,
            {"default input 3"}},
        Row{"TwoMatchesTakeTheFirstInSystemOrder",
            {"-u", "Device", "-t", "input"},
            "input audio device set to \"Device with UID: BuiltInMicrophoneDevice\"\n",
            0,
            {"default input 2"}},
        Row{"CaseSensitive",
            {"-u", "headset"},
            "Could not find an audio device with UID \"headset\" of type output.  Nothing was changed.\n",
            1},
        Row{"AllSearchesEveryDeviceAndSetsTheOutput",
            {"-u", "Headset:1", "-t", "all"},
            "all audio device set to \"Device with UID: AppleUSBAudioEngine:Headset:1\"\n",
            0,
            {"default output 3"}},
        Row{"AllMatchingAnInputCannotBecomeTheOutput", {"-u", "LineIn", "-t", "all"}, "Failed to set all\n", 1},
        Row{"UnreadableListFindsNothingQuietly",
            {"-u", "Speaker"},
            "Could not find an audio device with UID \"Speaker\" of type output.  Nothing was changed.\n",
            1,
            {},
            unreadableList}),
    [](const auto& info) { return info.param.name; });

// The next device is sought within the class, in system order and with a wrap: outputs 1 and 3 go
// 1 to 3 and 3 to 1. A sole device is set again and the write still counts. A current id that is
// not in the list, such as 7, leads to the first device, whereas 0 is an error. With -t all,
// system starts from the default that output has just written, so the output goes 1 to 3 and then
// back to 1. A type that fails makes the exit 1, but the others still switch.
INSTANTIATE_TEST_SUITE_P(
    Next, AudioSwitchRows,
    testing::Values(
        Row{"ToTheNextOfTheClass", {"-n"}, "output audio device set to \"USB Headset\"\n", 0, {"default output 3"}},
        Row{"LastWrapsToTheFirst",
            {"-n"},
            "output audio device set to \"Speakers\"\n",
            0,
            {"default output 1"},
            headsetIsDefault},
        Row{"InputSkipsOutputs",
            {"-n", "-t", "input"},
            "input audio device set to \"USB Headset\"\n",
            0,
            {"default input 3"}},
        Row{"OnlyDeviceIsSetAgain",
            {"-n"},
            "output audio device set to \"Speakers\"\n",
            0,
            {"default output 1"},
            [](FakeAudioBackend& s) { s.devices.erase(s.devices.begin() + 2); }},
        Row{"CurrentMissingFromTheListGoesToTheFirst",
            {"-n"},
            "output audio device set to \"Speakers\"\n",
            0,
            {"default output 1"},
            [](FakeAudioBackend& s) { s.defaultOutput = 7; }},
        Row{"NoCurrentDevice",
            {"-n"},
            "Could not find current audio device of type output.  Nothing was changed.\n",
            1,
            {},
            noOutputDefault},
        Row{"EmptyClass",
            {"-n"},
            "Could not find next audio device of type output.  Nothing was changed.\n",
            1,
            {},
            [](FakeAudioBackend& s) {
                // The outputs go but defaultOutput stays 1. There is still a current id, so the
                // run gets past that check and must report the missing next device instead.
                std::erase_if(s.devices, [](const AudioDevice& d) { return d.deviceClass == DeviceClass::output; });
            }},
        Row{"RefusedChangeFailsWithoutSuccessLine", {"-n"}, "Failed to set output\n", 1, {}, headsetRefused},
        Row{"AllSwitchesEachTypeInTurn",
            {"-n", "-t", "all"},
            "input audio device set to \"USB Headset\"\noutput audio device set to \"USB Headset\"\n"
            "system audio device set to \"Speakers\"\n",
            0,
            {"default input 3", "default output 3", "default output 1"}},
        Row{"AllWithOneFailureStillSwitchesTheOthers",
            {"-n", "-t", "all"},
            "Could not find current audio device of type input.  Nothing was changed.\n"
            "output audio device set to \"USB Headset\"\nsystem audio device set to \"Speakers\"\n",
            1,
            {"default output 3", "default output 1"},
            [](FakeAudioBackend& s) { s.defaultInput = 0; }}),
    [](const auto& info) { return info.param.name; });

// The switch belongs to the current device of the type. A toggle depends on the present state:
// Speakers go from off to on, the headset as input from on to off. On a device without a switch a
// toggle fails before its "Setting device" line, while mute prints that line and fails afterwards.
// The failure text ends without a line break. With -t all the input comes first, then the output,
// and system is left out. A failure then names its type, and the input's change made before it
// stays.
INSTANTIATE_TEST_SUITE_P(
    Mute, AudioSwitchRows,
    testing::Values(
        Row{"ToggleDefaultsToOutput", {"-m", "toggle"}, "Setting device Speakers to muted\n", 0, {"mute output 1 on"}},
        Row{"ToggleUnmutesAMutedInput",
            {"-m", "toggle", "-t", "input"},
            "Setting device USB Headset to unmuted\n",
            0,
            {"mute input 3 off"},
            [](FakeAudioBackend& s) { s.defaultInput = 3; }},
        Row{"MuteWritesOn",
            {"-t", "input", "-m", "mute"},
            "Setting device Microphone to muted\n",
            0,
            {"mute input 2 on"}},
        Row{"UnmuteWritesOffEvenWhenOff",
            {"-m", "unmute"},
            "Setting device Speakers to unmuted\n",
            0,
            {"mute output 1 off"}},
        Row{"ToggleWithoutMuteSwitchFails",
            {"-m", "toggle"},
            "Failed setting mute state. Error: 2003332927 (unknown property)",
            1,
            {},
            headsetIsDefault},
        Row{"MuteWithoutMuteSwitchFailsAfterItsLine",
            {"-m", "mute"},
            "Setting device USB Headset to muted\nFailed setting mute state. Error: 2003332927 (unknown property)",
            1,
            {},
            headsetIsDefault},
        Row{"SystemMayNotBeMuted", {"-m", "mute", "-t", "system"}, "audio device \"system\" may not be muted\n", 1},
        Row{"AllMutesInputThenOutput",
            {"-m", "mute", "-t", "all"},
            "Setting device Microphone to muted\nSetting device Speakers to muted\n",
            0,
            {"mute input 2 on", "mute output 1 on"}},
        Row{"AllReportsTheFailingType",
            {"-m", "toggle", "-t", "all"},
            "Setting device Microphone to muted\n"
            "Failed setting mute state for output. Error: 2003332927 (unknown property)",
            1,
            {"mute input 2 on"},
            headsetIsDefault}),
    [](const auto& info) { return info.param.name; });

// Runs one command line for the tests below and returns its normal output. Unlike in a Row,
// arguments must begin with the program's word. The error stream is dropped, so a test that cares
// about it has to call runAudioSwitch itself. The system is taken by reference, so the changes of
// one run are there for the next.
std::string run(FakeAudioBackend& system, std::vector<std::string> arguments, int* exit = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runAudioSwitch(arguments, system, out, err);
    if (exit) *exit = status;
    return out.str();
}

}  // namespace

// The word is kept exactly as typed, path included: "/opt/tools/audiosel" is not cut down to its
// last part.
TEST(AudioSwitchUsage, NamesTheWordTheProgramWasStartedBy) {
    FakeAudioBackend system = standardSystem();
    EXPECT_EQ(run(system, {"/opt/tools/audiosel", "-h"}), usage("/opt/tools/audiosel"));
    // Starts at the value that is not expected, so the 1 below must have been written by the run.
    int exit = 0;
    EXPECT_EQ(run(system, {"./as", "-f", "yaml"}, &exit), "Unknown format yaml\n" + usage("./as"));
    EXPECT_EQ(exit, 1);
}

TEST(AudioSwitchJson, NamesAndUidsAreEscapedAsJsonStrings) {
    FakeAudioBackend system;
    system.devices = {{DeviceClass::output, 5, "Say\"Hi\"Box", "usb\\port\t1"},
                      {DeviceClass::output, 6, std::string("Caf\xc3\xa9 \x01 line\nend"), "plain"}};
    system.defaultOutput = 5;
    EXPECT_EQ(
        run(system, {"audiosel", "-a", "-t", "output", "-f", "json"}),
        "{\"name\": \"Say\\\"Hi\\\"Box\", \"type\": \"output\", \"id\": \"5\", \"uid\": \"usb\\\\port\\t1\"}\n"
        "{\"name\": \"Caf\xc3\xa9 \\u0001 line\\nend\", \"type\": \"output\", \"id\": \"6\", \"uid\": \"plain\"}\n");
    // The current device must be escaped just as in the list, so the same line is expected from
    // -c.
    EXPECT_EQ(run(system, {"audiosel", "-c", "-f", "json"}),
              "{\"name\": \"Say\\\"Hi\\\"Box\", \"type\": \"output\", \"id\": \"5\", \"uid\": \"usb\\\\port\\t1\"}\n");
    // The other formats print the name as it is.
    EXPECT_EQ(run(system, {"audiosel", "-c", "-f", "cli"}), "Say\"Hi\"Box,output,5,usb\\port\t1\n");
}

// No fixed limits: every device is read, and long names and arguments are kept whole.
TEST(AudioSwitchLimits, ManyDevicesAndLongNamesAreKeptWhole) {
    FakeAudioBackend system;
    const std::string longName(300, 'n');
    // The uid is 285 characters long: 280 times u and the five of "-tail". The tail makes a cut at
    // the end visible.
    const std::string longUid = std::string(280, 'u') + "-tail";
    // Ids start at 1 because 0 means no device.
    for (AudioDeviceID id = 1; id <= 70; ++id) {
        system.devices.push_back({DeviceClass::output, id, "Out " + std::to_string(id), "out-" + std::to_string(id)});
    }
    system.devices.push_back({DeviceClass::output, 71, longName, longUid});
    system.defaultOutput = 1;

    const std::string listing = run(system, {"audiosel", "-a", "-t", "output"});
    // Finding "Out 70" directly followed by the whole long name shows that the 71st device was
    // read, kept its place and lost no characters.
    EXPECT_NE(listing.find("Out 70\n" + longName + "\n"), std::string::npos);

    // Starts at 1 so that the 0 checked below has to come from the run.
    int exit = 1;
    EXPECT_EQ(run(system, {"audiosel", "-s", longName}, &exit), "output audio device set to \"" + longName + "\"\n");
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(system.defaultOutput, 71u);

    // Moves the default away from 71. Otherwise the search by uid below would end on a device that
    // was already the default, and its last check would prove nothing.
    EXPECT_EQ(run(system, {"audiosel", "-s", "Out 70"}, &exit), "output audio device set to \"Out 70\"\n");
    EXPECT_EQ(system.defaultOutput, 70u);

    // The part typed is 265 characters long and fits the last 265 of the uid. The answer must
    // still show all 285.
    EXPECT_EQ(run(system, {"audiosel", "-u", std::string(260, 'u') + "-tail"}, &exit),
              "output audio device set to \"Device with UID: " + longUid + "\"\n");
    EXPECT_EQ(system.defaultOutput, 71u);
}

// Runs one after another in one process each parse from the start.
TEST(AudioSwitchParsing, EveryRunParsesItsOwnArguments) {
    // The three runs share one system and differ in options on purpose. A parser that kept its
    // position in a process-wide variable, as getopt does with optind, would begin the second run
    // past its first options. A type kept from the second run would not show in the third, which
    // names its own; the ignored -x of the first must not disturb the second.
    FakeAudioBackend system = standardSystem();
    EXPECT_EQ(run(system, {"audiosel", "-c", "-x"}), "Speakers\n");
    EXPECT_EQ(run(system, {"audiosel", "-a", "-t", "output"}), "Speakers\nUSB Headset\n");
    EXPECT_EQ(run(system, {"audiosel", "-c", "-t", "input"}), "Microphone\n");
}
