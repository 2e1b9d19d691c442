/*
 * Checks the mapping between enumerators and raw values that is read from a table specialised for
 * each enum. One sample enum has text raw values and the other integers, and both go through the
 * same rawValue, fromRaw and allCases calls. A raw value missing from the table gives nullopt.
 */
#include "Velmoras/model/RawEnum.h"

#include <gtest/gtest.h>

namespace sample {
enum class Risk { safe, advanced, aggressive };
enum class Step { prepare, scan, finish };
}  // namespace sample

template <>
struct velmoras::RawValues<sample::Risk> {
    static constexpr std::array cases{
        RawCase{sample::Risk::safe, u"Safe"},
        RawCase{sample::Risk::advanced, u"Avancé"},
        RawCase{sample::Risk::aggressive, u"Agressif"},
    };
};
// A row out of order in this table stops compilation rather than failing a test.
static_assert(velmoras::rawCasesInDeclarationOrder<sample::Risk>());

// Integer raw values out of declaration order: the raw value is never the enumerator value.
template <>
struct velmoras::RawValues<sample::Step> {
    static constexpr std::array cases{
        RawCase{sample::Step::prepare, 2},
        RawCase{sample::Step::scan, 0},
        RawCase{sample::Step::finish, 1},
    };
};

TEST(RawEnumTest, TextRawValuesCompareExactly) {
    using velmoras::fromRaw;
    EXPECT_EQ(velmoras::rawValue(sample::Risk::advanced), QStringLiteral("Avancé"));
    EXPECT_EQ(fromRaw<sample::Risk>(u"Agressif"), sample::Risk::aggressive);
    // Case counts: the raw value is "Safe".
    EXPECT_EQ(fromRaw<sample::Risk>(u"safe"), std::nullopt);
    // Accents count too, as the table holds "Avancé".
    EXPECT_EQ(fromRaw<sample::Risk>(u"Avance"), std::nullopt);
    EXPECT_EQ(fromRaw<sample::Risk>(u""), std::nullopt);
}

TEST(RawEnumTest, IntegerRawValuesAreTheTablesNotTheEnumerators) {
    using velmoras::fromRaw;
    EXPECT_EQ(velmoras::rawValue(sample::Step::prepare), 2);
    EXPECT_EQ(fromRaw<sample::Step>(0), sample::Step::scan);
    // The table holds 0, 1 and 2, so 3 must give nullopt and not be cast to an enumerator.
    EXPECT_EQ(fromRaw<sample::Step>(3), std::nullopt);
    // The order is prepare, scan, finish, although their raw values run 2, 0, 1.
    EXPECT_EQ(velmoras::allCases<sample::Step>(),
              (std::vector{sample::Step::prepare, sample::Step::scan, sample::Step::finish}));
}
