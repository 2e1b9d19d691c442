// How whisper-cli reaches the tools folder: scripts/build-whisper builds it from the pinned source
// into the user's cache (or says in one line why it cannot, changing nothing), and
// scripts/make-tools-folder links the cached program where the application looks first.
#include "Velmoras/core/shell/ToolLocator.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Runs shell scripts as child processes and judges them by exit code, output streams and the
// folders they leave. Expected package names, versions and digests are read through pinned from
// the whisper-source file beside the scripts, so the tests follow the pin. Small shell programs
// from writeProgram stand in for npm or whisper-cli, and runScript starts a script under an
// environment that redirects its cache, temporary folder or tools. The last test instead uses the
// build's own tools folder, and skips when that holds no program from the pinned source.
QString script(const QString& name) { return QDir::cleanPath(QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/"_s + name); }

// Finds the KEY=value line by regular expression and returns the value, or an empty string when
// the file cannot be opened or no line matches. The value must run to the end of the line without
// whitespace, so "KEY=a b" gives nothing. The key goes into the pattern unescaped and must hold no
// regex metacharacters.
QString pinned(const QString& key) {
    QFile file(script(u"whisper-source"_s));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QRegularExpression line(u"^"_s + key + u"=(\\S+)$"_s, QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file.readAll())).captured(1);
}

// The shebang is added here, so the body is plain shell. Closing before the permissions are set
// flushes the text and lets go of the write handle, since Linux refuses to execute a file still
// open for writing. Returns an empty string when the file cannot be opened.
QString writeProgram(const QString& path, const QByteArray& body) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// An exit code of -1 means the script did not start, ran out of time or crashed, so it cannot be
// mistaken for a refusal with 0 or 1.
struct ScriptRun {
    int exitCode = -1;
    QString output;
    QString error;
};

// The script is passed to bash as an argument and so needs no execute permission. The given
// environment replaces the inherited one entirely, which is why callers start from the system
// environment and keep its PATH.
ScriptRun runScript(const QString& name, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(u"/bin/bash"_s, QStringList{script(name)} + arguments);
    ScriptRun run;
    // False covers both a failed start and the two-minute limit; the process object kills a script
    // still running when it goes out of scope.
    if (!process.waitForFinished(120000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.error = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The expected line may hold %spec, %tarball and %sha, filled from the pin when the test runs, and
// %digest, which is matched by shape because its value is not known beforehand.
struct RefusalCase {
    const char* name;
    const char* npm;    // body of a stand-in npm; nullptr: no npm at all
    bool noCmake;
    bool asksNpm;       // the step got as far as asking the registry
    int exitCode;
    const char* line;   // the one line said, without the "build-whisper: " prefix
};

class SpeechToolRefusal : public ::testing::TestWithParam<RefusalCase> {};

}  // namespace

// Each way the build cannot happen is one line, leaves no program in the cache and no working
// folder behind, and never fails the installation for a missing means.
TEST_P(SpeechToolRefusal, SaysWhyInOneLineAndChangesNothing) {
    const RefusalCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString cache = root.filePath(u"cache"_s);
    const QString temp = root.filePath(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString calls = root.filePath(u"npm-calls"_s);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CACHE_HOME"_s, cache);
    env.insert(u"TMPDIR"_s, temp);
    env.insert(u"NPM"_s, c.npm ? writeProgram(root.filePath(u"bin/npm"_s),
                                               "echo \"$@\" >> '" + calls.toUtf8() + "'\n" + QByteArray(c.npm))
                               : root.filePath(u"bin/no-npm"_s));
    if (c.noCmake) env.insert(u"CMAKE"_s, root.filePath(u"bin/no-cmake"_s));

    const ScriptRun run = runScript(u"build-whisper"_s, {}, env);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    const QString package = pinned(u"WHISPER_NPM_PACKAGE"_s);
    const QString version = pinned(u"WHISPER_NPM_VERSION"_s);
    const QString expected = u"build-whisper: "_s + QString::fromUtf8(c.line)
                                                         .replace(u"%spec"_s, package + u'@' + version)
                                                         .replace(u"%tarball"_s, package + u'-' + version + u".tgz"_s)
                                                         .replace(u"%sha"_s, pinned(u"WHISPER_SOURCE_SHA256"_s)) +
                             u'\n';
    if (const qsizetype at = expected.indexOf(u"%digest"_s); at >= 0) {
        // The digest said is the tarball's own.
        const QString said = run.error;
        EXPECT_TRUE(said.startsWith(expected.left(at)) && said.endsWith(expected.mid(at + 7)) &&
                    QRegularExpression(u"^[0-9a-f]{64}$"_s).match(said.mid(at, said.size() - (expected.size() - 7))).hasMatch())
            << said.toStdString();
        // The pin also appears after "expected", so searching for it alone would always succeed.
        // With ", expected" appended, it is found only where the computed digest stands.
        EXPECT_FALSE(said.contains(pinned(u"WHISPER_SOURCE_SHA256"_s) + u", expected"_s));
    } else {
        EXPECT_EQ(run.error, expected);
    }
    const QString whisperCache = cache + u"/velmoras/whisper"_s;
    // Hidden entries are listed too, so a dot-named partial counts as left behind. A folder that
    // was never created also gives an empty list.
    EXPECT_EQ(QDir(whisperCache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{})
        << "nothing but the cache's own folder";
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{}) << "no working folder left";
    if (c.asksNpm) {
        QFile seen(calls);
        ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
        const QString call = QString::fromUtf8(seen.readAll());
        EXPECT_TRUE(call.startsWith(u"pack "_s + pinned(u"WHISPER_NPM_PACKAGE"_s) + u'@' + pinned(u"WHISPER_NPM_VERSION"_s) +
                                    u" --ignore-scripts"_s))
            << "the pinned version, its package scripts never run: " << call.toStdString();
    }
}

// Missing means exit with 0, while wrong bytes under the pinned name exit with 1. The archive name
// written out in WrongDigest must equal package-version.tgz from whisper-source, so moving the pin
// means changing it here as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechToolRefusal,
    ::testing::Values(
        RefusalCase{"NoNpm", nullptr, false, false, 0,
                    "whisper-cli not built: npm is not installed; transcription and automatic subtitles stay unavailable."},
        RefusalCase{"NoCmake", "exit 0\n", true, false, 0,
                    "whisper-cli not built: cmake is not installed; transcription and automatic subtitles stay unavailable."},
        RefusalCase{"Offline", "echo 'npm error code ENOTFOUND' >&2; echo 'npm error syscall getaddrinfo' >&2; exit 1\n", false, true, 0,
                    "whisper-cli not built: npm could not fetch %spec (ENOTFOUND); transcription and automatic subtitles stay "
                    "unavailable."},
        RefusalCase{"NoTarball", "exit 0\n", false, true, 0,
                    "whisper-cli not built: npm pack %spec gave no %tarball; transcription and automatic subtitles stay "
                    "unavailable."},
        // A registry that answers with other bytes under the pinned name.
        RefusalCase{"WrongDigest",
                    "mkdir -p package && echo other > package/README && tar -czf nodejs-whisper-0.3.1.tgz package\n", false, true, 1,
                    "%spec is not the pinned source: its SHA-256 is %digest, expected %sha; nothing was unpacked, built or changed."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The cached program, once built, is linked into the tools folder, listed with its digest, found
// by the application's lookup and named as the tools folder's.
TEST(SpeechToolBuild, TheCachedProgramIsWhatTheToolsFolderOffers) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString cache = root.filePath(u"cache"_s);
    const QString program = writeProgram(
        cache + u"/velmoras/whisper/"_s + pinned(u"WHISPER_SOURCE_SHA256"_s) + u"/whisper-cli"_s, "echo 'usage: whisper-cli' >&2\n");
    ASSERT_FALSE(program.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CACHE_HOME"_s, cache);
    const QString resources = root.filePath(u"Resources"_s);
    const ScriptRun made = runScript(u"make-tools-folder"_s, {resources}, env);
    ASSERT_EQ(made.exitCode, 0) << made.error.toStdString();

    const QString linked = resources + u"/Vendor/bin/whisper-cli"_s;
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    // Canonical paths are compared because the temporary root may itself be reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(linked).canonicalFilePath(), QFileInfo(program).canonicalFilePath());
    QFile body(program);
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(body.readAll(), QCryptographicHash::Sha256).toHex());
    QFile manifest(resources + u"/Vendor/embedded_tools_manifest.tsv"_s);
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    // Splitting into lines makes the match cover a whole line, name, tab and digest, with nothing
    // after it.
    EXPECT_TRUE(QString::fromUtf8(manifest.readAll()).split(u'\n').contains(u"whisper-cli\t"_s + digest));

    // Shared ownership lets the lookup callback below keep the locator alive for as long as the
    // studio holds it. The expected path is the link in the tools folder, not the cached file it
    // points to.
    auto locator = std::make_shared<ToolLocator>(ToolLocator::Setup{resources, resources, {}, {}});
    ASSERT_EQ(locator->resolveToolPath(u"whisper-cli"_s), std::optional<QString>(linked));
    FeatureContext context;
    context.appendLog = [](const QString&, bool) {};
    context.languageCode = [] { return u"en"_s; };
    MediaStudioModel studio(context);
    MediaStudioModel::StudioServices services;
    services.resolveTool = [locator](const QString& name) { return locator->resolveToolPath(name); };
    // The PATH lookup always has an answer, so the checks below can pass only if the tools folder
    // is preferred.
    services.findOnPath = [](const QString&) -> std::optional<QString> { return u"/usr/local/bin/whisper-cli"_s; };
    studio.setStudioServices(services);
    studio.refreshSpeechToolAvailability();
    EXPECT_TRUE(studio.speechToolAvailable());
    EXPECT_TRUE(studio.speechToolInToolsFolder()) << "the tools folder comes before the PATH";
    EXPECT_EQ(studio.speechToolLocation(), linked);
}

// With the program in place a second run does nothing: no network, no build, not a file touched.
TEST(SpeechToolBuild, ASecondRunWithTheProgramInPlaceDoesNothing) {
    const QString linked = QStringLiteral(VELMORAS_BUILD_RESOURCES) + u"/Vendor/bin/whisper-cli"_s;
    const QString program = QFileInfo(linked).canonicalFilePath();
    const QString folder = QFileInfo(program).absolutePath();
    // The canonical path is empty for a missing or dangling link. The folder name is compared as
    // well, because a program from elsewhere or from another pin would make the cache path derived
    // below wrong.
    if (program.isEmpty() || QFileInfo(folder).fileName() != pinned(u"WHISPER_SOURCE_SHA256"_s))
        GTEST_SKIP() << "whisper-cli was not built into the user's cache by scripts/install-deps (it needs npm, a compiler and "
                        "the npm registry)";
    // <cache>/velmoras/whisper/<sha256>/whisper-cli
    const QString cache = QDir::cleanPath(folder + u"/../../.."_s);
    // Creating, removing or renaming an entry changes a folder's modification time, even if the
    // entry is gone again afterwards. The digest folder shows work beside the program, and its
    // parent shows a build folder made next to it. Both times must be read before the script runs.
    const QDateTime before = QFileInfo(folder).lastModified();
    const QDateTime rootBefore = QFileInfo(QFileInfo(folder).absolutePath()).lastModified();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CACHE_HOME"_s, cache);
    env.insert(u"NPM"_s, u"/nonexistent/npm"_s);  // asked, it would say so
    const ScriptRun run = runScript(u"build-whisper"_s, {}, env);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output + run.error, QString());
    EXPECT_EQ(QFileInfo(folder).lastModified(), before);
    EXPECT_EQ(QFileInfo(QFileInfo(folder).absolutePath()).lastModified(), rootBefore);
}
