// The results review and the settings sheet drawn offscreen on a real smart-sort model over a
// fixture home, in French and in English: marks and a bulk requalification, a single
// requalification, a subfolder of the file's own, a folder rename; the settings sheet's tabs, a
// custom prediction with a keyword and an override. With VELMORAS_SHOTS_DIR set, each state is
// also saved as an image there.
#include "tests/smartsort/SmartSortTestSupport.h"
#include "tests/smartsort/SmartSortWizardTestSupport.h"
#include "tests/support/FakeFileRevealer.h"
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/model/RawEnum.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;
using P = SmartSortNamePrediction;

namespace {

// The strings a test expects in one language. Both tables below fill it by position and nearly all
// members are QString, so a member added or moved here must be added or moved in both, or texts
// shift into the wrong member without a compile error.
struct Texts {
    const char* name;
    bool french;
    QString builtInHeader, requalified, setSubfolder, editorTitle, save, settingsTitle, general, newPrediction, emptyState,
        intro, invoicesPath, resetAll, markHelp;
};

// The values are spelled out rather than looked up from the app's translations, so a changed
// wording shows up as a failed test. invoicesPath differs by language because the folder name
// itself is translated: Invoices here, Factures in the other table.
const Texts english{"English", false, u"Built-in Predictions"_s, u"Requalified"_s, u"Set a subfolder…"_s,
                    u"Custom subfolder"_s, u"Save"_s, u"Smart Sort Settings"_s, u"General"_s, u"New prediction"_s,
                    u"No custom predictions yet.\nAdd one to classify files by your own rules."_s,
                    u"Customize destination folders for each prediction."_s, u"~/Documents/Invoices"_s, u"Reset all"_s,
                    u"Select for bulk requalification"_s};
const Texts french{"French", true, u"Prédictions intégrées"_s, u"Requalifié"_s, u"Définir un sous-dossier…"_s,
                   u"Sous-dossier personnalisé"_s, u"Enregistrer"_s, u"Paramètres du Tri Intelligent"_s, u"Général"_s,
                   u"Nouvelle prédiction"_s,
                   u"Aucune prédiction personnalisée.\nAjoutez-en une pour classer vos fichiers selon vos propres règles."_s,
                   u"Personnalisez les dossiers de destination pour chaque prédiction."_s, u"~/Documents/Factures"_s,
                   u"Tout réinitialiser"_s, u"Sélectionner pour requalification groupée"_s};

// Runs each test once per Texts value. A test calls load() to draw the wizard, changes state
// through f.model, f.wizard or click(), then reads the drawn items back by object name.
class ReviewScreen : public ::testing::TestWithParam<Texts> {
protected:
    // The language goes into the standard settings store, which outlives the test object, so it is
    // written before load() draws anything and the destructor sets English again for whatever test
    // runs next.
    ReviewScreen() : f(GetParam().french) {
        SettingsStore::standard().setString(appLanguageDefaultsKey, GetParam().french ? u"french"_s : u"english"_s);
    }
    ~ReviewScreen() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }

