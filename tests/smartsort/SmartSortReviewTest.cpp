/*
 * Exercises the edits a user makes to proposed sort groups: selecting files, renaming folders,
 * setting subfolders and moving files to another prediction. The first tests call free functions
 * that change a list of groups or a single item in place and look each target up by its id. The
 * later ones go through the model, which holds the groups along with custom predictions, learned
 * associations and folder overrides. Learning needs the item as it was before its prediction
 * changed, so a copy has to be taken first. The model also writes its stores to disk, which a
 * second model or a storage object reads back.
 */
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/engine/SmartSortReview.h"
#include "tests/smartsort/SmartSortTestSupport.h"


#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using P = SmartSortNamePrediction;

namespace {

// The destination base is fixed, so the paths expected below can be written out in full. The list
// is taken by value and moved into the group.
SmartSortGroup groupOf(QList<SmartSortFileItem> items) {
    SmartSortGroup g;
    g.category = SmartSortFileCategory::documents;
    g.suggestedFolderName = u"Invoices"_s;
    g.destinationBase = u"/home/ann/Documents"_s;
    g.items = std::move(items);
    return g;
}

TEST(ReviewEdits, SelectionRenameAndSubfolder) {
    QList<SmartSortGroup> groups{groupOf({test::documentItem(u"a.pdf"_s, P::invoices), test::documentItem(u"b.pdf"_s, P::invoices)})};
    // Ids are copied out once and stay usable, because the edits below change the groups in place
    // and keep their ids.
    const QUuid g = groups[0].id;
    const QUuid a = groups[0].items[0].id;
    EXPECT_TRUE(smartSortToggleFileSelection(groups, g, a));
    EXPECT_FALSE(groups[0].items[0].isSelected);
    smartSortToggleFileSelection(groups, g, a);
    EXPECT_TRUE(groups[0].items[0].isSelected);
    // The group id has to match here, even though the file id exists. Setting a custom subfolder,
    // further down, is more lenient.
    EXPECT_FALSE(smartSortToggleFileSelection(groups, QUuid::createUuid(), a));
    smartSortSetGroupSelection(groups, g, false);
    EXPECT_EQ(groups[0].selectedCount(), 0);
    smartSortSetAllSelection(groups, true);
    EXPECT_EQ(groups[0].selectedCount(), 2);

    // Renaming keeps the selection and never leaves the base.
    smartSortToggleFileSelection(groups, g, a);
    // Slashes in the typed name turn into spaces, so "../../etc" becomes the single folder ".. ..
    // etc" under the base instead of climbing out of it.
    smartSortRenameGroupFolder(groups, g, u"../../etc"_s);
    EXPECT_EQ(groups[0].items[1].destinationPath, u"/home/ann/Documents/.. .. etc"_s);
    smartSortRenameGroupFolder(groups, g, u"a/b"_s);
    EXPECT_EQ(groups[0].items[1].destinationPath, u"/home/ann/Documents/a b"_s);
    // An empty name is accepted and means no folder of its own: files then go straight into the
    // base.
    smartSortRenameGroupFolder(groups, g, u""_s);
    EXPECT_EQ(groups[0].suggestedFolderName, u""_s);
    EXPECT_EQ(groups[0].items[0].destinationPath, u"/home/ann/Documents"_s);
    EXPECT_EQ(groups[0].items[0].predictedFolder, u"Documents"_s);
    EXPECT_FALSE(groups[0].items[0].isSelected);

    // A file's own subfolder, found even in another group.
    EXPECT_TRUE(smartSortSetFileCustomSubfolder(groups, QUuid::createUuid(), a, u"  2024  "_s, {}));
    EXPECT_EQ(groups[0].items[0].manualSubfolderOverride, u"2024"_s);
    // Text that is blank once trimmed removes the override rather than storing an empty one.
    smartSortSetFileCustomSubfolder(groups, g, a, u"   "_s, {});
    EXPECT_FALSE(groups[0].items[0].manualSubfolderOverride);
}

TEST(ReviewRequalify, RewritesKeepsSubfolderAndLearns) {
    SmartSortFileItem item = test::documentItem(u"Scan 001.pdf"_s, P::invoices);
    item.predictedSubfolder = u"EDF"_s;
    item.mlConfidence = 0.8;
    QList<SmartSortLearnedAssociation> learned;
    // Requalifying rewrites the item in place, so this copy is what still carries the invoices
    // prediction for the learning step and the later cases.
    SmartSortFileItem before = item;
    const HomeFolderPaths folders = HomeFolders::resolve(HomeFolderLayout::macOS, u"/home/ann"_s);
    ASSERT_TRUE(smartSortRequalifyItem(item, SmartSortPredictionRef::builtIn(P::quotes), {}, {}, folders));
    EXPECT_EQ(item.semanticPrediction, P::quotes);
    // The predicted subfolder is carried over as a manual override, and it also ends the new path
    // and the decision's reason.
    EXPECT_EQ(item.manualSubfolderOverride, u"EDF"_s);
    EXPECT_EQ(item.destinationPath, u"/home/ann/Documents/Quotes/EDF"_s);
    EXPECT_EQ(item.classificationDecision->reason, u"user-requalified | subfolder:EDF"_s);
    // The 0.8 went with the prediction that was replaced, so it is dropped.
    EXPECT_FALSE(item.mlConfidence);
    EXPECT_TRUE(item.wasRequalified);
    smartSortLearnFromRequalification(learned, before, SmartSortPredictionRef::builtIn(P::quotes));
    ASSERT_EQ(learned.size(), 1);
    // The pattern is the file name without its extension, with its case kept.
    EXPECT_EQ(learned[0].pattern, u"Scan 001"_s);
    EXPECT_EQ(learned[0].originalPrediction, SmartSortPredictionRef::builtIn(P::invoices));
    EXPECT_EQ(learned[0].hitCount, 1);
    // Same name ignoring case, same extension: the association is renewed in place.
    SmartSortFileItem other = test::documentItem(u"scan 001.pdf"_s, P::quotes);
    smartSortLearnFromRequalification(learned, other, SmartSortPredictionRef::builtIn(P::receipts));
    ASSERT_EQ(learned.size(), 1);
    EXPECT_EQ(learned[0].hitCount, 2);
    // An unknown custom target leaves the file as it was.
    SmartSortFileItem untouched = before;
    // The list of custom predictions is empty, so the random id cannot be found and the call
    // returns false.
    EXPECT_FALSE(smartSortRequalifyItem(untouched, SmartSortPredictionRef::custom(QUuid::createUuid()), {}, {}, folders));
    EXPECT_EQ(untouched.semanticPrediction, P::invoices);
    // A custom target: its name and folder, no decision.
    SmartSortCustomPrediction custom = SmartSortCustomPrediction::makeNew();
    custom.name = u"Mine"_s;
    custom.destinationFolder = u"/home/ann/Mine"_s;
    SmartSortFileItem toCustom = before;
    ASSERT_TRUE(smartSortRequalifyItem(toCustom, SmartSortPredictionRef::custom(custom.id), {custom}, {}, folders));
    EXPECT_EQ(toCustom.predictedFolder, u"Mine"_s);
    EXPECT_FALSE(toCustom.classificationDecision);
    EXPECT_EQ(toCustom.destinationPath, u"/home/ann/Mine/EDF"_s);
}

TEST(ReviewModel, StoresAndCustomPredictionLifecycle) {
    SmartSortModel model(FeatureContext{});
    SmartSortCustomPrediction p = SmartSortCustomPrediction::makeNew();
    model.addSmartSortCustomPrediction(p);
    model.addSmartSortCustomPrediction(p);  // same name twice: both kept
    EXPECT_EQ(model.smartSortCustomPredictions().size(), 2);
    SmartSortLearnedAssociation toIt{QUuid::createUuid(), u"x"_s, u"pdf"_s, std::nullopt, SmartSortPredictionRef::custom(p.id),
                                     QDateTime::currentDateTimeUtc(), 1};
    SmartSortLearnedAssociation fromIt{QUuid::createUuid(), u"y"_s, u"pdf"_s, SmartSortPredictionRef::custom(p.id),
                                       SmartSortPredictionRef::builtIn(P::quotes), QDateTime::currentDateTimeUtc(), 1};
    model.setSmartSortLearnedAssociations({toIt, fromIt});
    // Both entries share one id, so a single delete removes them both. The association that leads
    // to the deleted prediction goes too, while the one that merely started from it stays, since
    // its target still exists.
    model.deleteSmartSortCustomPrediction(p.id);
    EXPECT_TRUE(model.smartSortCustomPredictions().isEmpty());
    ASSERT_EQ(model.smartSortLearnedAssociations().size(), 1);
    EXPECT_EQ(model.smartSortLearnedAssociations()[0].id, fromIt.id);

    model.chooseSmartSortOverrideFolder(static_cast<int>(P::invoices), u"/home/ann/F"_s);
    // A second choice for the same prediction replaces the first, leaving one override per
    // prediction.
    model.chooseSmartSortOverrideFolder(static_cast<int>(P::invoices), u"/home/ann/G"_s);
    ASSERT_EQ(model.smartSortPredictionOverrides().size(), 1);
    EXPECT_EQ(model.smartSortPredictionOverrides()[0].destinationFolder, u"/home/ann/G"_s);
    model.resetAllSmartSortOverrides();

    // A second model sees just what reached the disk, which shows that the edits above were saved
    // without a separate save call.
    SmartSortModel reloaded(FeatureContext{});
    reloaded.loadSmartSortStores();
    EXPECT_TRUE(reloaded.smartSortCustomPredictions().isEmpty());
    EXPECT_EQ(reloaded.smartSortLearnedAssociations().size(), 1);
    EXPECT_TRUE(reloaded.smartSortPredictionOverrides().isEmpty());
}

TEST(ReviewModel, UnreadableStoreIsKeptAsideBeforeASave) {
    SmartSortModel model(FeatureContext{});
    const QString path = *SmartSortModel::smartSortStoreDirectory() + u"/custom_predictions.json"_s;
    {
        // The inner block closes the file, and so flushes it, before the model reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This is well-formed JSON, but its one entry has an id that is no UUID and lacks the
        // other fields.
        f.write("{\"version\":1,\"predictions\":[{\"id\":\"broken\"}]}");
    }
    model.loadSmartSortStores();
    EXPECT_TRUE(model.smartSortCustomPredictions().isEmpty());
    model.addSmartSortCustomPrediction(SmartSortCustomPrediction::makeNew());
    EXPECT_TRUE(QFileInfo::exists(path + u".corrupt"_s));
    // The saved store holds the new prediction alone; the earlier content survives under the
    // ".corrupt" name.
    EXPECT_EQ(SmartSortStorage(*SmartSortModel::smartSortStoreDirectory()).loadCustomPredictions().size(), 1);
}

TEST(ReviewModel, EditsAreAnnouncedAndRegroupMovesRequalifiedFiles) {
    SmartSortModel model(FeatureContext{});
    model.publishSmartSortGroups({groupOf({test::documentItem(u"a.pdf"_s, P::invoices), test::documentItem(u"b.pdf"_s, P::invoices)})});
    int changed = 0;
    // Connected after publishing, so the counter starts with the toggle.
    QObject::connect(&model, &SmartSortModel::smartSortGroupsChanged, [&changed] { ++changed; });
    const QUuid g = model.smartSortGroups()[0].id;
    const QUuid a = model.smartSortGroups()[0].items[0].id;
    model.toggleSmartSortFileSelection(g, a);
    EXPECT_EQ(changed, 1);
    // Only the first file changes prediction, so the single group splits in two: b.pdf stays with
    // the invoices and a.pdf moves to the quotes.
    model.requalifySmartSortFilesInBulk({a}, SmartSortPredictionRef::builtIn(P::quotes));
    ASSERT_EQ(model.smartSortGroups().size(), 2);
    EXPECT_EQ(model.smartSortLearnedAssociations().size(), 1);
    model.requalifySmartSortFilesInBulk({}, SmartSortPredictionRef::builtIn(P::quotes));  // still saves and rebuilds
    EXPECT_EQ(model.smartSortGroups().size(), 2);
}

}  // namespace
