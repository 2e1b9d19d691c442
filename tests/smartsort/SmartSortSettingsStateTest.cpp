// The settings sheet's state on a real smart-sort model: tabs, the general switches and their
// stored keys, the custom-prediction editor addressed by id, the destination overrides, and both
// used by the next analysis.
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SmartSortWizardState.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"
#include "Velmoras/smartsort/settings/SmartSortSettingsState.h"
#include "tests/smartsort/SmartSortTestSupport.h"
#include "tests/support/FakeFolderPicker.h"
#include "tests/support/FakeLocalModels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using P = SmartSortNamePrediction;
using O = SmartSortOverrideRowsModel;
using C = SmartSortPredictionRowsModel;

namespace {

// Runs the event loop in turns of up to 20 ms until done() is true or 60 seconds have passed,
// because results are delivered through that loop and a plain sleep would hold them back. The
// predicate is asked once more at the end, so a result that lands in the last turn still counts.
template <typename F>
bool waitFor(F done) {
    QDeadlineTimer guard(60000);
    while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QString storeFile(const QString& name) { return *SmartSortModel::smartSortStoreDirectory() + u'/' + name; }

class SettingsStateTest : public testing::Test {
protected:
    // The stored files go first and the model is built afterwards, so it cannot load predictions
    // or overrides left by an earlier test. The language is set beforehand too, since a new
    // prediction takes its name from the current language.
    void SetUp() override {
        QFile::remove(storeFile(u"custom_predictions.json"_s));
        QFile::remove(storeFile(u"prediction_overrides.json"_s));
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
        model = std::make_unique<SmartSortModel>(FeatureContext{});
        wizard.setLanguageSource([] { return pickLocalized(u"fr"_s, u"en"_s); });
        wizard.setModels(model.get(), nullptr);
        // Captures this and not a copy of the time: a test that moves the clock member moves the
        // time the state reads on its next call.
        state.setClock([this] { return clock; });
    }
    // Both settings are process-wide and outlive the fixture. Without the reset, the fake models
    // of the AI test or a French test's language would reach later tests.
    void TearDown() override {
        LocalModels::setCurrent(nullptr);
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    }
    void useFrench() {
        test::useFrench();
        wizard.languageDidChange();
    }
    QVariant card(int row, int role) const { return state.predictions()->data(state.predictions()->index(row), role); }
    // Finds the row through the prediction, since the destination rows follow
    // smartSortListedPredictions() and a fixed row number would break when that list changes.
    QVariant overrideRow(P p, int role) const {
        const int row = static_cast<int>(smartSortListedPredictions().indexOf(p));
        return state.overrides()->data(state.overrides()->index(row), role);
    }
    static int rowOf(P p) { return static_cast<int>(smartSortListedPredictions().indexOf(p)); }
    // Loads the file through a fresh storage object instead of asking the model, so a test can
    // tell an edit held in memory from one already saved.
    QList<SmartSortCustomPrediction> stored() const {
        return SmartSortStorage(*SmartSortModel::smartSortStoreDirectory()).loadCustomPredictions();
    }

    QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());
    // Declared before the wizard, which is given a raw pointer to it: members are destroyed in
    // reverse order, so the wizard goes first.
    std::unique_ptr<SmartSortModel> model;
    SmartSortWizardState wizard;
    // Bound to an object obtained from the wizard, so it must stay below the wizard in the member
    // order.
    SmartSortSettingsState& state = *wizard.settings();
};

TEST_F(SettingsStateTest, TabTitlesInBothLanguages) {
    EXPECT_EQ(state.tabTitles(), (QStringList{u"General"_s, u"Predictions"_s, u"Destinations"_s}));
    useFrench();
    EXPECT_EQ(state.tabTitles(), (QStringList{u"Général"_s, u"Prédictions"_s, u"Destinations"_s}));
}

TEST_F(SettingsStateTest, GeneralChoicesAndWhatTheyStore) {
    EXPECT_EQ(state.depthOptions().size(), 4);
    EXPECT_EQ(state.depthOptions()[state.depthIndex()], u"Root only"_s);
    EXPECT_EQ(state.sortModeOptions(), (QStringList{u"By category + prediction"_s, u"By date (year/month)"_s}));
    EXPECT_EQ(state.dateRangeOptions().size(), 5);
    EXPECT_EQ(state.dateRangeOptions()[state.dateRangeIndex()], u"All"_s);

    // The depth refreshes the estimate; the sort mode does not.
    const QString folder = QDir::homePath() + u"/estimate"_s;
    QDir().mkpath(folder + u"/sub"_s);
    QFile f(folder + u"/sub/a.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    model->setSmartSortSourceFolders({folder});
    state.setSortModeIndex(1);
    EXPECT_EQ(model->smartSortSortMode(), SmartSortSortMode::byDate);
    // Gives queued work a turn first; otherwise the estimate could look absent simply because
    // nothing had been delivered yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->smartSortEstimatedFileCount().has_value());
    // Index 3 is the last of the four depths. The one file lies in "sub", a level below the
    // source, so a count of 1 fits the unlimited depth but not the default "Root only".
    state.setDepthIndex(3);
    EXPECT_EQ(model->smartSortScanDepth(), SmartSortScanDepth::unlimited);
    ASSERT_TRUE(waitFor([&] { return model->smartSortEstimatedFileCount().has_value(); }));
    EXPECT_EQ(*model->smartSortEstimatedFileCount(), 1);
    QDir(folder).removeRecursively();

    state.setFinderTags(false);
    EXPECT_FALSE(SettingsStore::standard().boolValue(smartSortApplyTagsDefaultsKey));
    state.setIncludeUnknowns(false);
    EXPECT_FALSE(model->smartSortIncludeUnknowns());
}

TEST_F(SettingsStateTest, AISortFollowsWhatTheSystemOffers) {
    auto models = std::make_shared<test::FakeLocalModels>();
    LocalModels::setCurrent(models);
    // The flag is changed on the fake that is already installed, so the state has to ask again on
    // each attempt to switch on; an answer kept from the first attempt would fail the second half.
    models->localClassification = false;
    state.setAiSort(true);
    EXPECT_FALSE(state.aiSort());
    EXPECT_TRUE(state.aiPromptShown());
    state.openAISettings();
    EXPECT_FALSE(state.aiPromptShown());
    EXPECT_EQ(state.settingsLinkNotice(), u"This system has no Apple Intelligence settings: nothing was opened."_s);

    models->localClassification = true;
    state.setAiSort(true);
    EXPECT_TRUE(state.aiSort());
    EXPECT_TRUE(model->smartSortLocalAIEnabled());
    // One switch drives two stored keys, which must move together: on sets both to true, off sets
    // both to false.
    EXPECT_TRUE(SettingsStore::standard().boolValue(smartSortMLEnabledDefaultsKey));
    EXPECT_TRUE(SettingsStore::standard().boolValue(smartSortLocalAIEnabledDefaultsKey));
    state.setAiSort(false);
    EXPECT_FALSE(SettingsStore::standard().boolValue(smartSortMLEnabledDefaultsKey));
    EXPECT_FALSE(SettingsStore::standard().boolValue(smartSortLocalAIEnabledDefaultsKey));

    // The availability text follows this injected function and not the fake models, which still
    // offer local classification here. It is empty when the language model is available.
    state.setLanguageModelAvailability([] { return false; });
    EXPECT_FALSE(state.aiAvailabilityText().isEmpty());
    state.setLanguageModelAvailability([] { return true; });
    EXPECT_TRUE(state.aiAvailabilityText().isEmpty());
}

TEST_F(SettingsStateTest, AddedPredictionsStartExpandedWithTheirDefaults) {
    useFrench();
    state.addPrediction();
    state.addPrediction();  // same name twice: both kept
    ASSERT_EQ(state.predictions()->count(), 2);
    const auto& p = model->smartSortCustomPredictions()[1];
    EXPECT_EQ(p.name, u"Nouvelle prédiction"_s);
    EXPECT_EQ(p.destinationFolder, QDir::homePath() + u"/Documents"_s);
    EXPECT_EQ(p.iconName, u"folder.badge.person.crop"_s);
    EXPECT_EQ(p.colorHex, u"1ABFB3"_s);
    EXPECT_TRUE(p.isEnabled && p.keywords.isEmpty());
    EXPECT_EQ(wizard.smartSortExpandedPredictionId(), p.id.toString(QUuid::WithoutBraces));
    EXPECT_FALSE(card(0, C::ExpandedRole).toBool());
    EXPECT_TRUE(card(1, C::ExpandedRole).toBool());
    EXPECT_EQ(card(1, C::BaseTitleRole), u"Documents"_s);
    EXPECT_EQ(card(1, C::CheckedBaseRole), 0);
    EXPECT_EQ(stored().size(), 2);
    // Switching the language renames nothing.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    wizard.languageDidChange();
    // The name was put into French when the prediction was created and is plain data from then on,
    // so a redraw in English must show the stored text.
    EXPECT_EQ(card(1, C::NameRole), u"Nouvelle prédiction"_s);
}

TEST_F(SettingsStateTest, EditsAreAddressedByIdAndSaved) {
    state.addPrediction();
    state.addPrediction();
    const QString first = model->smartSortCustomPredictions()[0].id.toString(QUuid::WithoutBraces);
    const QString second = model->smartSortCustomPredictions()[1].id.toString(QUuid::WithoutBraces);

    // Typing changes the list at once; the file follows on Return (or when the field is left).
    state.setPredictionName(first, u"Maison"_s);
    EXPECT_EQ(card(0, C::NameRole), u"Maison"_s);
    EXPECT_EQ(stored()[0].name, u"New prediction"_s);
    state.commitPredictionName(first);
    EXPECT_EQ(stored()[0].name, u"Maison"_s);

    // A card that was drawn before a deletion still edits its own prediction, never a neighbour.
    state.deletePrediction(first);
    // An unknown id is ignored by the edit and the commit alike. Falling back to a row number
    // would rename the surviving prediction, which has moved up to row 0.
    state.setPredictionName(first, u"Ghost"_s);
    state.commitPredictionName(first);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].id.toString(QUuid::WithoutBraces), second);
    EXPECT_EQ(stored()[0].name, u"New prediction"_s);

