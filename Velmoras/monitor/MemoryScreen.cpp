/*
 * Turns the readings of a DashboardMonitor and the state of a MemoryModel into one map of texts,
 * colours and flags, in French or English, for the memory screen. Changes published by either
 * source are connected to refresh(), and changes made here call invalidate(), so that texts() can
 * serve a cached map between changes. build() fills that map from four independent parts. User
 * actions go the other way, to the monitor for sampling and to the model for optimisation and
 * startup items. Either source may be null: the parts then fall back to zeros, empty texts and
 * disabled buttons.
 */
#include "Velmoras/monitor/MemoryScreen.h"
#include "Velmoras/model/Localized.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/RelativeTimeFormatter.h"
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/MemoryModel.h"
#include "Velmoras/monitor/SystemInfoRules.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {


// Every published change of `source` calls `slot` of `target`.
QList<QMetaObject::Connection> followProperties(QObject* source, QObject* target, const char* slot) {
    // The connections are returned so that the caller can cut them when it changes source, as
    // setMemory() does.
    QList<QMetaObject::Connection> out;
    const QMetaObject* meta = source->metaObject();
    // The name must be the full signature, such as "refresh()", of a slot or invokable method. An
    // unknown one gives index -1 and an invalid method, and no connection is made.
    const QMetaMethod method = target->metaObject()->method(target->metaObject()->indexOfMethod(slot));
    // Starting at propertyOffset() covers the properties declared by the source's own class and
    // leaves out those inherited from its bases, objectName among them.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal()) out.append(QObject::connect(source, property.notifySignal(), target, method));
    }
    return out;
}

// One pressure level: a colour name and its word in each language, kept together so that the
// colour and the text cannot disagree.
struct Pressure {
    QString color;
    QString french;
    QString english;
};

// Compares without regard to case and accepts two words for each middle level: "Serious" and
// "heavy" both give orange. An unknown or empty label falls through to green and Nominal, which is
// also what shows when there is no monitor.
Pressure pressureOf(const QString& label) {
    const QString l = label.toLower();
    if (l == u"critical"_s) return {u"red"_s, u"Critique"_s, u"Critical"_s};
    if (l == u"heavy"_s || l == u"serious"_s) return {u"orange"_s, u"Élevée"_s, u"Heavy"_s};
    if (l == u"moderate"_s || l == u"fair"_s) return {u"yellow"_s, u"Modérée"_s, u"Moderate"_s};
    return {u"green"_s, u"Nominale"_s, u"Nominal"_s};
}

// The switch has no default, so a compiler can warn when a new severity is added. Low, and any
// value outside the enumeration, ends at yellow.
QString severityColor(ZombieAppSeverity severity) {
    switch (severity) {
        case ZombieAppSeverity::high: return u"red"_s;
        case ZombieAppSeverity::medium: return u"orange"_s;
        case ZombieAppSeverity::low: break;
    }
    return u"yellow"_s;
}


}  // namespace

// The returned connections are not kept: Qt removes them when either object is destroyed.
MemoryScreen::MemoryScreen(DashboardMonitor* monitor, QObject* parent) : QObject(parent), monitor_(monitor) {
    if (monitor) followProperties(monitor, this, "refresh()");
}

// The old connections go first. Otherwise the former model would keep refreshing this screen, and
// setting the same model twice would double every call. A null model is accepted and simply leaves
// the screen without one.
void MemoryScreen::setMemory(MemoryModel* memory) {
    for (const auto& c : std::as_const(memoryConnections_)) disconnect(c);
    memoryConnections_.clear();
    memory_ = memory;
    if (memory) {
        memoryConnections_ = followProperties(memory, this, "refresh()");
        // The figures right after an optimisation, without waiting for the next tick.
        memoryConnections_.append(connect(memory, &MemoryModel::ramOptimizationLastRunChanged, this, [this] {
            // finishRAMOptimization() sets the last-run date after a failure as well, so the
            // sample is taken whatever the outcome.
            if (monitor_) monitor_->sample();
        }));
    }
    // Swapping the model emits none of its change signals, so the cached texts have to be dropped
    // by hand.
    invalidate();
}

// Anything other than exactly "cpu" means memory, "CPU" included. Setting the current mode again
// returns early and keeps the cached map.
void MemoryScreen::setRamProcessMode(const QString& mode) {
    const QString m = mode == u"cpu"_s ? u"cpu"_s : u"memory"_s;
    if (m == ramProcessMode_) return;
    ramProcessMode_ = m;
    invalidate();
}

// The explicit sample asks for figures at once, in addition to starting the monitor. disappeared()
// is the counterpart that stops it.
void MemoryScreen::appeared() {
    if (!monitor_) return;
    monitor_->start();
    monitor_->sample();
}

