/*
 * Runs the update check from version ordering and feed parsing up to the status text a user reads,
 * with a loopback HTTP server standing in for the update site. The shared fixture wires a manager
 * to that server and records its log lines, its states and the pages it would open. A check is
 * asynchronous, so a test queues the server's answer first, starts the check, then waits for the
 * line that ends the cycle before it compares the records. The controller tests reuse the fixture
 * and hand its manager to a controller with a log of its own. The last suite builds managers
 * without a feed address and expects one honest line and no request.
 */
#include "Velmoras/core/services/AppcastFeed.h"
#include "Velmoras/core/services/LogSink.h"
#include "Velmoras/core/services/UpdateManager.h"
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/core/services/UpdateSystemController.h"
#include "Velmoras/core/services/VersionComparator.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/platform/UrlOpener.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using State = UpdateManager::AvailabilityState;
using velmoras::test::LoopbackHttpServer;
using velmoras::test::waitUntil;

namespace {

// Wraps item XML in a complete channel, so a test writes only its items. An empty argument gives a
// well-formed feed without items, which the parser has to tell apart from unreadable input.
QByteArray feedWith(const QByteArray& items) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel><title>Velmoras</title><link>https://www.velmoras.app/download</link>)" +
           items + "</channel></rss>";
}

// The two items give their versions in the two accepted forms: 2.4.0 as attributes of the
// enclosure, 2.4.1 as child elements. The newer one stands last, so code that simply took the
// first item would report 2.4.0 and fail the tests.
const QByteArray kNewerFeed = feedWith(R"(
  <item><title>2.4.0</title><link>https://www.velmoras.app/releases/2.4.0</link>
    <enclosure url="https://www.velmoras.app/Velmoras-2.4.0.zip" sparkle:version="240" sparkle:shortVersionString="2.4.0"/></item>
  <item><title>2.4.1</title><link>https://www.velmoras.app/releases/2.4.1</link>
    <sparkle:version>241</sparkle:version><sparkle:shortVersionString>2.4.1</sparkle:shortVersionString>
    <enclosure url="https://www.velmoras.app/Velmoras-2.4.1.zip"/></item>)");

// One logged line with its error flag, shared by the fixture and the recording log further down.
struct Line {
    QString text;
    bool isError;
};

// Keeps every callback result in plain lists, so a test can check order and number as well as
// content.
class UpdateManagerTest : public testing::Test {
protected:
    // Only wires the manager and starts nothing, which leaves each test free to choose the first
    // call. The server speaks plain HTTP, so the loopback permission is needed before a check can
    // reach it. Version 2.3.9 lies below both feed versions: a check finds an update unless the
    // test raises the current version.
    void SetUp() override {
        manager = std::make_unique<UpdateManager>(&network, server.baseUrl().toString() + u"/updates/appcast.xml"_s);
        manager->updater().setAllowsLoopbackHttpForTesting(true);
        manager->updater().setCurrentVersion(u"2.3.9"_s);
        manager->updater().setUrlOpener(&opener);
        manager->logger = [this](const QString& m, bool e) { lines.append({m, e}); };
        manager->availabilityHandler = [this](const State& s) { states.append(s); };
        QObject::connect(manager.get(), &UpdateManager::activationRequested, [this] { ++activations; });
    }
    // Drops the error flags so that a whole run of lines can be compared with one list; use
    // hasLine where the flag matters.
    QStringList texts() const {
        QStringList out;
        for (const Line& l : lines) out.append(l.text);
        return out;
    }
    // Text and flag must both match. With the default flag, a message logged as an error is not
    // found, so the call also proves that the line was an ordinary one.
    bool hasLine(const QString& text, bool isError = false) const {
        for (const Line& l : lines)
            if (l.text == text && l.isError == isError) return true;
        return false;
    }
    // Searches from the first recorded line, not from the moment of the call. A line left by an
    // earlier cycle therefore ends the wait at once, and a test that runs a second cycle must
    // clear the list before it. The prefix match accepts the different endings of the "cycle
    // finished" line.
    bool waitForLine(const QString& prefix, int timeoutMs = 5000) {
        return waitUntil([&] {
            for (const Line& l : lines)
                if (l.text.startsWith(prefix)) return true;
            return false;
        }, timeoutMs);
    }

