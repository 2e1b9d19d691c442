// The Memory tab drawn offscreen in French and English over a scripted monitor and scripted
// engines: before anything is read, with heavy processes and an audit, during and after an
// optimisation. With VELMORAS_SHOTS_DIR set, each state is also saved as an image there.
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/MemoryModel.h"
#include "Velmoras/monitor/MemoryScreen.h"
#include "Velmoras/monitor/engine/RAMOptimizationProtocol.h"
#include "tests/monitor/FakeMonitorReaders.h"
#include "tests/support/ForeignWords.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QmlTestHelper.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The items below `item` (itself included) whose class inherits `className`.
QList<QQuickItem*> itemsInheriting(QQuickItem* item, const char* className) {
    QList<QQuickItem*> found;
    if (!item) return found;
    if (item->inherits(className)) found.append(item);
    // Follows childItems(), the visual tree, which need not match QObject ownership. An item comes
    // before its descendants in the result, and a null start gives an empty list, so the outcome
    // of a failed cast can be passed in.
    for (QQuickItem* child : item->childItems()) found.append(itemsInheriting(child, className));
    return found;
}

// The Shapes below `scroll` that draw straight into the scene: not inside an item rendered into a
// layer (a layer is an image, which the scroll clips; a bare Shape is not clipped by the
// software renderer).
QList<QQuickItem*> bareShapes(QQuickItem* scroll) {
    QList<QQuickItem*> bare;
    for (QQuickItem* shape : itemsInheriting(scroll, "QQuickShape")) {
        bool layered = false;
        // The walk starts at the shape itself and stops short of `scroll`, so a layer on the
        // scroll does not count. The first enabled layer on the way up ends it.
        for (QQuickItem* p = shape; p && p != scroll && !layered; p = p->parentItem()) {
            // An item always exposes a layer object, whether or not it is rendered into one, so it
            // is the layer's `enabled` flag that decides.
            auto* layer = p->property("layer").value<QObject*>();
            layered = layer && layer->property("enabled").toBool();
        }
        if (!layered) bare.append(shape);
    }
    return bare;
}