    // Builds the window and finds its QQuickWindow. It returns void because the ASSERT macros need
    // that.
    void load() {
        // The context object is set before the source is created, so the binding "wizard:
        // smartSortWizard" finds its name on first evaluation.
        qml.setContextObject(u"smartSortWizard"_s, &f.wizard);
        // The window size matters to the tests: a list creates items only for rows in or near its
        // view, so 800 pixels of height decide which file rows can be found.
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.SmartSort
DarkWindow {
    width: 1200; height: 800
    visible: true
    color: Theme.rootBackgroundTop
    SmartSortWizardRoot { anchors.fill: parent; wizard: smartSortWizard }
}
)");
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        settle();
    }
    // TearDown runs before the members are destroyed, so this wait happens while the window, the
    // wizard and the model all still exist.
    void TearDown() override { f.waitIdle(); }

    // New list rows, bindings and pop-ups take effect only as events are processed, so a check on
    // drawn items needs this first. click() already includes it; a direct change to the wizard or
    // the model does not.
    static void settle() { QmlTestHelper::processEvents(80); }
    // The content of an open pop-up (menus and editors live in the window's overlay).
    QQuickItem* popup(const QString& name) const {
        // A pop-up is not an item in the visual tree, so it is found as a QObject from the root.
        // One that exists but is closed gives null, which lets tests check closing too. The
        // content item is returned because the lookups need an item to search from.
        QObject* p = findByObjectName(root.get(), name);
        if (!p || !p->property("opened").toBool()) return nullptr;
        return p->property("contentItem").value<QQuickItem*>();
    }
    // The visible items of that name, in tree order.
    QList<QQuickItem*> shownAll(const QString& name) const {
        QList<QQuickItem*> out;
        collect(window->contentItem(), name, out);
        return out;
    }
    // Walks the tree depth first, a parent before its children. A hidden or fully transparent item
    // ends its whole branch: opacity is not passed down as a value, so a child of a transparent
    // parent would otherwise count as shown. Being scrolled out of view or clipped does not
    // exclude an item.
    static void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
        if (!item->isVisible() || item->opacity() == 0) return;
        if (item->objectName() == name) out.append(item);
        for (QQuickItem* child : item->childItems()) collect(child, name, out);
    }
    QQuickItem* shown(const QString& name) const {
        const auto items = shownAll(name);
        return items.isEmpty() ? nullptr : items.first();
    }
    // The row of the results list showing a file.
    QQuickItem* fileRow(const QString& fileName) const {
        // Null can mean that the file is filtered out, that its row is not fetched yet, or that it
        // lies too far from the view to have an item. Tests that expect a row after a change
        // therefore poll for it.
        for (QQuickItem* row : shownAll(u"smartSortFileListRow"_s))
            if (textOfObject(row, u"fileName"_s) == fileName) return row;
        return nullptr;
    }
    // The first shown item of that name inside the row, or null if it is absent or hidden. The row
    // itself must not be null, since collect() reads it at once.
    static QQuickItem* inRow(QQuickItem* row, const QString& name) {
        QList<QQuickItem*> out;
        collect(row, name, out);
        return out.isEmpty() ? nullptr : out.first();
    }
    static void click(QObject* button) {
        ASSERT_NE(button, nullptr);
        // Emits the signal directly instead of sending a mouse event, so position and overlap play
        // no part. The enabled state is not consulted either, which is why tests check
        // isObjectEnabled() on its own.
        QMetaObject::invokeMethod(button, "clicked");
        settle();
    }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    // The pointer reaches into the model's groups, so the tests look the file up again after each
    // edit instead of keeping it across a regrouping.
    const SmartSortFileItem* file(const QString& name) const {
        for (const auto& g : f.model->smartSortGroups())
            for (const auto& item : g.items)
                if (item.fileName == name) return &item;
        return nullptr;
    }
    // Does nothing unless the variable is set, so normal runs write no images. The state and the
    // language make the name: "results" in French is saved as review-results-fr.png.
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u"/review-"_s + state + u'-' + (GetParam().french ? u"fr"_s : u"en"_s) + u".png"_s);
    }
    // The file names decide the outcome: the two "facture" files land in one group and the "devis"
    // file in another, which gives the two cards the first test counts. The scan finishes later,
    // so the helper waits until the model is no longer busy.
    void scanThreeDocuments() {
        f.write(u"Downloads/facture_mars.pdf"_s, 1200);
        f.write(u"Downloads/facture_avril.pdf"_s, 800);
        f.write(u"Downloads/devis_toiture.pdf"_s, 500);
        f.model->chooseSmartSortSourceFolders({f.home + u"/Downloads"_s});
        f.model->startSmartSortScan();
        ASSERT_TRUE(waitUntil([&] { return !f.model->smartSortScanBusy(); }));
        settle();
    }

    // Members are destroyed in reverse order: the window goes first, then the QML helper, then the
    // fixture with the wizard the window is bound to. Moving f below root would leave bindings on
    // a destroyed wizard.
    WizardFixture f;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

