/*
 * Keeps secrets in a vector that is overwritten before its memory is freed. Destruction and move
 * assignment both go through clear(), and a move empties its source, leaving one owner.
 * OPENSSL_cleanse is used because a plain memset just before a free may be optimised away.
 */
#include "Velmoras/vault/engine/SecretBytes.h"

#include <openssl/crypto.h>

#include <cstring>

namespace velmoras {

SecretBytes::SecretBytes(std::size_t size) : bytes_(size, 0) {}

SecretBytes::SecretBytes(const void* data, std::size_t size) : bytes_(size, 0) {
    if (size > 0) std::memcpy(bytes_.data(), data, size);
}

SecretBytes::~SecretBytes() { clear(); }

SecretBytes::SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        // Wiped first, since the move would free the old buffer with its bytes intact.
        clear();
        bytes_ = std::move(other.bytes_);
        other.bytes_.clear();
    }
    return *this;
}

SecretBytes SecretBytes::fromUtf8(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    SecretBytes out(utf8.constData(), std::size_t(utf8.size()));
    // Wipes only the temporary UTF-8 copy; the caller's text is untouched.
    wipe(utf8);
    return out;
}

QByteArray SecretBytes::toByteArray() const {
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), qsizetype(bytes_.size()));
}

void SecretBytes::clear() {
    if (!bytes_.empty()) OPENSSL_cleanse(bytes_.data(), bytes_.size());
    bytes_.clear();
    bytes_.shrink_to_fit();
}

bool SecretBytes::operator==(const SecretBytes& other) const {
    if (size() != other.size()) return false;
    return size() == 0 || CRYPTO_memcmp(data(), other.data(), size()) == 0;
}

void wipe(QByteArray& bytes) {
    // On a shared array data() would detach, so the wipe would hit a new copy and leave the
    // original bytes.
    if (!bytes.isEmpty() && !bytes.isDetached()) {
        bytes.clear();  // shared: dropping our reference is all we can do
        return;
    }
    if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

}  // namespace velmoras