void MemoryScreen::disappeared() {
    if (monitor_) monitor_->stop();
}

// Starts no optimisation by itself: it opens the confirmation sheet, where the user picks the
// processes first.
void MemoryScreen::optimizeNow() {
    if (memory_) memory_->presentRAMOptimizationConfirm();
}

void MemoryScreen::sampleNow() {
    if (monitor_) monitor_->sample();
}

void MemoryScreen::scanStartupItems() {
    if (memory_) memory_->startStartupAgentsScan();
}

// Finds the item by its identifier without braces, the same form buildStartupItems() writes into
// each row. An identifier no longer in the last audit does nothing.
void MemoryScreen::toggleStartupItem(const QString& entryId) {
    if (!memory_) return;
    for (const monitor::StartupItem& item : memory_->startupItems())
        if (item.entry.id.toString(QUuid::WithoutBraces) == entryId) {
            // The current disabled state is passed as the wanted enabled state, which flips the
            // item: disabled true asks for enabled true. The loop is left at once, since the
            // switch leads to a new audit and the list being walked belongs to the model.
            memory_->setStartupItemEnabled(entryId, item.disabled);
            return;
        }
}

void MemoryScreen::invalidate() { values_.invalidate(); }

const QVariantMap& MemoryScreen::texts() const { return values_.values(); }

// Each build starts from an empty map, so no value of an earlier state survives. The parts write
// distinct keys and read none of each other's, so their order is free.
QVariantMap MemoryScreen::build() const {
    QVariantMap out;
    buildHeaderAndGauge(out);
    buildOptimizationCard(out);
    buildHeavyProcesses(out);
    buildStartupItems(out);
    return out;
}

void MemoryScreen::buildHeaderAndGauge(QVariantMap& out) const {
    const bool fr = french();
    out[u"title"_s] = pick(fr, u"Optimisation RAM"_s, u"RAM Optimizer"_s);
    out[u"subtitle"_s] = pick(fr, u"État mémoire en direct, processus gourmands et optimisation agressive"_s,
                              u"Live memory state, heavy processes and aggressive optimization"_s);
    const DashboardMonitor* m = monitor_;
    const Pressure pressure = pressureOf(m ? m->ramPressureLabel() : QString());
    out[u"pressureColor"_s] = pressure.color;
    out[u"pressureText"_s] = fr ? pressure.french : pressure.english;
    const double usage = m ? m->ramUsage() : 0.0;
    out[u"gaugeTitle"_s] = pick(fr, u"Utilisation RAM"_s, u"RAM usage"_s);
    // The text is truncated while the colour below compares the full value: 86.4 reads "86%" and
    // is already orange, 86.0 is still mint.
    out[u"gaugeValue"_s] = QString(QString::number(static_cast<qint64>(std::trunc(usage))) + u'%');
    // Kept within 0 to 1 for the gauge, so a reading of 104 fills it completely. The text above is
    // not limited.
    out[u"gaugeFraction"_s] = std::clamp(usage / 100.0, 0.0, 1.0);
    out[u"gaugeColor"_s] = usage > 86 ? u"orange"_s : u"mint"_s;
    out[u"liveCaption"_s] = pick(fr, u"Temps réel"_s, u"Live"_s);
    // Builds one figure of the row. The fallback icon is looked up by the main icon's name, and an
    // icon missing from the table gets an empty fallback, so a new tile with another icon needs
    // its own entry.
    const auto tile = [](const QString& key, const QString& icon, const QString& color, const QString& title, const QString& value,
                         const QString& caption) {
        static const QHash<QString, QString> fallbacks{{u"circle.grid.cross"_s, u"circle"_s},
                                                       {u"bolt.horizontal.fill"_s, u"bolt.fill"_s},
                                                       {u"internaldrive.fill"_s, u"internaldrive"_s}};
        return QVariantMap{{u"key"_s, key}, {u"icon"_s, icon}, {u"fallback"_s, fallbacks.value(icon)}, {u"color"_s, color},
                           {u"title"_s, title}, {u"value"_s, value}, {u"caption"_s, caption}};
    };
    const auto bytes = [fr](qint64 n) { return ByteCountFormatter::fileSize(n, fr); };
    out[u"figures"_s] = QVariantList{
        tile(u"free"_s, u"circle.grid.cross"_s, u"green"_s, pick(fr, u"Mémoire libre"_s, u"Free memory"_s),
             bytes(m ? m->ramFreeBytes() : 0), pick(fr, u"Libre + cache inactif"_s, u"Free + inactive cache"_s)),
        tile(u"used"_s, u"bolt.horizontal.fill"_s, u"blue"_s, pick(fr, u"Mémoire utilisée"_s, u"Used memory"_s),
             bytes(m ? m->ramActiveBytes() : 0), pick(fr, u"Total - disponible"_s, u"Total - available"_s)),
        tile(u"compressed"_s, u"internaldrive.fill"_s, u"purple"_s, pick(fr, u"Compressée"_s, u"Compressed"_s),
             bytes(m ? m->ramCompressedBytes() : 0),
             // The macOS compressor and wired pages; here the figure is zswap + zram, and the caption
             // the memory the kernel holds (unevictable, unreclaimable slabs, stacks, page tables).
             (CommandPolicy::shared().system() == CommandPolicy::System::macOS
                  ? pick(fr, u"Compresseur + Wired: "_s, u"Compressor + Wired: "_s)
                  : pick(fr, u"Noyau et mémoire verrouillée : "_s, u"Kernel and locked memory: "_s)) +
                 bytes(m ? m->ramWiredBytes() : 0))};
}