TEST_P(ReviewScreen, MarksRequalifySubfolderAndRename) {
    const Texts& t = GetParam();
    auto revealer = std::make_shared<FakeFileRevealer>();
    // Swapped in before the window exists, so the reveal button later records a path instead of
    // opening the file manager.
    FileRevealer::setShared(revealer);
    load();
    scanThreeDocuments();
    // The predicate calls settle() itself, because the row appears only while events are
    // processed; checking the condition alone might never see it.
    ASSERT_TRUE(waitUntil([&] { settle(); return fileRow(u"devis_toiture.pdf"_s) != nullptr; }));
    EXPECT_EQ(shownAll(u"smartSortGroupCard"_s).size(), 2);  // invoices and quotes
    // Without a marked file no card offers the bulk menu.
    EXPECT_EQ(shown(u"groupRequalifyMenuButton"_s), nullptr);
    shot(u"results"_s);

    // Two invoices marked: their card offers the requalification menu with their count.
    QQuickItem* edf = fileRow(u"facture_mars.pdf"_s);
    ASSERT_NE(edf, nullptr);
    click(inRow(edf, u"smartSortRequalifyMarkButton"_s));
    click(inRow(fileRow(u"facture_avril.pdf"_s), u"smartSortRequalifyMarkButton"_s));
    EXPECT_EQ(f.wizard.requalifySelectionCount(), 2);
    ASSERT_NE(shown(u"groupRequalifyMenuButton"_s), nullptr);
    EXPECT_EQ(textOfObject(shown(u"groupRequalifyMenuButton"_s), u"requalifyCount"_s), u"2"_s);
    click(shown(u"groupRequalifyMenuButton"_s));
    ASSERT_NE(popup(u"smartSortPredictionMenu"_s), nullptr);
    EXPECT_EQ(shownAll(u"entryCheck"_s).size(), 0);  // the group menu ticks nothing
    {
        // The caption under an entry is the folder it files into, "Documents" in both languages,
        // or a translated "Category" for an entry such as screenshots. photosByDate must not be
        // offered at all.
        QObject* first = findByObjectName(popup(u"smartSortPredictionMenu"_s), u"predictionMenuEntry_"_s + rawValue(P::bankStatements));
        EXPECT_EQ(textOfObject(first, u"entryTitle"_s), localizedFolderName(P::bankStatements));
        EXPECT_EQ(textOfObject(first, u"entryCaption"_s), u"Documents"_s);
        QObject* shots = findByObjectName(popup(u"smartSortPredictionMenu"_s), u"predictionMenuEntry_"_s + rawValue(P::screenshots));
        EXPECT_EQ(textOfObject(shots, u"entryCaption"_s), t.french ? u"Catégorie"_s : u"Category"_s);
        EXPECT_EQ(findByObjectName(popup(u"smartSortPredictionMenu"_s), u"predictionMenuEntry_"_s + rawValue(P::photosByDate)), nullptr);
    }
    shot(u"requalify-menu"_s);
    QObject* tax = findByObjectName(popup(u"smartSortPredictionMenu"_s), u"predictionMenuEntry_"_s + rawValue(P::tax));
    ASSERT_NE(tax, nullptr);
    // The object name sits on the entry, not on the part that reacts to clicks, so the child that
    // has a clicked() signal is looked for and used.
    for (QObject* child : tax->children())
        if (child->metaObject()->indexOfSignal("clicked()") >= 0) click(child);
    settle();
    // Both marked files change together, and the marks are used up by it.
    EXPECT_EQ(file(u"facture_mars.pdf"_s)->semanticPrediction, P::tax);
    EXPECT_EQ(file(u"facture_avril.pdf"_s)->semanticPrediction, P::tax);
    EXPECT_EQ(f.wizard.requalifySelectionCount(), 0);
    // The new prediction regroups the files and the list is rebuilt, so items found before this
    // point are not reused and the row is waited for again.
    ASSERT_TRUE(waitUntil([&] { settle(); return fileRow(u"facture_mars.pdf"_s) != nullptr; }));
    EXPECT_EQ(textOfObject(fileRow(u"facture_mars.pdf"_s), u"requalifiedBadge"_s), t.requalified);
    EXPECT_TRUE(isObjectShown(fileRow(u"facture_mars.pdf"_s), u"requalifiedBadge"_s));

    // One file's own subfolder, through the shared editor under its destination.
    QQuickItem* quote = fileRow(u"devis_toiture.pdf"_s);
    ASSERT_NE(quote, nullptr);
    click(inRow(quote, u"destinationButton"_s));
    ASSERT_NE(popup(u"smartSortSubfolderEditor"_s), nullptr);
    EXPECT_EQ(textOfObject(popup(u"smartSortSubfolderEditor"_s), u"subfolderEditorTitle"_s), t.editorTitle);
    // The text is set on the wizard state instead of being typed, and the Save button then commits
    // that state.
    f.wizard.setSmartSortSubfolderEditorText(u"Toiture 2024"_s);
    settle();
    shot(u"subfolder-editor"_s);
    click(findByObjectName(popup(u"smartSortSubfolderEditor"_s), u"subfolderSaveButton"_s));
    EXPECT_EQ(file(u"devis_toiture.pdf"_s)->manualSubfolderOverride, u"Toiture 2024"_s);
    EXPECT_EQ(popup(u"smartSortSubfolderEditor"_s), nullptr);
    // Looked up again because saving may have replaced the row's item.
    quote = fileRow(u"devis_toiture.pdf"_s);
    EXPECT_EQ(textOfObject(inRow(quote, u"subfolderBadge"_s), u"badgeText"_s), u"Toiture 2024"_s);
    EXPECT_TRUE(textOfObject(quote, u"destinationText"_s).endsWith(u"/Toiture 2024"_s));

    // A single requalification through the file's own menu ticks the file's prediction first.
    click(inRow(quote, u"changePredictionButton"_s));
    ASSERT_NE(popup(u"smartSortPredictionMenu"_s), nullptr);
    // Exactly one entry is ticked, unlike the group menu above, since here the menu speaks for one
    // file that has one prediction.
    EXPECT_EQ(shownAll(u"entryCheck"_s).size(), 1);
    QObject* contracts = findByObjectName(popup(u"smartSortPredictionMenu"_s), u"predictionMenuEntry_"_s + rawValue(P::contracts));
    ASSERT_NE(contracts, nullptr);
    for (QObject* child : contracts->children())
        if (child->metaObject()->indexOfSignal("clicked()") >= 0) click(child);
    EXPECT_EQ(file(u"devis_toiture.pdf"_s)->semanticPrediction, P::contracts);
    // Its subfolder stays its own.
    EXPECT_EQ(file(u"devis_toiture.pdf"_s)->manualSubfolderOverride, u"Toiture 2024"_s);

    // Reveal asks the file manager for the file.
    click(inRow(fileRow(u"devis_toiture.pdf"_s), u"revealButton"_s));
    // The path is still the one in Downloads: the edits so far changed only the proposed
    // destination, not the file on disk.
    EXPECT_EQ(revealer->revealedPaths, QStringList{f.home + u"/Downloads/devis_toiture.pdf"_s});
    FileRevealer::setShared(nullptr);

    // Rename a group's folder: the field shows the name, the button commits it.
    click(shown(u"groupRenameButton"_s));
    // The same button opens the field on the first click and commits on the second. The first card
    // shown may be any group, so the loop below searches all groups for the new name instead of an
    // index.
    ASSERT_NE(shown(u"groupRenameField"_s), nullptr);
    f.wizard.setSmartSortEditingGroupName(u"Maison"_s);
    click(shown(u"groupRenameButton"_s));
    EXPECT_EQ(shown(u"groupRenameField"_s), nullptr);
    EXPECT_TRUE(shownAll(u"groupTitle"_s).size() >= 1);
    bool renamed = false;
    for (const auto& g : f.model->smartSortGroups()) renamed = renamed || g.suggestedFolderName == u"Maison"_s;
    EXPECT_TRUE(renamed);
    shot(u"after-edits"_s);
}