// An optimiser that stops halfway: run() reports two marker lines, then blocks until letGo(),
// which gives a test time to look at the page during a run. run() therefore has to execute away
// from the test's thread, since that thread is the one that calls letGo(). The release is
// permanent: a later run() on the same object would not wait.
class HeldOptimizer final : public MemoryOptimizer {
public:
    CommandResult preview() override { return {}; }
    CommandResult run(const QList<qint64>&, bool, const OptimizerLineHandler& onLine) override {
        // 0.52 lies just above the 0.5 that RunningThenDone waits for, so seeing that progress
        // proves this line reached the model.
        onLine(ramMarkerLine(u"PROGRESS", u"0.52"_s), false);
        onLine(ramMarkerLine(u"STATUS", u"STOP_HEAVY_USER_PROCESSES"_s), false);
        std::unique_lock lock(mutex);
        // The predicate covers both a spurious wake-up and a letGo() that came before the wait
        // began; in the second case the wait returns at once.
        released.wait(lock, [this] { return release; });
        // The two markers differ by 1,500,000,000 - 1,000,000,000 = 500,000,000 bytes, which is
        // the 500 MB (500 Mo in French) that the page must report as reclaimed.
        return CommandResult{0, ramMarkerLine(u"BEFORE", u"1000000000"_s) + u'\n' + ramMarkerLine(u"AFTER", u"1500000000"_s), {}};
    }
    QString runDescription(const QList<qint64>&) const override { return {}; }
    void letGo() {
        // The flag changes under the mutex so that run() cannot test it, miss the notification and
        // then sleep for good.
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

// An auditor whose answer is whatever the test put in `items`. Disabling or enabling an item
// reports no error and changes nothing here, so a test that needs a disabled entry edits `items`
// itself and scans again. The list has no lock: change it only while no scan is busy.
class ListedAuditor final : public StartupItemsAuditor {
public:
    QList<StartupItem> items;
    QList<StartupItem> audit() override { return items; }
    std::optional<QString> setItemEnabled(const StartupItem&, bool) override { return std::nullopt; }
};

// Builds one audit entry. Without a memory figure the processor figure stays unset too, which
// stands for a program with no running process; with one, such as 120, the processor figure is
// 3.0. The reason text is the same for each entry, whatever its figures.
StartupItem item(const QString& label, ZombieAppSeverity severity, bool exists, std::optional<qint64> mb, bool canToggle = false) {
    StartupItem i;
    i.entry.label = label;
    i.entry.severity = severity;
    i.entry.binaryExists = exists;
    i.entry.memoryMB = mb;
    if (mb) i.entry.cpuPercent = 3.0;
    i.entry.reason = u"Processus actif consommant 120 MB RAM (CPU 3.0%)"_s;
    i.canToggle = canToggle;
    return i;
}

// A loopback server that answers every request with a small image and tells which were asked.
class ImageServer {
public:
    ImageServer() {
        QImage image(4, 4, QImage::Format_ARGB32);
        // A new QImage of a given size has uninitialised pixels, so it is filled before being
        // encoded.
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer writes into `png` and must be open before save(). The format is named
        // explicitly because a device has no file extension to take it from.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        server.setDefaultResponse(LoopbackHttpServer::response(200, png, "image/png"));
    }
    QString url(const char* name) const { return server.baseUrl().toString() + u'/' + QString::fromLatin1(name); }
    // Compares the whole request path, so "name.png" does not match a request for "/name-fr.png".
    bool asked(const char* name) const {
        return std::any_of(server.requests().begin(), server.requests().end(),
                           [name](const LoopbackHttpServer::Request& r) { return r.path == QByteArray("/") + name; });
    }
    // Draws a rich text naming an image and waits for its request: anything drawn before it that
    // would fetch an image has asked for it by then.
    bool drawnAfterTheRest(QmlTestHelper& qml) {
        // Kept in a member so that the text, and with it the pending image request, outlives this
        // call.
        sentinel = qml.createFromSource(
            u"import QtQuick\nText { textFormat: Text.RichText; text: '<img src=\"%1\">' }"_s.arg(url("sentinel.png")).toUtf8());
        // False means the text could not be created or its request did not arrive within the
        // limit. The absence of other requests proves nothing in that case, so callers assert this
        // result before they check that an image was not asked for.
        return sentinel && waitUntil([this] { return asked("sentinel.png"); }, 10000);
    }

private:
    LoopbackHttpServer server;
    std::unique_ptr<QObject> sentinel;
};

// Runs each test once per language, with true for French. The monitor, the model and the screen
// are real; only the readers, the optimiser and the auditor are scripted. Members are destroyed in
// reverse order, so the page goes before the screen it shows, and the screen before the model, the
// job pool and the monitor it relies on. Tests adjust the scripted data first, then call load(),
// then drive the screen or the model.
class MemoryTabQmlTest : public ::testing::TestWithParam<bool> {
protected:
    bool french = GetParam();
    // Stands for the application's one running flag. The model reads and writes it through its
    // services and the screen reads it, so both agree, but changing it here notifies neither.
    bool appRunning = false;
    // Borrowed: the monitor owns the readers once SetUp has moved them in, so this pointer is good
    // only while the monitor lives.
    FakeMonitorReaders* readers = nullptr;
    std::unique_ptr<DashboardMonitor> monitor;
    JobPool pool{2};
    std::unique_ptr<MemoryModel> memory;
    std::shared_ptr<HeldOptimizer> optimizer = std::make_shared<HeldOptimizer>();
    std::shared_ptr<ListedAuditor> auditor = std::make_shared<ListedAuditor>();
    std::unique_ptr<MemoryScreen> screen;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;

    void SetUp() override {
        auto fake = std::make_unique<FakeMonitorReaders>();
        // Taken before the move below, which leaves `fake` empty.
        readers = fake.get();
        readers->set([](auto& s) {
            s.ticks = CPUTicks{100, 100, 800, 0};
            MemorySnapshot m;
            m.usagePercent = 86.4;
            m.availableBytes = 2'000'000'000;
            m.usedBytes = 6'000'000'000;
            m.wiredBytes = 500'000'000;
            m.compressedBytes = 250'000'000;
            m.pressureLabel = u"Heavy"_s;
            s.memory = m;
        });
        // Process readings are held back from the start, so the page stays in its "Reading
        // processes" state until a test releases them.
        readers->holdProcesses(true);
        monitor = std::make_unique<DashboardMonitor>(std::move(fake));
        // One hour, longer than any test here, so a new sample comes from the page or the model
        // and not from the timer. RunningThenDone relies on this when it compares sample counts.
        monitor->setPollIntervalMs(3600 * 1000);
        FeatureContext context;
        context.appendLog = [](const QString&, bool) {};
        context.languageCode = [this] { return french ? u"fr"_s : u"en"_s; };
        context.jobPool = &pool;
        memory = std::make_unique<MemoryModel>(context);
        memory->setServices({optimizer, auditor, [this] { return appRunning; }, [this](bool r) { appRunning = r; }, [] { return false; }});
        screen = std::make_unique<MemoryScreen>(monitor.get());
        screen->setLanguageSource([this] { return french; });
        screen->setRunningSource([this] { return appRunning; });
        screen->setLinuxHost(true);
        screen->setMemory(memory.get());
    }
    // The order matters. The held run and the held process reading are released first, since the
    // waits at the end would otherwise use up their limits on work that cannot finish. The page is
    // destroyed next, which stops the monitor, and only then are the remaining polls and jobs
    // waited for.
    void TearDown() override {
        optimizer->letGo();
        if (readers) readers->holdProcesses(false);
        root.reset();
        monitor->waitForPolls(5000);
        pool.waitForDone(5000);
    }
    void load(int windowHeight = 1400) {
        // Set before the source is created, because the binding `screen: memoryScreen` is
        // evaluated during creation and must find the name by then.
        qml.setContextObject(u"memoryScreen"_s, screen.get());
        root = qml.createFromSource(uR"(
import QtQuick
import Velmoras.Kit
import Velmoras.Monitor
DarkWindow {
    width: 1100; height: %1
    visible: true
    color: Theme.rootBackgroundTop
    MemoryTab { objectName: "tab"; anchors.fill: parent; screen: memoryScreen }
}
)"_s.arg(windowHeight).toUtf8());
        ASSERT_NE(root, nullptr);
        settle();
    }
    // The optimisation's confirmation sheet alone, opened over the memory model.
    void loadConfirmationSheet() {
        // The sheet reads its data through a `view`, replaced here by plain objects holding just
        // the model, an idle running flag and the language. That language is fixed to English, so
        // both instances of a test see the same sheet.
        qml.setContextObject(u"memoryModel"_s, memory.get());
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Monitor
DarkWindow {
    width: 900; height: 900
    visible: true
    RAMOptimizationConfirmSheet {
        view: QtObject {
            property var vm: QtObject { property var memory: memoryModel; property var general: QtObject { property bool isRunning: false } }
            property bool french: false
        }
        Component.onCompleted: open()
    }
}
)");
        // A failed assertion leaves only this function, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE before they use `root`.
        ASSERT_NE(root, nullptr);
        settle();
    }
    void settle() { QmlTestHelper::processEvents(80); }
    template <class Condition>
    bool waitFor(Condition done) {
        // Polls by turning the event loop, at most 200 times, so queued results and bindings can
        // take effect between checks. The condition is evaluated once more on return, so a change
        // during the last turn still counts.
        for (int i = 0; i < 200 && !done(); ++i) QmlTestHelper::processEvents(25);
        return done();
    }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    // An object that is not found counts as disabled.
    bool enabled(const QString& name) const {
        QObject* o = root->findChild<QObject*>(name);
        return o && o->property("enabled").toBool();
    }
    // Picks the expected text for the instance's language. Both arguments are read as UTF-8, which
    // the accented French literals need.
    QString fr(const char* french_, const char* english) const { return QString::fromUtf8(french ? french_ : english); }
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        // Without the variable nothing is grabbed or written. With it, the state "first" in French
        // becomes memory-first-fr.png, so the two languages do not overwrite each other.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        qobject_cast<QQuickWindow*>(root.get())->grabWindow().save(dir + u"/memory-"_s + state + (french ? u"-fr"_s : u"-en"_s) + u".png"_s);
    }
};