    state.setPredictionEnabled(second, false);
    EXPECT_FALSE(stored()[0].isEnabled);
    EXPECT_FALSE(card(0, C::EnabledRole).toBool());
}

TEST_F(SettingsStateTest, KeywordsAreTrimmedRepeatableAndOnlyAnAddMovesTheDate) {
    state.addPrediction();
    const QString id = wizard.smartSortExpandedPredictionId();
    const QDateTime created = model->smartSortCustomPredictions()[0].updatedAt;

    // A space and a tab trim to nothing, so the add is refused and the field keeps what was typed;
    // an add that succeeds empties it.
    wizard.setSmartSortNewKeywordText(u" \t "_s);
    EXPECT_FALSE(state.canAddKeyword());
    state.addKeyword(id);
    EXPECT_EQ(wizard.smartSortNewKeywordText(), u" \t "_s);
    EXPECT_TRUE(model->smartSortCustomPredictions()[0].keywords.isEmpty());

    clock = clock.addSecs(60);
    wizard.setSmartSortNewKeywordText(u"  EDF  "_s);
    EXPECT_TRUE(state.canAddKeyword());
    state.addKeyword(id);
    // Differs from the first word in case alone and is still added as a second keyword: repeats
    // are accepted.
    wizard.setSmartSortNewKeywordText(u"edf"_s);
    state.addKeyword(id);
    EXPECT_EQ(wizard.smartSortNewKeywordText(), QString());
    const auto& p = model->smartSortCustomPredictions()[0];
    ASSERT_EQ(p.keywords.size(), 2);
    EXPECT_EQ(p.keywords[0].keyword, u"EDF"_s);
    EXPECT_EQ(p.keywords[0].weight, 5);
    EXPECT_EQ(p.updatedAt, clock);
    EXPECT_NE(p.updatedAt, created);
    const QVariantList chips = card(0, C::KeywordsRole).toList();
    EXPECT_EQ(chips[0].toMap()[u"weightText"_s], u"(5)"_s);
    EXPECT_EQ(stored()[0].keywords.size(), 2);

    // The adds were made at 10:01. At 10:02 the second keyword is removed, and updatedAt must
    // still read 10:01. The keyword is named by its id, since the words themselves may repeat.
    clock = clock.addSecs(60);
    state.removeKeyword(id, p.keywords[1].id.toString(QUuid::WithoutBraces));
    ASSERT_EQ(model->smartSortCustomPredictions()[0].keywords.size(), 1);
    EXPECT_EQ(model->smartSortCustomPredictions()[0].keywords[0].keyword, u"EDF"_s);
    EXPECT_EQ(model->smartSortCustomPredictions()[0].updatedAt, clock.addSecs(-60));

    // Expanding or collapsing empties the new-keyword field.
    wizard.setSmartSortNewKeywordText(u"half typed"_s);
    state.toggleExpanded(id);
    EXPECT_EQ(wizard.smartSortExpandedPredictionId(), QString());
    EXPECT_EQ(wizard.smartSortNewKeywordText(), QString());
}

