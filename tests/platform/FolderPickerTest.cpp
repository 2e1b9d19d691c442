// The desktop portal's folder chooser against a session bus of the test's own, with a fake portal
// that answers as the desktop's would: the outer test starts this program again under
// dbus-run-session, where the inner tests run.
#include "Velmoras/platform/FolderPicker.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;

class FakeFileChooserPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    // Sent back as it is in the Response signal: the cases below expect 0 to mean chosen and 1 to
    // mean cancelled.
    uint responseCode = 0;
    QStringList uris;
    bool otherRequestPath = false;  // answer on a path other than the one the token names
    // Kept whole, so a test can check that an option is absent as well as what it holds.
    QVariantMap lastOptions;
    QString lastTitle;
    // The "filters" option as the portal reads it, a(sa(us)): name, then kind:pattern rules.
    QList<QPair<QString, QStringList>> lastFilters;
    QString lastCurrentFilter;  // the name of the (sa(us)) "current_filter"
    // Tells which slot was called, since both record the rest through the same answer().
    QString lastMethod;

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString&, const QString& title, const QVariantMap& options) {
        lastMethod = u"OpenFile"_s;
        return answer(title, options);
    }
    QDBusObjectPath SaveFile(const QString&, const QString& title, const QVariantMap& options) {
        lastMethod = u"SaveFile"_s;
        return answer(title, options);
    }

private:
    // Records what was asked, returns the request's object path at once and sends the Response
    // signal on that path a moment later. Both slots end here, so opening and saving get the same
    // kind of answer.
    QDBusObjectPath answer(const QString& title, const QVariantMap& options) {
        lastOptions = options;
        lastTitle = title;
        // Cleared first because both are filled only when their option is present; an earlier
        // call's filters would otherwise pass for this one's.
        lastFilters.clear();
        lastCurrentFilter.clear();
        if (options.contains(u"current_filter"_s)) {
            // A nested D-Bus structure inside the options arrives as a QDBusArgument, which has to
            // be unpacked in exactly the order of its signature, here (sa(us)).
            const QDBusArgument current = options.value(u"current_filter"_s).value<QDBusArgument>();
            current.beginStructure();
            current >> lastCurrentFilter;
            current.beginArray();
            // The rules are read only to move forward: atEnd() would never become true if an
            // element were left unread. Just the filter's name is kept.
            while (!current.atEnd()) {
                uint kind = 0;
                QString pattern;
                current.beginStructure();
                current >> kind >> pattern;
                current.endStructure();
            }
            current.endArray();
            current.endStructure();
        }
        if (options.contains(u"filters"_s)) {
            const QDBusArgument filters = options.value(u"filters"_s).value<QDBusArgument>();
            filters.beginArray();
            // One round for each filter, with an inner loop for its rules. Every begin call needs
            // its matching end call, or the next read starts at the wrong level.
            while (!filters.atEnd()) {
                QString name;
                QStringList rules;
                filters.beginStructure();
                filters >> name;
                filters.beginArray();
                while (!filters.atEnd()) {
                    uint kind = 9;
                    QString pattern;
                    filters.beginStructure();
                    filters >> kind >> pattern;
                    filters.endStructure();
                    // Kind and pattern are joined so that a test compares both at once: kind 0
                    // with *.pdf becomes "0:*.pdf".
                    rules << QString::number(kind) + u':' + pattern;
                }
                filters.endArray();
                filters.endStructure();
                lastFilters.append({name, rules});
            }
            filters.endArray();
        }
        // The request path holds the caller's unique bus name without its colon and with dots as
        // underscores: ":1.42" becomes "1_42", which gives
        // /org/freedesktop/portal/desktop/request/1_42/ followed by the token.
        QString sender = message().service();
        sender.remove(0, 1);
        sender.replace(u'.', u'_');
        // With otherRequestPath the last part is "elsewhere" instead of the caller's token, so a
        // picker that listened only on the path it worked out beforehand would never hear the
        // answer. The path returned below is still the one the signal uses.
        const QString token = otherRequestPath ? u"elsewhere"_s : options.value(u"handle_token"_s).toString();
        const QString path = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;
        const QString connectionName = connection().name();
        const uint code = responseCode;
        const QStringList answer = uris;
        // The delay lets the method's reply, which carries the path, go out before the signal. The
        // lambda takes copies because the D-Bus context ends with the slot, and it finds the
        // connection again by name. With this as the timer's context, nothing fires once the
        // portal is destroyed.
        QTimer::singleShot(20, this, [connectionName, path, code, answer] {
            QDBusMessage signal = QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
            signal << code << QVariantMap{{u"uris"_s, answer}};
            QDBusConnection(connectionName).send(signal);
        });
        return QDBusObjectPath(path);
    }
};

