/*
 * Checks how the content rules turn a document's text and its ranked evidence into one decision,
 * and how the image policy sends doubtful pictures to manual sort. Markers come first, then the
 * receipt and invoice conflicts, then the classifier for weak evidence, and last the keyword rule,
 * whose confidence is the points over 24, capped at 0.94. The evidence is fixed by each test, so
 * the text itself only matters for the keyword families it contains. Those families can block a
 * class, or just be recorded in blockedBy.
 */
#include "SmartSortTestEvidence.h"

#include "tests/support/FakeLocalModels.h"
#include "Velmoras/smartsort/engine/SmartSortContentRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::fixedEvidence;
using velmoras::test::match;

namespace {

using P = SmartSortNamePrediction;
using S = SmartSortClassificationSource;

// One row of the table below. With no prediction, the test expects no decision at all and ignores
// the fields after it.
struct DecisionCase {
    const char* name;
    QString text;
    QList<SmartSortRankedMatch> ranking;
    bool allowClassifier;
    std::optional<P> prediction;
    double confidence = 0;
    QString reason;
    S source = S::keywordScore;
    QStringList blockedBy;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as the type. A
// failing row is then printed by its name and not as raw bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class DocumentContentDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

// Decisions on evidence alone; the on-device classifier is kept out (its own answers come in
// the re-ranking test), so each row checks one rule and its boundary.
TEST_P(DocumentContentDecisionTest, DecidesByTheFirstRuleThatApplies) {
    const DecisionCase& c = GetParam();
    // No classifier, no document reader and the classifier switched off, so a row that sets
    // allowClassifier still gets its answer from the evidence alone.
    SmartSortContentRules rules({nullptr, nullptr, false, fixedEvidence(c.ranking)});
    const auto d = rules.documentContentDecision(c.text, u"pdf"_s, SmartSortFileCategory::documents, c.allowClassifier);
    if (!c.prediction) {
        EXPECT_FALSE(d.has_value());
        return;
    }
    // Stops here when there is no decision, since the checks below dereference it.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->prediction, *c.prediction);
    EXPECT_NEAR(d->confidence, c.confidence, 1e-9);
    EXPECT_EQ(d->reason, c.reason);
    EXPECT_EQ(d->source, c.source);
    EXPECT_EQ(d->blockedBy, c.blockedBy);
}

// One signal more than the six a reason may quote. The row using it gives 20 points on its own, so
// the confidence is 20 / 24 whatever these labels add up to.
const QStringList seven{u"a(+5)"_s, u"b(+5)"_s, u"c(+5)"_s, u"d(+5)"_s, u"e(+5)"_s, u"f(+5)"_s, u"g(+5)"_s};

// Rows come in pairs around a limit: a receipt gives way at 13 points and stands at 14, an invoice
// gives way at 11 and stands at 12. A blocked receipt takes the class of the conflicting family at
// 0.78, while a blocked invoice goes to manual sort at 0.4. Families are listed in table order and
// not text order, so fiscal comes before livraison although the text names the delivery first. A
// kept invoice still records devis, but the kept receipt records nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, DocumentContentDecisionTest,
    ::testing::Values(
        DecisionCase{"ReceiptBlockedByContractBelow14", u"Ticket — conditions generales de vente"_s, {match(P::receipts, 13, 3)}, false,
                     P::contracts, 0.78, u"receipt blocked by contrat"_s, S::deterministicContent, {u"contrat"_s}},
        DecisionCase{"ReceiptKeptAt14", u"Ticket — conditions generales de vente"_s, {match(P::receipts, 14, 3, {u"ticket(+14)"_s})}, false,
                     P::receipts, 14 / 24.0, u"ticket(+14)"_s, S::keywordScore, {}},
        DecisionCase{"ReceiptFiscalBeforeDelivery", u"bon de livraison et avis d'imposition"_s, {match(P::receipts, 12, 3)}, false, P::tax,
                     0.78, u"receipt blocked by fiscal, livraison"_s, S::deterministicContent, {u"fiscal"_s, u"livraison"_s}},
        DecisionCase{"InvoiceBlockedByQuoteBelow12", u"Votre devis accepté"_s, {match(P::invoices, 11, 3)}, false, P::manualSort, 0.4,
                     u"invoice blocked by devis"_s, S::fallbackManual, {u"devis"_s}},
        DecisionCase{"InvoiceKeptAt12", u"Votre devis accepté"_s, {match(P::invoices, 12, 3, {u"facture(+12)"_s})}, false, P::invoices,
                     0.5, u"facture(+12)"_s, S::keywordScore, {u"devis"_s}},
        DecisionCase{"WeakEvidenceKeywordRule", u"texte sans famille"_s, {match(P::medical, 9, 3), match(P::pets, 4, 1)}, false, P::medical,
                     0.375, u"k1(+1), k2(+1), k3(+1)"_s, S::keywordScore, {}},
        DecisionCase{"BelowSixNoDecision", u"texte sans famille"_s, {match(P::medical, 5, 2)}, false, std::nullopt, 0, {}, S::keywordScore, {}},
        DecisionCase{"OneSignalAmbiguous", u"texte sans famille"_s, {match(P::medical, 8, 1)}, false, P::manualSort, 0.34,
                     u"ambiguous content"_s, S::fallbackManual, {}},
        DecisionCase{"ConfidenceCappedAt094", u"texte"_s, {match(P::medical, 30, 4)}, false, P::medical, 0.94,
                     u"k1(+1), k2(+1), k3(+1), k4(+1)"_s, S::keywordScore, {}},
        DecisionCase{"ReasonListsFirstSixSignals", u"texte"_s, {match(P::medical, 20, 7, seven)}, false, P::medical, 20 / 24.0,
                     u"a(+5), b(+5), c(+5), d(+5), e(+5), f(+5)"_s, S::keywordScore, {}},
        DecisionCase{"EmptySignalsGiveKeywordScore", u"texte"_s, {{P::medical, SmartSortKeywordScore{12, {}, 2}}}, false, P::medical, 0.5,
                     u"keyword-score"_s, S::keywordScore, {}},
        DecisionCase{"FamiliesRecordedWithKeywordRule", u"Export CSV du rapprochement — avenant"_s, {match(P::accounting, 20, 3)}, false,
                     P::accounting, 20 / 24.0, u"k1(+1), k2(+1), k3(+1)"_s, S::keywordScore, {u"contrat"_s, u"comptabilite"_s}},
        DecisionCase{"NoEvidenceNoDecision", u"rien"_s, {}, true, std::nullopt, 0, {}, S::keywordScore, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same receipt of 13 points and the same phrase would also end in contracts through the
// conflict rule, but at 0.78. The 0.96 and the marker's own reason show which rule decided. The
// table's cases run under the name Rules/DocumentContentDecisionTest, so this plain test can share
// the suite name.
TEST(DocumentContentDecisionTest, MarkerRuleComesFirst) {
    SmartSortContentRules rules(
        {nullptr, nullptr, true, fixedEvidence({match(P::receipts, 13, 3)}, SmartSortMarkerPrediction{P::contracts, u"contract markers"_s})});
    const auto d = rules.documentContentDecision(u"conditions generales de vente"_s, u"pdf"_s, SmartSortFileCategory::documents, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, (SmartSortClassificationDecision{P::contracts, 0.96, u"contract markers"_s, S::deterministicContent, {}}));
}

// Weak evidence asks the on-device text classifier, when allowed and present; strong evidence
// never does.
TEST(DocumentContentDecisionTest, WeakEvidenceIsRerankedByTheClassifier) {
    auto models = std::make_shared<test::FakeLocalModels>();
    // The classifier itself sees the same fixed evidence: an education text of 21 points.
    auto classifier = std::make_shared<SmartSortMLClassifier>(
        SmartSortMLClassifier::Setup{models, nullptr, nullptr, {}, {}, 30, fixedEvidence({match(P::education, 21, 3)})});
    const QString text = u"un texte de cours, avenant"_s;

    // The rules and the classifier get different evidence on purpose: medical here, education
    // there. The class of the decision therefore tells which of the two answered.
    SmartSortContentRules weak({classifier, nullptr, true, fixedEvidence({match(P::medical, 9, 3), match(P::pets, 4, 1)})});
    auto d = weak.documentContentDecision(text, u"txt"_s, SmartSortFileCategory::documents, true);
    ASSERT_TRUE(d);
    // The confidence is the classifier's own, 21 / 30 = 0.7, and not the 9 / 24 of the keyword
    // rule. The word "avenant" adds the contrat family, which is recorded but does not block an
    // education text.
    EXPECT_EQ(*d, (SmartSortClassificationDecision{P::education, 21 / 30.0, u"ml-rerank"_s, S::mlText, {u"contrat"_s}}));

    // The caller forbids the classifier for this one call, so the weak keyword result stands.
    d = weak.documentContentDecision(text, u"txt"_s, SmartSortFileCategory::documents, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->prediction, P::medical);

    // Here the caller allows it, but the rules were set up with the classifier switched off;
    // either one is enough to keep it out.
    SmartSortContentRules unavailable({classifier, nullptr, false, fixedEvidence({match(P::medical, 9, 3), match(P::pets, 4, 1)})});
    EXPECT_EQ(unavailable.documentContentDecision(text, u"txt"_s, SmartSortFileCategory::documents, true)->prediction, P::medical);

    // With 15 points against 4 the evidence is strong enough to decide without the classifier,
    // although it is present and allowed.
    SmartSortContentRules strong({classifier, nullptr, true, fixedEvidence({match(P::medical, 15, 3), match(P::pets, 4, 1)})});
    EXPECT_EQ(strong.documentContentDecision(text, u"txt"_s, SmartSortFileCategory::documents, true)->source, S::keywordScore);

    // A receipt the classifier scored is already redirected by it; one its markers gave is
    // redirected here, at no less than 0.78.
    auto scoredReceipt = std::make_shared<SmartSortMLClassifier>(
        SmartSortMLClassifier::Setup{models, nullptr, nullptr, {}, {}, 30, fixedEvidence({match(P::receipts, 12, 2)})});
    SmartSortContentRules scored({scoredReceipt, nullptr, true, fixedEvidence({match(P::medical, 9, 3)})});
    d = scored.documentContentDecision(u"bon de commande"_s, u"txt"_s, SmartSortFileCategory::documents, true);
    ASSERT_TRUE(d);
    // The reason is still ml-rerank, because the redirection took place inside the classifier and
    // these rules saw a purchase order, not a receipt.
    EXPECT_EQ(*d, (SmartSortClassificationDecision{P::purchaseOrders, 0.8, u"ml-rerank"_s, S::mlText, {u"commande"_s}}));

    auto markedReceipt = std::make_shared<SmartSortMLClassifier>(SmartSortMLClassifier::Setup{
        models, nullptr, nullptr, {}, {}, 30, fixedEvidence({}, SmartSortMarkerPrediction{P::receipts, u"purchase-proof markers"_s})});
    SmartSortContentRules marked({markedReceipt, nullptr, true, fixedEvidence({match(P::medical, 9, 3)})});
    d = marked.documentContentDecision(u"bon de commande"_s, u"txt"_s, SmartSortFileCategory::documents, true);
    ASSERT_TRUE(d);
    // The marker's 0.96 is above the floor of 0.78 and is kept. The changed reason and source show
    // that the redirection was made here.
    EXPECT_EQ(*d, (SmartSortClassificationDecision{P::purchaseOrders, 0.96, u"ml-receipt blocked by commande"_s, S::deterministicContent,
                                                   {u"commande"_s}}));
}

// The first text names its words in the reverse of the expected order and in capitals with
// accents, so it checks both the fixed order and the folding. Receipts have a check of their own,
// which also reacts to general terms and delivery papers and returns nothing for a plain thank-you
// line.
TEST(DocumentFamiliesTest, FamiliesInTableOrderOnFoldedText) {
    EXPECT_EQ(SmartSortContentRules::documentKeywordFamilies(u"ÉCHÉANCIER, DEVIS et Contrat"_s),
              (QStringList{u"contrat"_s, u"devis"_s, u"administratif"_s}));
    EXPECT_EQ(SmartSortContentRules::documentKeywordFamilies(u"voir impots.gouv.fr"_s), QStringList{u"fiscal"_s});
    EXPECT_EQ(SmartSortContentRules::receiptConflictFamilies(u"Lettre recommandée, CGV jointes, packing list"_s),
              (QStringList{u"contrat"_s, u"administratif"_s, u"livraison"_s}));
    EXPECT_TRUE(SmartSortContentRules::receiptConflictFamilies(u"merci de votre visite"_s).isEmpty());
}

// One picture for the image policy, with the class it already has and whether the policy must
// replace it.
struct PolicyCase {
    const char* name;
    QString fileName;
    std::optional<P> prediction;
    bool custom;
    bool sentToManualSort;
};

void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class ImagePolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(ImagePolicyTest, KeepsDocumentClassesOnlyForExplicitNames) {
    const PolicyCase& c = GetParam();
    SmartSortFileItem item;
    item.fileName = c.fileName;
    item.category = SmartSortFileCategory::images;
    item.semanticPrediction = c.prediction;
    // The confidence and the subfolder below are set in each case, so the test can see them
    // cleared when the picture is sent away and the confidence kept when it is not.
    item.mlConfidence = 0.5;
    item.predictedSubfolder = u"2024"_s;
    if (c.custom) item.customPredictionId = QUuid::createUuid();
    QList<SmartSortFileItem> items{item};
    SmartSortContentRules::applySmartSortImagePolicy(
        items, [](P p, SmartSortFileCategory) -> QString { return u"/dest/"_s + rawValue(p); });
    // A picture that may stay must come out untouched, including when it had no prediction at all.
    if (!c.sentToManualSort) {
        EXPECT_EQ(items[0].semanticPrediction, c.prediction);
        EXPECT_EQ(items[0].mlConfidence, 0.5);
        return;
    }
    // Class, folder, destination, subfolder, confidence and decision must change together, or the
    // record would still carry traces of the class it lost.
    EXPECT_EQ(items[0].semanticPrediction, P::manualSort);
    EXPECT_EQ(items[0].predictedFolder, u"Manual Sort"_s);
    EXPECT_EQ(items[0].destinationPath, u"/dest/À trier manuellement"_s);
    EXPECT_FALSE(items[0].predictedSubfolder.has_value());
    EXPECT_FALSE(items[0].mlConfidence.has_value());
    EXPECT_EQ(items[0].classificationDecision,
              (SmartSortClassificationDecision{P::manualSort, 0.35, u"image-policy-non-explicit-document"_s, S::fallbackManual, {}}));
}

// The three middle cases share one camera-style name with the one that is sent away, so the name
// alone is not the reason: an image class, a custom prediction or no prediction each protects the
// picture. A document class stays only when the file name says so, with accents ignored.
INSTANTIATE_TEST_SUITE_P(Images, ImagePolicyTest,
                         ::testing::Values(PolicyCase{"ExplicitInvoiceKept", u"Facture-EDF.jpg"_s, P::invoices, false, false},
                                           PolicyCase{"CameraCounterSent", u"IMG4021.jpg"_s, P::invoices, false, true},
                                           PolicyCase{"ImageClassKept", u"IMG4021.jpg"_s, P::memes, false, false},
                                           PolicyCase{"CustomPredictionKept", u"IMG4021.jpg"_s, P::invoices, true, false},
                                           PolicyCase{"NoPredictionKept", u"IMG4021.jpg"_s, std::nullopt, false, false},
                                           PolicyCase{"AccentedKeywordFolded", u"Carte d'Identité recto.png"_s, P::administrative, false,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
