#pragma once

// The vault's cryptography, on OpenSSL 3: secure random bytes, SHA-256, PBKDF2-HMAC-SHA256 and
// AES-GCM. Every other vault file calls these; none calls OpenSSL itself.

#include "Velmoras/vault/engine/SecretBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <optional>

namespace velmoras::vaultcrypto {

inline constexpr std::size_t aes256KeyLength = 32;
inline constexpr std::size_t gcmNonceLength = 12;
inline constexpr std::size_t gcmTagLength = 16;
// The longest nonce OpenSSL's GCM accepts; longer ones are refused.
inline constexpr std::size_t gcmMaximumNonceLength = 128;
// Nonce and tag around the ciphertext in the combined form of a sealed box.
inline constexpr std::size_t gcmCombinedOverhead = gcmNonceLength + gcmTagLength;

// Fills `out` from the system's secure generator (OpenSSL's DRBG, seeded by getrandom).
bool fillRandom(void* out, std::size_t count);
// `count` secure random bytes, or nothing when the generator fails (lastErrorCode tells why).
std::optional<QByteArray> randomBytes(qsizetype count);
// OpenSSL's code of the most recent failure on this thread (0 when none), then forgets it.
unsigned long lastErrorCode();

QByteArray sha256(QByteArrayView bytes);

// An incremental SHA-256.
class Sha256 final {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void update(const void* data, std::size_t size);
    // The 32-byte digest; the object is spent afterwards.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// PBKDF2 with HMAC-SHA256 over the bytes of `secret`, writing `outLength` bytes. The count is
// used as given (64-bit, no lower bound of the standard's checks); 0 is refused. True on success.
bool pbkdf2HmacSha256(const void* secret, std::size_t secretLength, const void* salt, std::size_t saltLength,
                      quint64 iterations, unsigned char* out, std::size_t outLength);

// One AES-GCM key (16, 24 or 32 bytes) held in one cipher context, for many messages: the key
// schedule is computed once; each message brings its own nonce. Not thread-safe; one per thread.
class AesGcm final {
public:
    AesGcm(const unsigned char* key, std::size_t keyLength);
    explicit AesGcm(const SecretBytes& key) : AesGcm(key.data(), key.size()) {}
    ~AesGcm();
    AesGcm(const AesGcm&) = delete;
    AesGcm& operator=(const AesGcm&) = delete;

    // False when the key has an unusable length or the context could not be made.
    bool valid() const { return context_ != nullptr; }

    // Encrypts `size` bytes of `in` into `out` (the same length) and writes the tag.
    bool seal(const unsigned char* nonce, std::size_t nonceLength, const unsigned char* aad, std::size_t aadLength,
              const unsigned char* in, std::size_t size, unsigned char* out, unsigned char* tag, std::size_t tagLength);
    // Decrypts and checks the tag; false on any failure, a wrong tag included (then `out` holds
    // unauthenticated bytes the caller must drop).
    bool open(const unsigned char* nonce, std::size_t nonceLength, const unsigned char* aad, std::size_t aadLength,
              const unsigned char* in, std::size_t size, const unsigned char* tag, std::size_t tagLength,
              unsigned char* out);

    // The combined form with a fresh random 12-byte nonce and no additional data:
    // nonce ‖ ciphertext ‖ 16-byte tag written to `combined` (size + 28 bytes).
    bool sealCombined(const unsigned char* in, std::size_t size, unsigned char* combined);
    // Opens a combined form (at least 28 bytes) into `out` (combinedSize - 28 bytes).
    bool openCombined(const unsigned char* combined, std::size_t combinedSize, unsigned char* out);

private:
    void* context_ = nullptr;  // EVP_CIPHER_CTX
    std::size_t nonceLength_ = 0;
    int mode_ = -1;  // 1 encrypting, 0 decrypting, -1 not yet used
    bool prepare(const unsigned char* nonce, std::size_t nonceLength, int encrypt);
};

// Seals a small secret (a master key) under a 32-byte key: the combined form, or nothing.
std::optional<QByteArray> sealCombined(const SecretBytes& key, const SecretBytes& plaintext);
// Opens a combined form: the plaintext, or nothing (too short, wrong key, altered bytes).
std::optional<SecretBytes> openCombined(const SecretBytes& key, QByteArrayView combined);

}  // namespace velmoras::vaultcrypto
