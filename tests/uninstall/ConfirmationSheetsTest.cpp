/*
 * Checks that the rollback and deep uninstall confirmation models run their destructive operation
 * only once the user has confirmed. A parameterised test covers the matching of the typed word.
 * The fixture tests then drive each model through its setters, with a counting lambda in place of
 * the real operation, so a refused confirmation shows as an unchanged count.
 */
#include "Velmoras/uninstall/RollbackModel.h"
#include "Velmoras/uninstall/UninstallerModel.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

struct WordCase {
    // Becomes the suffix of the generated test name, so it must be unique and free of blanks.
    const char* name;
    QString typed;
    bool matches;
};

class ConfirmationWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(ConfirmationWordTest, TrimmedUpperCasedExact) {
    EXPECT_EQ(RollbackModel::confirmationWordMatches(GetParam().typed, u"RESTAURER"_s), GetParam().matches);
}

// Outer blanks and case are forgiven: "  restaurer\n" trims and upper-cases to RESTAURER. An
// accent or an inner blank survives both steps and fails the match.
INSTANTIATE_TEST_SUITE_P(Cases, ConfirmationWordTest,
                         ::testing::Values(WordCase{"Exact", u"RESTAURER"_s, true},
                                           WordCase{"LowerWithBlanks", u"  restaurer\n"_s, true},
                                           WordCase{"Accented", u"RESTAURÉR"_s, false},
                                           WordCase{"InnerBlank", u"RESTAU RER"_s, false},
                                           WordCase{"Empty", u""_s, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SheetsTest : public ::testing::Test {
protected:
    QStringList lines;
    FeatureContext context() {
        FeatureContext c;
        // Captures the fixture, which outlives the models because they are locals of the test
        // body.
        c.appendLog = [this](const QString& line, bool) { lines.append(line); };
        // Fixes the language, since the tests compare English texts.
        c.languageCode = [] { return u"en"_s; };
        return c;
    }
};

TEST_F(SheetsTest, RollbackNeedsTheAcknowledgementAndTheWordAndResetsOnClose) {
    RollbackModel model(context());
    int restores = 0;
    model.setRestoreRollbackSelectionOperation([&] { ++restores; });
    model.presentRollbackConfirm({u"/a"_s, u"/b"_s});
    EXPECT_TRUE(model.showRollbackConfirm());
    EXPECT_EQ(model.rollbackCountText(), u"2 item(s) to restore from local snapshot."_s);
    // The word already matches in lower case, so only the missing acknowledgement blocks the next
    // confirmation.
    model.setRollbackToken(u"restaurer"_s);
    EXPECT_FALSE(model.canConfirmRollback());
    model.confirmRollback();
    EXPECT_EQ(restores, 0);
    model.setRollbackAck(true);
    EXPECT_TRUE(model.canConfirmRollback());
    model.confirmRollback();
    EXPECT_EQ(restores, 1);
    // A confirmed sheet closes and clears both inputs, so an earlier consent cannot carry over to
    // the next selection.
    EXPECT_FALSE(model.showRollbackConfirm());
    EXPECT_FALSE(model.rollbackAck());
    EXPECT_TRUE(model.rollbackToken().isEmpty());
}

TEST_F(SheetsTest, DeepUninstallWaitsForTheAcknowledgement) {
    UninstallerModel model(context());
    EXPECT_EQ(model.deepUninstallTargetText(), u"Target: "_s);
    InstalledApp app;
    app.name = u"Slack"_s;
    model.setSelectedAppToUninstall(app);
    EXPECT_EQ(model.deepUninstallTargetText(), u"Target: Slack"_s);
    StringSet paths;
    // The paths /p0 to /p1233 are distinct, so the set keeps all 1234; the count is expected
    // without a thousands separator.
    for (int i = 0; i < 1234; ++i) paths.insert(u"/p%1"_s.arg(i));
    model.setSelectedResidualPaths(paths);
    EXPECT_TRUE(model.deepUninstallCountText().startsWith(u"1234 selected item(s)"_s));
    int removals = 0;
    model.setUninstallSelectedAppOperation([&] { ++removals; });
    model.setShowDeepUninstallConfirm(true);
    // Called with the sheet open but unacknowledged: the model itself must refuse.
    model.confirmDeepUninstall();
    EXPECT_EQ(removals, 0);
    model.setDeepAck(true);
    model.confirmDeepUninstall();
    EXPECT_EQ(removals, 1);
    EXPECT_FALSE(model.showDeepUninstallConfirm());
    EXPECT_FALSE(model.deepAck());
}

}  // namespace
