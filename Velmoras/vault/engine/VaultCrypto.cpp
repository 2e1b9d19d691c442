/*
 * Wraps OpenSSL for random bytes, SHA-256, PBKDF2 and AES-GCM, and reports failure by false or an
 * empty result. An AesGcm object takes its key once; seal and open then call prepare, which sets
 * direction and nonce for each message on the same context. The combined forms store nonce,
 * ciphertext and tag in one buffer, and the free functions on top of them require a 256-bit key
 * and allocate the output. Since the context carries state between calls, one object must not be
 * used by two threads at once.
 */
#include "Velmoras/vault/engine/VaultCrypto.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <climits>

namespace velmoras::vaultcrypto {

namespace {

EVP_CIPHER_CTX* cipherContext(void* context) { return static_cast<EVP_CIPHER_CTX*>(context); }

// Lengths are in bytes. Any other length gives nullptr, and the AesGcm constructor then leaves
// context_ unset.
const EVP_CIPHER* gcmCipherFor(std::size_t keyLength) {
    switch (keyLength) {
    case 16: return EVP_aes_128_gcm();
    case 24: return EVP_aes_192_gcm();
    case 32: return EVP_aes_256_gcm();
    default: return nullptr;
    }
}

// OpenSSL takes int lengths; every vault buffer is far below that.
bool fitsInt(std::size_t value) { return value <= std::size_t(INT_MAX); }

}  // namespace

bool fillRandom(void* out, std::size_t count) {
    if (count == 0) return true;
    // Without this the cast could wrap: on a 64-bit system a count of 4294967312 would become 16,
    // and a mostly unfilled buffer would be reported as random.
    if (!fitsInt(count)) return false;
    return RAND_bytes(static_cast<unsigned char*>(out), int(count)) == 1;
}

std::optional<QByteArray> randomBytes(qsizetype count) {
    // A negative count would become a huge one when cast to size_t.
    if (count < 0) return std::nullopt;
    QByteArray out(count, '\0');
    if (!fillRandom(out.data(), std::size_t(count))) return std::nullopt;
    return out;
}

unsigned long lastErrorCode() {
    // Takes the oldest queued error and drops the rest, so a second call gives 0. OpenSSL keeps
    // the queue per thread: call this on the thread where the failure happened.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    return code;
}

QByteArray sha256(QByteArrayView bytes) {
    Sha256 hash;
    hash.update(bytes.data(), std::size_t(bytes.size()));
    return hash.finish();
}

struct Sha256::State {
    EVP_MD_CTX* context = nullptr;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    state_->context = EVP_MD_CTX_new();
    // A null context is the one sign of an unusable hash: update then does nothing and finish
    // returns an empty array.
    if (state_->context && EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(state_->context);
        state_->context = nullptr;
    }
}

Sha256::~Sha256() {
    if (state_->context) EVP_MD_CTX_free(state_->context);
}

void Sha256::update(const void* data, std::size_t size) {
    if (state_->context && size > 0) EVP_DigestUpdate(state_->context, data, size);
}

QByteArray Sha256::finish() {
    QByteArray digest(32, '\0');
    unsigned int length = 0;
    if (!state_->context ||
        EVP_DigestFinal_ex(state_->context, reinterpret_cast<unsigned char*>(digest.data()), &length) != 1 ||
        length != 32)
        return {};
    // Finishing ends the object's use: later updates are ignored and a second finish returns an
    // empty array.
    EVP_MD_CTX_free(state_->context);
    state_->context = nullptr;
    return digest;
}

bool pbkdf2HmacSha256(const void* secret, std::size_t secretLength, const void* salt, std::size_t saltLength,
                      quint64 iterations, unsigned char* out, std::size_t outLength) {
    if (iterations == 0 || outLength == 0) return false;
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, OSSL_KDF_NAME_PBKDF2, nullptr);
    if (!kdf) return false;
    EVP_KDF_CTX* context = EVP_KDF_CTX_new(kdf);
    // The context keeps its own reference to the algorithm, so ours can go at once, ahead of the
    // null check.
    EVP_KDF_free(kdf);
    if (!context) return false;
    // OpenSSL refuses a NULL buffer even for an empty secret or salt.
    static const unsigned char none = 0;
    // The parameter array stores pointers to iter, pkcs5 and digest, not their values, so all
    // three must live until the derivation has run.
    uint64_t iter = iterations;
    int pkcs5 = 1;  // no SP 800-132 lower bounds: the count and salt are the caller's policy
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD,
                                          const_cast<void*>(secretLength ? secret : &none), secretLength),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<void*>(saltLength ? salt : &none),
                                          saltLength),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &iter),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        OSSL_PARAM_construct_end(),
    };
    // PBKDF2 repeats the full count for each 32-byte block of output, so asking for 64 bytes takes
    // about twice as long as 32.
    const bool ok = EVP_KDF_derive(context, out, outLength, params) == 1;
    EVP_KDF_CTX_free(context);
    return ok;
}

