/*
 * Checks the shell command text built for each cleanup category from a list of paths. Some tests
 * compare the text itself, others run it in zsh with shell functions standing in for osascript, rm
 * or tmutil, so that the words a program would receive can be read back and nothing is deleted.
 * Paths pass through two layers of quoting, AppleScript inside shell, and a table of awkward names
 * is sent through both. The remaining tests cover the per-category templates, the path filter for
 * XPC caches, and the Time Machine, log and simulator commands.
 */
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using velmoras::cleanupCommand;
using velmoras::ScanCategory;

// Runs a command text in zsh with harmless stand-ins (shell functions) for the programs it
// would start. Returns standard output.
QByteArray runWithStandIns(const QString& standIns, const QString& command, int* exitCode = nullptr) {
    QProcess zsh;
    zsh.start(u"/usr/bin/zsh"_s, {u"-f"_s, u"-c"_s, standIns + u'\n' + command});
    if (!zsh.waitForFinished(10000)) {
        zsh.kill();
        // kill only asks for the end, so this second wait lets the process finish before its
        // QProcess is destroyed.
        zsh.waitForFinished();
    }
    // Callers that don't need the exit code leave the pointer null.
    if (exitCode) *exitCode = zsh.exitCode();
    return zsh.readAllStandardOutput();
}

