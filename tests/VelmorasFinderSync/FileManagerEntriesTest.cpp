// Installs the file managers' entries with the project's script into a temporary home, reads
// each the way its file manager does, runs its command with made-up selections and checks what
// a listening application receives.
#include "Velmoras/app/LaunchRequest.h"
#include "Velmoras/app/SingleInstance.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/ui/UrlRouter.h"

#include "tests/VelmorasFinderSync/FileManagerEntryFiles.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using test::expandExec;
using test::Groups;
using test::readKeyFile;

// Each test gets a fresh instance, so it has its own home, runtime folder and installed entries.
// Child processes see env, while ownEnvironment changes what this process sees. The two must name
// the same runtime folder, or a hand-off file written by a command could not be found here.
class FileManagerEntriesTest : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so a test can rely on the
    // entries having been installed.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        data = root.filePath(u"share"_s);
        runtime = root.filePath(u"run"_s);
        fakeBin = root.filePath(u"bin"_s);
        QDir().mkpath(runtime);
        // Access for the owner alone, as the XDG rules ask of a runtime folder.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(fakeBin);
        // A desktop without a scheme handler: the opener records its address and fails.
        writeScript(fakeBin + u"/xdg-open"_s, u"#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$RECORD\"\nexit 1\n"_s);
        // Starts from the real environment so that bash, sh and printf are still found. The
        // entries put in below replace what would lead a command to the user's own home or
        // session.
        env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, root.path());
        env.insert(u"XDG_DATA_HOME"_s, data);
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        env.insert(u"TMPDIR"_s, QDir::tempPath());
        env.insert(u"RECORD"_s, root.filePath(u"record"_s));
        // The fake folder comes first, so its xdg-open is found before a real one and no test
        // opens anything on the desktop.
        env.insert(u"PATH"_s, fakeBin + u":"_s + env.value(u"PATH"_s));
        // Both variables would be inherited if the tests themselves were started from a Nautilus
        // script. Without them, a script sees a selection only where a test sets one.
        env.remove(u"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"_s);
        env.remove(u"NAUTILUS_SCRIPT_CURRENT_URI"_s);
        // This process reads hand-off files as the application does: from the same runtime folder.
        ownEnvironment.set("XDG_RUNTIME_DIR", runtime);

        QProcess install;
        install.setProcessEnvironment(env);
        install.start(u"bash"_s, {QString::fromUtf8(ENTRIES_SCRIPT), QString::fromUtf8(HANDOFF_PROGRAM)});
        // False after 30 seconds or when bash cannot start, so the exit code below is only read
        // from a process that ended.
        ASSERT_TRUE(install.waitForFinished(30000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().constData();
    }

    // The assertion leaves only this helper when the file cannot be opened: the failure is
    // recorded, but the calling test goes on. The owner's execute right is what lets the script be
    // started by its path.
    static void writeScript(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The tests listen here, and no command line they build carries this path. The sender has to
    // arrive at the same name from its runtime folder and the user id, so a change of the pattern
    // must be made on both sides.
    QString socketPath() const { return runtime + u"/velmoras-"_s + QString::number(::getuid()) + u".socket"_s; }

    // Runs a command, serving the application's socket meanwhile; gives its exit code.
    int run(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra = {},
            const QString& workingDirectory = {}) {
        QProcess process;
        QProcessEnvironment e = env;
        // Values in extra win over those of the fixture, which is how one test gives the sender
        // another TMPDIR.
        for (const QString& key : extra.keys()) e.insert(key, extra.value(key));
        process.setProcessEnvironment(e);
        process.setWorkingDirectory(workingDirectory.isEmpty() ? root.path() : workingDirectory);
        process.start(program, arguments);
        if (!process.waitForStarted(10000)) return -1;
        // Waits by polling the state instead of waitForFinished(), which would block this thread,
        // the one the listening socket lives in, while the command is talking to it. The negative
        // results cannot be mistaken for an exit code: -1 is not started, -2 still running after
        // 30 seconds, -3 ended by a crash.
        if (!test::waitUntil([&process] { return process.state() == QProcess::NotRunning; }, 30000)) return -2;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
    }

    // What the listening application received: its address's paths, host, action and whether
    // the window comes to the front.
    struct Received {
        QString host, action;
        QStringList paths;
        bool activate = true;
    };
    // Takes a request apart in steps: JSON to launch request, its one address to query items, the
    // items to paths. The paths come from decoding, so a selection sent in a file is read here
    // too.
    static Received read(const QJsonObject& request) {
        Received r;
        const LaunchRequest launch = LaunchRequest::fromJson(request);
        r.activate = launch.activate;
        // With no address or several, host, action and paths stay empty. The callers expect
        // non-empty paths, so their comparison fails instead of first() being called on an empty
        // list.
        if (launch.urls.size() != 1) return r;
        const QUrl url = launch.urls.first();
        r.host = url.host();
        bool taken = false;
        const auto items = UrlRouter::queryItems(url, r.host, &taken);
        r.action = items.value(u"action"_s);
        r.paths = FinderPayloadDecoder::decode(items);
        return r;
    }

    // Declared first and therefore destroyed last: the folder is removed once the other members
    // are gone.
    QTemporaryDir root;
    QString data, runtime, fakeBin;
    QProcessEnvironment env;
    test::ScopedEnvironment ownEnvironment;
};

TEST_F(FileManagerEntriesTest, EachFileManagerFindsItsEntriesWithTheKeysItReads) {
    // Nautilus: the submenu is the folder, each command an executable script named by its title.
    const QString scripts = data + u"/nautilus/scripts/Velmoras/"_s;
    // The title is the file name itself, accent included, so rewording a command also moves its
    // script. The same titles are used to find the scripts in the tests below.
    for (const QString& title : {u"Chiffrer avec Velmoras"_s, u"Déchiffrer avec Velmoras"_s, u"Analyser avec Velmoras"_s}) {
        const QFileInfo script(scripts + title);
        EXPECT_TRUE(script.isFile() && script.isExecutable()) << title.toStdString();
    }

    // Dolphin: a service menu, itself executable (Dolphin skips others).
    const QString menuPath = data + u"/kio/servicemenus/velmoras.desktop"_s;
    EXPECT_TRUE(QFileInfo(menuPath).isExecutable());
    // Not const, because operator[] adds an empty value for a missing group or key. A missing key
    // then shows up as a failed comparison.
    Groups menu = readKeyFile(menuPath);
    EXPECT_EQ(menu[u"Desktop Entry"_s][u"Type"_s], u"Service"_s);
    EXPECT_EQ(menu[u"Desktop Entry"_s][u"X-KDE-Submenu"_s], u"Velmoras"_s);
    // Split before the search so that only a whole entry counts: "all/allfiles" would not pass for
    // "all/all".
    EXPECT_TRUE(menu[u"Desktop Entry"_s][u"MimeType"_s].split(u';').contains(u"all/all"_s));
    EXPECT_TRUE(menu[u"Desktop Entry"_s][u"MimeType"_s].split(u';').contains(u"inode/directory"_s));
    // Compared as one string, so the order and the closing semicolon count too. Each name listed
    // needs its own "Desktop Action" group, whose title is checked next.
    EXPECT_EQ(menu[u"Desktop Entry"_s][u"Actions"_s], u"encrypt;decrypt;scan;"_s);
    EXPECT_EQ(menu[u"Desktop Action encrypt"_s][u"Name"_s], u"Chiffrer avec Velmoras"_s);
    EXPECT_EQ(menu[u"Desktop Action decrypt"_s][u"Name"_s], u"Déchiffrer avec Velmoras"_s);
    EXPECT_EQ(menu[u"Desktop Action scan"_s][u"Name"_s], u"Analyser avec Velmoras"_s);

    // Nemo: one action per command, offered with or without a selection.
    const std::map<QString, QString> nemoTitles{{u"encrypt"_s, u"Chiffrer avec Velmoras"_s},
                                                {u"decrypt"_s, u"Déchiffrer avec Velmoras"_s},
                                                {u"scan"_s, u"Analyser avec Velmoras"_s}};
    // The key serves twice, as the end of the file name and as the value given to --action: "scan"
    // leads to velmoras-scan.nemo_action, whose command must contain "--action scan".
    for (const auto& [action, title] : nemoTitles) {
        Groups nemo = readKeyFile(data + u"/nemo/actions/velmoras-"_s + action + u".nemo_action"_s);
        auto& keys = nemo[u"Nemo Action"_s];
        EXPECT_EQ(keys[u"Name"_s], title);
        EXPECT_EQ(keys[u"Active"_s], u"true"_s);
        EXPECT_EQ(keys[u"Selection"_s], u"Any"_s);
        EXPECT_EQ(keys[u"Extensions"_s], u"any;"_s);
        EXPECT_TRUE(keys[u"Exec"_s].contains(u"--action "_s + action)) << keys[u"Exec"_s].toStdString();
    }
}

// One click in a file manager and the request it must lead to. The fields files and folder are the
// input, where an empty files means a click on the folder's background; those from host on are
// expected values. The cases are filled in by position, so the order of the fields matters.
struct EntryCase {
    const char* name;
    QString manager;  // nautilus, dolphin, nemo
    QString action;
    QStringList files;
    QString folder;
    QString host, actionValue;
    QStringList paths;
    bool activate;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EntryCommandTest : public FileManagerEntriesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCommandTest, HandsTheSelectionToTheRunningApplication) {
    const EntryCase& c = GetParam();
    SingleInstance application(socketPath());
    QList<QJsonObject> received;
    application.setRequestHandler([&received](const QJsonObject& request) {
        received.append(request);
        return QJsonObject{{u"ok"_s, true}};
    });
    // Has to listen before the command runs, or the command would find no application and take
    // another way.
    ASSERT_TRUE(application.listen());

    int code = -1;
    if (c.manager == u"nautilus"_s) {
        const std::map<QString, QString> titles{
            {u"encrypt"_s, u"Chiffrer avec Velmoras"_s}, {u"decrypt"_s, u"Déchiffrer avec Velmoras"_s}, {u"scan"_s, u"Analyser avec Velmoras"_s}};
        QProcessEnvironment nautilus;
        // Each path is followed by a line break, the last one included; an empty selection is an
        // empty string. The script gets no arguments in this test, so it has only the two
        // variables to go by.
        nautilus.insert(u"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"_s, c.files.isEmpty() ? QString() : c.files.join(u'\n') + u'\n');
        nautilus.insert(u"NAUTILUS_SCRIPT_CURRENT_URI"_s, QUrl::fromLocalFile(c.folder).toString(QUrl::FullyEncoded));
        code = run(data + u"/nautilus/scripts/Velmoras/"_s + titles.at(c.action), {}, nautilus);
    } else {
        const bool dolphin = c.manager == u"dolphin"_s;
        const QString entry = dolphin ? QString(data + u"/kio/servicemenus/velmoras.desktop"_s)
                                      : QString(data + u"/nemo/actions/velmoras-"_s + c.action + u".nemo_action"_s);
        Groups file = readKeyFile(entry);
        // Dolphin keeps its commands in one file, a group for each action; Nemo has one file per
        // action with a single group.
        const QString exec = dolphin ? file[u"Desktop Action "_s + c.action][u"Exec"_s] : file[u"Nemo Action"_s][u"Exec"_s];
        // Dolphin gives the clicked folder itself when nothing is selected.
        const QStringList files = dolphin && c.files.isEmpty() ? QStringList{c.folder} : c.files;
        // The command is started from the argument list directly, with no shell in between, so
        // quotes and dollar signs in a name depend on this expansion alone.
        const QStringList argv = expandExec(exec, files, c.folder);
        ASSERT_FALSE(argv.isEmpty());
        code = run(argv.first(), argv.mid(1));
    }
    EXPECT_EQ(code, 0);
    // Exactly one request for the whole selection: a command that sent one per file would fail
    // here. Fatal, since first() needs an element.
    ASSERT_EQ(received.size(), 1);
    const Received r = read(received.first());
    EXPECT_EQ(r.host, c.host);
    EXPECT_EQ(r.action, c.actionValue);
    // The order counts. Report, photos, report must arrive as report, photos: the repeat is
    // dropped and the first place kept.
    EXPECT_EQ(r.paths, c.paths);
    EXPECT_EQ(r.activate, c.activate);
}

// A space, an apostrophe, double quotes, a dollar variable and an accent in one name, each of
// which careless quoting would split, drop or expand. No test creates this path, so the commands
// must pass it on without needing the file.
const QString kReport = u"/home/u/Rapport d'été \"final\" $HOME.pdf"_s;
const QString kPhotos = u"/home/u/Photos"_s;

// Each manager has one case with a selection and one on the background, where the folder itself is
// the expected path. Encrypting and decrypting bring the window to the front; a scan leaves it
// where it is. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryCommandTest,
    ::testing::Values(
        EntryCase{"NautilusEncrypt", u"nautilus"_s, u"encrypt"_s, {kReport, kPhotos, kReport}, u"/home/u"_s, u"document-protection"_s, u"encrypt"_s, {kReport, kPhotos}, true},
        EntryCase{"NautilusScanOfTheBackground", u"nautilus"_s, u"scan"_s, {}, u"/home/u/Téléchargements"_s, u"security-scan"_s, u"scan-file"_s, {u"/home/u/Téléchargements"_s}, false},
        EntryCase{"DolphinDecrypt", u"dolphin"_s, u"decrypt"_s, {kReport}, u"/home/u"_s, u"document-protection"_s, u"decrypt"_s, {kReport}, true},
        EntryCase{"DolphinScanOfTheBackground", u"dolphin"_s, u"scan"_s, {}, u"/media/usb"_s, u"security-scan"_s, u"scan-file"_s, {u"/media/usb"_s}, false},
        EntryCase{"NemoEncrypt", u"nemo"_s, u"encrypt"_s, {kPhotos, kReport}, u"/home/u"_s, u"document-protection"_s, u"encrypt"_s, {kPhotos, kReport}, true},
        EntryCase{"NemoScanOfTheBackground", u"nemo"_s, u"scan"_s, {}, u"/srv/partage"_s, u"security-scan"_s, u"scan-file"_s, {u"/srv/partage"_s}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileManagerEntriesTest, WithoutARunningApplicationAScanStartsItInTheBackground) {
    const QString started = root.filePath(u"started"_s);
    // The arguments are written under another name and then moved into place, so once the file
    // exists it is complete and the wait below cannot read half of it.
    writeScript(fakeBin + u"/fake-velmoras"_s, u"#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$RECORD.tmp\" && mv \"$RECORD.tmp\" \""_s + started + u"\"\n"_s);
    EXPECT_EQ(run(QString::fromUtf8(HANDOFF_PROGRAM), {u"--action"_s, u"scan"_s, u"--application"_s, fakeBin + u"/fake-velmoras"_s, u"/home/u/a.bin"_s}), 0);
    // The command may end before the program it started has written anything, so its exit code is
    // not enough to go on.
    ASSERT_TRUE(test::waitUntil([&started] { return QFileInfo::exists(started); }, 10000));
    QFile file(started);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The background flag and one address. Splitting at line breaks works because the fake program
    // prints one argument per line.
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], u"--background"_s);
    // Reads the arguments as a starting application would, which ties the flag the sender writes
    // to the effect it has: no activation.
    const LaunchRequest launch = LaunchRequest::fromArguments(arguments, root.path());
    EXPECT_FALSE(launch.activate);
    ASSERT_EQ(launch.urls.size(), 1);
    EXPECT_EQ(launch.urls.first().host(), u"security-scan"_s);

    // An application that cannot be started: the command fails instead of passing for a start.
    EXPECT_EQ(run(QString::fromUtf8(HANDOFF_PROGRAM), {u"--action"_s, u"scan"_s, u"--application"_s, root.filePath(u"missing"_s), u"/home/u/a.bin"_s}), 1);
}

