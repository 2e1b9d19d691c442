#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace velmoras {

// Text equality by Unicode canonical equivalence: a precomposed "é" equals "e" followed by a
// combining acute accent. Hashing goes through the composed form so equal texts hash alike.
inline bool canonicallyEqual(const QString& a, const QString& b) {
    if (a == b) return true;
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

inline bool canonicallyEqual(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || canonicallyEqual(*a, *b);
}

inline size_t canonicalHash(const QString& text, size_t seed = 0) noexcept {
    return qHash(text.normalized(QString::NormalizationForm_C), seed);
}

// A presence marker, then the value when present.
inline size_t canonicalHash(const std::optional<QString>& text, size_t seed = 0) noexcept {
    seed = qHashMulti(seed, text.has_value());
    return text ? canonicalHash(*text, seed) : seed;
}

}  // namespace velmoras