// Whether zsh can parse the command (nothing is run).
bool zshParses(const QString& command, QString* error) {
    QProcess zsh;
    // With -n zsh reads the command and checks its syntax without executing it, so the real
    // programs may appear in the text.
    zsh.start(u"/usr/bin/zsh"_s, {u"-f"_s, u"-n"_s, u"-c"_s, command});
    zsh.waitForFinished(10000);
    *error = QString::fromUtf8(zsh.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return zsh.exitStatus() == QProcess::NormalExit && zsh.exitCode() == 0;
}

// NUL is the one character a path cannot contain, so it separates arguments that may hold blanks
// and line breaks. Each argument is printed with a NUL behind it, which leaves an empty last part:
// "a", NUL, "b", NUL splits into "a", "b" and "". Only that last part is dropped, so empty
// arguments in between survive, and empty output gives an empty list.
QStringList nulSeparated(const QByteArray& out) {
    QStringList parts = QString::fromUtf8(out).split(QChar(0));
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    return parts;
}

// Reads an AppleScript string literal's content from `script` at `pos` (just after the opening
// quote); sets `end` just after the closing quote. No value when the literal is malformed.
std::optional<QString> readAppleScriptString(const QString& script, qsizetype pos, qsizetype* end) {
    // For the content a\"b" read from position 0 the result is a"b and the end is 5, just behind
    // the closing quote.
    QString out;
    while (pos < script.size()) {
        const QChar c = script[pos];
        if (c == u'"') {
            *end = pos + 1;
            return out;
        }
        if (c == u'\\') {
            // A backslash as the last character has nothing to escape, so the literal is
            // malformed.
            if (pos + 1 >= script.size()) return std::nullopt;
            const QChar e = script[pos + 1];
            if (e == u'\\' || e == u'"')
                out += e;
            else if (e == u'n')
                out += u'\n';
            else if (e == u't')
                out += u'\t';
            else if (e == u'r')
                out += u'\r';
            else
                return std::nullopt;
            // The backslash and the character behind it are consumed together; otherwise an
            // escaped quote would be taken for the closing one in the next round.
            pos += 2;
            continue;
        }
        out += c;
        ++pos;
    }
    // The text ran out before a closing quote was found.
    return std::nullopt;
}

// The prefix includes the opening quote, so its length is the position at which the string reader
// has to start.
const QString finderScriptPrefix = u"tell application \"Finder\" to delete POSIX file \""_s;

struct HostileCase {
    const char* name;
    // The path as it is on disk, with no escaping for the shell or AppleScript.
    QString path;
};

const std::vector<HostileCase>& hostileNames() {
    // A static inside the function is built on the first call, so the table is ready when the test
    // suite asks for it during static initialisation.
    static const std::vector<HostileCase> cases{
        {"singleQuote", u"/Users/ana/Library/Caches/It's"_s},
        {"doubleQuote", u"/Users/ana/Library/Caches/a\"b"_s},
        {"backslash", u"/Users/ana/Library/Caches/back\\slash"_s},
        {"trailingBackslash", u"/Users/ana/Library/Caches/ends\\"_s},
        {"scriptInjection", u"/tmp/x\" & do shell script \"touch /tmp/velmoras-pwned\" & \""_s},
        {"escapedInjection", u"/tmp/x\\\" & do shell script \"id\" & \\\""_s},
        {"shellInjection", u"/tmp/'; touch /tmp/velmoras-pwned; echo '"_s},
        {"substitution", u"/tmp/$(touch /tmp/velmoras-pwned) `id` ${HOME}"_s},
        {"lineBreak", u"/tmp/line\nbreak\" & quit & \""_s},
        {"blanksAndTabs", u"/tmp/two  blanks\tand tab "_s},
        {"accents", u"/Users/ana/Library/Caches/café ☕"_s},
    };
    return cases;
}

class FinderDeleteHostileNameTest : public testing::TestWithParam<HostileCase> {};

TEST_P(FinderDeleteHostileNameTest, NameStaysInsideTheAppleScriptString) {
    const QString path = GetParam().path;
    // Two of the Finder categories are enough here, as a later test compares the full text for all
    // six.
    for (ScanCategory category : {ScanCategory::userCaches, ScanCategory::messagesAttachments}) {
        const QString command = cleanupCommand({path}, category);
        // osascript receives the script as its second argument; print it.
        const QStringList args = nulSeparated(
            runWithStandIns(u"osascript() { printf '%s\\0' \"$@\"; }; rm() { printf 'RM\\0'; }"_s, command));
        ASSERT_EQ(args.size(), 2) << command.toStdString();
        EXPECT_EQ(args[0], u"-e"_s);
        const QString script = args[1];
        ASSERT_TRUE(script.startsWith(finderScriptPrefix)) << script.toStdString();
        qsizetype end = 0;
        // This undoes the AppleScript escaping just as zsh has already undone the shell quoting,
        // so what is left must be the original path.
        const auto literal = readAppleScriptString(script, finderScriptPrefix.size(), &end);
        ASSERT_TRUE(literal.has_value()) << script.toStdString();
        EXPECT_EQ(*literal, path);
        // Nothing follows the string: no name can add script of its own.
        EXPECT_EQ(end, script.size()) << script.toStdString();
    }
}

TEST_P(FinderDeleteHostileNameTest, FallbackRemovesExactlyThatOnePath) {
    const QString path = GetParam().path;
    const QStringList args = nulSeparated(runWithStandIns(
        u"osascript() { return 1; }; rm() { printf '%s\\0' \"$@\"; }"_s, velmoras::finderDeleteCommand(path)));
    // The path must arrive as one word: a name with two blanks, a tab or a line break would
    // otherwise turn into several removal targets.
    EXPECT_EQ(args, (QStringList{u"-rf"_s, path}));
}

TEST_P(FinderDeleteHostileNameTest, EveryCategoryCommandParsesAndQuotesThePath) {
    const QString path = GetParam().path;
    // Going through allCases brings a newly added category under this check without a change here.
    for (ScanCategory category : velmoras::allCases<ScanCategory>()) {
        // The second, plain path makes the commands join more than one item, so a quote left open
        // by the first would swallow the second.
        const QString command = cleanupCommand({path, u"/tmp/plain"_s}, category);
        QString error;
        EXPECT_TRUE(zshParses(command, &error))
            << velmoras::rawValue(category).toStdString() << ": " << error.toStdString();
    }
    // Parsing alone doesn't prove that the words are right, so the quoted list is also run through
    // printf and read back as exactly two words.
    const QStringList words =
        nulSeparated(runWithStandIns(QString(), u"printf '%s\\0' "_s + velmoras::shellQuotedList({path, path})));
    EXPECT_EQ(words, (QStringList{path, path}));
}

INSTANTIATE_TEST_SUITE_P(Table, FinderDeleteHostileNameTest, testing::ValuesIn(hostileNames()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScanCategoryCleanupTest, SingleQuoteInBothPartsOfTheFinderDelete) {
    // The two parts escape a single quote differently, and both must stay as they are. In the
    // AppleScript argument It's becomes It'\''s, while in the rm word it becomes It'"'"'s. Either
    // way the quoted text is closed, a literal quote is added and the quoting is opened again.
    EXPECT_EQ(
        velmoras::finderDeleteCommand(u"/c/It's"_s),
        uR"(osascript -e 'tell application "Finder" to delete POSIX file "/c/It'\''s"' 2>/dev/null || rm -rf '/c/It'"'"'s')"_s);
}

TEST(ScanCategoryCleanupTest, QuotesAndBackslashesAreEscapedOnceAlikeInEveryFinderCategory) {
    // For a"b\c the AppleScript literal needs a backslash before the quote and before the
    // backslash, giving a\"b\\c. The rm word keeps the name unchanged, because nothing is special
    // to the shell between single quotes except the closing quote.
    const QString expected =
        uR"(osascript -e 'tell application "Finder" to delete POSIX file "/c/a\"b\\c"' 2>/dev/null || rm -rf '/c/a"b\c')"_s;
    for (ScanCategory c : {ScanCategory::userCaches, ScanCategory::browserCaches, ScanCategory::appCaches,
                           ScanCategory::savedStates, ScanCategory::fontCaches, ScanCategory::messagesAttachments})
        EXPECT_EQ(cleanupCommand({u"/c/a\"b\\c"_s}, c), expected) << velmoras::rawValue(c).toStdString();
}

TEST(ScanCategoryCleanupTest, FinderCategoriesJoinPathsAndGiveNothingForNoPaths) {
    // With no paths there is no command at all, so a caller must be ready for an empty text.
    EXPECT_EQ(cleanupCommand({}, ScanCategory::userCaches), QString());
    EXPECT_EQ(cleanupCommand({u"/a"_s, u"/b"_s}, ScanCategory::savedStates),
              velmoras::finderDeleteCommand(u"/a"_s) + u" && "_s + velmoras::finderDeleteCommand(u"/b"_s));
}

TEST(ScanCategoryCleanupTest, DefaultCategoriesRemoveTheQuotedList) {
    // Unlike the Finder categories, an empty list still gives the command head with its trailing
    // blank, and no target behind it.
    EXPECT_EQ(cleanupCommand({}, ScanCategory::downloads), u"rm -rf "_s);
    EXPECT_EQ(cleanupCommand({u"/a b"_s, u"/It's"_s}, ScanCategory::largeFiles), uR"(rm -rf '/a b' '/It'"'"'s')"_s);
    EXPECT_EQ(cleanupCommand({u"/x"_s}, ScanCategory::crashReports), u"rm -rf '/x'"_s);
}

TEST(ScanCategoryCleanupTest, CategoryTemplates) {
    // The order inside the loop matters: chflags clears the immutable flag first, since chmod and
    // rm are refused while it is set, and chmod then makes the folder writable so that rm can
    // empty it. A missing path is skipped, and the closing true keeps the exit status at zero
    // whatever fails.
    EXPECT_EQ(
        cleanupCommand({u"/l/fr.lproj"_s}, ScanCategory::unusedLanguages),
        uR"(for p in '/l/fr.lproj'; do [ -e "$p" ] || continue; chflags -R nouchg "$p" 2>/dev/null || true; chmod -R u+rwX "$p" 2>/dev/null || true; rm -rf "$p" 2>/dev/null || true; done; true)"_s);
    // The fixed system locations come before the given paths and are removed even if those fail,
    // as the parts are joined by semicolons.
    EXPECT_EQ(
        cleanupCommand({u"/d"_s}, ScanCategory::coreDuet),
        u"rm -rf /private/var/db/CoreDuet/* /private/var/db/SiriScreenMemory 2>/dev/null; rm -rf '/d' 2>/dev/null; true"_s);
    // The cache is removed before the signal is sent, so mDNSResponder is told to reload after the
    // files have gone.
    EXPECT_EQ(cleanupCommand({u"/b"_s}, ScanCategory::bonjourRebuild),
              u"rm -rf '/b' 2>/dev/null; killall -HUP mDNSResponder 2>/dev/null; true"_s);
    EXPECT_EQ(cleanupCommand({u"/t"_s}, ScanCategory::translationCache), u"rm -rf '/t' 2>/dev/null; true"_s);
    // Only the end is compared, so the text in front of "lsregister" is left open by this test.
    EXPECT_TRUE(
        cleanupCommand({u"/ls"_s}, ScanCategory::launchServicesRebuild)
            .endsWith(
                u"lsregister -kill -r -domain local -domain system -domain user 2>/dev/null; rm -rf '/ls' 2>/dev/null; true"_s));
}

TEST(ScanCategoryCleanupTest, FixedCommandsIgnoreThePaths) {
    for (ScanCategory c : {ScanCategory::timeMachinePurgeable, ScanCategory::windowsJunk, ScanCategory::quickLookCache,
                           ScanCategory::mailEnvelope}) {
        // The command for no paths serves as the reference, and the same category must give the
        // same text when paths are passed.
        const QString none = cleanupCommand({}, c);
        // Without this check, a category that returned nothing in both calls would pass the
        // comparison below.
        EXPECT_FALSE(none.isEmpty());
        EXPECT_EQ(cleanupCommand({u"/a"_s, u"maintenance://x"_s}, c), none) << velmoras::rawValue(c).toStdString();
    }
    EXPECT_EQ(cleanupCommand({}, ScanCategory::quickLookCache), u"qlmanage -r cache 2>/dev/null; true"_s);
    EXPECT_EQ(cleanupCommand({}, ScanCategory::timeMachinePurgeable), velmoras::reclaimPurgeableSpaceCommand());
}

TEST(ScanCategoryCleanupTest, WindowsJunkSkipsHiddenFoldersAndPassesNamesWhole) {
    const QString command = cleanupCommand({}, ScanCategory::windowsJunk);
    // The -print0 option and xargs -0 belong together: names are ended by NUL, so blanks and line
    // breaks don't split them. Dropping either one would break the other.
    EXPECT_TRUE(command.contains(u"-print0"_s));
    EXPECT_TRUE(command.contains(u"xargs -0 rm -f"_s));
    // The home folder is searched to depth 8 and the whole disk only to depth 6.
    EXPECT_TRUE(command.contains(u"find ~ -maxdepth 8"_s));
    EXPECT_TRUE(command.contains(u"find / -maxdepth 6"_s));
    EXPECT_TRUE(command.endsWith(u"; true"_s));
}

TEST(ScanCategoryCleanupTest, XpcCacheKeepsOnlyAllowedStandardisedPaths) {
    // cleanupCommand takes no home argument, so the paths are built from the real home folder of
    // the process.
    const QString home = QDir::homePath();
    // Both paths are filtered out, and the command becomes a plain "true" rather than an rm
    // without targets.
    EXPECT_EQ(cleanupCommand({home + u"/Documents"_s, u"/etc/hosts"_s}, ScanCategory::xpcCache), u"true"_s);
    // The path begins with an allowed prefix, but its three ".." steps remove CloudKit, Caches and
    // Library, which leaves Documents in the home folder. It must be resolved before the rule is
    // applied, or a personal folder would be removed.
    EXPECT_EQ(cleanupCommand({home + u"/Library/Caches/CloudKit/../../../Documents"_s}, ScanCategory::xpcCache),
              u"true"_s);
    // The doubled slash and the "." step are cleaned away, and the command carries the cleaned
    // path, not the given one. The path that isn't allowed is dropped without affecting the other.
    EXPECT_EQ(cleanupCommand({home + u"//Library/./Caches/CloudKit/db"_s, u"/etc"_s}, ScanCategory::xpcCache),
              u"rm -rf "_s + velmoras::shellQuoted(QString(home + u"/Library/Caches/CloudKit/db"_s)) +
                  u" 2>/dev/null; true"_s);
}

struct XpcCase {
    const char* name;
    QString path;
    bool removable;
};

class XpcPathRuleTest : public testing::TestWithParam<XpcCase> {};

TEST_P(XpcPathRuleTest, FiveAllowedForms) {
    // The home folder is passed in, so the rule is tested apart from the machine's own home and
    // without any file on disk.
    EXPECT_EQ(velmoras::isRemovableXPCCachePath(GetParam().path, u"/Users/ana"_s), GetParam().removable);
}

// The first five rows are the allowed forms and the last four are near misses. XPCService must be
// the last component, so one more level below it is refused. The path under var/folders needs the
// two folder levels and the C folder. Another user's home is refused even for a path that is
// allowed below one's own.
INSTANTIATE_TEST_SUITE_P(
    Table, XpcPathRuleTest,
    testing::Values(XpcCase{"activity", u"/Users/ana/Library/Caches/com.apple.xpc.activity2/x"_s, true},
                    XpcCase{"cloudKit", u"/Users/ana/Library/Caches/CloudKit"_s, true},
                    XpcCase{"xpcService", u"/Users/ana/Library/Caches/com.app/XPCService"_s, true},
                    XpcCase{"preferences", u"/Users/ana/Library/Preferences/com.apple.xpc.activity2.plist"_s, true},
                    XpcCase{"varFolders", u"/private/var/folders/ab/cd/C/com.apple.xpc.activity2"_s, true},
                    XpcCase{"otherHome", u"/Users/bob/Library/Caches/CloudKit"_s, false},
                    XpcCase{"xpcServiceNotLast", u"/Users/ana/Library/Caches/com.app/XPCService/x"_s, false},
                    XpcCase{"varFoldersWithoutC", u"/private/var/folders/ab/com.apple.xpc.activity2"_s, false},
                    XpcCase{"caches", u"/Users/ana/Library/Caches"_s, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanCategoryCleanupTest, TimeMachineItemsBuildTheirCommandsInOrder) {
    // An empty list gives a command that does nothing and succeeds.
    EXPECT_EQ(cleanupCommand({}, ScanCategory::timeMachineSnapshots), u"true"_s);
    const QString snapshot = u"snapshot://com.apple.TimeMachine.2024-05-01-123456.local"_s;
    // Items keep the order of the list and are joined by "; ", so a later item runs even if an
    // earlier one fails.
    EXPECT_EQ(
        cleanupCommand({u"maintenance://timeMachineDeleteSnapshots"_s, snapshot}, ScanCategory::timeMachineSnapshots),
        velmoras::deleteAllLocalSnapshotsCommand() + u"; "_s + velmoras::timeMachineItemCommand(snapshot));
    // The capital T is intended: this spelling must be understood just like the lower-case ones in
    // the loop below.
    EXPECT_EQ(cleanupCommand({u"maintenance://TimeMachinePurgeable"_s}, ScanCategory::timeMachineSnapshots),
              velmoras::reclaimPurgeableSpaceCommand());
    for (const QString& p : {u"maintenance://timeMachineReclaimPurgeable"_s, u"maintenance://timeMachinePurgeable"_s})
        EXPECT_EQ(velmoras::timeMachineItemCommand(p), velmoras::reclaimPurgeableSpaceCommand());
    // The name is cut down inside the shell by removing the scheme, then anything up to the last
    // slash, then the com.apple.TimeMachine. prefix and the .local suffix. A full name such as
    // com.apple.TimeMachine.2024-05-01-123456.local ends up as 2024-05-01-123456, the form handed
    // to tmutil.
    EXPECT_EQ(
        velmoras::timeMachineItemCommand(u"snapshot://s"_s),
        uR"(snap='snapshot://s'; snap=${snap#snapshot://}; snap=${snap##*/}; snap=${snap#com.apple.TimeMachine.}; snap=${snap%.local}; [ -n "$snap" ] && tmutil deletelocalsnapshots "$snap" 2>/dev/null || true)"_s);
}

TEST(ScanCategoryCleanupTest, SnapshotCommandsDeleteOnlyDateNames) {
    const QString tmutil =
        uR"sh(tmutil() { case "$1" in
        listlocalsnapshotdates) printf '%s\n' 'Snapshot dates for disk /:' 2024-05-01-123456 bad-name 2024-05-02-000001 ;;
        listlocalsnapshots) printf '%s\n' 'Snapshots for disk /:' com.apple.TimeMachine.2024-05-03-101010.local com.apple.TimeMachine.other.local ;;
        deletelocalsnapshots) printf 'DEL:%s\n' "$2" ;;
      esac; })sh"_s;
    // Two dates come from the first listing and one from the second. The headings, "bad-name" and
    // the "other" snapshot must not reach the delete call.
    EXPECT_EQ(runWithStandIns(tmutil, velmoras::deleteAllLocalSnapshotsCommand()),
              "DEL:2024-05-01-123456\nDEL:2024-05-02-000001\nDEL:2024-05-03-101010\n");
    EXPECT_EQ(runWithStandIns(tmutil, velmoras::timeMachineItemCommand(
                                          u"snapshot://com.apple.TimeMachine.2024-05-01-123456.local"_s)),
              "DEL:2024-05-01-123456\n");
    // Nothing is left once the scheme is removed, so the -n test fails and tmutil is not called
    // with an empty name.
    EXPECT_EQ(runWithStandIns(tmutil, velmoras::timeMachineItemCommand(u"snapshot://"_s)), "");
}

TEST(ScanCategoryCleanupTest, SystemLogsEraseThenPathsThenEraseStatus) {
    // The help text is searched for --force first, so the option is used only where the tool knows
    // it. A failure is kept in erase_status instead of ending the command, because the paths still
    // have to be handled afterwards.
    const QString erase =
        uR"(erase_status=0; if /usr/bin/log erase --help 2>&1 | /usr/bin/grep -q -- '--force'; then   /usr/bin/log erase --all --force || erase_status=$?; else   /usr/bin/log erase --all || erase_status=$?; fi)"_s;
    EXPECT_EQ(cleanupCommand({}, ScanCategory::systemLogsExtended), erase + u"; exit $erase_status"_s);
    // The logErase item asks for the erase, which is part of the command anyway, so naming it
    // changes nothing.
    EXPECT_EQ(cleanupCommand({u"maintenance://logErase"_s}, ScanCategory::systemLogsExtended),
              erase + u"; exit $erase_status"_s);
    const QString withPaths =
        cleanupCommand({u"maintenance://logErase"_s, u"/var/log/x"_s}, ScanCategory::systemLogsExtended);
    EXPECT_TRUE(withPaths.startsWith(erase + u"; for p in '/var/log/x'; do "_s)) << withPaths.toStdString();
    EXPECT_FALSE(withPaths.contains(u"maintenance://"_s));
    // The saved status is returned last; otherwise the loop's own result would hide a failed
    // erase.
    EXPECT_TRUE(withPaths.endsWith(u"; done; exit $erase_status"_s));
}

TEST(ScanCategoryCleanupTest, SimulatorScriptFindsTheToolThenHandlesEachPath) {
    const QString script = cleanupCommand({u"runtime://com.apple.CoreSimulator.SimRuntime.iOS-17-0"_s,
                                           u"/Library/Developer/CoreSimulator/Volumes/iOS_21A328"_s},
                                          ScanCategory::simulatorRuntimes);
    const QStringList lines = script.split(u'\n');
    // The five lines are the empty variable, the search for the tool, one line for each of the two
    // paths, and a final true. The size is asserted first because the lines are then read by
    // index.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], uR"(simctl="";)"_s);
    EXPECT_TRUE(
        lines[1].contains(u"'/Applications/Xcode.app/Contents/Developer/usr/bin/simctl' "
                          u"'/Applications/Xcode-beta.app/Contents/Developer/usr/bin/simctl' "
                          u"'/Library/Developer/CommandLineTools/usr/bin/simctl'"_s));
    EXPECT_TRUE(lines[2].startsWith(u"p='runtime://com.apple.CoreSimulator.SimRuntime.iOS-17-0';"_s));
    EXPECT_EQ(lines[4], u"true"_s);
    // Without paths the two path lines go away, which leaves 5 - 2 = 3.
    EXPECT_EQ(cleanupCommand({}, ScanCategory::simulatorRuntimes).split(u'\n').size(), 3);
}

TEST(ScanCategoryCleanupTest, ProtectedCacheNamesMatchExactly) {
    const auto& names = velmoras::protectedCacheFolderNames();
    // The exact size means that adding or removing a protected name has to be repeated here.
    EXPECT_EQ(names.size(), 54);
    EXPECT_TRUE(names.contains(u"com.apple.Safari"_s));
    EXPECT_TRUE(names.contains(u"com.ervik.velmora"_s));
    EXPECT_TRUE(names.contains(u"nz.mega.MEGAsync"_s));
    // The lookup is by exact text: a change of case or a trailing blank is a different name and
    // isn't protected by this list.
    EXPECT_FALSE(names.contains(u"com.apple.safari"_s));
    EXPECT_FALSE(names.contains(u"com.apple.Safari "_s));
}

}  // namespace
