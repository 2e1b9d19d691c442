/*
 * Maps the vault's accounts to keychain services and hides from callers under which service name
 * an item lies. Reading, removing and the configured check walk the same candidate list, current
 * service first; a read that succeeds under an older name copies the item forward. The environment
 * override shrinks that list to one name. Nothing is cached, so a changed variable or keychain
 * takes effect on the next call.
 */
#include "Velmoras/vault/engine/DocumentProtectionKeychainStore.h"

#include "Velmoras/vault/engine/DocumentProtectionKeys.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
void appendOnce(QStringList& list, const QString& name) {
    // Keeps the first occurrence, so the search order is decided by who appends first.
    if (!name.isEmpty() && !list.contains(name)) list.append(name);
}
}  // namespace

DocumentProtectionKeychainStore::DocumentProtectionKeychainStore(std::shared_ptr<Keychain> keychain,
                                                                 QString bundleIdentifier)
    : keychain_(std::move(keychain)), bundleIdentifier_(std::move(bundleIdentifier)) {}

QString DocumentProtectionKeychainStore::defaultService() { return u"com.velmoras.document-protection"_s; }

QString DocumentProtectionKeychainStore::currentService() const {
    const QString value = qEnvironmentVariable("VLMR_DP_KEYCHAIN_SERVICE").trimmed();
    // A variable holding only spaces trims to nothing and counts as unset; isServiceOverridden()
    // uses the same test, and the two must agree.
    return value.isEmpty() ? defaultService() : value;
}

bool DocumentProtectionKeychainStore::isServiceOverridden() const {
    return !qEnvironmentVariable("VLMR_DP_KEYCHAIN_SERVICE").trimmed().isEmpty();
}

QStringList DocumentProtectionKeychainStore::legacyServices() const {
    QStringList names;
    // An identifier of "com.velmoras" would yield a name that is also listed below, which
    // appendOnce() then leaves out.
    if (!bundleIdentifier_.isEmpty()) appendOnce(names, bundleIdentifier_ + u".document-protection"_s);
    appendOnce(names, u"com.ervik.velmoras.document-protection"_s);
    appendOnce(names, u"com.velmoras.document-protection"_s);
    appendOnce(names, u"com.velmora.document-protection"_s);
    appendOnce(names, u"com.velmoras.app.document-protection"_s);
    return names;
}

QStringList DocumentProtectionKeychainStore::serviceCandidates() const {
    QStringList names{currentService()};
    // An override ends the list here, even when it names the default service, which keeps such a
    // vault apart from items under older names.
    if (isServiceOverridden()) return names;
    // The default service is among the older names as well and is dropped as a duplicate: without
    // an override or a bundle identifier the result is four names, the default first.
    for (const QString& name : legacyServices()) appendOnce(names, name);
    return names;
}

bool DocumentProtectionKeychainStore::secretExists(const QString& account, const QString& service) const {
    return keychain_->exists(service, account);
}

bool DocumentProtectionKeychainStore::isConfigured() const {
    const QStringList candidates = serviceCandidates();
    const auto anyHolds = [&](const QString& account) {
        for (const QString& service : candidates)
            if (secretExists(account, service)) return true;
        return false;
    };
    // Each account is searched separately, so a password envelope under an older service and a
    // recovery envelope under the current one together count as configured.
    return anyHolds(documentProtectionAccount::passwordEnvelope) && anyHolds(documentProtectionAccount::recoveryEnvelope);
}

std::optional<QByteArray> DocumentProtectionKeychainStore::readFromService(const QString& account,
                                                                           const QString& service) const {
    return keychain_->read(service, account);
}

bool DocumentProtectionKeychainStore::write(const QString& account, const QByteArray& data,
                                            const QString& service) const {
    if (data.isEmpty()) return false;
    return keychain_->write(service, account, data) == KeychainStatus::success;
}

std::optional<QByteArray> DocumentProtectionKeychainStore::read(const QString& account) const {
    const QString current = currentService();
    for (const QString& service : serviceCandidates()) {
        std::optional<QByteArray> bytes = readFromService(account, service);
        if (!bytes) continue;
        // Copies the item forward so that the next read finds it at the first candidate. A failed
        // copy is ignored: the bytes are still returned and a later read tries again.
        if (service != current) (void)write(account, *bytes, current);
        return bytes;
    }
    return std::nullopt;
}

bool DocumentProtectionKeychainStore::remove(const QString& account) const {
    bool allDone = true;
    // Older services must be cleared too, otherwise the next read() would find a copy there and
    // carry it back into the current service. A failure does not stop the loop; it only turns the
    // result false.
    for (const QString& service : serviceCandidates()) {
        const KeychainStatus status = keychain_->remove(service, account);
        if (status != KeychainStatus::success && status != KeychainStatus::itemNotFound) allDone = false;
    }
    return allDone;
}

bool DocumentProtectionKeychainStore::hasStoredPassword() const {
    return keychain_->exists(defaultService(), documentProtectionAccount::masterPassword);
}

void DocumentProtectionKeychainStore::deleteStoredPassword() const {
    (void)keychain_->remove(defaultService(), documentProtectionAccount::masterPassword);
}

}  // namespace velmoras