    LoopbackHttpServer server;
    QNetworkAccessManager network;
    RecordingUrlOpener opener;
    // Declared after the network manager and the opener whose addresses it receives, so it is
    // destroyed before them.
    std::unique_ptr<UpdateManager> manager;
    QList<Line> lines;
    QList<State> states;
    int activations = 0;
};

}  // namespace

// The comparison must return exactly -1, 0 or 1, not just a value with the right sign.
TEST(VersionComparatorTest, OrdersVersions) {
    struct Case { QString a; QString b; int expected; };
    // Parts compare as numbers: "2.10" is above "2.9" because 10 is greater than 9, although plain
    // text order says the opposite. Missing parts count as zero, so "1.0" equals "1.0.0". A letter
    // suffix ranks below the bare version, "1.0b1" before "1.0", and its number is compared as a
    // number too, so b2 comes before b10.
    const QList<Case> cases = {
        {u"2.4.1"_s, u"2.4.0"_s, 1}, {u"2.10"_s, u"2.9"_s, 1},    {u"1.0"_s, u"1.0.0"_s, 0},
        {u"1.0b1"_s, u"1.0"_s, -1},  {u"1.0.1"_s, u"1.0b"_s, 1}, {u"1.0b2"_s, u"1.0b10"_s, -1},
        {u"241"_s, u"240"_s, 1},     {u"1.0"_s, u"1.0"_s, 0},    {u"3"_s, u"20"_s, -1},
        {u"1.0.0.1"_s, u"1.0"_s, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.expected) << c.a.toStdString() << " vs " << c.b.toStdString();
        // Swapping the arguments must flip the sign, and equal versions must stay at 0. A sort or
        // a search for the newest item depends on this symmetry.
        EXPECT_EQ(compareVersions(c.b, c.a), -c.expected) << c.b.toStdString() << " vs " << c.a.toStdString();
    }
}

TEST(AppcastFeedTest, ReadsVersionsFromAttributesAndElements) {
    QString error;
    const auto feed = AppcastFeed::parse(kNewerFeed, &error);
    ASSERT_TRUE(feed) << error.toStdString();
    EXPECT_EQ(feed->link, QUrl(u"https://www.velmoras.app/download"_s));
    ASSERT_EQ(feed->items.size(), 2);
    // The version used here is the build number from the attribute; the readable 2.4.0 is held
    // separately as the display version.
    EXPECT_EQ(feed->items[0].version, u"240"_s);
    EXPECT_EQ(feed->items[0].displayVersion, u"2.4.0"_s);
    EXPECT_EQ(feed->items[1].version, u"241"_s);
    // The newest item is the second one, and the shown version prefers its display text 2.4.1 over
    // the number 241.
    EXPECT_EQ(feed->newestItem()->shownVersion(), u"2.4.1"_s);
    EXPECT_EQ(feed->newestItem()->link, QUrl(u"https://www.velmoras.app/releases/2.4.1"_s));

    // A foreign root element, XML that breaks off and empty input all give no feed. These calls
    // also leave out the error pointer, so it has to be optional.
    EXPECT_FALSE(AppcastFeed::parse("<html><body/></html>"));
    EXPECT_FALSE(AppcastFeed::parse("<rss><channel><item>"));
    EXPECT_FALSE(AppcastFeed::parse(""));
    const auto empty = AppcastFeed::parse(feedWith(""));
    ASSERT_TRUE(empty);
    // No items is a valid state of a feed: parsing succeeds and only the search for the newest
    // item comes back empty.
    EXPECT_FALSE(empty->newestItem());
}

// Two starts give two lines in all, the context and the start message, so the second call must
// have no effect. Starting alone reports no availability state.
TEST_F(UpdateManagerTest, EngineStartsOnceAndLogsItsContextOnce) {
    manager->startEngine();
    manager->startEngine();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].text.startsWith(u"Updates: runtime context OS="_s));
    EXPECT_TRUE(lines[0].text.contains(u", arch="_s + UpdateManager::machineArchitecture() + u", Appcast="_s));
    EXPECT_EQ(lines[1].text, u"Updates: Appcast engine started."_s);
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(UpdateManagerTest, StartFailureReportsAnErrorAndNoContext) {
    UpdateManager insecure(&network, u"http://updates.example.com/updates/appcast.xml"_s);
    // Records into the fixture's own lists. That works because the fixture's manager is not
    // started in this test, so every entry comes from this one.
    insecure.logger = [this](const QString& m, bool e) { lines.append({m, e}); };
    insecure.availabilityHandler = [this](const State& s) { states.append(s); };
    insecure.startEngine();
    // The failure is reported by the first call only: the counts below stay at one state and one
    // line after two starts.
    insecure.startEngine();
    const QString description = u"The update feed address is not secure (HTTPS required)"_s;
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0], State::error(description));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, u"Updates: unable to start Appcast ("_s + description + u")."_s);
    EXPECT_TRUE(lines[0].isError);
}

