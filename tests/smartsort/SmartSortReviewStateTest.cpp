// The review of the proposed groups on a real smart-sort model: the flat result rows, the
// selection, the marks and the bulk requalification, the folder rename and the subfolder editor.
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SmartSortWizardState.h"
#include "Velmoras/smartsort/review/SmartSortReviewState.h"
#include "tests/smartsort/SmartSortTestSupport.h"
#include "tests/support/FakeFileRevealer.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using P = SmartSortNamePrediction;
using R = SmartSortResultRowsModel;

namespace {

// Ids travel to and from the wizard state as strings without braces. The tests compare those
// strings directly, so this form must match the one the state returns.
QString text(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }

// Starts each test with two groups, three invoices and two quotes. In the flat list that is header
// 0, files 1 to 3, end 4, header 5, files 6 and 7, end 8, which is where the fixed row numbers in
// the tests come from.
class ReviewStateTest : public testing::Test {
protected:
    void SetUp() override {
        // The language is passed as a function that reads lang at each call, so a test can switch
        // language halfway without building a new model.
        model = std::make_unique<SmartSortModel>(FeatureContext{.appendLog = {}, .languageCode = [this] { return lang; }});
        SmartSortGroup invoices = group(u"Invoices"_s, {file(u"facture-edf.pdf"_s, P::invoices), file(u"facture-gaz.pdf"_s, P::invoices),
                                                        file(u"avoir.pdf"_s, P::invoices)});
        SmartSortGroup quotes = group(u"Quotes"_s, {file(u"devis-toit.pdf"_s, P::quotes), file(u"devis-cuisine.pdf"_s, P::quotes)});
        model->publishSmartSortGroups({invoices, quotes});
        wizard.setLanguageSource([this] { return lang; });
        // The groups are already published at this point, so the rows must be filled from the
        // model's present state and not only from later changes.
        wizard.setModels(model.get(), nullptr);
    }

    // Describes a file without creating one. The destination is built from the prediction's folder
    // name, for example Documents/Invoices under the home folder, so it agrees with the group the
    // file is put in.
    SmartSortFileItem file(const QString& name, P prediction) {
        SmartSortFileItem item = test::documentItem(name, prediction);
        item.path = QDir::homePath() + u"/Downloads/"_s + name;
        item.predictedFolder = localizedFolderName(prediction);
        item.destinationPath = QDir::homePath() + u"/Documents/"_s + item.predictedFolder;
        item.sizeBytes = 1000;
        return item;
    }
    static SmartSortGroup group(const QString& name, QList<SmartSortFileItem> items) {
        SmartSortGroup g;
        g.category = SmartSortFileCategory::documents;
        g.suggestedFolderName = name;
        g.destinationBase = QDir::homePath() + u"/Documents"_s;
        g.items = std::move(items);
        return g;
    }
    // A reference into the model's current groups: after a regrouping the same index may name
    // another group, so ids needed later are saved as text first.
    const SmartSortGroup& groupAt(int i) const { return model->smartSortGroups()[i]; }
    QVariant role(int row, int role) const { return state.rows()->data(state.rows()->index(row), role); }
    // Spells the flat list out as words, so one comparison checks both the number of rows and
    // their order.
    QStringList kinds() const {
        QStringList list;
        for (int r = 0; r < state.rows()->rowCount(); ++r) list.append(role(r, R::KindRole).toString());
        return list;
    }
    const SmartSortFileItem* findFile(const QString& name) const {
        for (const auto& g : model->smartSortGroups())
            for (const auto& item : g.items)
                if (item.fileName == name) return &item;
        return nullptr;
    }