TEST_P(MemoryTabQmlTest, FirstShowingSamplesAndExplains) {
    load();
    // Nothing in the test starts the monitor: showing the tab does, and it has sampled by the time
    // load() returns.
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_GE(monitor->sampleCount(), 1);
    EXPECT_EQ(textOf(u"memoryTitle"_s), fr("Optimisation RAM", "RAM Optimizer"));
    EXPECT_EQ(textOf(u"ramPressureText"_s), fr("Élevée", "Heavy"));
    EXPECT_EQ(textOf(u"figureValue"_s), french ? u"2 Go"_s : u"2 GB"_s);  // the first tile: free memory
    EXPECT_EQ(textOf(u"cardState"_s), fr("Mode agressif: ferme les apps cachées, stoppe les gros processus utilisateur non critiques puis force un cycle de libération mémoire.",
                                         "Aggressive mode: closes hidden apps, stops heavy non-critical user processes and forces a memory release cycle."));
    EXPECT_TRUE(shown(u"cardSystemNote"_s)) << "what has no meaning here is said before the user acts";
    EXPECT_TRUE(enabled(u"optimizeNow"_s));
    EXPECT_FALSE(shown(u"freedBadge"_s));
    EXPECT_FALSE(shown(u"lastRun"_s));
    EXPECT_TRUE(shown(u"heavyLoading"_s));
    EXPECT_EQ(textOf(u"heavyLoadingText"_s), fr("Lecture des processus…", "Reading processes…"));
    EXPECT_TRUE(shown(u"startupHint"_s));
    EXPECT_EQ(textOf(u"startupHint"_s), fr("Appuyez sur Scanner pour analyser les éléments de démarrage de ce bureau.",
                                           "Press Scan to analyse this desktop's startup items."));
    shot(u"first"_s);

    appRunning = true;
    // The running flag is a plain variable without a change signal, so the screen has to be told
    // to read it again.
    screen->refresh();
    settle();
    EXPECT_FALSE(enabled(u"optimizeNow"_s)) << "another run of the application is active";
    root.reset();
    EXPECT_FALSE(monitor->isRunning()) << "leaving the tab stops the monitor";
}