namespace {

// Set only in the inner run. The bus tests skip without it and the outer test skips with it, which
// keeps the program from starting itself again without end.
const char* const kInsideVariable = "VELMORAS_TEST_FOLDER_PICKER_SESSION_BUS";

// One answer of the portal and what the picker should make of it. The fields are filled by
// position; the last three have defaults, so the plain folder cases can leave them out.
struct PickCase {
    const char* name;
    bool portal;
    uint responseCode;
    QStringList uris;
    bool otherRequestPath;
    FolderPicker::Outcome expected;
    // The expected local paths, in order; for a case with files set these are files.
    QStringList folders;
    bool files = false;  // the panel asked for files rather than folders
    QStringList nameFilters = {};
    QList<QPair<QString, QStringList>> portalFilters = {};  // what the portal reads
};

class FolderPickerPortalTest : public testing::TestWithParam<PickCase> {};

// Runs one pick from the request to the answer, then checks both sides: what the picker reported
// and what the portal was asked.
TEST_P(FolderPickerPortalTest, AnswersWithTheChosenFolders) {
    if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "needs the private session bus";
    const PickCase& c = GetParam();
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    FakeFileChooserPortal portal;
    portal.responseCode = c.responseCode;
    portal.uris = c.uris;
    portal.otherRequestPath = c.otherRequestPath;
    // Undoes the registration on every way out, including a failed ASSERT, which returns early.
    // Being declared after the portal it is destroyed first, so the object is off the bus before
    // it goes. Later cases need the path and the name free, and "noPortal" needs nobody to own the
    // name.
    struct Registration {
        QDBusConnection& bus;
        bool active = false;
        ~Registration() {
            if (!active) return;
            bus.unregisterService(u"org.freedesktop.portal.Desktop"_s);
            bus.unregisterObject(u"/org/freedesktop/portal/desktop"_s);
        }
    } registration{bus};
    if (c.portal) {
        // The object is registered before the name is claimed, so whoever sees the name can
        // already call it.
        ASSERT_TRUE(bus.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(u"org.freedesktop.portal.Desktop"_s));
        registration.active = true;
    }

    PortalFolderPicker picker;
    // Empty until the callback runs, which tells "no answer yet" from any outcome.
    std::optional<FolderPicker::Answer> answer;
    picker.pickFolders({u"Select folders to sort"_s, u"Add"_s, true, c.files, c.nameFilters}, [&answer](FolderPicker::Answer a) { answer = a; });
    ASSERT_TRUE(test::waitUntil([&answer] { return answer.has_value(); }, 20000));
    EXPECT_EQ(answer->outcome, c.expected);
    EXPECT_EQ(answer->folders, c.folders);
    // Without a portal nothing was recorded, so there is no request to check.
    if (c.portal) {
        EXPECT_EQ(portal.lastTitle, u"Select folders to sort"_s);
        EXPECT_EQ(portal.lastOptions.value(u"directory"_s).toBool(), !c.files);
        EXPECT_TRUE(portal.lastOptions.value(u"multiple"_s).toBool());
        EXPECT_EQ(portal.lastOptions.value(u"accept_label"_s).toString(), u"Add"_s);
        // The option has to be missing altogether when no filters are expected, not sent as an
        // empty list. This also covers "foldersIgnoreFilters", which passes a name filter but
        // expects none at the portal.
        EXPECT_EQ(portal.lastOptions.contains(u"filters"_s), !c.portalFilters.isEmpty());
        EXPECT_EQ(portal.lastFilters, c.portalFilters);
        EXPECT_EQ(portal.lastCurrentFilter, c.portalFilters.isEmpty() ? QString() : c.portalFilters.constFirst().first);
    }
}

using Outcome = FolderPicker::Outcome;

// The first case expects %20 decoded to a space and the portal's order kept, with "b c" before
// "a". The names given by the lambda become part of the test names, so they must be unique and
// hold only letters, digits or underscores. The prefix "Desktop" is repeated in the outer test's
// filter.
INSTANTIATE_TEST_SUITE_P(
    Desktop, FolderPickerPortalTest,
    testing::Values(PickCase{"chosenFoldersInOrder", true, 0, {u"file:///srv/b%20c"_s, u"file:///srv/a"_s}, false,
                             Outcome::chosen, {u"/srv/b c"_s, u"/srv/a"_s}},
                    // Only local folders come back; a repeated one once.
                    PickCase{"remoteAndRepeatedDropped", true, 0,
                             {u"https://example.org/x"_s, u"file:///srv/a/../a"_s, u"file:///srv/a"_s}, false,
                             Outcome::chosen, {u"/srv/a"_s}},
                    PickCase{"answerOnAnotherRequestPath", true, 0, {u"file:///srv/a"_s}, true, Outcome::chosen, {u"/srv/a"_s}},
                    PickCase{"chosenFiles", true, 0, {u"file:///srv/a/notes.txt"_s, u"file:///srv/b.pdf"_s}, false,
                             Outcome::chosen, {u"/srv/a/notes.txt"_s, u"/srv/b.pdf"_s}, true},
                    // The panel's filters reach the portal as glob rules, the first one current.
                    PickCase{"chosenFilesThroughFilters", true, 0, {u"file:///srv/a.pdf"_s, u"file:///srv/b.pdf"_s}, false,
                             Outcome::chosen, {u"/srv/a.pdf"_s, u"/srv/b.pdf"_s}, true,
                             {u"PDF (*.pdf *.PDF)"_s, u"All files (*)"_s},
                             {{u"PDF"_s, {u"0:*.pdf"_s, u"0:*.PDF"_s}}, {u"All files"_s, {u"0:*"_s}}}},
                    // Folders are never filtered.
                    PickCase{"foldersIgnoreFilters", true, 0, {u"file:///srv/a"_s}, false, Outcome::chosen, {u"/srv/a"_s}, false,
                             {u"PDF (*.pdf)"_s}},
                    PickCase{"cancelled", true, 1, {}, false, Outcome::cancelled, {}},
                    PickCase{"noPortal", false, 0, {}, false, Outcome::unavailable, {}}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// Where to save a file: the portal's save panel is asked with the suggested name, the folder it
// opens on (a path's bytes ending with a NUL) and the filters; its one answer is the path.
struct SaveCase {
    const char* name;
    bool portal;
    uint responseCode;
    QStringList uris;
    FolderPicker::Outcome expected;
    QStringList paths;
};

class FolderPickerSaveTest : public testing::TestWithParam<SaveCase> {};

// Like the folder test, but for the save panel: the portal's one URI has to come back as a local
// path, in the same folders list that a pick of folders fills.
TEST_P(FolderPickerSaveTest, AsksWhereToSaveWithTheSuggestedNameAndFolder) {
    if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "needs the private session bus";
    const SaveCase& c = GetParam();
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    FakeFileChooserPortal portal;
    portal.responseCode = c.responseCode;
    portal.uris = c.uris;
    if (c.portal) {
        ASSERT_TRUE(bus.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(u"org.freedesktop.portal.Desktop"_s));
    }
    PortalFolderPicker picker;
    std::optional<FolderPicker::Answer> answer;
    picker.pickSaveFile({u"Export vault backup"_s, u"Save"_s, u"Velmoras-Backup-Key.txt"_s, u"/srv/home ann"_s, {u"Text (*.txt)"_s}},
                        [&answer](FolderPicker::Answer a) { answer = a; });
    ASSERT_TRUE(test::waitUntil([&answer] { return answer.has_value(); }, 20000));
    if (c.portal) {
        // Released before the checks, so the later "noPortal" case finds the name without an owner
        // and the object is gone from the bus before the portal is destroyed.
        bus.unregisterService(u"org.freedesktop.portal.Desktop"_s);
        bus.unregisterObject(u"/org/freedesktop/portal/desktop"_s);
    }
    EXPECT_EQ(answer->outcome, c.expected);
    EXPECT_EQ(answer->folders, c.paths);
    if (!c.portal) return;
    // Both slots record alike, so this is what shows that the save panel was opened and not the
    // open one.
    EXPECT_EQ(portal.lastMethod, u"SaveFile"_s);
    EXPECT_EQ(portal.lastTitle, u"Export vault backup"_s);
    EXPECT_EQ(portal.lastOptions.value(u"current_name"_s).toString(), u"Velmoras-Backup-Key.txt"_s);
    // The length is given because a plain C string would stop at the NUL: 13 bytes of path and the
    // NUL make 14.
    EXPECT_EQ(portal.lastOptions.value(u"current_folder"_s).toByteArray(), QByteArray("/srv/home ann\0", 14));
    EXPECT_EQ(portal.lastOptions.value(u"accept_label"_s).toString(), u"Save"_s);
    EXPECT_EQ(portal.lastFilters, (QList<QPair<QString, QStringList>>{{u"Text"_s, {u"0:*.txt"_s}}}));
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, FolderPickerSaveTest,
    testing::Values(SaveCase{"chosen", true, 0, {u"file:///srv/keys/key%20copy.txt"_s}, Outcome::chosen, {u"/srv/keys/key copy.txt"_s}},
                    SaveCase{"cancelled", true, 1, {}, Outcome::cancelled, {}},
                    SaveCase{"noPortal", false, 0, {}, Outcome::unavailable, {}}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Starts the bus tests in a second run of this program and judges them by its exit code and
// output. The output is printed with each failed check, as the inner failures show up nowhere
// else.
TEST(FolderPickerOnPrivateBus, RunsUnderItsOwnSessionBus) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    const test::PrivateBusRun run = test::runUnderPrivateSessionBus(
        kInsideVariable, u"Desktop/FolderPickerPortalTest.*:Desktop/FolderPickerSaveTest.*"_s, 90'000);
    if (run.skipped) GTEST_SKIP() << "dbus-run-session is not installed";
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Eight pick cases and three save cases make 11. The exit code is not enough, since skipped
    // tests also end with 0 but are not counted as passed. A case added to or taken from either
    // list changes this number.
    EXPECT_TRUE(run.output.contains(u"[  PASSED  ] 11 tests"_s)) << run.output.toStdString();
}

struct FilterCase {
    const char* name;
    QStringList nameFilters;
    QList<PortalFolderPicker::Filter> expected;
};

class FolderPickerFilterTest : public testing::TestWithParam<FilterCase> {};

// The conversion is a static function, so these cases need no bus and run in the outer program.
TEST_P(FolderPickerFilterTest, ToolkitFiltersBecomePortalFilters) {
    EXPECT_EQ(PortalFolderPicker::portalFilters(GetParam().nameFilters), GetParam().expected);
}

// The cases fix the rules: doubled spaces between patterns give no empty pattern, only the last
// pair of brackets holds patterns, text without brackets is both name and pattern, patterns
// without a name are named after themselves, and a blank filter is dropped.
INSTANTIATE_TEST_SUITE_P(
    Forms, FolderPickerFilterTest,
    testing::Values(FilterCase{"named", {u"Vidéos (*.mp4  *.mov)"_s}, {{u"Vidéos"_s, {u"*.mp4"_s, u"*.mov"_s}}}},
                    FilterCase{"bracketsInTheName", {u"Images (web) (*.png)"_s}, {{u"Images (web)"_s, {u"*.png"_s}}}},
                    FilterCase{"barePattern", {u"*.txt"_s}, {{u"*.txt"_s, {u"*.txt"_s}}}},
                    FilterCase{"patternsWithoutName", {u"(*.a *.b)"_s}, {{u"*.a *.b"_s, {u"*.a"_s, u"*.b"_s}}}},
                    FilterCase{"emptyDropped", {u" "_s, u"All (*)"_s}, {{u"All"_s, {u"*"_s}}}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// On a connection name that was never opened, both calls have to answer before they return, hence
// no waiting here. The reset in between makes sure the second outcome comes from the save call.
TEST(FolderPickerWithoutBusTest, IsUnavailable) {
    PortalFolderPicker picker(u"never-connected"_s);
    std::optional<FolderPicker::Answer> answer;
    picker.pickFolders({}, [&answer](FolderPicker::Answer a) { answer = a; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->outcome, Outcome::unavailable);
    answer.reset();
    picker.pickSaveFile({}, [&answer](FolderPicker::Answer a) { answer = a; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->outcome, Outcome::unavailable);
}

}  // namespace

#include "FolderPickerTest.moc"
