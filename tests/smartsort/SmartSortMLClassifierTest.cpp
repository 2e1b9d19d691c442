/*
 * Exercises the classifier's separate routes to a prediction: plain text, an embedding bonus, a
 * language model, audio tags, extracted documents and video frames. classifierWith builds a
 * classifier from fakes, and each test scripts just the collaborator its route depends on. Text
 * evidence is passed in as two callables, one for markers and one for a ranking, so thresholds can
 * be tested without depending on the keyword tables. Fakes are held by shared pointer, which lets
 * a test change a model or backend after the classifier has been built.
 */
#include "SmartSortTestEvidence.h"
#include "SmartSortTestTools.h"

#include "tests/support/FakeLocalModels.h"
#include "tests/support/FakeMetadataIndex.h"
#include "tests/support/FixtureTree.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/smartsort/engine/SmartSortMLClassifier.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::fixedEvidence;
using velmoras::test::match;

namespace {

using P = SmartSortNamePrediction;
using Signal = SmartSortMLSignal;

// Education at 15 points from two signals, whatever the text; the text scored is kept.
SmartSortTextEvidence educationRecording(QString& scored) {
    // The first callable never finds a marker, so the ranking decides. The second writes through a
    // reference, so the caller's string must outlive the evidence and any classifier holding it.
    return {[](const QString&, SmartSortFileCategory, const std::optional<QString>&) { return std::optional<SmartSortMarkerPrediction>(); },
            [&scored](const QString& text, SmartSortFileCategory, const std::optional<QString>&) {
                scored = text;
                return QList<SmartSortRankedMatch>{match(P::education, 15, 2)};
            }};
}

// Models and metadata are replaced by fakes when not given, so those two are never null. OCR and
// the tool runner stay empty by default, and a test that reaches them must supply its own.
SmartSortMLClassifier classifierWith(SmartSortTextEvidence evidence, std::shared_ptr<LocalModels> models = nullptr,
                                     std::shared_ptr<MetadataIndex> metadata = nullptr, std::shared_ptr<const SmartSortOCR> ocr = nullptr,
                                     SmartSortToolRunner run = {}) {
    if (!models) models = std::make_shared<test::FakeLocalModels>();
    if (!metadata) metadata = std::make_shared<test::FakeMetadataIndex>();
    return SmartSortMLClassifier({models, metadata, ocr, std::move(run), u"/usr/bin/ffmpeg"_s, 30, std::move(evidence)});
}

// An empty prediction means the text must be refused, and the confidence is then not looked at.
struct TextCase {
    const char* name;
    QString text;
    QList<SmartSortRankedMatch> ranking;
    std::optional<P> prediction;
    double confidence = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of a dump of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ClassifyTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ClassifyTextTest, ScoresAgainstItsThresholds) {
    const TextCase& c = GetParam();
    const auto result = classifierWith(fixedEvidence(c.ranking)).classifyText(c.text, u"/docs/a.pdf"_s);
    if (!c.prediction) {
        EXPECT_FALSE(result.has_value());
        return;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->prediction, *c.prediction);
    // Most expected values are quotients such as 10 / 30.0, so they are compared with a tolerance.
    EXPECT_NEAR(result->confidence, c.confidence, 1e-9);
    EXPECT_EQ(result->signal, Signal::nlText);
}

// Confidence is points over 30, capped at 1: 9 gives 0.3 and 45 would give 1.5. Nine points pass
// with two signals but not with one, which needs ten, and seven fail even with three. A receipt
// whose text holds a conflicting term is redirected at a fixed 0.8 instead of its own 12 / 30 =
// 0.4. Invoice wording next to "grand livre" raises the bar to 16, so 15 points are refused
// despite three signals.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ClassifyTextTest,
    ::testing::Values(TextCase{"OneSignalNineRefused", u"texte"_s, {match(P::medical, 9, 1)}, std::nullopt},
                      TextCase{"TwoSignalsNineAccepted", u"texte"_s, {match(P::medical, 9, 2)}, P::medical, 0.3},
                      TextCase{"OneSignalTenAccepted", u"texte"_s, {match(P::medical, 10, 1)}, P::medical, 10 / 30.0},
                      TextCase{"BelowEightRefused", u"texte"_s, {match(P::medical, 7, 3)}, std::nullopt},
                      TextCase{"FortyFiveCappedAtOne", u"texte"_s, {match(P::medical, 45, 5)}, P::medical, 1.0},
                      TextCase{"ReceiptWithDeliveryNote", u"reçu — bon de livraison"_s, {match(P::receipts, 12, 2)}, P::shippingDocuments,
                               0.8},
                      TextCase{"ReceiptContractBeforeFiscal", u"reçu, avenant, dgfip"_s, {match(P::receipts, 12, 2)}, P::contracts, 0.8},
                      TextCase{"ReceiptWithoutConflict", u"reçu de caisse"_s, {match(P::receipts, 12, 2)}, P::receipts, 0.4},
                      TextCase{"InvoiceExportBelowSixteen", u"facture, grand livre"_s, {match(P::invoices, 15, 3)}, std::nullopt},
                      TextCase{"InvoiceExportAtSixteen", u"facture, grand livre"_s, {match(P::invoices, 16, 3)}, P::invoices, 16 / 30.0},
                      TextCase{"NoEvidence", u"texte"_s, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassifyTextTest, MarkerDecidesAtNinetySixAndAnEmptyPathIsADocument) {
    // Both start with values the call must overwrite, so the expectations below fail if the marker
    // callable is never reached or receives the wrong arguments.
    SmartSortFileCategory seenCategory = SmartSortFileCategory::other;
    std::optional<QString> seenExtension = u"x"_s;
    SmartSortTextEvidence evidence{[&](const QString&, SmartSortFileCategory category, const std::optional<QString>& extension) {
                                       seenCategory = category;
                                       seenExtension = extension;
                                       return std::optional<SmartSortMarkerPrediction>();
                                   },
                                   [](const QString&, SmartSortFileCategory, const std::optional<QString>&) {
                                       return QList<SmartSortRankedMatch>{};
                                   }};
    EXPECT_FALSE(classifierWith(evidence).classifyText(u"texte"_s, QString()));
    EXPECT_EQ(seenCategory, SmartSortFileCategory::documents);
    EXPECT_FALSE(seenExtension.has_value());

    // The ranking is empty here, so the marker alone must produce the result, with its fixed
    // confidence rather than one worked out from points.
    const auto marked = classifierWith(fixedEvidence({}, SmartSortMarkerPrediction{P::tax, u"tax markers"_s})).classifyText(u"t"_s, {});
    ASSERT_TRUE(marked);
    EXPECT_EQ(*marked, (SmartSortMLResult{P::tax, 0.96, Signal::nlText}));
}

TEST(ClassifyTextTest, BuiltInTablesClassifyARealText) {
    // Default evidence leaves the classifier to its built-in tables. Only the prediction is
    // checked, so keyword weights can be tuned without breaking this test.
    const auto result = classifierWith({}).classifyText(u"Assurance habitation : attestation assurance et prime assurance annuelle"_s,
                                                        u"/docs/a.pdf"_s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->prediction, P::insurance);
}

// The embedding bonus: two hits above 0.78 similarity add 1.25 × similarity each; a single
// hit, a similarity of exactly 0.78 or a short text add nothing.
TEST(SemanticBonusTest, CountsOnlyTwoOrMoreStrongHits) {
    auto models = std::make_shared<test::FakeLocalModels>();
    models->frenchEmbedding = true;
    // Only "ordonnance" and "docteur" are given distances below. "de" and "rapide" are there to
    // add nothing: the expected sum has just two terms.
    models->taggedWords = QList<LocalModels::TaggedWord>{{u"ordonnance"_s, LocalModels::TaggedWord::Kind::noun},
                                                         {u"de"_s, LocalModels::TaggedWord::Kind::noun},
                                                         {u"docteur"_s, LocalModels::TaggedWord::Kind::noun},
                                                         {u"rapide"_s, LocalModels::TaggedWord::Kind::other}};
    // The anchors come from the real keyword table, so the test follows changes to it. Sorting by
    // weight finds the two heaviest, and the stable sort keeps table order between equal weights,
    // so the choice is repeatable.
    QList<SmartSortScoredKeyword> anchors = weightedKeywords(P::medical);
    std::stable_sort(anchors.begin(), anchors.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });
    // Distances are looked up by "anchor|word" with the anchor in folded form, so the raw keyword
    // could miss its entry.
    const QString first = smartSortFolded(anchors[0].keyword), second = smartSortFolded(anchors[1].keyword);
    const auto classifier = classifierWith({}, models);
    const QString text = u"Ordonnance de votre docteur, à renouveler"_s;

    // Similarity is 1 minus half the distance: 0.4 gives 0.8, which is strong enough, but it is
    // the only hit.
    models->distances = {{first + u"|ordonnance"_s, 0.4}};
    EXPECT_EQ(classifier.semanticBonus(text, P::medical), 0);
    models->distances = {{first + u"|ordonnance"_s, 0.4}, {second + u"|docteur"_s, 0.2}};
    // Distances 0.4 and 0.2 give similarities 0.8 and 0.9, so the bonus is 1.0 + 1.125 = 2.125.
    EXPECT_NEAR(classifier.semanticBonus(text, P::medical), 1.25 * 0.8 + 1.25 * 0.9, 1e-9);
    // A distance of 0.44 is a similarity of exactly 0.78. The limit is strict, so this hit drops
    // out and the remaining one is not enough by itself.
    models->distances = {{first + u"|ordonnance"_s, 0.44}, {second + u"|docteur"_s, 0.2}};
    EXPECT_EQ(classifier.semanticBonus(text, P::medical), 0);
    models->distances = {{first + u"|ordonnance"_s, 0.4}, {second + u"|docteur"_s, 0.2}};
    // Same distances as the case that earned a bonus, so only the shorter text can be the reason
    // for the zero.
    EXPECT_EQ(classifier.semanticBonus(u"ordonnance docteur"_s, P::medical), 0);
    // With the distances still in place, switching off the French embedding must be enough to
    // remove the bonus.
    models->frenchEmbedding = false;
    EXPECT_EQ(classifier.semanticBonus(text, P::medical), 0);
}

TEST(ReceiptRedirectionTest, PriorityContractFiscalDeliveryOrderAdministrative) {
    using R = SmartSortMLClassifier;
    // The order of the list does not matter: the administrative marker comes first, yet the order
    // marker wins because it ranks higher.
    EXPECT_EQ(R::receiptRedirection({u"administratif"_s, u"commande"_s}), P::purchaseOrders);
    EXPECT_EQ(R::receiptRedirection({u"administratif"_s, u"fiscal"_s, u"livraison"_s}), P::tax);
    EXPECT_EQ(R::receiptRedirection({u"administratif"_s}), P::administrative);
    EXPECT_EQ(R::receiptRedirection({}), std::nullopt);
    // Markers are labels rather than words copied from the text: "administratif" is returned
    // although the text does not contain it. They also do not come in priority order, which is why
    // receiptRedirection has to rank them itself.
    EXPECT_EQ(R::receiptConflictMarkers(u"Attestation — Contrat API, bon de commande"_s),
              (QStringList{u"contrat"_s, u"administratif"_s, u"commande"_s}));
}

TEST(LanguageModelTest, PromptAndAnswer) {
    const QString prompt = SmartSortMLClassifier::languageModelPrompt(u"scan.txt"_s, QString(1000, u'x'), u"Documents"_s);
    EXPECT_TRUE(prompt.startsWith(u"File: scan.txt\nType: Documents\nCategories: Relevés Bancaires, Assurances, Factures,"_s));
    // Screenshots and manual sorting are left out of the choices, so the model is not offered them
    // as an answer.
    EXPECT_FALSE(prompt.contains(u"Captures d'écran"_s));
    EXPECT_FALSE(prompt.contains(u"À trier manuellement"_s));
    // The line break straight after 800 characters proves that the 1000-character content was cut
    // there.
    EXPECT_TRUE(prompt.contains(u"\nContent: "_s + QString(800, u'x') + u"\nBest category:"_s));
    EXPECT_TRUE(prompt.endsWith(u"Best category:"_s));
    // Empty content drops the whole line instead of leaving a bare label in the prompt.
    EXPECT_FALSE(SmartSortMLClassifier::languageModelPrompt(u"a"_s, QString(), u"Images"_s).contains(u"Content:"_s));

    // The label is found inside a longer sentence and in any case. The confidence is a constant,
    // since the answer carries no score.
    EXPECT_EQ(SmartSortMLClassifier::parseLanguageModelAnswer(u"  Je dirais : FACTURES, sans doute\n"_s),
              (SmartSortMLResult{P::invoices, 0.85, Signal::foundationModel}));
    EXPECT_EQ(SmartSortMLClassifier::parseLanguageModelAnswer(u"Bons de commande & Devis"_s)->prediction, P::purchaseOrders);
    EXPECT_FALSE(SmartSortMLClassifier::parseLanguageModelAnswer(u"no idea"_s).has_value());
}

TEST(LanguageModelTest, UnavailableModelIsNeverAsked) {
    auto models = std::make_shared<test::FakeLocalModels>();
    // The fake has an answer ready while the model is still reported as unavailable, so a missing
    // availability check would show up as a result and a call count above zero.
    models->answer = u"Factures"_s;
    const auto classifier = classifierWith({}, models);
    EXPECT_FALSE(classifier.classifyWithLanguageModel(u"a.txt"_s, std::nullopt, u"Documents"_s));
    EXPECT_EQ(models->modelCalls, 0);
    // The classifier shares this fake, so the change takes effect without building a new one.
    models->languageModel = true;
    EXPECT_EQ(classifier.classifyWithLanguageModel(u"a.txt"_s, std::nullopt, u"Documents"_s)->prediction, P::invoices);
    // The earlier answer is still set, so this shows that a failure takes precedence and ends in
    // no prediction rather than in an error for the caller.
    models->modelFailure = u"guardrail"_s;
    EXPECT_FALSE(classifier.classifyWithLanguageModel(u"a.txt"_s, std::nullopt, u"Documents"_s));
    // This system's own models: none.
    EXPECT_FALSE(UnavailableLocalModels().languageModelAvailable());
    EXPECT_FALSE(UnavailableLocalModels().hasTextRecognizer());
}

// An empty expected result means that the tags must not lead to any prediction.
struct AudioCase {
    const char* name;
    MediaCommonTags tags;
    std::optional<SmartSortMLResult> expected;
};

void PrintTo(const AudioCase& c, std::ostream* os) { *os << c.name; }

class AudioMetadataTest : public ::testing::TestWithParam<AudioCase> {};

TEST_P(AudioMetadataTest, TypeTableFirstThenTheJoinedTags) {
    auto metadata = std::make_shared<test::FakeMetadataIndex>();
    // The path is only a key into the fake index. No such file is created, so the result rests on
    // the tags alone.
    metadata->tags.insert(u"/m/a.mp3"_s, GetParam().tags);
    QString scored;
    // This evidence accepts whatever it is given, so a wrong route still yields a prediction, but
    // one the table can tell apart: the podcast case expects 0.7, not the 0.425 that scoring would
    // give.
    const SmartSortTextEvidence evidence = educationRecording(scored);
    EXPECT_EQ(classifierWith(evidence, nullptr, metadata).classifyAudioMetadata(u"/m/a.mp3"_s), GetParam().expected);
}

// The first tag is matched against known types, ignoring case, and a match gives 0.7 without
// scoring. Otherwise the tags are scored as text and reduced: 15 / 30 = 0.5, times 0.85, is 0.425.
// Blank tags must yield nothing even though the evidence would have accepted them.
INSTANTIATE_TEST_SUITE_P(
    Tags, AudioMetadataTest,
    ::testing::Values(AudioCase{"PodcastInAnyCase", {u"Tech PODCAST"_s, u"Ann"_s, {}, {}}, SmartSortMLResult{P::education, 0.7, Signal::avMetadata}},
                      AudioCase{"Audiobook", {u"audiobook"_s, {}, {}, {}}, SmartSortMLResult{P::references, 0.7, Signal::avMetadata}},
                      AudioCase{"VoiceMemo", {u"Voice Memo"_s, {}, {}, {}}, SmartSortMLResult{P::manualSort, 0.7, Signal::avMetadata}},
                      AudioCase{"OtherTagsScoredAtEightyFivePercent", {u"Rock"_s, u" Ann "_s, u"Blue"_s, u"Cours 1"_s},
                                SmartSortMLResult{P::education, 0.5 * 0.85, Signal::avMetadata}},
                      AudioCase{"BlankTagsGiveNothing", {u"  "_s, u""_s, {}, {}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtractTextTest, PlainFilesBoundedAndACutCharacterDropped) {
    test::FixtureTree tree;
    const QString md = tree.writeFile(u"notes.md"_s, "# Titre\nContenu du document de test");
    // The two bytes of "é" lie on either side of the 16384-byte read limit: 16383 letters, then
    // its first byte. That stray half must be dropped.
    const QString cut = tree.writeFile(u"cut.txt"_s, QByteArray(16383, 'a') + "\xc3\xa9" + "suite");
    // These bytes are not valid UTF-8, so the text has to be read as Latin-1. The cut file above
    // must not take that route, or its last byte would turn into a wrong letter.
    const QString latin = tree.writeFile(u"latin.txt"_s, "caf\xe9 cr\xe8me");
    const QString other = tree.writeFile(u"a.pages"_s, "whatever");
    const auto classifier = classifierWith({});
    EXPECT_EQ(classifier.extractText(u"md"_s, md), u"# Titre\nContenu du document de test"_s);
    EXPECT_EQ(classifier.extractText(u"txt"_s, cut), QString(16383, u'a'));
    EXPECT_EQ(classifier.extractText(u"txt"_s, latin), u"café crème"_s);
    // The file exists and is readable, so it is the extension that is refused. An unreadable path
    // gives the same empty result.
    EXPECT_FALSE(classifier.extractText(u"pages"_s, other).has_value());
    EXPECT_FALSE(classifier.extractText(u"txt"_s, tree.path(u"missing.txt"_s)).has_value());
}

TEST(ClassifyDocumentTest, CollapsesSpacingAndScoresTheFirst5000Characters) {
    test::FixtureTree tree;
    // Collapsed, this is "trop court", ten characters, which is too little to classify.
    const QString shortFile = tree.writeFile(u"short.txt"_s, "  trop   court \n\n ");
    const QString longFile = tree.writeFile(u"long.txt"_s, "mot   \n  " + QByteArray(9000, 'z'));
    // Declared ahead of the evidence and the classifier because the scoring callable writes into
    // it.
    QString scored;
    const SmartSortTextEvidence evidence = educationRecording(scored);
    const auto classifier = classifierWith(evidence);
    EXPECT_FALSE(classifier.classifyDocument(shortFile));
    // Still empty, so the short text was turned away before scoring. Without that check the
    // evidence would have returned a prediction for it.
    EXPECT_TRUE(scored.isEmpty());
    const auto result = classifier.classifyDocument(longFile);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->signal, Signal::nlText);
    // The limit applies after spacing is collapsed: "mot" and one space, then 4996 of the 9000
    // letters.
    EXPECT_EQ(scored.size(), 5000);
    EXPECT_TRUE(scored.startsWith(u"mot zzz"_s));
}

// Frames at 1 s, 2 s, then 0 s: the first that reads and classifies decides.
TEST(VideoFramesTest, FirstClassifiedFrameDecides) {
    test::FixtureTree tree;
    const QString video = tree.writeFile(u"clip.mp4"_s, "not really a video");
    test::RecordingToolRunner runner;
    // Stands in for the frame extraction: the time after -ss decides the outcome, the frame at 1 s
    // fails, and the others return bytes that end with their own time, so the OCR backend can tell
    // which frame it was given.
    runner.answer = [](const test::RecordingToolRunner::Call& call) {
        const QString at = call.arguments[call.arguments.indexOf(u"-ss"_s) + 1];
        return at == u"1.000"_s ? test::RecordingToolRunner::exited(1)
                                : test::RecordingToolRunner::succeeded(QByteArray("\x89PNG frame at ") + at.toUtf8());
    };
    auto backend = std::make_shared<test::ScriptedOCRBackend>();
    // Only the frame taken at 2 s has readable text, which makes it the first that can classify.
    backend->answer = [](int, const SmartSortOCRImage& image) -> std::optional<SmartSortOCRResult> {
        if (!image.png.contains("2.000")) return std::nullopt;
        return SmartSortOCRResult{u"texte lu sur la seconde image"_s, 0.9, SmartSortClassificationSource::ocrTesseract};
    };
    auto ocr = std::make_shared<SmartSortOCR>(nullptr, backend);
    const auto classifier = classifierWith(fixedEvidence({match(P::education, 15, 2)}), nullptr, nullptr, ocr, runner.runner());
    const auto result = classifier.classifyVideoFrames(video);
    ASSERT_TRUE(result);
    // The signal names the OCR engine that read the frame, not the text scoring that followed, and
    // the confidence differs from the 0.5 that 15 points give in classifyText.
    EXPECT_EQ(*result, (SmartSortMLResult{P::education, 0.81, Signal::ocrTesseract}));
    const auto calls = runner.calls();
    // Two calls mean that the frame at 0 s was never extracted once the one at 2 s had decided.
    ASSERT_EQ(calls.size(), 2);
    // Placed before -i, -ss seeks in the input instead of decoding up to that time. The file:
    // prefix makes ffmpeg take the path as a local file even if its name looks like another
    // protocol.
    EXPECT_EQ(calls[0].arguments.mid(0, 7), (QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-ss"_s, u"1.000"_s, u"-i"_s, u"file:"_s + video}));

    backend->answer = [](int, const SmartSortOCRImage&) { return std::optional<SmartSortOCRResult>(); };
    EXPECT_FALSE(classifier.classifyVideoFrames(video));
    // The runner keeps counting across both runs: two calls from the first, plus three now that no
    // frame gives text. The failed frame at 1 s is tried again, so nothing is remembered between
    // runs.
    EXPECT_EQ(runner.calls().size(), 5);  // 1 s, 2 s and 0 s tried
}

}  // namespace