TEST_F(SettingsStateTest, DestinationOfAPrediction) {
    state.addPrediction();
    const QString id = wizard.smartSortExpandedPredictionId();
    state.choosePredictionBaseFolder(id, 1);
    EXPECT_EQ(model->smartSortCustomPredictions()[0].destinationFolder, QDir::homePath() + u"/Pictures"_s);
    EXPECT_EQ(card(0, C::BaseTitleRole), u"Images"_s);
    EXPECT_EQ(card(0, C::PathTextRole), u"~/Pictures"_s);
    // A path under none of the base folders gets the title "Custom" and index -1. A folder inside
    // a base still counts as that base: Documents/Maison, further down, gives index 0 and keeps
    // its subfolder in the text.
    state.choosePredictionFolder(id, u"/media/usb/Archive"_s);
    EXPECT_EQ(card(0, C::BaseTitleRole), u"Custom"_s);
    EXPECT_EQ(card(0, C::CheckedBaseRole), -1);
    EXPECT_EQ(stored()[0].destinationFolder, u"/media/usb/Archive"_s);
    state.choosePredictionFolder(id, QDir::homePath() + u"/Documents/Maison"_s);
    EXPECT_EQ(card(0, C::CheckedBaseRole), 0);
    EXPECT_EQ(card(0, C::PathTextRole), u"~/Documents/Maison"_s);
    EXPECT_EQ(SmartSortSettingsState::localFolderPath(QUrl::fromLocalFile(u"/tmp/x"_s)), u"/tmp/x"_s);

    // The custom-folder item asks for one folder; a cancel changes nothing.
    test::FakeFolderPicker picker;
    wizard.setFolderPicker(&picker);
    // The outcome arrives later through picker.answer, so the state has to remember which
    // prediction the request was made for.
    state.pickPredictionFolder(id);
    ASSERT_TRUE(picker.isOpen());
    EXPECT_FALSE(picker.requests.last().multiple);
    picker.answer(FolderPicker::Outcome::cancelled);
    EXPECT_EQ(card(0, C::PathTextRole), u"~/Documents/Maison"_s);
    state.pickPredictionFolder(id);
    picker.answer(FolderPicker::Outcome::chosen, {u"/srv/shared/Maison"_s});
    EXPECT_EQ(stored()[0].destinationFolder, u"/srv/shared/Maison"_s);
    // Without a desktop picker the screen's dialog answers, for a destinations row here.
    state.pickOverrideFolder(rowOf(P::tax));
    // With no picker available the request moves to the screen's own dialog. The target stays the
    // tax row chosen before, because folderDialogAccepted is given a URL and no row.
    picker.answer(FolderPicker::Outcome::unavailable);
    EXPECT_TRUE(state.folderDialogRequested());
    state.folderDialogAccepted(QUrl::fromLocalFile(u"/srv/shared/Impots"_s));
    EXPECT_FALSE(state.folderDialogRequested());
    EXPECT_EQ(overrideRow(P::tax, O::PathTextRole), u"/srv/shared/Impots"_s);
    // The picker is a local of this test, while the wizard belongs to the fixture and is destroyed
    // later, so the pointer is taken back before the picker goes.
    wizard.setFolderPicker(nullptr);
    EXPECT_EQ(SmartSortSettingsState::localFolderPath(QUrl(u"https://example.com/x"_s)), QString());
}

