/*
 * Answers which languages the user prefers, from an installed provider if there is one and from
 * the system locale otherwise. The provider sits in one process-wide slot behind a read-write
 * lock, so many readers can ask at once.
 */
#include "Velmoras/platform/PreferredLanguages.h"

#include <QLocale>
#include <QReadWriteLock>

namespace velmoras {

namespace {
QReadWriteLock& providerLock() {
    static QReadWriteLock lock;
    return lock;
}
PreferredLanguages::Provider& providerSlot() {
    static PreferredLanguages::Provider provider;
    return provider;
}
}  // namespace

QStringList PreferredLanguages::systemLanguages() {
    // QLocale's list follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, most preferred first.
    QStringList out;
    for (const QString& tag : QLocale::system().uiLanguages()) {
        if (tag == u"C" || tag == u"POSIX") continue;
        out.append(tag);
    }
    return out;
}

QStringList PreferredLanguages::current() {
    {
        QReadLocker lock(&providerLock());
        // The provider runs while the read lock is held, so it must not call setProvider, which
        // waits for the write lock.
        if (providerSlot()) return providerSlot()();
    }
    return systemLanguages();
}

void PreferredLanguages::setProvider(Provider provider) {
    QWriteLocker lock(&providerLock());
    providerSlot() = std::move(provider);
}

ScopedPreferredLanguages::ScopedPreferredLanguages(QStringList languages) {
    PreferredLanguages::setProvider([languages = std::move(languages)] { return languages; });
}

// Clears the slot instead of restoring an earlier provider, so these objects are not meant to be
// nested.
ScopedPreferredLanguages::~ScopedPreferredLanguages() { PreferredLanguages::setProvider({}); }

}  // namespace velmoras