TEST_F(FileManagerEntriesTest, WithoutARunningApplicationADecryptGoesToTheSchemeHandlerAndFailsLoudly) {
    // The fake opener fails, as on a desktop where no handler is registered: exit status 1.
    EXPECT_EQ(run(QString::fromUtf8(HANDOFF_PROGRAM), {u"--action"_s, u"decrypt"_s, u"/home/u/a.vault"_s}), 1);
    QFile record(root.filePath(u"record"_s));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // The opener appends each argument as a line; trimming takes off the final line break, which
    // would otherwise end up in the address.
    const QUrl opened(QString::fromUtf8(record.readAll()).trimmed());
    EXPECT_EQ(opened.scheme(), u"velmoras"_s);
    EXPECT_EQ(opened.host(), u"document-protection"_s);
}

TEST_F(FileManagerEntriesTest, UsageErrorsAndEmptySelectionsSendNothing) {
    SingleInstance application(socketPath());
    int requests = 0;
    application.setRequestHandler([&requests](const QJsonObject&) {
        ++requests;
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(application.listen());
    // An unknown action and a missing one are usage errors, status 2. A valid action with nothing
    // selected is a plain failure, status 1.
    EXPECT_EQ(run(QString::fromUtf8(HANDOFF_PROGRAM), {u"--action"_s, u"shred"_s, u"/x"_s}), 2);
    EXPECT_EQ(run(QString::fromUtf8(HANDOFF_PROGRAM), {u"/x"_s}), 2);
    EXPECT_EQ(run(QString::fromUtf8(HANDOFF_PROGRAM), {u"--action"_s, u"encrypt"_s}), 1);
    // Meaningful because run() serves the socket while each command works: a request sent by
    // mistake would have been counted.
    EXPECT_EQ(requests, 0);
}

// Nautilus starts its script in the current folder with the selected names as arguments, and
// also lists them, one a line, in its variable. Names with a line break or a leading dash reach
// the application whole, never as the other files their pieces name; a name that is not valid
// in the system's encoding is left out rather than sent as another name.
TEST_F(FileManagerEntriesTest, NautilusNamesReachTheApplicationAsTheyAreOnTheDisk) {
    const QString folder = root.filePath(u"docs"_s);
    QDir().mkpath(folder);
    // "new" and "line.txt" are there as decoys. Cut at its line break, the first name gives the
    // path of "new", which really exists, so checking that the pieces exist would not reveal the
    // mistake.
    for (const QString& name : {u"new\nline.txt"_s, u"new"_s, u"line.txt"_s, u"--action"_s, u"-x"_s, u"ok.txt"_s}) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SingleInstance application(socketPath());
    QList<QJsonObject> received;
    application.setRequestHandler([&received](const QJsonObject& request) {
        received.append(request);
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(application.listen());
    const QString script = data + u"/nautilus/scripts/Velmoras/Chiffrer avec Velmoras"_s;
    // Builds the variables as Nautilus does, ambiguity included: the three names used below give
    // four lines, because one of them holds a line break.
    const auto nautilus = [&](const QStringList& names) {
        QProcessEnvironment variables;
        QStringList lines;
        for (const QString& name : names) lines.append(folder + u'/' + name);
        variables.insert(u"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"_s, lines.join(u'\n') + u'\n');
        variables.insert(u"NAUTILUS_SCRIPT_CURRENT_URI"_s, QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded));
        return variables;
    };

    const QStringList names{u"new\nline.txt"_s, u"--action"_s, u"-x"_s};
    // The names are relative, so the script must run in their folder to make full paths of them.
    // The two with a leading dash must not be read as options on the way.
    EXPECT_EQ(run(script, names, nautilus(names), folder), 0);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(read(received.first()).paths,
              (QStringList{folder + u"/new\nline.txt"_s, folder + u"/--action"_s, folder + u"/-x"_s}));

    // A byte sequence that is not UTF-8 in a name: the shell makes it, as a file manager would pass it.
    received.clear();
    // Shell text, not a name: printf produces the bytes 0xFF and 0xFE, which never occur in UTF-8
    // and which a QString argument could not carry.
    const QString badName = uR"("bad$(printf '\377\376').txt")"_s;
    // The argument after the -c text becomes $0, so exec replaces the shell with the script. No
    // Nautilus variables are set here, which leaves the arguments and the working folder as the
    // only sources.
    EXPECT_EQ(run(u"sh"_s, {u"-c"_s, u"exec \"$0\" "_s + badName + u" ok.txt"_s, script}, {}, folder), 0);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(read(received.first()).paths, QStringList{folder + u"/ok.txt"_s});
    received.clear();
    // With the bad name alone nothing is left to send, so the command must fail and not report
    // success for an empty request.
    EXPECT_EQ(run(u"sh"_s, {u"-c"_s, u"exec \"$0\" "_s + badName, script}, {}, folder), 1);
    EXPECT_TRUE(received.isEmpty());
}

// A long selection travels in a file. The file manager's process (started by the desktop
// session) and the application (started from a terminal) seldom share a temporary folder: the
// list must reach the application whole all the same, and the file must not stay behind.
TEST_F(FileManagerEntriesTest, ALongNautilusSelectionReachesAnApplicationWithAnotherTemporaryFolder) {
    const QString folder = root.filePath(u"Mes documents"_s);
    QDir().mkpath(folder);
    QStringList names, expected;
    for (int i = 0; i < 300; ++i) {
        // Every third name holds a line break: 3 gives "relevé n° 3", a break, "suite.pdf", and 4
        // gives "relevé n° 4 final.pdf". That makes 100 broken names out of 300, so the variable
        // has 400 lines for 300 files.
        const QString name = u"relevé n° "_s + QString::number(i) + (i % 3 == 0 ? u"\nsuite.pdf"_s : u" final.pdf"_s);
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        names.append(name);
        expected.append(folder + u'/' + name);
    }
    SingleInstance application(socketPath());
    QList<QJsonObject> received;
    application.setRequestHandler([&received](const QJsonObject& request) {
        received.append(request);
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(application.listen());

    const QString senderTemporary = root.filePath(u"session-tmp"_s);
    QDir().mkpath(senderTemporary);
    // Guards the premise of the test. Canonical paths are compared so that a symbolic link cannot
    // make one folder look like two.
    ASSERT_NE(QFileInfo(senderTemporary).canonicalFilePath(), QFileInfo(QDir::tempPath()).canonicalFilePath());
    QProcessEnvironment nautilus;
    QStringList lines;
    for (const QString& path : expected) lines.append(path);
    nautilus.insert(u"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"_s, lines.join(u'\n') + u'\n');
    nautilus.insert(u"NAUTILUS_SCRIPT_CURRENT_URI"_s, QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded));
    nautilus.insert(u"TMPDIR"_s, senderTemporary);
    EXPECT_EQ(run(data + u"/nautilus/scripts/Velmoras/Analyser avec Velmoras"_s, names, nautilus, folder), 0);

    ASSERT_EQ(received.size(), 1);
    // Taken apart step by step instead of with read(), because decoding uses up the file, and its
    // place and its folder's permissions have to be checked first.
    const LaunchRequest launch = LaunchRequest::fromJson(received.first());
    ASSERT_EQ(launch.urls.size(), 1);
    bool taken = false;
    const QHash<QString, QString> items = UrlRouter::queryItems(launch.urls.first(), u"security-scan"_s, &taken);
    ASSERT_TRUE(items.contains(u"payload_file"_s));
    const QString file = items.value(u"payload_file"_s);
    // The runtime folder is the place both sides share whatever their TMPDIR says. The slash keeps
    // out a neighbour whose name merely begins the same way.
    EXPECT_TRUE(file.startsWith(runtime + u'/')) << file.toStdString();
    EXPECT_EQ(QDir(senderTemporary).entryList(QDir::Files), QStringList{});
    // The folder holding the list must give group and others neither read nor write access, since
    // the list reveals the user's file names.
    EXPECT_EQ(QFileInfo(QFileInfo(file).absolutePath()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions{});

    const FinderPayloadDecoder::Decoded decoded = FinderPayloadDecoder::decodeReporting(items);
    // No refusal means the file was accepted; checked apart from the paths so that a failure tells
    // a refused file from a wrong list.
    EXPECT_FALSE(decoded.fileRefusal.has_value());
    EXPECT_EQ(decoded.paths, expected);
    // Gone once decoded, so the decoding must happen only once and the paths be kept from it.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(FileManagerEntriesTest, RemovalTakesEveryEntryAway) {
    QProcess remove;
    remove.setProcessEnvironment(env);
    // Run with the same environment as the installation, so it looks in the temporary data folder
    // and not in the user's.
    remove.start(u"bash"_s, {QString::fromUtf8(ENTRIES_SCRIPT), u"--remove"_s});
    ASSERT_TRUE(remove.waitForFinished(30000));
    EXPECT_EQ(remove.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(data + u"/nautilus/scripts/Velmoras"_s));
    EXPECT_FALSE(QFileInfo::exists(data + u"/kio/servicemenus/velmoras.desktop"_s));
    // The actions folder itself may stay, as other programs can keep entries there; a folder that
    // does not exist gives an empty list as well.
    EXPECT_EQ(QDir(data + u"/nemo/actions"_s).entryList(QDir::Files), QStringList{});
}

}  // namespace