TEST_F(SettingsStateTest, OverrideRowsAndTheirChanges) {
    EXPECT_EQ(state.overrides()->rowCount(), 41);
    EXPECT_FALSE(state.overrides()->anyEnabled());
    // A row without a record shows its default: the base folder plus the prediction's folder name
    // in the current language. That is why the same row reads Invoices here and Factures after the
    // switch.
    EXPECT_EQ(overrideRow(P::invoices, O::PathTextRole), u"~/Documents/Invoices"_s);
    EXPECT_EQ(overrideRow(P::invoices, O::CheckedBaseRole), 0);
    EXPECT_EQ(overrideRow(P::screenshots, O::PathTextRole), u"~/Pictures/Screenshots"_s);
    EXPECT_EQ(overrideRow(P::screenshots, O::CheckedBaseRole), 1);
    EXPECT_EQ(overrideRow(P::purchaseOrders, O::NameRole), u"Purchase Orders"_s);
    useFrench();
    EXPECT_EQ(overrideRow(P::invoices, O::PathTextRole), u"~/Documents/Factures"_s);
    EXPECT_EQ(overrideRow(P::screenshots, O::PathTextRole), u"~/Pictures/Captures d'écran"_s);

    // Choosing a base moves the row to that base and keeps the localised folder name, giving
    // ~/Pictures/Factures. A freely chosen folder is taken as it is, and a second choice updates
    // the same record.
    state.chooseOverrideBaseFolder(rowOf(P::invoices), 1);
    EXPECT_TRUE(overrideRow(P::invoices, O::ActiveRole).toBool());
    EXPECT_EQ(overrideRow(P::invoices, O::PathTextRole), u"~/Pictures/Factures"_s);
    EXPECT_EQ(overrideRow(P::invoices, O::CheckedBaseRole), 1);
    EXPECT_TRUE(state.overrides()->anyEnabled());
    state.chooseOverrideFolder(rowOf(P::invoices), u"/media/usb/Compta"_s);
    EXPECT_EQ(overrideRow(P::invoices, O::CheckedBaseRole), -1);
    ASSERT_EQ(model->smartSortPredictionOverrides().size(), 1);

    // A disabled record is reused (same id), enabled and pointed at the new folder.
    const QUuid disabledId = QUuid::createUuid();
    PredictionOverrideList list = model->smartSortPredictionOverrides();
    list.append(SmartSortPredictionOverride{disabledId, P::tax, u"/old"_s, false});
    // The list is now invoices, tax, tax. The first tax record, at index 1, must be the one
    // reused, so the size stays at 3 and the second one stays behind until the reset.
    list.append(SmartSortPredictionOverride{QUuid::createUuid(), P::tax, u"/older"_s, false});
    model->setSmartSortPredictionOverrides(list);
    EXPECT_FALSE(overrideRow(P::tax, O::ActiveRole).toBool());
    state.chooseOverrideBaseFolder(rowOf(P::tax), 0);
    ASSERT_EQ(model->smartSortPredictionOverrides().size(), 3);
    EXPECT_EQ(model->smartSortPredictionOverrides()[1].id, disabledId);
    EXPECT_TRUE(model->smartSortPredictionOverrides()[1].isEnabled);
    // Reset removes every record of the prediction.
    state.resetOverride(rowOf(P::tax));
    EXPECT_EQ(model->smartSortPredictionOverrides().size(), 1);

    state.resetAllOverrides();
    EXPECT_FALSE(state.overrides()->anyEnabled());
    QFile file(storeFile(u"prediction_overrides.json"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is kept after a full reset and still has its "overrides" array. The match includes
    // the space after the colon, so it depends on indented JSON.
    EXPECT_TRUE(file.readAll().contains("\"overrides\": ["));

    // An enabled record of a prediction without a row still offers "Reset all".
    model->setSmartSortPredictionOverrides({SmartSortPredictionOverride{QUuid::createUuid(), P::manualSort, u"/x"_s, true}});
    EXPECT_TRUE(state.overrides()->anyEnabled());
}

TEST_F(SettingsStateTest, TheNextAnalysisUsesThePredictionsAndOverrides) {
    const QString downloads = QDir::homePath() + u"/smartsort-next"_s;
    QDir(downloads).removeRecursively();
    QDir().mkpath(downloads);
    // One name carries the custom keyword and the other an invoice word. Both files contain a mere
    // "x", so the names have to decide.
    for (const QString& name : {u"plomberie-2024.txt"_s, u"facture_edf_mars.pdf"_s}) {
        QFile f(downloads + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    state.addPrediction();
    const QString id = wizard.smartSortExpandedPredictionId();
    state.setPredictionName(id, u"Maison"_s);
    wizard.setSmartSortNewKeywordText(u"plomberie"_s);
    state.addKeyword(id);
    state.choosePredictionFolder(id, QDir::homePath() + u"/Maison"_s);
    state.chooseOverrideFolder(rowOf(P::invoices), QDir::homePath() + u"/Compta/Factures"_s);

    model->chooseSmartSortSourceFolders({downloads});
    model->startSmartSortScan();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortScanBusy(); }));
    QStringList destinations;
    for (const auto& g : model->smartSortGroups())
        for (const auto& item : g.items) destinations.append(item.fileName + u" -> "_s + item.destinationPath);
    // Sorting removes the dependence on group order; the expected list is already in this order,
    // "facture" before "plomberie".
    destinations.sort();
    // The override replaces the invoices folder, but a further subfolder is still added below it,
    // whereas the custom prediction's folder is used as it stands.
    const QStringList expected{u"facture_edf_mars.pdf -> "_s + QDir::homePath() + u"/Compta/Factures/EDF"_s,
                               u"plomberie-2024.txt -> "_s + QDir::homePath() + u"/Maison"_s};
    EXPECT_EQ(destinations.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    QDir(downloads).removeRecursively();
}

}  // namespace