// A size of nothing reads as the size formatter writes it in the window's language.
TEST_P(MemoryTabQmlTest, NoCompressedMemoryReadsAsTheFormatterSaysIt) {
    // Done before load() so that the page's very first sample already carries the zeros.
    readers->set([](auto& s) {
        s.memory->compressedBytes = 0;
        s.memory->wiredBytes = 0;
    });
    load();
    // Several tiles contain a "figureValue", and a search from the root finds the first, free
    // memory. The tile is located first and searched on its own.
    QObject* tile = findByObjectName(root.get(), u"ramFigure_compressed"_s);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(textOfObject(tile, u"figureValue"_s), fr("Zéro Ko", "Zero KB"));
    const QStringList texts = shownTexts(tile);
    // On this system the caption names the kernel's memory, not the macOS compressor and wired pages.
    EXPECT_TRUE(texts.contains(fr("Noyau et mémoire verrouillée : Zéro Ko", "Kernel and locked memory: Zero KB")))
        << texts.join(u" | "_s).toStdString();
}

TEST_P(MemoryTabQmlTest, HeavyProcessesAndTheAudit) {
    readers->set([](auto& s) {
        // The two lists differ in length on purpose: two rows by memory and one by processor, so
        // switching the mode must make the second row disappear.
        s.processes.byMemory = {{4101, u"firefox"_s, 12.0, 1800.0}, {4102, u"code"_s, 3.0, 900.0}};
        s.processes.byCPU = {{4102, u"code"_s, 3.0, 900.0}};
    });
    readers->holdProcesses(false);
    QList<StartupItem> items;
    items.append(item(u"gone-tool"_s, ZombieAppSeverity::high, false, std::nullopt, true));
    // With the missing program this makes 1 + 20 = 21 entries: rows 0 to 19 are shown and one is
    // left for the overflow line. Only the first entry is both missing and of high severity, hence
    // one orphan and one critical.
    for (int i = 0; i < 20; ++i) items.append(item(u"sync%1"_s.arg(i), ZombieAppSeverity::medium, true, 120));
    auditor->items = items;
    load();
    ASSERT_TRUE(waitFor([this] { return shown(u"heavyTable"_s); }));
    EXPECT_EQ(textOf(u"heavyTitle"_s), fr("Processus gourmands", "Heavy processes"));
    EXPECT_EQ(textOf(u"processNameHeader"_s), fr("Nom", "Name"));
    EXPECT_TRUE(shown(u"heavyRow1"_s));
    screen->setRamProcessMode(u"cpu"_s);
    settle();
    EXPECT_TRUE(shown(u"heavyRow0"_s));
    EXPECT_FALSE(shown(u"heavyRow1"_s)) << "the processor list has one process";

    screen->scanStartupItems();
    // The scan is marked busy before the call returns. The wait below can therefore not succeed on
    // the idle state that preceded the scan.
    EXPECT_TRUE(memory->zombieScanBusy());
    settle();
    ASSERT_TRUE(waitFor([this] { return !memory->zombieScanBusy() && shown(u"startupList"_s); }));
    EXPECT_TRUE(shown(u"startupRow19"_s));
    EXPECT_FALSE(shown(u"startupRow20"_s)) << "the first twenty only";
    EXPECT_EQ(textOf(u"startupOverflow"_s), fr("+ 1 autre(s)…", "+ 1 more…"));
    EXPECT_EQ(textOf(u"startupMissing"_s), fr("1 orphelin(s)", "1 orphan(s)"));
    EXPECT_EQ(textOf(u"startupCritical"_s), fr("1 critique(s)", "1 critical"));
    EXPECT_EQ(textOf(u"startupMemory"_s), u"—"_s) << "the missing program has no process";
    EXPECT_TRUE(shown(u"startupToggle"_s));
    shot(u"lists"_s);
}