// Sets the cipher and key without a nonce, so the key setup is done once for many messages. On
// failure context_ stays unset and prepare refuses every call.
AesGcm::AesGcm(const unsigned char* key, std::size_t keyLength) {
    const EVP_CIPHER* cipher = gcmCipherFor(keyLength);
    if (!cipher) return;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context) return;
    if (EVP_CipherInit_ex(context, cipher, nullptr, key, nullptr, 1) != 1) {
        EVP_CIPHER_CTX_free(context);
        return;
    }
    context_ = context;
    nonceLength_ = gcmNonceLength;  // the cipher's default
    mode_ = 1;
}

AesGcm::~AesGcm() {
    if (context_) EVP_CIPHER_CTX_free(cipherContext(context_));
}

bool AesGcm::prepare(const unsigned char* nonce, std::size_t nonceLength, int encrypt) {
    if (!context_ || nonceLength == 0 || nonceLength > gcmMaximumNonceLength) return false;
    EVP_CIPHER_CTX* context = cipherContext(context_);
    // Null cipher and key arguments keep those already set; only the direction changes.
    if (mode_ != encrypt) {
        if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nullptr, encrypt) != 1) return false;
        mode_ = encrypt;
    }
    // The length must be set before the nonce, because the last call reads that many bytes from
    // it. Keeping the current length skips this step while messages use the same one.
    if (nonceLength != nonceLength_) {
        if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, int(nonceLength), nullptr) != 1) return false;
        nonceLength_ = nonceLength;
    }
    return EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nonce, encrypt) == 1;
}

// A nonce must never be used twice with the same key: in GCM a repeat exposes relations between
// plaintexts and lets tags be forged. The out buffer needs size bytes and tag needs tagLength,
// from 1 to 16.
bool AesGcm::seal(const unsigned char* nonce, std::size_t nonceLength, const unsigned char* aad,
                  std::size_t aadLength, const unsigned char* in, std::size_t size, unsigned char* out,
                  unsigned char* tag, std::size_t tagLength) {
    if (!fitsInt(size) || !fitsInt(aadLength) || tagLength == 0 || tagLength > 16) return false;
    if (!prepare(nonce, nonceLength, 1)) return false;
    EVP_CIPHER_CTX* context = cipherContext(context_);
    int written = 0;
    // A null output marks these bytes as authenticated only. They must go in before the data.
    if (aadLength > 0 && EVP_CipherUpdate(context, nullptr, &written, aad, int(aadLength)) != 1) return false;
    if (size > 0) {
        if (EVP_CipherUpdate(context, out, &written, in, int(size)) != 1 || std::size_t(written) != size) return false;
    }
    int tail = 0;
    // GCM has no padding, so this writes no more data; it completes the tag, which can only be
    // read afterwards.
    if (EVP_CipherFinal_ex(context, out + size, &tail) != 1) return false;
    return EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, int(tagLength), tag) == 1;
}