// A file the on-device classifier placed carries the AI badge: "🧠 IA" in the French window,
// "🧠 AI" in the English one.
TEST_P(ReviewScreen, TheAIBadgeSpeaksTheWindowsLanguage) {
    load();
    scanThreeDocuments();
    // A copy is edited and published again, which gives one file a classifier confidence without
    // running a classifier. The other files keep none, so the last check proves that the badge
    // depends on that value.
    QList<SmartSortGroup> groups = f.model->smartSortGroups();
    ASSERT_FALSE(groups.isEmpty());
    for (SmartSortGroup& group : groups)
        for (SmartSortFileItem& item : group.items)
            if (item.fileName == u"facture_mars.pdf"_s) item.mlConfidence = 0.91;
    f.model->publishSmartSortGroups(groups);
    ASSERT_TRUE(waitUntil([&] { settle(); return fileRow(u"facture_mars.pdf"_s) != nullptr; }));
    QQuickItem* badge = inRow(fileRow(u"facture_mars.pdf"_s), u"aiBadge"_s);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(textOfObject(badge, u"badgeText"_s), GetParam().french ? u"🧠 IA"_s : u"🧠 AI"_s);
    EXPECT_EQ(inRow(fileRow(u"facture_avril.pdf"_s), u"aiBadge"_s), nullptr) << "a file placed by its name has none";
}