void MemoryScreen::buildOptimizationCard(QVariantMap& out) const {
    const bool fr = french();
    const MemoryModel* mm = memory_;
    const bool busy = mm && mm->ramOptimizationBusy();
    // The function is optional. Without it no other run is assumed and only the model's own state
    // blocks the button.
    const bool running = running_ && running_();
    const QString status = mm ? mm->ramOptimizationStatus() : QString();
    out[u"cardTitle"_s] = pick(fr, u"Optimisation mémoire"_s, u"Memory optimization"_s);
    out[u"reloadText"_s] = pick(fr, u"Recharger"_s, u"Refresh"_s);
    out[u"reloadEnabled"_s] = !busy;
    out[u"optimizationBusy"_s] = busy;
    out[u"optimizationProgress"_s] = mm ? mm->ramOptimizationProgress() : 0.0;
    // During a run the status follows the markers, with a generic text until one is set.
    // Afterwards the final status stays in the card until resetRAMOptimizationOnTabLeave() empties
    // it, and then the description of the mode returns.
    if (busy)
        out[u"cardState"_s] = status.isEmpty() ? pick(fr, u"Optimisation en cours…"_s, u"Optimization in progress…"_s) : status;
    else
        out[u"cardState"_s] = status.isEmpty()
                                  ? pick(fr, u"Mode agressif: ferme les apps cachées, stoppe les gros processus utilisateur non critiques puis force un cycle de libération mémoire."_s,
                                         u"Aggressive mode: closes hidden apps, stops heavy non-critical user processes and forces a memory release cycle."_s)
                                  : status;
    // What the optimisation does here, said before the user starts it.
    out[u"systemNote"_s] = linux_ ? pick(fr, u"Sur ce système, seuls les processus que vous cochez reçoivent une demande d'arrêt ; la fermeture des apps cachées ou inactives et la purge mémoire n'existent pas ici."_s,
                                         u"On this system only the processes you tick are asked to stop; closing hidden or idle apps and purging memory do not exist here."_s)
                                  : QString();
    out[u"optimizeText"_s] = pick(fr, u"Optimiser maintenant"_s, u"Optimize now"_s);
    // Mirrors the refusals of runRAMOptimization(), which checks again on its own. Reload is less
    // strict: it stays enabled while something else runs.
    out[u"optimizeEnabled"_s] = mm && !busy && !running;
    const auto freed = mm ? mm->ramOptimizationFreedBytes() : std::nullopt;
    // An unset gain and a gain of 0 are both hidden, so "+" always precedes a real amount.
    out[u"freedShown"_s] = freed && *freed >= 1;
    out[u"freedText"_s] = freed && *freed >= 1 ? u"+"_s + ByteCountFormatter::fileSize(*freed, fr) : QString();
    const auto lastRun = mm ? mm->ramOptimizationLastRun() : std::nullopt;
    out[u"lastRunShown"_s] = lastRun.has_value();
    // The age is computed when the map is built, so its wording moves on only with the next
    // rebuild.
    out[u"lastRunText"_s] = lastRun ? pick(fr, u"Dernière optimisation"_s, u"Last optimization"_s) + u": "_s +
                                          RelativeTimeFormatter::shortText(*lastRun, QDateTime::currentDateTime(), fr)
                                    : QString();
}

void MemoryScreen::buildHeavyProcesses(QVariantMap& out) const {
    const bool fr = french();
    out[u"heavyTitle"_s] = pick(fr, u"Processus gourmands"_s, u"Heavy processes"_s);
    out[u"byRamText"_s] = pick(fr, u"Par RAM"_s, u"By RAM"_s);
    out[u"byCpuText"_s] = pick(fr, u"Par CPU"_s, u"By CPU"_s);
    out[u"nameHeader"_s] = pick(fr, u"Nom"_s, u"Name"_s);
    out[u"readingText"_s] = pick(fr, u"Lecture des processus…"_s, u"Reading processes…"_s);
    out[u"noProcessText"_s] = pick(fr, u"Aucun processus disponible."_s, u"No process available."_s);
    const DashboardMonitor* m = monitor_;
    // Separate from the rows so that a list not read yet can be told from one that was read and is
    // empty. Without a monitor it stays false.
    out[u"processesLoaded"_s] = m && m->processesLoaded();
    QVariantList rows;
    // The mode only chooses between two lists the monitor already holds; nothing is sorted here.
    if (m)
        for (const ProcessInfo& p : ramProcessMode_ == u"cpu"_s ? m->busiestProcesses() : m->largestProcesses())
            rows.append(systeminfo::processRowValues(p, fr));
    out[u"heavyRows"_s] = rows;
}