TEST_P(MemoryTabQmlTest, RunningThenDone) {
    load();
    // The process number is arbitrary: the scripted optimiser ignores its targets, so no real
    // process is touched.
    memory->runRAMOptimization({731});
    ASSERT_TRUE(waitFor([this] { return memory->ramOptimizationProgress() > 0.5; }));
    settle();
    EXPECT_TRUE(shown(u"optimizationProgress"_s));
    EXPECT_EQ(textOf(u"cardState"_s), fr("Arrêt des processus utilisateurs gourmands", "Stopping heavy user processes"));
    EXPECT_FALSE(enabled(u"optimizeNow"_s));
    EXPECT_FALSE(enabled(u"cardReload"_s));
    shot(u"running"_s);

    // Read while the run is still held, so that the increase checked below can only come from what
    // follows its end.
    const int samples = monitor->sampleCount();
    optimizer->letGo();
    ASSERT_TRUE(waitFor([this] { return !memory->ramOptimizationBusy(); }));
    settle();
    EXPECT_GT(monitor->sampleCount(), samples) << "the figures refresh at once after a run";
    EXPECT_FALSE(shown(u"optimizationProgress"_s));
    EXPECT_EQ(textOf(u"cardState"_s), fr("Optimisation terminée. RAM récupérée: 500 Mo", "Optimization completed. RAM reclaimed: 500 MB"));
    EXPECT_EQ(textOf(u"freedText"_s), french ? u"+500 Mo"_s : u"+500 MB"_s);
    EXPECT_TRUE(shown(u"freedBadge"_s));
    EXPECT_TRUE(shown(u"lastRun"_s));
    EXPECT_TRUE(textOf(u"lastRun"_s).startsWith(fr("Dernière optimisation: ", "Last optimization: ")));
    EXPECT_TRUE(enabled(u"optimizeNow"_s));
    shot(u"done"_s);
}

