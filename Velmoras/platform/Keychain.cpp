/*
 * Stores, reads, removes and probes secrets keyed by service and account, either in the Secret
 * Service through libsecret or in a hash in memory. Keychain::standard() hands out one shared
 * instance, made on first use; its mutex guards the pointer, not the calls made on the keychain.
 * The libsecret side keeps no state of its own: each call makes one blocking request under the
 * same schema, and statusOf() consumes any error. The memory side locks its own mutex in each
 * public call, and its read, write, remove and exists check the refusal switch before they answer.
 */
#include "Velmoras/platform/Keychain.h"

#include <QMutexLocker>

#include <libsecret/secret.h>

namespace velmoras {

namespace {

// Built on the first call, so it is ready even when another static's initialiser asks for the
// keychain.
QMutex& standardMutex() {
    static QMutex mutex;
    return mutex;
}

// Returns the slot itself, not a copy: hold standardMutex() while reading or assigning it.
std::shared_ptr<Keychain>& standardSlot() {
    static std::shared_ptr<Keychain> keychain;
    return keychain;
}

// The schema name and the attribute names are part of how stored items are matched, so changing
// one leaves existing items unfound. The entry with the null name ends the attribute list.
const SecretSchema* genericPasswordSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "com.velmoras.GenericPassword";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Maps a GLib error of libsecret to a status and frees it.
KeychainStatus statusOf(GError* error) {
    if (!error) return KeychainStatus::success;
    // D-Bus and I/O errors, a cancelled request among them, count as unavailable, as does a locked
    // collection; other errors are failures. The fields are read here because the error is freed
    // next.
    const bool serviceMissing = error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR ||
                                (error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED);
    g_error_free(error);
    return serviceMissing ? KeychainStatus::unavailable : KeychainStatus::failure;
}

}  // namespace

std::shared_ptr<Keychain> Keychain::standard() {
    QMutexLocker lock(&standardMutex());
    if (!standardSlot()) standardSlot() = std::make_shared<SecretServiceKeychain>();
    return standardSlot();
}

void Keychain::setStandard(std::shared_ptr<Keychain> keychain) {
    QMutexLocker lock(&standardMutex());
    // Callers that already hold the previous keychain keep it alive and go on using it.
    standardSlot() = std::move(keychain);
}

std::optional<QByteArray> SecretServiceKeychain::read(const QString& service, const QString& account) {
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    GError* error = nullptr;
    // The attributes travel as variadic name and value pairs, and the closing nullptr is what
    // tells libsecret where they end.
    SecretValue* value = secret_password_lookup_binary_sync(genericPasswordSchema(), nullptr, &error, "service",
                                                            serviceUtf8.constData(), "account",
                                                            accountUtf8.constData(), nullptr);
    if (error) {
        // Called only to free the error: read() has no way to pass a status on.
        statusOf(error);
        if (value) secret_value_unref(value);
        return std::nullopt;
    }
    if (!value) return std::nullopt;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // Copied with its explicit length, so zero bytes in the secret survive, and before the unref,
    // which may free the buffer.
    QByteArray out(bytes, static_cast<qsizetype>(length));
    secret_value_unref(value);
    return out;
}

KeychainStatus SecretServiceKeychain::write(const QString& service, const QString& account, const QByteArray& secret,
                                            const QString& label) {
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    // Without a label, service "mail" and account "anna" show as "mail (anna)".
    const QByteArray labelUtf8 = (label.isEmpty() ? service + u" (" + account + u')' : label).toUtf8();
    SecretValue* value = secret_value_new(secret.constData(), secret.size(), "application/octet-stream");
    GError* error = nullptr;
    const gboolean stored = secret_password_store_binary_sync(
        genericPasswordSchema(), SECRET_COLLECTION_DEFAULT, labelUtf8.constData(), value, nullptr, &error, "service",
        serviceUtf8.constData(), "account", accountUtf8.constData(), nullptr);
    // The store call does not take over this reference, so it is released whether or not storing
    // worked.
    secret_value_unref(value);
    if (error) return statusOf(error);
    return stored ? KeychainStatus::success : KeychainStatus::failure;
}

KeychainStatus SecretServiceKeychain::remove(const QString& service, const QString& account) {
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    GError* error = nullptr;
    const gboolean removed = secret_password_clear_sync(genericPasswordSchema(), nullptr, &error, "service",
                                                        serviceUtf8.constData(), "account",
                                                        accountUtf8.constData(), nullptr);
    if (error) return statusOf(error);
    // False without an error means that nothing matched, which keeps a missing item apart from a
    // failed request.
    return removed ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

bool SecretServiceKeychain::exists(const QString& service, const QString& account) {
    const QByteArray serviceUtf8 = service.toUtf8();
    const QByteArray accountUtf8 = account.toUtf8();
    GError* error = nullptr;
    // No SECRET_SEARCH_UNLOCK and no SECRET_SEARCH_LOAD_SECRETS: nothing is unlocked, so no
    // prompt can appear, and an item of a locked collection is still found.
    GList* found = secret_password_search_sync(genericPasswordSchema(), SECRET_SEARCH_NONE, nullptr, &error,
                                               "service", serviceUtf8.constData(), "account",
                                               accountUtf8.constData(), nullptr);
    // Decided before the list is freed; an error counts as absent.
    const bool present = !error && found != nullptr;
    if (error) statusOf(error);
    g_list_free_full(found, g_object_unref);
    return present;
}

QString MemoryKeychain::keyOf(const QString& service, const QString& account) {
    // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise both become
    // "abc". This holds as long as neither part contains that control character.
    return service + QChar(0x1F) + account;
}

std::optional<QByteArray> MemoryKeychain::read(const QString& service, const QString& account) {
    QMutexLocker lock(&mutex_);
    if (refuses_) return std::nullopt;
    const auto it = items_.constFind(keyOf(service, account));
    if (it == items_.constEnd()) return std::nullopt;
    return *it;
}

KeychainStatus MemoryKeychain::write(const QString& service, const QString& account, const QByteArray& secret,
                                     const QString&) {
    QMutexLocker lock(&mutex_);
    if (refuses_) return KeychainStatus::unavailable;
    items_.insert(keyOf(service, account), secret);
    // Counts replacements too, but not refused writes, so it can exceed the number of items.
    ++writes_;
    return KeychainStatus::success;
}

KeychainStatus MemoryKeychain::remove(const QString& service, const QString& account) {
    QMutexLocker lock(&mutex_);
    if (refuses_) return KeychainStatus::unavailable;
    return items_.remove(keyOf(service, account)) ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

bool MemoryKeychain::exists(const QString& service, const QString& account) {
    QMutexLocker lock(&mutex_);
    return !refuses_ && items_.contains(keyOf(service, account));
}

void MemoryKeychain::setRefusesAccess(bool refuses) {
    QMutexLocker lock(&mutex_);
    // The items stay in place while access is refused and can be read again once it is allowed.
    refuses_ = refuses;
}

bool MemoryKeychain::contains(const QString& service, const QString& account) const {
    QMutexLocker lock(&mutex_);
    // Ignores the refusal switch, unlike exists(), so the stored items can be inspected while
    // access is refused.
    return items_.contains(keyOf(service, account));
}

int MemoryKeychain::itemCount() const {
    QMutexLocker lock(&mutex_);
    return static_cast<int>(items_.size());
}

int MemoryKeychain::writeCount() const {
    QMutexLocker lock(&mutex_);
    return writes_;
}

}  // namespace velmoras
