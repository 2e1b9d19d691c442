// The prepared matcher (with its pair filter and its search of the normalised forms only) must
// give the same answers as the plain step-by-step definition.
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/model/smartsort/SmartSortTranslationTables.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Tries three ways in turn: the folded keyword inside the folded text, then a keyword variant
// inside a normalised form of the text, then all the keyword's words inside one form. Speed does
// not matter here; each step is spelled out so that the prepared matcher has something independent
// to be compared with.
bool referenceMatch(const QString& text, const QString& keyword) {
    const QString fk = smartSortFolded(keyword);
    if (!fk.isEmpty() && smartSortFolded(text).contains(fk)) return true;
    const QStringList h = smartSortTextVariants(text);
    if (h.isEmpty()) return false;
    for (const QString& v : smartSortKeywordVariants(keyword)) {
        // Variants of one or two characters would turn up inside unrelated words, so they are not
        // searched for.
        if (smartSortCharacterCount(v) <= 2) continue;
        for (const QString& form : h)
            if (form.contains(v)) return true;
    }
    const QStringList tokens = smartSortKeywordTokens(keyword);
    if (tokens.isEmpty()) return false;
    QHash<QString, QStringList> words;
    for (const auto& row : smartSortWordTranslationRows()) {
        QStringList english;
        // Empty slots in a row's list of English words are null pointers and must be skipped
        // before the conversion.
        for (const char16_t* e : row.english)
            if (e) english.append(QString::fromUtf16(e));
        words.insert(QString::fromUtf16(row.french), english);
    }
    // All words must be found in the same form; hits spread over two forms do not add up to a
    // match.
    for (const QString& form : h) {
        bool all = true;
        for (const QString& t : tokens) {
            // A word may be met as it stands or through an English equivalent, with or without its
            // spaces. Candidates under three characters are ignored, so a two-letter word without
            // a longer equivalent makes the form fail.
            QStringList candidates{t};
            for (const QString& e : words.value(t)) {
                const QString m = smartSortNormalizedText(e);
                candidates << m << smartSortWithoutSpaces(m);
            }
            bool found = false;
            for (const QString& c : candidates)
                if (!c.isEmpty() && smartSortCharacterCount(c) >= 3 && form.contains(c)) found = true;
            if (!found) {
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

TEST(SmartSortMatcherReferenceTest, PreparedMatcherAgreesWithDefinition) {
    const QStringList texts{u"Facture_EDF-mars.2024 l’été"_s, u"releve-N26.pdf"_s, u"employment contract 2023"_s,
                            u"Delivery_Note_123"_s,           u"bondecommande"_s,  u"mon cv 2024.pdf"_s,
                            u"scan_recto_verso_CNI.jpg"_s,    u"Movie.2019.1080p.BluRay.x264.mkv"_s,
                            u"proof of address - March"_s,    u"___"_s,            u"Écran verrouillage.png"_s,
                            u"health insurance card"_s,       u"S01E02 VOSTFR"_s,  u"favicon-32x32.png"_s,
                            u"avis d’échéance taxe foncière"_s, u"pv_ag 2024"_s,   u"payment schedule 2025"_s};
    int matches = 0;
    for (const QString& text : texts) {
        const SmartSortPreparedText prepared = smartSortPrepareText(smartSortFolded(text));
        for (const auto p : allCases<SmartSortNamePrediction>())
            for (const auto& seed : seedKeywords(p)) {
                const QString keyword = QString::fromUtf16(seed.keyword);
                // The reference gets the folded text because the prepared matcher was given it
                // too; both sides must start from the same input.
                const bool expected = referenceMatch(smartSortFolded(text), keyword);
                matches += expected ? 1 : 0;
                ASSERT_EQ(smartSortMatches(prepared, smartSortPrepareKeyword(keyword)), expected)
                    << text.toStdString() << " / " << keyword.toStdString();
            }
    }
    // Two matchers that always said no would agree as well, so a fair number of real matches is
    // required.
    EXPECT_GT(matches, 50);
}

}  // namespace