// Plaintext reaches out before the tag has been checked, so on false the caller must discard
// whatever out holds.
bool AesGcm::open(const unsigned char* nonce, std::size_t nonceLength, const unsigned char* aad,
                  std::size_t aadLength, const unsigned char* in, std::size_t size, const unsigned char* tag,
                  std::size_t tagLength, unsigned char* out) {
    if (!fitsInt(size) || !fitsInt(aadLength) || tagLength == 0 || tagLength > 16) return false;
    if (!prepare(nonce, nonceLength, 0)) return false;
    EVP_CIPHER_CTX* context = cipherContext(context_);
    int written = 0;
    if (aadLength > 0 && EVP_CipherUpdate(context, nullptr, &written, aad, int(aadLength)) != 1) return false;
    if (size > 0) {
        if (EVP_CipherUpdate(context, out, &written, in, int(size)) != 1 || std::size_t(written) != size) return false;
    }
    // The expected tag has to be in place before the final call, which does the comparison.
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, int(tagLength), const_cast<unsigned char*>(tag)) != 1)
        return false;
    int tail = 0;
    const bool ok = EVP_CipherFinal_ex(context, out + size, &tail) == 1;
    // A tag mismatch is an ordinary result here, so its error must not stay queued for a later
    // lastErrorCode to report.
    ERR_clear_error();
    return ok;
}

// The combined buffer needs size + gcmCombinedOverhead bytes. A new random nonce goes at the
// front, the ciphertext after it and the tag at gcmNonceLength + size.
bool AesGcm::sealCombined(const unsigned char* in, std::size_t size, unsigned char* combined) {
    if (!fillRandom(combined, gcmNonceLength)) return false;
    return seal(combined, gcmNonceLength, nullptr, 0, in, size, combined + gcmNonceLength,
                combined + gcmNonceLength + size, gcmTagLength);
}

bool AesGcm::openCombined(const unsigned char* combined, std::size_t combinedSize, unsigned char* out) {
    // Shorter input would make the subtraction wrap to a huge size. A length equal to the overhead
    // is valid: an empty plaintext whose tag is still checked.
    if (combinedSize < gcmCombinedOverhead) return false;
    const std::size_t size = combinedSize - gcmCombinedOverhead;
    return open(combined, gcmNonceLength, nullptr, 0, combined + gcmNonceLength, size,
                combined + gcmNonceLength + size, gcmTagLength, out);
}

std::optional<QByteArray> sealCombined(const SecretBytes& key, const SecretBytes& plaintext) {
    // AesGcm itself also takes 16 and 24 byte keys; this format does not.
    if (key.size() != aes256KeyLength) return std::nullopt;
    AesGcm cipher(key);
    if (!cipher.valid()) return std::nullopt;
    QByteArray combined(qsizetype(plaintext.size() + gcmCombinedOverhead), '\0');
    if (!cipher.sealCombined(plaintext.data(), plaintext.size(), reinterpret_cast<unsigned char*>(combined.data())))
        return std::nullopt;
    return combined;
}

std::optional<SecretBytes> openCombined(const SecretBytes& key, QByteArrayView combined) {
    // The length is checked here as well because the plaintext buffer is sized by subtraction
    // before the inner check runs.
    if (key.size() != aes256KeyLength || std::size_t(combined.size()) < gcmCombinedOverhead) return std::nullopt;
    AesGcm cipher(key);
    if (!cipher.valid()) return std::nullopt;
    // If the tag check fails, this buffer is wiped by its destructor, so unverified bytes never
    // reach the caller.
    SecretBytes plaintext(std::size_t(combined.size()) - gcmCombinedOverhead);
    if (!cipher.openCombined(reinterpret_cast<const unsigned char*>(combined.data()), std::size_t(combined.size()),
                             plaintext.data()))
        return std::nullopt;
    return plaintext;
}

}  // namespace velmoras::vaultcrypto
