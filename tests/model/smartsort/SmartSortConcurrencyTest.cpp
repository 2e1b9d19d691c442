// The rules are called from several background tasks at once; their tables and compiled
// patterns are shared and must give every thread the same answers.
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/model/smartsort/SmartSortWeightedKeyword.h"

#include <QStringList>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One thread first records the answers, then eight threads repeat the same calls 20 times over the
// nine names and count every difference.
TEST(SmartSortConcurrencyTest, ThreadsAgreeWithOneThread) {
    const QStringList names{u"Facture_EDF_2024.pdf"_s,     u"IMG_4821.jpg"_s,        u"favicon-32x32.png"_s,
                            u"contrat de travail.docx"_s,  u"Setup_App.dmg"_s,       u"Movie.1080p.x264.mkv"_s,
                            u"lettre_motivation.pdf"_s,    u"releve-N26.pdf"_s,      u"notes.txt"_s};
    const SmartSortWeightedKeyword pattern{QUuid::createUuid(), u"re:^fact.*\\d{4}"_s, 1};
    std::vector<SmartSortFileNamePrediction> expected;
    std::vector<bool> expectedPattern;
    for (const QString& n : names) {
        // section with index -1 takes the text after the last dot, so "Movie.1080p.x264.mkv" gives
        // "mkv".
        expected.push_back(smartSortPredictFromFileName(n, smartSortCategoryForExtension(n.section(u'.', -1))));
        expectedPattern.push_back(pattern.matches(n.toLower()));
    }
    // The threads only count; the single check on the total runs on the main thread after the
    // joins.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The lambda captures the lists by reference. They are not changed once the threads start,
        // and the joins below keep them alive long enough.
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                for (std::size_t i = 0; i < static_cast<std::size_t>(names.size()); ++i) {
                    const QString& n = names[static_cast<qsizetype>(i)];
                    if (smartSortPredictFromFileName(n, smartSortCategoryForExtension(n.section(u'.', -1))) != expected[i])
                        ++mismatches;
                    if (pattern.matches(n.toLower()) != expectedPattern[i]) ++mismatches;
                }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    // "facture_edf_2024.pdf" must match the pattern, otherwise the threads could agree on a
    // pattern that matches nothing.
    EXPECT_TRUE(expectedPattern[0]);
}

}  // namespace