TEST_P(ReviewScreen, SettingsSheetTabs) {
    const Texts& t = GetParam();
    load();
    // The sheet is opened through the wizard's flag, and the close button at the end of the test
    // must clear the same flag.
    f.wizard.setSmartSortShowSettings(true);
    ASSERT_TRUE(waitUntil([&] { settle(); return shown(u"settingsSheetCloseButton"_s) != nullptr; }));
    EXPECT_EQ(textOf(u"settingsSheetTitle"_s), t.settingsTitle);
    EXPECT_EQ(textOfObject(shown(u"settingsTab_0"_s), u"segmentText"_s), t.general);
    ASSERT_NE(shown(u"smartSortGeneralSettingsTab"_s), nullptr);
    // Checked only for being present; the wording is not pinned here.
    EXPECT_FALSE(textOf(u"aiAvailabilityText"_s).isEmpty());
    shot(u"settings-general"_s);
    // The date range refreshes nothing visible here but is the model's at once.
    click(shown(u"dateRange_2"_s));
    EXPECT_EQ(f.model->smartSortDateRange(), SmartSortDateRange::last3Months);

    click(shown(u"settingsTab_1"_s));
    EXPECT_EQ(f.wizard.smartSortSettingsTab(), u"predictions"_s);
    ASSERT_NE(shown(u"predictionsEmptyState"_s), nullptr);
    EXPECT_EQ(textOf(u"predictionsEmptyText"_s), t.emptyState);
    click(shown(u"addPredictionButton"_s));
    ASSERT_TRUE(waitUntil([&] { settle(); return shown(u"smartSortCustomPredictionCard"_s) != nullptr; }));
    EXPECT_EQ(shown(u"predictionNameField"_s)->property("text").toString(), t.newPrediction);
    // With no keyword typed there is nothing to add, so the button must be disabled. The lines
    // below type one and expect it enabled.
    EXPECT_FALSE(isObjectEnabled(shown(u"smartSortCustomPredictionCard"_s), u"addKeywordButton"_s));
    // The blanks around the word are there to be trimmed: "  plomberie " must become the chip
    // "plomberie", with the starting weight shown as "(5)".
    f.wizard.setSmartSortNewKeywordText(u"  plomberie "_s);
    settle();
    EXPECT_TRUE(isObjectEnabled(shown(u"smartSortCustomPredictionCard"_s), u"addKeywordButton"_s));
    click(shown(u"addKeywordButton"_s));
    ASSERT_NE(shown(u"smartSortKeywordChip"_s), nullptr);
    EXPECT_EQ(textOf(u"chipKeyword"_s), u"plomberie"_s);
    EXPECT_EQ(textOf(u"chipWeight"_s), u"(5)"_s);
    // A new prediction starts out in the Documents folder itself, with no subfolder.
    EXPECT_EQ(textOf(u"predictionDestinationTitle"_s), u"Documents"_s);
    EXPECT_EQ(textOf(u"predictionPathText"_s), u"~/Documents"_s);
    shot(u"settings-predictions"_s);
    click(shown(u"predictionDestinationMenu"_s));
    click(shown(u"folderMenuBase_1"_s));
    EXPECT_EQ(textOf(u"predictionPathText"_s), u"~/Pictures"_s);
    // The screen shortens the home folder to "~", while the model keeps the full path under the
    // fixture's home.
    EXPECT_EQ(f.model->smartSortCustomPredictions()[0].destinationFolder, f.home + u"/Pictures"_s);

    click(shown(u"settingsTab_2"_s));
    ASSERT_NE(shown(u"smartSortDestinationsTab"_s), nullptr);
    EXPECT_EQ(textOf(u"destinationsIntro"_s), t.intro);
    QQuickItem* invoices = shown(u"smartSortOverrideRow_"_s + rawValue(P::invoices));
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(textOfObject(invoices, u"overridePath"_s), t.invoicesPath);
    // The pencil marks a changed destination and the reset button needs at least one, so neither
    // shows before the first override.
    EXPECT_FALSE(isObjectShown(invoices, u"overridePencil"_s));
    EXPECT_EQ(shown(u"resetAllOverridesButton"_s), nullptr);
    click(inRow(invoices, u"overrideMenuButton"_s));
    click(shown(u"folderMenuBase_1"_s));
    settle();
    invoices = shown(u"smartSortOverrideRow_"_s + rawValue(P::invoices));
    // Picking another base folder keeps a folder below it, hence the check for "~/Pictures/" with
    // its slash. The row is looked up again first, since the change may have rebuilt it.
    EXPECT_TRUE(textOfObject(invoices, u"overridePath"_s).startsWith(u"~/Pictures/"_s));
    EXPECT_TRUE(isObjectShown(invoices, u"overridePencil"_s));
    ASSERT_NE(shown(u"resetAllOverridesButton"_s), nullptr);
    EXPECT_EQ(textOfObject(shown(u"resetAllOverridesButton"_s), u"buttonLabel"_s), t.resetAll);
    shot(u"settings-destinations"_s);
    click(shown(u"resetAllOverridesButton"_s));
    EXPECT_TRUE(f.model->smartSortPredictionOverrides().isEmpty());

    click(shown(u"settingsSheetCloseButton"_s));
    EXPECT_FALSE(f.wizard.smartSortShowSettings());
}

