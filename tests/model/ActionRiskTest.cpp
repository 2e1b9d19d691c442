/*
 * Fixes the order of the three risk levels and their raw texts, and checks that parsing and
 * hashing follow those texts exactly.
 */
#include "Velmoras/model/ActionRisk.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using velmoras::ActionRisk;

TEST(ActionRiskTest, RawValuesInDeclarationOrder) {
    EXPECT_EQ(velmoras::allCases<ActionRisk>(),
              (std::vector{ActionRisk::safe, ActionRisk::advanced, ActionRisk::aggressive}));
    EXPECT_EQ(velmoras::rawValue(ActionRisk::safe), u"Safe"_s);
    EXPECT_EQ(velmoras::rawValue(ActionRisk::advanced), u"Avancé"_s);
    EXPECT_EQ(velmoras::rawValue(ActionRisk::aggressive), u"Agressif"_s);
    for (ActionRisk r : velmoras::allCases<ActionRisk>()) {
        // Each level must survive the trip to text and back, accent included.
        EXPECT_EQ(velmoras::fromRaw<ActionRisk>(velmoras::rawValue(r)), r);
        EXPECT_EQ(qHash(r, 3), qHash(velmoras::rawValue(r), 3));
    }
}

// Case, spelling, translation and accents all count: "Avance" and "Aggressive" are refused just
// like an unknown word.
TEST(ActionRiskTest, OtherTextsGiveNoValue) {
    // "Avancé" with a decomposed accent is a different text too.
    for (const QString& text : {u"Avance"_s, u"avancé"_s, u"safe"_s, u"Aggressive"_s, u"Advanced"_s,
                                u"Avance\u0301"_s, u""_s})
        EXPECT_EQ(velmoras::fromRaw<ActionRisk>(text), std::nullopt) << text.toStdString();
}

}  // namespace
