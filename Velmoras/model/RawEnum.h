#pragma once

// Enumerations with raw values.
//
// An enumeration that is stored or exchanged travels by a fixed raw value (a text or an integer),
// never by its C++ enumerator value. Describe it once with a specialisation of RawValues that
// lists every case in declaration order with its raw value:
//
//     enum class ActionRisk { safe, advanced, aggressive };
//     template <> struct velmoras::RawValues<ActionRisk> {
//         static constexpr std::array cases{
//             RawCase{ActionRisk::safe, u"Safe"},
//             RawCase{ActionRisk::advanced, u"Avancé"},
//             RawCase{ActionRisk::aggressive, u"Agressif"},
//         };
//     };
//
// Then rawValue(e) gives the raw value, fromRaw<E>(raw) the case with exactly that raw value (no
// value for anything else, comparison case-sensitive), and allCases<E>() the cases in
// declaration order. Integer raw values work the same way with `RawCase{E::x, 512}`.

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <vector>

namespace velmoras {

template <typename E, typename Raw>
struct RawCase {
    E value;
    Raw raw;
};

template <typename E, std::size_t N>
RawCase(E, const char16_t (&)[N]) -> RawCase<E, const char16_t*>;

template <typename E, typename I>
    requires std::is_integral_v<I>
RawCase(E, I) -> RawCase<E, I>;

template <typename E>
struct RawValues;  // specialise for each enumeration

template <typename E>
concept RawEnum = std::is_enum_v<E> && requires { RawValues<E>::cases; };

template <RawEnum E>
using RawTypeOf = std::remove_cvref_t<decltype(RawValues<E>::cases[0].raw)>;

template <RawEnum E>
inline constexpr bool hasTextRaw = std::is_same_v<RawTypeOf<E>, const char16_t*>;

// The cases must be listed in declaration order, each once, when the enumeration has no explicit
// enumerator values. Call in a static_assert next to the specialisation.
template <RawEnum E>
constexpr bool rawCasesInDeclarationOrder() {
    const auto& cases = RawValues<E>::cases;
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(cases[i].value)) != i) return false;
    return true;
}

template <RawEnum E>
auto rawValue(E value) {
    for (const auto& c : RawValues<E>::cases) {
        if (c.value == value) {
            if constexpr (hasTextRaw<E>) {
                return QString::fromUtf16(c.raw);
            } else {
                return c.raw;
            }
        }
    }
    // Every case is in the table; reaching here means the table is incomplete.
    if constexpr (hasTextRaw<E>) {
        return QString();
    } else {
        return RawTypeOf<E>{};
    }
}

template <RawEnum E>
    requires hasTextRaw<E>
std::optional<E> fromRaw(QStringView raw) {
    for (const auto& c : RawValues<E>::cases)
        if (raw == QStringView(c.raw)) return c.value;
    return std::nullopt;
}

template <RawEnum E, typename I>
    requires(!hasTextRaw<E> && std::is_integral_v<I>)
std::optional<E> fromRaw(I raw) {
    for (const auto& c : RawValues<E>::cases)
        if (static_cast<long long>(c.raw) == static_cast<long long>(raw)) return c.value;
    return std::nullopt;
}

template <RawEnum E>
std::vector<E> allCases() {
    std::vector<E> out;
    out.reserve(RawValues<E>::cases.size());
    for (const auto& c : RawValues<E>::cases) out.push_back(c.value);
    return out;
}

template <RawEnum E>
constexpr std::size_t caseCount() {
    return RawValues<E>::cases.size();
}

}  // namespace velmoras