// No feed is built in: the engine does not start, nothing reaches the network, and every check
// reports "not configured" as an ordinary line (no failure).
TEST_F(UpdateManagerTest, WithoutAFeedChecksAreOffAndNothingFails) {
    // Holds only while no address is stored under the feed key, so it has to come before the
    // setting made at the end of the test.
    EXPECT_TRUE(UpdateManager::defaultAppcastURLString().isEmpty());
    // Without an address argument the manager takes the default, which is read from the settings;
    // the last line of this test shows the same constructor giving a configured manager.
    UpdateManager none(&network);
    EXPECT_FALSE(none.isFeedConfigured());
    none.logger = [this](const QString& m, bool e) { lines.append({m, e}); };
    none.availabilityHandler = [this](const State& s) { states.append(s); };
    none.runStartupAutoCheck();
    none.checkForUpdatesUserInitiated();
    ASSERT_EQ(states.size(), 2);
    // Both entry points answer on each call, so two calls leave two states and the same line
    // twice, with nothing to wait for.
    EXPECT_EQ(states[0], State::notConfigured());
    EXPECT_EQ(states[1], State::notConfigured());
    EXPECT_EQ(texts(), (QStringList{u"Updates: no update feed is set, checks are off."_s, u"Updates: no update feed is set, checks are off."_s}));
    for (const Line& line : lines) EXPECT_FALSE(line.isError);
    EXPECT_TRUE(server.requests().isEmpty());

    // A feed set in the settings is the one read.
    SettingsStore::standard().setString(updateFeedDefaultsKey, u" https://feed.example.org/appcast.xml "_s);
    // The blanks around the stored address are removed before use.
    EXPECT_EQ(UpdateManager::defaultAppcastURLString(), u"https://feed.example.org/appcast.xml"_s);
    EXPECT_TRUE(UpdateManager(&network).isFeedConfigured());
}

TEST_F(UpdateManagerTest, StartupCheckSkippedWhenAutomaticChecksAreOff) {
    manager->setAutomaticChecks(false);
    lines.clear();
    manager->runStartupAutoCheck();
    // A skipped check leaves this line as its trace; the state list stays empty, so the display is
    // not moved to "checking".
    EXPECT_EQ(texts().constLast(), u"Updates: startup auto-check skipped (disabled)."_s);
    EXPECT_TRUE(states.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateManagerTest, BackgroundCheckFindsAnUpdateWithoutOpeningThePage) {
    server.enqueue(200, kNewerFeed);
    manager->setAutomaticChecks(true);
    EXPECT_EQ(texts().constLast(), u"Updates: automatic checks enabled."_s);
    manager->runStartupAutoCheck();
    ASSERT_TRUE(waitForLine(u"Updates: cycle finished"_s));
    EXPECT_EQ(server.requests().constFirst().method, "GET");
    EXPECT_EQ(server.requests().constFirst().path, "/updates/appcast.xml");
    // The list comparison fixes number and order: the checking state is expected twice before the
    // result, and one report more or less fails the test.
    EXPECT_EQ(states, (QList<State>{State::checking(), State::checking(), State::available(u"2.4.1"_s)}));
    const QStringList t = texts();
    const qsizetype start = t.indexOf(u"Updates: automatic startup check…"_s);
    // A missing line gives -1, which is no usable start for the slice below. What was logged
    // before the startup line is deliberately left out of the comparison.
    ASSERT_GE(start, 0);
    EXPECT_EQ(t.mid(start), (QStringList{u"Updates: automatic startup check…"_s,
                                         u"Updates: searching for a new version…"_s, u"Update available: 2.4.1."_s,
                                         u"Updates: cycle finished (Installation is left to the download page)."_s}));
    // This is where a background check differs from a manual one: the update is announced, but no
    // page opens by itself.
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(UpdateManagerTest, UserCheckOpensTheReleasePage) {
    server.enqueue(200, kNewerFeed);
    manager->checkForUpdatesUserInitiated();
    // Checked before any waiting, so the activation request has to be sent during the call itself
    // and not when the answer arrives.
    EXPECT_EQ(activations, 1);
    // The manager was idle, so the check went out at once and nothing is left pending.
    EXPECT_FALSE(manager->pendingUserInitiatedCheck());
    ASSERT_TRUE(waitForLine(u"Updates: cycle finished"_s));
    EXPECT_TRUE(hasLine(u"Updates: manual check requested."_s));
    // The page opened is the link of the newest item, not the download link of the channel or the
    // archive in the enclosure.
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(u"https://www.velmoras.app/releases/2.4.1"_s)}));
    EXPECT_EQ(states.constLast(), State::available(u"2.4.1"_s));
}

