/*
 * Keeps the process-wide set of drawable symbol names behind one read-write lock. Lookups combine
 * a fixed built-in set with the registered names, unless an override is in place, which then
 * answers alone. Registration and the scoped override take the lock for writing, lookups for
 * reading, so readers do not block one another.
 */
#include "Velmoras/model/SymbolCatalog.h"

#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// An absent override means the normal catalogue applies, while a present but empty one means that
// no symbol is available. The lock guards both other fields.
struct CatalogModel {
    QReadWriteLock lock;
    QSet<QString> registered;
    std::optional<QSet<QString>> override;
};

// Built on first use, which the language makes safe across threads and which spares callers any
// dependence on the initialization order of globals.
CatalogModel& state() {
    static CatalogModel instance;
    return instance;
}

}  // namespace

// Takes no lock, as the set never changes once built; that is why the lookups may call it while
// they hold theirs.
const QSet<QString>& SymbolCatalog::builtInNames() {
    static const QSet<QString> names{
        // Generic fallbacks.
        u"questionmark.circle"_s,
        u"circle"_s,
        u"trash.fill"_s,
        u"square.grid.2x2.fill"_s,
        // Action categories.
        u"stethoscope"_s,
        u"archivebox.fill"_s,
        u"memorychip.fill"_s,
        u"clock.arrow.2.circlepath"_s,
        u"app.badge.fill"_s,
        u"folder.fill"_s,
        u"bolt.fill"_s,
        u"network"_s,
        u"lock.shield.fill"_s,
        u"gearshape.2.fill"_s,
        u"wrench.and.screwdriver.fill"_s,
        u"slider.horizontal.3"_s,
        u"cpu.fill"_s,
        u"sparkles"_s,
        u"rectangle.3.group.fill"_s,
        u"internaldrive.fill"_s,
        u"hammer.fill"_s,
        u"textformat.size"_s,
        u"keyboard.fill"_s,
        u"safari.fill"_s,
        // Cleanup categories.
        u"doc.text.fill"_s,
        u"doc.badge.gearshape.fill"_s,
        u"arrow.down.circle.fill"_s,
        u"envelope.fill"_s,
        u"tray.2.fill"_s,
        u"square.and.arrow.down.fill"_s,
        u"textformat"_s,
        u"cpu"_s,
        u"envelope.badge.fill"_s,
        u"trash.slash.fill"_s,
        u"folder.badge.minus"_s,
        u"shippingbox.fill"_s,
        u"folder.badge.questionmark"_s,
        u"scroll.fill"_s,
        u"shippingbox.and.arrow.backward.fill"_s,
        u"magnifyingglass.circle.fill"_s,
        u"eye.circle.fill"_s,
        u"iphone.and.arrow.forward"_s,
        u"externaldrive.badge.icloud"_s,
        u"exclamationmark.triangle.fill"_s,
        u"translate"_s,
        u"square.on.square.intersection.dashed"_s,
        u"message.fill"_s,
        // Media scan folders.
        u"doc.text"_s,
        u"film.stack"_s,
        u"arrow.down.circle"_s,
        u"desktopcomputer"_s,
        u"music.note"_s,
        // Smart-sort categories and folders.
        u"music.note.list"_s,
        u"chevron.left.forwardslash.chevron.right"_s,
        u"cube.fill"_s,
        u"book.fill"_s,
        u"folder.badge.person.crop"_s,
        // Older symbols that stand in for newer ones.
        u"photo.on.rectangle.angled"_s,
        u"arrow.triangle.2.circlepath"_s,
        u"magnifyingglass"_s,
        u"play.rectangle"_s,
        u"waveform"_s,
        u"app.badge"_s,
        u"globe"_s,
        u"externaldrive"_s,
        u"externaldrive.fill"_s,
        u"wifi"_s,
        u"square.stack.3d.down.forward"_s,
        u"doc.fill"_s,
        u"brain"_s,
        u"questionmark.folder"_s,
        u"checkmark.seal"_s,
        u"lock.fill"_s,
        u"clock.arrow.circlepath"_s,
        u"lock.shield"_s,
        u"text.bubble"_s,
        u"text.bubble.fill"_s,
    };
    return names;
}

// Names registered while an override is alive are stored but stay hidden until it ends. A name
// already present changes nothing, since this is a set.
void SymbolCatalog::registerNames(const QStringList& names) {
    CatalogModel& s = state();
    QWriteLocker locker(&s.lock);
    for (const QString& name : names)
        if (!name.isEmpty()) s.registered.insert(name);
}

QSet<QString> SymbolCatalog::availableNames() {
    CatalogModel& s = state();
    QReadLocker locker(&s.lock);
    if (s.override) return *s.override;
    // A copy, so that unite adds the registered names to it and leaves the shared built-in set
    // untouched. The caller gets a snapshot that later registrations do not alter.
    QSet<QString> names = builtInNames();
    names.unite(s.registered);
    return names;
}

// Gives the same answer as a search in availableNames, without building the united set for each
// query. The empty name is refused first, so even an override that contains it cannot make it
// available.
bool SymbolCatalog::contains(QStringView name) {
    if (name.isEmpty()) return false;
    const QString key = name.toString();
    CatalogModel& s = state();
    QReadLocker locker(&s.lock);
    if (s.override) return s.override->contains(key);
    return builtInNames().contains(key) || s.registered.contains(key);
}

bool isSymbolAvailable(QStringView name) {
    return SymbolCatalog::contains(name);
}

ScopedSymbolCatalog::ScopedSymbolCatalog(const QSet<QString>& names) {
    CatalogModel& s = state();
    QWriteLocker locker(&s.lock);
    // The outer scope's override, or its absence, is saved before being replaced, under the same
    // write lock, so no reader sees a state in between.
    m_previous = std::move(s.override);
    s.override = names;
}

// Puts back what the constructor saved, so scopes must end in reverse order of creation. With A
// outside B, ending B restores A's names and ending A restores the normal catalogue; ending A
// first would lift the override while B is still alive.
ScopedSymbolCatalog::~ScopedSymbolCatalog() {
    CatalogModel& s = state();
    QWriteLocker locker(&s.lock);
    s.override = std::move(m_previous);
}

}  // namespace velmoras