void MemoryScreen::buildStartupItems(QVariantMap& out) const {
    const bool fr = french();
    const MemoryModel* mm = memory_;
    out[u"startupTitle"_s] = pick(fr, u"Apps au démarrage"_s, u"Startup Items"_s);
    out[u"scanText"_s] = pick(fr, u"Scanner"_s, u"Scan"_s);
    out[u"startupBusy"_s] = mm && mm->zombieScanBusy();
    // On this desktop the items are its autostart applications and user services.
    out[u"scanningText"_s] = linux_ ? pick(fr, u"Analyse des éléments de démarrage de ce bureau…"_s, u"Scanning this desktop's startup items…"_s)
                                    : pick(fr, u"Analyse des agents de démarrage…"_s, u"Scanning startup agents…"_s);
    out[u"startupHint"_s] = linux_ ? pick(fr, u"Appuyez sur Scanner pour analyser les éléments de démarrage de ce bureau."_s,
                                          u"Press Scan to analyse this desktop's startup items."_s)
                                   : pick(fr, u"Appuyez sur Scanner pour analyser les agents de démarrage."_s,
                                          u"Press Scan to analyse startup agents."_s);
    // A copy of the list, cheap because Qt shares its data until one side changes it, and empty
    // when there is no model.
    const QList<monitor::StartupItem> items = mm ? mm->startupItems() : QList<monitor::StartupItem>{};
    QVariantList rows;
    int missing = 0, critical = 0;
    for (const monitor::StartupItem& item : items) {
        // Both counters come before the row limit, so they cover the items that are not shown. One
        // item can count in both.
        if (!item.entry.binaryExists) ++missing;
        if (item.entry.severity == ZombieAppSeverity::high) ++critical;
        // Skips the row but goes on with the loop; leaving it here would cut the two totals short.
        if (rows.size() >= shownStartupItems) continue;
        const ZombieAppEntry& e = item.entry;
        // Memory and CPU are optional: an unknown value shows a dash and never turns orange. Known
        // memory turns orange from 81, so 80 stays plain. The label is orange when the item's
        // binary is missing.
        rows.append(QVariantMap{
            {u"id"_s, e.id.toString(QUuid::WithoutBraces)},
            {u"label"_s, monitor::startupItemName(item, fr)},
            {u"reason"_s, monitor::startupReasonText(item, fr)},
            {u"dotColor"_s, severityColor(e.severity)},
            {u"labelOrange"_s, !e.binaryExists},
            {u"memoryText"_s, e.memoryMB ? QString::number(*e.memoryMB) + (fr ? u"\u00A0Mo"_s : u" MB"_s) : u"—"_s},
            {u"memoryOrange"_s, e.memoryMB && *e.memoryMB >= 81},
            {u"cpuText"_s, e.cpuPercent ? systeminfo::decimalPercentText(*e.cpuPercent, fr) : u"—"_s},
            {u"canToggle"_s, item.canToggle},
            {u"toggleText"_s, item.disabled ? pick(fr, u"Réactiver"_s, u"Re-enable"_s) : pick(fr, u"Désactiver"_s, u"Disable"_s)},
            {u"disabled"_s, item.disabled}});
    }
    out[u"startupRows"_s] = rows;
    // Locked during a switch and during an audit, because the audit replaces the list the rows
    // were made from.
    out[u"startupToggleEnabled"_s] = mm && !mm->startupToggleBusy() && !mm->zombieScanBusy();
    // Negative when there are fewer items than the limit, and then no text is shown. Three items
    // beyond the limit give "+ 3 more…".
    const qsizetype overflow = items.size() - shownStartupItems;
    out[u"overflowText"_s] = overflow >= 1 ? u"+ "_s + QString::number(overflow) + pick(fr, u" autre(s)…"_s, u" more…"_s) : QString();
    out[u"missingText"_s] = missing >= 1 ? QString::number(missing) + pick(fr, u" orphelin(s)"_s, u" orphan(s)"_s) : QString();
    out[u"criticalText"_s] = critical >= 1 ? QString::number(critical) + pick(fr, u" critique(s)"_s, u" critical"_s) : QString();
}

}  // namespace velmoras