// Scan, Disable and Re-enable audit the startup items again; the page stays where the user
// scrolled it (it used to jump back to its top while the list was away).
TEST_P(MemoryTabQmlTest, TheStartupActionsKeepThePagePlace) {
    QList<StartupItem> items;
    for (int i = 0; i < 21; ++i) items.append(item(u"sync%1"_s.arg(i), ZombieAppSeverity::medium, true, 120, true));
    auditor->items = items;
    // A lower window than the default, so that the list makes the page overflow and there is
    // something to scroll.
    load(800);
    auto* page = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"memoryScroll"_s));
    ASSERT_NE(page, nullptr);
    screen->scanStartupItems();
    ASSERT_TRUE(waitFor([this] { return !memory->zombieScanBusy() && shown(u"startupList"_s); }));
    settle();
    // The largest scroll offset: content height less visible height. It is computed at each call
    // because the content height changes with the list.
    const auto bottom = [page] { return page->property("contentHeight").toDouble() - page->height(); };
    // Requires a real distance from the top; on a page that hardly scrolls, a jump back would be
    // too small to prove anything.
    ASSERT_GT(bottom(), 300);
    page->setProperty("contentY", bottom());
    settle();
    // Read back after settling rather than taken from the value just set, so the comparisons use
    // the place the page really kept.
    const double place = page->property("contentY").toDouble();
    const auto y = [page] { return page->property("contentY").toDouble(); };

    screen->scanStartupItems();
    ASSERT_TRUE(memory->zombieScanBusy());
    settle();
    EXPECT_DOUBLE_EQ(y(), place) << "while the audit runs";
    ASSERT_TRUE(waitFor([this] { return !memory->zombieScanBusy() && shown(u"startupList"_s); }));
    settle();
    EXPECT_DOUBLE_EQ(y(), place) << "after Scan";

    // The id is taken from the model's current list, after the last scan, in the brace-free form
    // passed to toggleStartupItem().
    const QString first = memory->startupItems().first().entry.id.toString(QUuid::WithoutBraces);
    screen->toggleStartupItem(first);  // Disable
    // Waits for the toggle and for the audit that follows it; checking the toggle alone could
    // compare the position while the list is still away.
    ASSERT_TRUE(waitFor([this] { return !memory->startupToggleBusy() && !memory->zombieScanBusy() && shown(u"startupList"_s); }));
    settle();
    EXPECT_DOUBLE_EQ(y(), place) << "after Disable";

    // The scripted auditor does not record the Disable above, so the entry is marked by hand and a
    // scan carries it into the model. The next toggle then acts on a disabled entry.
    auditor->items.first().disabled = true;
    screen->scanStartupItems();
    ASSERT_TRUE(waitFor([this] { return !memory->zombieScanBusy() && shown(u"startupList"_s); }));
    settle();
    const QString again = memory->startupItems().first().entry.id.toString(QUuid::WithoutBraces);
    screen->toggleStartupItem(again);  // Re-enable
    ASSERT_TRUE(waitFor([this] { return !memory->startupToggleBusy() && !memory->zombieScanBusy() && shown(u"startupList"_s); }));
    settle();
    EXPECT_DOUBLE_EQ(y(), place) << "after Re-enable";
}