    // Declared first because both language functions read it. The model comes before the wizard
    // that points to it, and so is destroyed after it.
    QString lang = u"en"_s;
    std::unique_ptr<SmartSortModel> model;
    SmartSortWizardState wizard;
    // Refers to the review state the wizard owns, so it must stay below wizard for the initializer
    // to work.
    SmartSortReviewState& state = *wizard.review();
};

TEST_F(ReviewStateTest, RowsFollowTheSearchAndTheCategoryFilter) {
    EXPECT_EQ(kinds(), (QStringList{u"header"_s, u"file"_s, u"file"_s, u"file"_s, u"end"_s, u"header"_s, u"file"_s, u"file"_s,
                                    u"end"_s}));
    // Selected over total; files start out selected.
    EXPECT_EQ(role(0, R::CountTextRole), u"3/3"_s);
    EXPECT_EQ(role(0, R::DestinationTextRole), u"~/Documents/Invoices"_s);

    // Only matching files are listed; the counts still cover the whole group.
    wizard.setSmartSortSearchText(u"FACTURE"_s);
    // The search ignores case and drops a group without a match entirely, header and end included.
    // "avoir.pdf" is hidden, yet the count stays 3/3.
    EXPECT_EQ(kinds(), (QStringList{u"header"_s, u"file"_s, u"file"_s, u"end"_s}));
    EXPECT_EQ(role(0, R::CountTextRole), u"3/3"_s);
    EXPECT_EQ(state.rows()->shownGroupCount(), 1);
    // Positions among the shown files drive the alternating rows.
    EXPECT_EQ(role(2, R::PositionRole), 1);
    EXPECT_EQ(role(2, R::FileNameRole), u"facture-gaz.pdf"_s);

    // The group toggle still covers the hidden file.
    state.toggleGroupSelection(text(groupAt(0).id));
    // All three files change although only two are listed. The help text names what the next click
    // will do, so it reads "Select" once nothing is selected.
    EXPECT_EQ(groupAt(0).selectedCount(), 0);
    EXPECT_EQ(role(0, R::GroupToggleHelpRole), u"Select entire group"_s);
    state.toggleGroupSelection(text(groupAt(0).id));
    EXPECT_EQ(groupAt(0).selectedCount(), 3);
    EXPECT_EQ(role(0, R::GroupToggleHelpRole), u"Deselect entire group"_s);

    wizard.setSmartSortSearchText(QString());
    // Filter 0 matches neither of these document groups and empties the list; -1 turns the filter
    // off.
    wizard.setSmartSortCategoryFilter(0);
    EXPECT_EQ(state.rows()->rowCount(), 0);
    wizard.setSmartSortCategoryFilter(-1);
    EXPECT_EQ(state.rows()->shownGroupCount(), 2);
}

TEST_F(ReviewStateTest, ASelectionRedrawsItsRowWithoutRebuildingTheList) {
    // Connected after SetUp, so the first filling of the list is not counted. A reset would make
    // the view build its rows again, which a simple tick must avoid.
    int resets = 0;
    QList<int> changes;
    QObject::connect(state.rows(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(state.rows(), &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex& from, const QModelIndex&) { changes.append(from.row()); });
    // The second file of the first group, on row 2 after the header and one other file.
    const auto& item = groupAt(0).items[1];
    wizard.toggleFileSelection(text(groupAt(0).id), text(item.id));
    EXPECT_EQ(resets, 0);
    // The file's row and its group's header.
    EXPECT_EQ(changes, (QList<int>{2, 0}));
    EXPECT_FALSE(role(2, R::SelectedRole).toBool());
    EXPECT_EQ(role(0, R::CountTextRole), u"2/3"_s);
    // With two of three files selected the group is neither all nor none, so both flags are false.
    EXPECT_FALSE(role(0, R::AllSelectedRole).toBool());
    EXPECT_FALSE(role(0, R::NoneSelectedRole).toBool());
}

TEST_F(ReviewStateTest, BulkRequalificationTakesOnlyTheGroupsMarks) {
    // The ids are saved before anything changes, because requalifying moves files to other groups
    // and positions.
    const QString gaz = text(groupAt(0).items[1].id);
    const QString avoir = text(groupAt(0).items[2].id);
    const QString toit = text(groupAt(1).items[0].id);
    wizard.toggleRequalifyMark(gaz);
    wizard.toggleRequalifyMark(avoir);
    wizard.toggleRequalifyMark(toit);
    EXPECT_EQ(role(0, R::RequalifyCountRole), 2);
    EXPECT_EQ(role(5, R::RequalifyCountRole), 1);

    // A marked file hidden by the search still counts and is requalified with the others.
    wizard.setSmartSortSearchText(u"facture"_s);
    EXPECT_EQ(role(0, R::RequalifyCountRole), 2);
    // The target is given as a kind and a raw value, the same pair a menu entry stands for. Only
    // marks inside the given group are used, so the unmarked facture-edf.pdf keeps its prediction.
    state.requalifyMarkedFiles(text(groupAt(0).id), u"builtIn"_s, rawValue(P::tax));
    EXPECT_EQ(findFile(u"avoir.pdf"_s)->semanticPrediction, P::tax);
    EXPECT_TRUE(findFile(u"avoir.pdf"_s)->wasRequalified);
    EXPECT_EQ(findFile(u"facture-gaz.pdf"_s)->semanticPrediction, P::tax);
    EXPECT_EQ(findFile(u"facture-edf.pdf"_s)->semanticPrediction, P::invoices);
    // The other group's mark stays.
    EXPECT_EQ(wizard.smartSortRequalifySelection(), QSet<QUuid>{QUuid::fromString(toit)});
    EXPECT_TRUE(wizard.isMarkedForRequalify(toit));
    EXPECT_FALSE(wizard.isMarkedForRequalify(gaz));

    // An unknown custom prediction changes no file, but the marks still go.
    state.requalifyMarkedFiles(text(groupAt(1).id), u"custom"_s, text(QUuid::createUuid()));
    EXPECT_EQ(findFile(u"devis-toit.pdf"_s)->semanticPrediction, P::quotes);
    EXPECT_EQ(wizard.requalifySelectionCount(), 0);
}

TEST_F(ReviewStateTest, SingleRequalificationToACustomPrediction) {
    SmartSortCustomPrediction mine = SmartSortCustomPrediction::makeNew();
    mine.name = u"Maison"_s;
    mine.destinationFolder = QDir::homePath() + u"/Documents/Maison"_s;
    SmartSortCustomPrediction off = SmartSortCustomPrediction::makeNew();
    off.isEnabled = false;
    model->addSmartSortCustomPrediction(mine);
    model->addSmartSortCustomPrediction(off);
    // Two were added but one is disabled, and only enabled ones are offered.
    ASSERT_EQ(state.customEntries().size(), 1);
    EXPECT_TRUE(state.hasCustomPredictions());
    EXPECT_EQ(state.customEntries()[0].toMap()[u"caption"_s], u"Documents"_s);
    // A fixed count: offering another built-in prediction in the menu means changing it here.
    EXPECT_EQ(state.builtInEntries().size(), 41);

    // A copy, not a reference, because the requalification replaces the groups this item sits in.
    const SmartSortFileItem toit = groupAt(1).items[0];
    state.requalifyFile(text(groupAt(1).id), text(toit.id), u"custom"_s, text(mine.id));
    const SmartSortFileItem* after = findFile(toit.fileName);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->customPredictionId, mine.id);
    EXPECT_EQ(after->predictedFolder, u"Maison"_s);
    // The chosen folder is used exactly as it is; the prediction's name is not added as another
    // level below it.
    EXPECT_EQ(after->destinationPath, mine.destinationFolder);
    // Found by id, since the file has left its group and its old row number says nothing now.
    const int row = state.rows()->rowOfFile(toit.id);
    EXPECT_EQ(role(row, R::CustomPredictionIdRole), text(mine.id));
    EXPECT_TRUE(role(row, R::RequalifiedRole).toBool());
}

TEST_F(ReviewStateTest, RenameMovesBetweenCardsAndCommitsAsTyped) {
    const QString a = text(groupAt(0).id);
    const QString b = text(groupAt(1).id);
    state.toggleGroupRename(a);
    EXPECT_EQ(wizard.smartSortEditingGroupId(), a);
    // Editing starts from the group's current name.
    EXPECT_EQ(wizard.smartSortEditingGroupName(), u"Invoices"_s);
    EXPECT_TRUE(role(0, R::EditingRole).toBool());
    wizard.setSmartSortEditingGroupName(u"Lost text"_s);
    // Another card's button moves the editing there; the first card's text is lost.
    state.toggleGroupRename(b);
    EXPECT_EQ(wizard.smartSortEditingGroupName(), u"Quotes"_s);
    EXPECT_FALSE(role(0, R::EditingRole).toBool());
    EXPECT_EQ(groupAt(0).suggestedFolderName, u"Invoices"_s);

    wizard.setSmartSortEditingGroupName(QString());
    state.commitGroupRename(b);
    EXPECT_EQ(wizard.smartSortEditingGroupId(), QString());
    // An empty name is kept as typed and means no folder of its own: the files go straight into
    // Documents, and the path has no trailing slash.
    EXPECT_EQ(groupAt(1).suggestedFolderName, QString());
    EXPECT_EQ(groupAt(1).items[0].destinationPath, QDir::homePath() + u"/Documents"_s);
    EXPECT_EQ(role(5, R::DestinationTextRole), u"~/Documents"_s);
}

TEST_F(ReviewStateTest, SubfolderEditorSavesResetsAndCancels) {
    const QString g = text(groupAt(0).id);
    const QString f = text(groupAt(0).items[0].id);
    state.openSubfolderEditor(g, f);
    EXPECT_EQ(wizard.smartSortSubfolderEditorItemId(), f);
    EXPECT_EQ(wizard.smartSortSubfolderEditorText(), QString());  // no subfolder yet

    // Covers each cleanup at once: the outer blanks go, and the colon and the slash each end up as
    // a single space, giving "Edf 2024 mars". A slash left in would have made two folder levels.
    wizard.setSmartSortSubfolderEditorText(u"  Edf : 2024/mars  "_s);
    state.saveSubfolderEditor();
    // An empty item id is how the state says that no editor is open.
    EXPECT_EQ(wizard.smartSortSubfolderEditorItemId(), QString());
    const SmartSortFileItem* item = findFile(u"facture-edf.pdf"_s);
    EXPECT_EQ(item->manualSubfolderOverride, u"Edf 2024 mars"_s);
    EXPECT_EQ(item->subfolderReason, u"manual-subfolder"_s);
    // Used again further down after the subfolder is removed, which works because a subfolder
    // change keeps the file on its row.
    const int row = state.rows()->rowOfFile(item->id);
    EXPECT_TRUE(role(row, R::ManualSubfolderRole).toBool());
    EXPECT_EQ(role(row, R::SubfolderBadgeRole), u"Edf 2024 mars"_s);
    EXPECT_EQ(role(row, R::SubfolderHelpRole), u"manual-subfolder"_s);
    EXPECT_TRUE(role(row, R::DestinationPathTextRole).toString().endsWith(u"/Edf 2024 mars"_s));

    // Reopening starts from the file's subfolder; Cancel changes nothing and forgets the text.
    state.openSubfolderEditor(g, f);
    EXPECT_EQ(wizard.smartSortSubfolderEditorText(), u"Edf 2024 mars"_s);
    wizard.setSmartSortSubfolderEditorText(u"Other"_s);
    state.closeSubfolderEditor();
    EXPECT_EQ(wizard.smartSortSubfolderEditorText(), QString());
    EXPECT_EQ(findFile(u"facture-edf.pdf"_s)->manualSubfolderOverride, u"Edf 2024 mars"_s);

    // Save with blanks only does what Auto does.
    state.openSubfolderEditor(g, f);
    wizard.setSmartSortSubfolderEditorText(u"   "_s);
    state.saveSubfolderEditor();
    // The override is unset and not an empty string, so the file is back to having no subfolder of
    // its own choosing.
    EXPECT_FALSE(findFile(u"facture-edf.pdf"_s)->manualSubfolderOverride);
    EXPECT_FALSE(role(row, R::ManualSubfolderRole).toBool());

    // A name made only of separators, and a climb out of the folder, give no subfolder of its own
    // outside the destination.
    state.openSubfolderEditor(g, f);
    wizard.setSmartSortSubfolderEditorText(u"../.."_s);
    state.saveSubfolderEditor();
    const SmartSortFileItem* climbed = findFile(u"facture-edf.pdf"_s);
    // The slash at the end matters: without it a sibling folder whose name merely begins with
    // "Documents" would pass.
    EXPECT_TRUE(climbed->destinationPath.startsWith(QDir::homePath() + u"/Documents/"_s));
    EXPECT_FALSE(climbed->destinationPath.contains(u"/../"_s));
    state.openSubfolderEditor(g, f);
    wizard.setSmartSortSubfolderEditorText(u"/:\\"_s);
    state.resetSubfolderEditorToAuto();
    EXPECT_FALSE(findFile(u"facture-edf.pdf"_s)->manualSubfolderOverride);
}

TEST_F(ReviewStateTest, FileRowTextsInBothLanguages) {
    SmartSortFileItem pdf = file(u"scan.pdf"_s, P::invoices);
    // Must read 87%: the percentage is cut off, not rounded, or 0.876 would show as 88%.
    pdf.mlConfidence = 0.876;
    pdf.predictedSubfolder = u"EDF"_s;
    // With no destination the row must show an empty text and not a leftover piece of path.
    pdf.destinationPath = QString();
    SmartSortFileItem photo = file(u"IMG_1.jpg"_s, P::invoices);
    photo.semanticPrediction.reset();
    photo.imageSubtype = SmartSortImageSubtype::photo;
    photo.path = QDir::homePath() + u"/Pictures/IMG_1.jpg"_s;
    // Not a number has no percentage, so the help text must show a dash in its place.
    photo.mlConfidence = std::nan("");
    model->publishSmartSortGroups({group(u"Mixed"_s, {pdf, photo})});
    // The group holds copies of the two files, but copies keep their id, so the local variables
    // still find their rows.
    const int p = state.rows()->rowOfFile(pdf.id);
    const int i = state.rows()->rowOfFile(photo.id);
    EXPECT_TRUE(role(p, R::PdfBadgeRole).toBool());
    EXPECT_EQ(role(p, R::AiHelpRole), u"Classified by local AI (confidence: 87%)"_s);
    EXPECT_EQ(role(p, R::SubfolderHelpRole), u"Subfolder detected by whitelist patterns"_s);
    EXPECT_EQ(role(p, R::DestinationPathTextRole), QString());
    EXPECT_EQ(role(p, R::SourceTextRole), u"~/Downloads"_s);
    EXPECT_EQ(role(i, R::PredictionBadgeRole), QString());
    EXPECT_FALSE(role(i, R::PdfBadgeRole).toBool());
    EXPECT_EQ(role(i, R::KindBadgesRole).toList().size(), 1);
    EXPECT_EQ(role(i, R::AiHelpRole), u"Classified by local AI (confidence: –%)"_s);

    lang = u"fr"_s;
    // Changing lang alone redraws nothing; this call tells the wizard to build its texts again.
    // The rows stay in place, so p and i remain valid.
    wizard.languageDidChange();
    EXPECT_EQ(role(p, R::AiHelpRole), u"Classifié par l'IA locale (confiance : 87%)"_s);
    EXPECT_EQ(role(p, R::SubfolderHelpRole), u"Sous-dossier détecté par patterns whitelist"_s);
    // The user folders keep the names they have on disk (English ones here) in French too.
    EXPECT_EQ(role(p, R::SourceTextRole), u"~/Downloads"_s);
    EXPECT_EQ(role(i, R::SourceTextRole), u"~/Pictures"_s);
    // Both files are still selected, hence the wording for deselecting.
    EXPECT_EQ(role(0, R::GroupToggleHelpRole), u"Désélectionner tout le groupe"_s);
}

TEST_F(ReviewStateTest, ExistingFolderBadgeAndReveal) {
    SmartSortGroup existing = group(u"Invoices"_s, {file(u"a.pdf"_s, P::invoices)});
    // An index that is present but empty still counts as an existing folder, so the badge shows
    // with a count of 0.
    existing.existingFolderIndex = SmartSortFolderIndex{};
    model->publishSmartSortGroups({existing});
    EXPECT_EQ(role(0, R::ExistingTextRole), u"Existing (0)"_s);

    auto fake = std::make_shared<test::FakeFileRevealer>();
    FileRevealer::setShared(fake);
    state.revealFile(QDir::homePath() + u"/Downloads/a.pdf"_s);
    // Taken out again before the check, so that no later test finds this fake in the shared slot.
    FileRevealer::setShared(nullptr);
    EXPECT_EQ(fake->revealedPaths, QStringList{QDir::homePath() + u"/Downloads/a.pdf"_s});
}

}  // namespace