TEST_F(UpdateManagerTest, NoNewerVersionIsUpToDate) {
    // Equal to the newest display version. The build number 241 would rank above 2.4.1, since 241
    // is greater than 2 in the first part, so the up-to-date result rests on the display version.
    manager->updater().setCurrentVersion(u"2.4.1"_s);
    server.enqueue(200, kNewerFeed);
    manager->checkForUpdatesUserInitiated();
    ASSERT_TRUE(waitForLine(u"Updates: cycle finished"_s));
    EXPECT_EQ(states.constLast(), State::upToDate());
    EXPECT_TRUE(hasLine(u"Updates: app is already up to date."_s));
    // Finding nothing ends the cycle with the reason in brackets on an ordinary line, because
    // hasLine looks for the flag false here.
    EXPECT_TRUE(hasLine(u"Updates: cycle finished (No new version: Velmoras is up to date)."_s));
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(UpdateManagerTest, FeedFailuresAreErrors) {
    // Answers are served in the order queued: the first check gets the HTTP failure, the second a
    // successful answer that is not a feed.
    server.enqueue(500, "oops");
    server.enqueue(200, "<html>not a feed</html>");
    manager->checkForUpdatesUserInitiated();
    ASSERT_TRUE(waitForLine(u"Updates: cycle finished"_s));
    const QString http = u"Unable to reach the update server: HTTP 500"_s;
    EXPECT_EQ(states.constLast(), State::error(http));
    // One failure gives two error lines with the same description, one for the abort and one for
    // the end of the cycle.
    EXPECT_TRUE(hasLine(u"Updates: failed ("_s + http + u")."_s, true));
    EXPECT_TRUE(hasLine(u"Updates: cycle finished with error ("_s + http + u")."_s, true));

    // Without this the wait below would find the first cycle's last line and return before the
    // second answer is in.
    lines.clear();
    manager->checkForUpdatesUserInitiated();
    ASSERT_TRUE(waitForLine(u"Updates: cycle finished"_s));
    EXPECT_EQ(states.constLast().kind(), State::Kind::error);
    EXPECT_TRUE(states.constLast().payload().startsWith(u"The update feed could not be read: "_s));
}

TEST_F(UpdateManagerTest, UserCheckDuringASessionIsRetriedAndNeverDropped) {
    // This answer has to keep the session open until the deferred check has stopped polling; a
    // quick one would let the check run before the "still unavailable" line appears. The second
    // answer serves the check that is picked up afterwards.
    server.enqueue(LoopbackHttpServer::Response{200, kNewerFeed, "application/xml", false, 6000, {}});
    server.enqueue(200, kNewerFeed);
    manager->setAutomaticChecks(true);
    manager->runStartupAutoCheck();
    // The rest of the test needs a session in progress, otherwise the manual checks would start
    // directly and nothing would be deferred.
    ASSERT_FALSE(manager->updater().canCheckForUpdates());
    manager->checkForUpdatesUserInitiated();
    manager->checkForUpdatesUserInitiated();  // the first polling is replaced silently
    EXPECT_TRUE(hasLine(u"Updates: a session is already running, manual check deferred."_s));
    EXPECT_TRUE(manager->pendingUserInitiatedCheck());
    ASSERT_TRUE(waitForLine(u"Updates: manual check still unavailable (session in progress)."_s, 8000));
    // Two requests but one message, which shows that the second polling took the place of the
    // first instead of running beside it.
    EXPECT_EQ(texts().count(u"Updates: manual check still unavailable (session in progress)."_s), 1);
    // Giving up the polling does not give up the request. It stays pending until the running cycle
    // ends.
    EXPECT_TRUE(manager->pendingUserInitiatedCheck());
    // The end of the running cycle picks the request up.
    ASSERT_TRUE(waitForLine(u"Updates: session end detected, opening Appcast window."_s, 5000));
    // The session end only starts the new check; the page opens once its answer has been read,
    // hence another wait.
    ASSERT_TRUE(waitUntil([&] { return opener.opened.size() == 1; }));
    EXPECT_FALSE(manager->pendingUserInitiatedCheck());
    // One request for the startup check and one for the retry: both manual requests were merged
    // into a single check.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(UpdateManagerTest, ErrorClassifiersAndInstallEvents) {
    // The domain and code are not the updater's own, so only the text can classify this error, and
    // it has to match regardless of letter case.
    UpdaterError foreign{u"NSURLErrorDomain"_s, 7, u"Already UP TO DATE, nothing to do"_s};
    EXPECT_TRUE(UpdateManager::isNoUpdateError(foreign));
    UpdaterError canceled = UpdaterError::make(UpdaterError::installationCanceled);
    EXPECT_FALSE(UpdateManager::isNoUpdateError(canceled));
    // A cancelled installation is no "up to date" result, yet it is a harmless way for a cycle to
    // end. The two classifiers answer different questions.
    EXPECT_TRUE(UpdateManager::isBenignCycleEnd(canceled));
    EXPECT_FALSE(UpdateManager::isBenignCycleEnd(UpdaterError{u"other"_s, 4007, u"x"_s}));

    // From here the event methods are called directly, without a server or a running cycle. Each
    // expectation looks at the latest state or line, so the order of the calls matters.
    manager->didAbort(foreign);
    EXPECT_EQ(states.constLast(), State::upToDate());
    manager->didAbort(canceled);
    EXPECT_EQ(states.constLast(), State::error(canceled.localizedDescription));
    EXPECT_TRUE(hasLine(u"Updates: failed ("_s + canceled.localizedDescription + u")."_s, true));
    // The error that didAbort has just reported as a failure is logged here as an ordinary line,
    // because the end of the cycle counts it as benign.
    manager->didFinishUpdateCycle(UpdateCheckKind::background, canceled);
    EXPECT_TRUE(hasLine(u"Updates: cycle finished ("_s + canceled.localizedDescription + u")."_s));
    manager->didFinishUpdateCycle(UpdateCheckKind::background, std::nullopt);
    EXPECT_EQ(texts().constLast(), u"Updates: cycle finished without error."_s);

    AppcastItem item;
    item.version = u"241"_s;  // no display version: the plain version shows
    manager->didFindValidUpdate(item);
    EXPECT_EQ(states.constLast(), State::available(u"241"_s));
    QNetworkRequest request;
    manager->willDownloadUpdate(item, request);
    // The request is changed in place through the reference. The value is in milliseconds: 600,000
    // ms are the 600 s named in the log line.
    EXPECT_EQ(request.transferTimeout(), 600'000);
    EXPECT_EQ(texts().constLast(), u"Updates: download of 241 started (timeout 600s)."_s);
    manager->failedToDownloadUpdate(item, canceled);
    EXPECT_TRUE(lines.constLast().isError);
    EXPECT_TRUE(manager->mayRelaunchApplication());
    EXPECT_EQ(texts().constLast(), u"Updates: relaunch validation (allowed)."_s);

    // The language is looked up for each line and not fixed when the manager is built, so the same
    // object logs French from here on.
    ScopedPreferredLanguages french({u"fr-FR"_s});
    manager->willExtractUpdate(item);
    EXPECT_EQ(texts().constLast(), u"Mises à jour: extraction en cours (241)."_s);
    manager->didNotFindUpdate(UpdaterError::make(UpdaterError::noUpdateError));
    EXPECT_EQ(texts().constLast(), u"Mises à jour: vous êtes déjà à jour."_s);
}

namespace {

class RecordingLog final : public LogSink {
public:
    void appendLog(const QString& line, bool isError) override { lines.append({line, isError}); }
    QList<Line> lines;
};

// Adds a controller on top of the inherited manager. Lines that reach the controller's sink are
// collected in a separate log.
class UpdateSystemControllerTest : public UpdateManagerTest {
protected:
    RecordingLog log;
    QString language = u"en"_s;
    // The language comes through a callback that reads the member, so a test can assign another
    // language midway and the next text follows it. The controller belongs to the test body and is
    // gone before the manager it refers to.
    std::unique_ptr<UpdateSystemController> make() {
        return std::make_unique<UpdateSystemController>(*manager, &log, [this] { return language; });
    }
    // Ignores the error flag, unlike hasLine.
    bool logged(const QString& text) const {
        for (const Line& l : log.lines)
            if (l.text == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(UpdateSystemControllerTest, AutomaticChecksOffAtStart) {
    // Stored before the controller exists, so the start finds automatic checks already off.
    SettingsStore::standard().setBool(u"velmora.update.autoCheck"_s, false);
    auto controller = make();
    controller->startUpdateSystem();
    controller->startUpdateSystem();
    EXPECT_EQ(controller->updateStatusText(), u"Automatic checks are inactive"_s);
    EXPECT_FALSE(controller->didTriggerStartupAutoUpdateCheck());
    // The condition is never true: this just keeps events running for 1500 ms. That is longer than
    // the 1.2 s delay of the startup check, so a check scheduled by mistake would have reached the
    // server by now.
    waitUntil([] { return false; }, 1500);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(logged(u"Updates: Appcast engine started."_s));
    EXPECT_EQ(std::count_if(log.lines.cbegin(), log.lines.cend(),
                            [](const Line& l) { return l.text == u"Updates: Appcast engine started."_s; }),
              1);
    // An unknown availability has no text of its own and falls back to the state of the automatic
    // checks setting.
    EXPECT_EQ(controller->updateAvailabilityText(State::unknown()), u"Automatic checks are inactive"_s);
}

TEST_F(UpdateSystemControllerTest, AutomaticChecksOnRunTheStartupCheckLater) {
    server.enqueue(200, kNewerFeed);
    auto controller = make();  // no stored value: on
    controller->startUpdateSystem();
    EXPECT_EQ(controller->updateStatusText(), u"Automatic checks are active"_s);
    // The flag tells that the check has been scheduled, not that it has run: the server has seen
    // no request yet.
    EXPECT_TRUE(controller->didTriggerStartupAutoUpdateCheck());
    EXPECT_TRUE(server.requests().isEmpty()) << "the check waits 1.2 s";
    ASSERT_TRUE(waitUntil([&] { return controller->updateAvailabilityKind() == u"available"_s; }, 5000));
    EXPECT_EQ(controller->updateStatusText(), u"Update available: 2.4.1"_s);
    EXPECT_EQ(controller->updateAvailableVersion(), u"2.4.1"_s);
    EXPECT_TRUE(logged(u"Updates: automatic startup check…"_s));
}

TEST_F(UpdateSystemControllerTest, StatusTextsAndManualCheck) {
    auto controller = make();
    EXPECT_EQ(controller->updateAvailabilityText(State::available(u"2.4.1"_s)), u"Update available: 2.4.1"_s);
    // The payload "boom" does not appear; the status shows a general sentence.
    EXPECT_EQ(controller->updateAvailabilityText(State::error(u"boom"_s)), u"Update check failed"_s);
    EXPECT_EQ(controller->updateAvailabilityText(State::checking()), u"Checking for updates…"_s);
    EXPECT_EQ(controller->updateAvailabilityText(State::upToDate()), u"Application is already up to date"_s);
    language = u"fr"_s;
    EXPECT_EQ(controller->updateAvailabilityText(State::available(u"2.4.1"_s)), u"Mise à jour disponible: 2.4.1"_s);
    EXPECT_EQ(controller->updateAvailabilityText(State::upToDate()), u"Application déjà à jour"_s);
    language = u"de"_s;
    // A language other than French falls back to English. No setting is stored in this test, so
    // automatic checks count as active.
    EXPECT_EQ(controller->updateAvailabilityText(State::unknown()), u"Automatic checks are active"_s);

    language = u"en"_s;
    manager->updater().setCurrentVersion(u"9.0"_s);
    // A default answer serves any number of requests, which suits the two manual checks of this
    // test better than queued ones.
    server.setDefaultResponse(LoopbackHttpServer::Response{200, kNewerFeed, "application/xml", false, 0, {}});
    controller->checkForUpdatesManually();  // before the update system started
    // The status changes within the call, before any answer can have arrived.
    EXPECT_EQ(controller->updateStatusText(), u"Checking for updates…"_s);
    EXPECT_EQ(log.lines.constFirst().text, u"Updates: manual check started."_s);
    EXPECT_FALSE(log.lines.constFirst().isError);

    // The first check must be over before the next one is requested, otherwise that one would be
    // deferred.
    ASSERT_TRUE(waitUntil([&] { return manager->updater().canCheckForUpdates(); }));
    controller->startUpdateSystem();
    controller->setAutoUpdateEnabled(false);
    // The confirmation of the switch takes the place of the last availability text until the next
    // check changes it.
    EXPECT_EQ(controller->updateStatusText(), u"Automatic update checks disabled"_s);
    EXPECT_FALSE(SettingsStore::standard().boolValue(u"velmora.update.autoCheck"_s));
    // Switching automatic checks off leaves the manual check working, and its result replaces the
    // confirmation.
    controller->checkForUpdatesManually();
    ASSERT_TRUE(waitUntil([&] { return controller->updateAvailabilityKind() == u"upToDate"_s; }));
    EXPECT_EQ(controller->updateStatusText(), u"Application is already up to date"_s);
}

namespace {

// Carries two languages because they have different sources: log lines follow the preferred
// languages of the system, status texts follow the controller's callback.
struct NoFeedCase {
    const char* name;
    QStringList preferredLanguages;
    QString language;
    QString noFeedLine;
    QString status;
};

// Found by the test framework through the namespace of the type, so a failure shows the case name
// instead of raw bytes.
void PrintTo(const NoFeedCase& c, std::ostream* os) { *os << c.name; }

class UpdateSystemWithoutAFeedTest : public UpdateSystemControllerTest, public testing::WithParamInterface<NoFeedCase> {};

}  // namespace

// Without a feed the start says that checks are off, once, and nothing that claims checks run:
// neither at the start nor when the user turns the setting on later.
TEST_P(UpdateSystemWithoutAFeedTest, TheStartSaysOneTrueLine) {
    const NoFeedCase& c = GetParam();
    ScopedPreferredLanguages languages(c.preferredLanguages);
    language = c.language;
    // An explicitly empty address means no feed. The fixture's own manager has one, so it cannot
    // be used here.
    UpdateManager none(&network, QString());
    UpdateSystemController controller(none, &log, [this] { return language; });
    controller.startUpdateSystem();
    QCoreApplication::sendPostedEvents();  // the log lines travel as queued calls
    QStringList logged;
    for (const Line& line : log.lines) logged.append(line.text);
    // Joining the lines also checks their number: a second line would add a line break and no
    // longer equal the expected text.
    EXPECT_EQ(logged.join(u'\n').toStdString(), c.noFeedLine.toStdString());
    EXPECT_EQ(controller.updateStatusText().toStdString(), c.status.toStdString());

    controller.setAutoUpdateEnabled(false);
    controller.setAutoUpdateEnabled(true);
    QCoreApplication::sendPostedEvents();
    // The log keeps growing, so the list is rebuilt from its start and must still hold just the
    // one line after both switches.
    logged.clear();
    for (const Line& line : log.lines) logged.append(line.text);
    EXPECT_EQ(logged.join(u'\n').toStdString(), c.noFeedLine.toStdString()) << "turning the setting over says nothing untrue";
    EXPECT_EQ(controller.updateStatusText().toStdString(), c.status.toStdString());
    EXPECT_TRUE(server.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, UpdateSystemWithoutAFeedTest,
    testing::Values(NoFeedCase{"English", {u"en-GB"_s}, u"en"_s, u"Updates: no update feed is set, checks are off."_s,
                               UpdateManager::notConfiguredEnglish},
                    NoFeedCase{"French", {u"fr-FR"_s}, u"fr"_s,
                               u"Mises à jour: aucune source de mises à jour définie, vérifications désactivées."_s,
                               UpdateManager::notConfiguredFrench}),
    [](const testing::TestParamInfo<NoFeedCase>& info) { return std::string(info.param.name); });