// Texts that other programs write (an entry's name, the program path in its reason, a process's
// name) are drawn as the text they are: their markup shows and no image they name is fetched.
TEST_P(MemoryTabQmlTest, OutsideTextsAreDrawnAsPlainText) {
    ImageServer images;
    const QString processName = u"<b>hog</b><img src=\"%1\">"_s.arg(images.url("process.png"));
    // Each outside text names an image of its own, so a failure below tells which text was drawn
    // as markup.
    readers->set([&processName](auto& s) {
        s.processes.byMemory = {{4101, processName, 12.0, 1800.0}};
        s.processes.byCPU = s.processes.byMemory;
    });
    readers->holdProcesses(false);
    StartupItem entry = item(u"evil"_s, ZombieAppSeverity::high, false, std::nullopt, true);
    entry.kind = StartupItemKind::autostartEntry;
    // With this kind the page composes the reason from a sentence in its own language and the
    // executable path, instead of showing the fixed text that item() filled in. That is how the
    // path reaches the screen.
    entry.reasonKind = StartupReasonKind::missingExecutable;
    entry.name = u"<b>Evil</b> <i>entry</i><img src=\"%1\">"_s.arg(images.url("name.png"));
    entry.frenchName = u"<b>Méchant</b><img src=\"%1\">"_s.arg(images.url("name-fr.png"));
    entry.entry.executablePath = u"<img src=\"%1\">"_s.arg(images.url("reason.png"));
    // Beside it, an entry that is not running and one switched off: no figures.
    StartupItem idle = item(u"nap"_s, ZombieAppSeverity::low, true, std::nullopt, true);
    idle.reasonKind = StartupReasonKind::idle;
    StartupItem off = item(u"tray"_s, ZombieAppSeverity::low, true, std::nullopt, true);
    off.reasonKind = StartupReasonKind::switchedOff;
    off.disabled = true;
    auditor->items = {entry, idle, off};
    load();
    screen->scanStartupItems();
    ASSERT_TRUE(waitFor([this] { return !memory->zombieScanBusy() && shown(u"startupList"_s) && shown(u"heavyTable"_s); }));
    settle();
    // The same object names recur in every row, so the row is found first and the text is looked
    // up inside it.
    const auto rowText = [this](int row, const char* name) {
        return textOfObject(findByObjectName(root.get(), u"startupRow"_s + QString::number(row)), QString::fromLatin1(name));
    };
    EXPECT_EQ(rowText(1, "startupReason"), fr("Enregistré au démarrage, non lancé", "Registered at startup, not running"));
    EXPECT_EQ(rowText(2, "startupReason"), fr("Désactivé au démarrage", "Disabled at startup"));
    for (int row : {1, 2}) {
        EXPECT_EQ(rowText(row, "startupMemory"), u"—"_s) << row;
        EXPECT_EQ(rowText(row, "startupCpu"), u"—"_s) << row;
    }
    EXPECT_EQ(rowText(2, "startupToggle"), fr("Réactiver", "Re-enable"));
    EXPECT_EQ(textOf(u"startupLabel"_s), french ? entry.frenchName : entry.name);
    EXPECT_EQ(textOf(u"startupReason"_s),
              fr("Executable introuvable sur disque : ", "Executable not found on disk: ") + entry.entry.executablePath);
    EXPECT_EQ(textOf(u"processName"_s), processName);
    for (const QString& name : {u"startupLabel"_s, u"startupReason"_s, u"processName"_s}) {
        QObject* text = findByObjectName(root.get(), name);
        ASSERT_NE(text, nullptr) << name.toStdString();
        // The format is checked as well as the content, because a Text left on its default format
        // detects markup by itself, and its `text` property would still return the raw string.
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText)) << name.toStdString();
    }
    shot(u"markup"_s);
    ASSERT_TRUE(images.drawnAfterTheRest(qml));
    for (const char* image : {"name.png", "name-fr.png", "reason.png", "process.png"}) EXPECT_FALSE(images.asked(image)) << image;
}

// The live RAM chart is a painted item that the scrolled page clips under every renderer.
TEST_P(MemoryTabQmlTest, TheLiveChartIsAPaintedItemThatTheScrollClips) {
    load();
    auto* scroll = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"memoryScroll"_s));
    ASSERT_NE(scroll, nullptr);
    // The clip is a precondition of the next check: without it, finding no bare shapes would say
    // nothing about what is drawn outside the page.
    ASSERT_TRUE(scroll->clip());
    EXPECT_TRUE(bareShapes(scroll).isEmpty());
    EXPECT_EQ(itemsInheriting(scroll, "velmoras::SparklinePainter").size(), 1);
}