TEST_P(ReviewScreen, ARegroupingKeepsTheListWhereItWas) {
    load();
    QList<SmartSortGroup> groups;
    // Thirty groups of two files make 30 × 4 = 120 rows, counting a header and a closing row for
    // each, far more than the window can show.
    for (int g = 0; g < 30; ++g)
        groups.append(groupOf(SmartSortFileCategory::documents, u"Folder "_s + QString::number(g),
                              {{u"a"_s + QString::number(g) + u".pdf"_s, 10}, {u"b"_s + QString::number(g) + u".pdf"_s, 20}}));
    f.model->publishSmartSortGroups(groups);
    // No scan ran to move the wizard on, so the step is set by hand.
    f.model->setSmartSortWizardStep(SmartSortWizardStep::reviewResults);
    ASSERT_TRUE(waitUntil([&] { settle(); return shown(u"smartSortGroupList"_s) != nullptr; }));
    QQuickItem* list = shown(u"smartSortGroupList"_s);
    list->setProperty("contentY", 1500.0);
    settle();
    // The position is read back instead of assumed to be 1500, because the list may adjust it. The
    // check for more than 1000 makes sure the list really scrolled; a list still at its top would
    // pass the final comparison for nothing.
    const double before = list->property("contentY").toDouble();
    ASSERT_GT(before, 1000.0);
    // Requalifying a file regroups every file: the list is rebuilt, the view stays.
    f.model->requalifySmartSortFilesInBulk({f.model->smartSortGroups()[12].items[0].id}, SmartSortPredictionRef::builtIn(P::tax));
    settle();
    EXPECT_NEAR(list->property("contentY").toDouble(), before, 1.0);
}

