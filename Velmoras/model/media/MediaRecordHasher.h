#pragma once

// Combines the fields of a media record into one hash, in the order they are added. Numbers
// that compare equal hash alike (a negative zero counts as zero), enumerations go by their raw
// value and an optional field adds whether it holds a value before the value itself.

#include "Velmoras/model/RawEnum.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstddef>
#include <optional>

namespace velmoras {

class MediaRecordHasher {
public:
    explicit MediaRecordHasher(std::size_t seed) : seed_(seed), value_(seed) {}

    MediaRecordHasher& add(double v) { return mix(::qHash(v == 0.0 ? 0.0 : v, seed_)); }
    MediaRecordHasher& add(qint64 v) { return mix(::qHash(v, seed_)); }
    MediaRecordHasher& add(bool v) { return mix(::qHash(v, seed_)); }
    MediaRecordHasher& add(const QString& v) { return mix(::qHash(v, seed_)); }
    MediaRecordHasher& add(const QStringList& v) {
        mix(::qHash(static_cast<qint64>(v.size()), seed_));
        for (const QString& s : v) add(s);
        return *this;
    }
    MediaRecordHasher& add(const QDateTime& v) { return mix(::qHash(v.isValid() ? v.toMSecsSinceEpoch() : qint64(0), seed_)); }
    MediaRecordHasher& add(const QUuid& v) { return mix(::qHash(v, seed_)); }

    // A nested record's own hash.
    MediaRecordHasher& addHash(std::size_t h) { return mix(h); }

    template <RawEnum E>
    MediaRecordHasher& add(E v) {
        return add(rawValue(v));
    }

    template <typename T>
    MediaRecordHasher& add(const std::optional<T>& v) {
        add(v.has_value());
        if (v) add(*v);
        return *this;
    }

    std::size_t value() const { return value_; }

private:
    MediaRecordHasher& mix(std::size_t h) {
        value_ ^= h + 0x9e3779b97f4a7c15ULL + (value_ << 6) + (value_ >> 2);
        return *this;
    }

    std::size_t seed_;
    std::size_t value_;
};

}  // namespace velmoras