// Ticking a process far down the confirmation list leaves the list where it is (it used to jump
// back to the top, under the user's pointer, at every tick), and Select all still ticks a row the
// user unticked.
TEST_P(MemoryTabQmlTest, TickingACandidateKeepsTheListInPlace) {
    RAMOptimizationCandidateList list;
    // Process numbers run from 1000 to 1019 and the last figure falls from 2000 to 1981, so an
    // order by that figure, largest first, also puts 1019 at the end.
    for (int i = 0; i < 20; ++i) list.append({1000 + i, u"proc"_s + QString::number(i), {}, 2000 - i});
    memory->setRamOptimizationCandidates(list);
    ASSERT_NO_FATAL_FAILURE(loadConfirmationSheet());
    // Cleared once the sheet is open, so the test starts from an empty selection whatever opening
    // it had ticked, and the selection checked later is exactly one process.
    memory->clearRAMTargets();
    settle();
    auto* candidates = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"ramCandidates"_s));
    ASSERT_NE(candidates, nullptr);
    const double bottom = candidates->property("contentHeight").toDouble() - candidates->height();
    ASSERT_GT(bottom, 100);
    candidates->setProperty("contentY", bottom);
    settle();
    const double before = candidates->property("contentY").toDouble();

    QObject* tick = findByObjectName(root.get(), u"ramTick_1019"_s);  // the last row, in view now
    ASSERT_NE(tick, nullptr);
    tick->setProperty("checked", true);  // what a click does, then its signal
    // Setting `checked` from code does not emit `toggled`, which the control sends only for user
    // interaction, so the signal is raised by hand for the sheet's handler to run.
    QMetaObject::invokeMethod(tick, "toggled");
    settle();
    EXPECT_EQ(memory->selectedRAMTargetPIDs(), QList<int>{1019});
    EXPECT_DOUBLE_EQ(candidates->property("contentY").toDouble(), before) << "the list stays where the user ticked";
    EXPECT_TRUE(tick->property("checked").toBool());

    tick->setProperty("checked", false);
    QMetaObject::invokeMethod(tick, "toggled");
    settle();
    EXPECT_TRUE(memory->selectedRAMTargetPIDs().isEmpty());
    // This goes the other way, from model to view: the row must still follow the model after
    // having been ticked and unticked by hand.
    memory->selectAllRAMTargets();
    settle();
    EXPECT_TRUE(tick->property("checked").toBool()) << "Select all ticks it again";
    memory->clearRAMTargets();
    settle();
    EXPECT_FALSE(tick->property("checked").toBool());
}

// The confirmation sheet lists what processes call themselves and their command lines: text,
// never markup.
TEST_P(MemoryTabQmlTest, TheConfirmationListsCommandLinesAsPlainText) {
    ImageServer images;
    const QString command = u"/usr/bin/sleep <img src=\"%1\">"_s.arg(images.url("command.png"));
    const QString name = u"<b>x</b><img src=\"%1\">"_s.arg(images.url("candidate.png"));
    memory->setRamOptimizationCandidates({{1000, name, command, 2000}});
    ASSERT_NO_FATAL_FAILURE(loadConfirmationSheet());
    QStringList texts;
    // Collects what is visible anywhere in the window, starting from its content item, so the
    // check does not depend on the object names inside the sheet.
    for (QQuickItem* text : itemsInheriting(qobject_cast<QQuickWindow*>(root.get())->contentItem(), "QQuickText"))
        if (text->isVisible()) texts.append(text->property("text").toString());
    EXPECT_TRUE(texts.contains(name)) << texts.join(u" | "_s).toStdString();
    ASSERT_TRUE(images.drawnAfterTheRest(qml));
    EXPECT_FALSE(images.asked("candidate.png"));
    EXPECT_FALSE(images.asked("command.png"));
}

// The suffix turns the parameter into "French" or "English" in the test names, so a failure shows
// its language.
INSTANTIATE_TEST_SUITE_P(Languages, MemoryTabQmlTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });

}  // namespace