TEST_P(ReviewScreen, TheListFetchesItsRowsAsItScrolls) {
    load();
    QList<SmartSortGroup> groups;
    for (int g = 0; g < 3; ++g) {
        QList<QPair<QString, qint64>> files;
        for (int i = 0; i < 60; ++i) files.append({u"f"_s + QString::number(g) + u'_' + QString::number(i) + u".pdf"_s, 10});
        groups.append(groupOf(SmartSortFileCategory::documents, u"Folder "_s + QString::number(g), files));
    }
    f.model->publishSmartSortGroups(groups);
    f.model->setSmartSortWizardStep(SmartSortWizardStep::reviewResults);
    ASSERT_TRUE(waitUntil([&] { settle(); return shown(u"smartSortGroupList"_s) != nullptr; }));
    QQuickItem* list = shown(u"smartSortGroupList"_s);
    SmartSortResultRowsModel* rows = f.wizard.review()->rows();
    // Each group lists a header, its 60 files and a closing row, 62 in all, so three groups make
    // 186 rows.
    const int all = 3 * 62;
    // The list opens on its first card, and only the first rows are listed until it needs more.
    EXPECT_NE(fileRow(u"f0_0.pdf"_s), nullptr);
    // Compared with originY and not with zero, because a list view's origin can move as its rows
    // change.
    EXPECT_NEAR(list->property("contentY").toDouble(), list->property("originY").toDouble() - 12, 1.0);
    EXPECT_LT(rows->rowCount(), all);
    EXPECT_EQ(fileRow(u"f2_59.pdf"_s), nullptr);

    // Scrolling to the end, as often as it takes: the list asks for the rest, page by page.
    ASSERT_TRUE(waitUntil([&] {
        // Each jump reaches only the end of the rows fetched so far, and getting there makes the
        // list ask for more. The jump is therefore repeated inside the predicate until nothing is
        // left to fetch.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        settle();
        return !rows->canFetchMore({});
    }));
    // One more jump, since the last page added its rows below the position reached before.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    EXPECT_EQ(rows->rowCount(), all);
    EXPECT_EQ(list->property("count").toInt(), all);
    EXPECT_NE(fileRow(u"f2_59.pdf"_s), nullptr);
    shot(u"scrolled-to-end"_s);
    // Rows scrolled out of the list draw nothing over the screen's other parts: the plain strip
    // just above the list, at its right where no chip sits, stays one colour.
    const QImage image = window->grabWindow();
    // The list's top right corner in window coordinates, which serve as pixel positions in the
    // grabbed image.
    const QPointF top = list->mapToScene(QPointF(list->width(), 0));
    const QColor plain = image.pixelColor(int(top.x()) - 110, int(top.y()) - 4);
    int drawn = 0;
    // Compares 27 lines of 106 pixels with the sample taken at the strip's lower left corner. One
    // differing pixel is enough to fail.
    for (int y = int(top.y()) - 30; y <= int(top.y()) - 4; ++y)
        for (int x = int(top.x()) - 110; x < int(top.x()) - 4; ++x) drawn += image.pixelColor(x, y) != plain ? 1 : 0;
    EXPECT_EQ(drawn, 0);

    // A search lists from the top again, its rows only.
    f.wizard.setSmartSortSearchText(u"F1_"_s);
    settle();
    // The upper-case search matches the lower-case names, and only the middle group has any:
    // header, 60 files and closing row again make 62.
    EXPECT_EQ(rows->rowCount(), 62);
    EXPECT_FALSE(rows->canFetchMore({}));
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    settle();
    EXPECT_NE(fileRow(u"f1_0.pdf"_s), nullptr);
    EXPECT_EQ(fileRow(u"f0_0.pdf"_s), nullptr);
}

// Five tests in two languages make ten runs. The name member becomes the suffix, as in
// Languages/ReviewScreen.SettingsSheetTabs/French, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, ReviewScreen, ::testing::Values(english, french),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
