#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <vector>

namespace velmoras {

// Key material and typed secrets: a buffer that is wiped when it goes away and is never shared
// implicitly (no copy constructor; clone() makes an explicit copy). Comparison runs in constant
// time.
class SecretBytes final {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size);
    SecretBytes(const void* data, std::size_t size);
    ~SecretBytes();

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    // The UTF-8 bytes of a text, exactly as given (no trimming, no normalisation).
    static SecretBytes fromUtf8(const QString& text);
    static SecretBytes fromBytes(QByteArrayView bytes) { return SecretBytes(bytes.data(), std::size_t(bytes.size())); }

    SecretBytes clone() const { return SecretBytes(data(), size()); }
    // A plain copy, for the few places that must hand bytes to Qt (the caller wipes it).
    QByteArray toByteArray() const;

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void clear();

    bool operator==(const SecretBytes& other) const;

private:
    std::vector<unsigned char> bytes_;
};

// Overwrites a Qt byte array in place (for transient copies that had to exist).
void wipe(QByteArray& bytes);

}  // namespace velmoras
