// The smart-sort tab in the main window: the wizard replaces the placeholder page and follows the
// language; leaving the tab puts the wizard back on its folder step while its transient choices
// (search text, folder mode) stay with the main view.
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

class SmartSortTabWindowTest : public MainWindowFixture {};

TEST_F(SmartSortTabWindowTest, WizardReplacesThePlaceholderAndFollowsTheLanguage) {
    select(u"smartSort"_s);
    ASSERT_NE(find(u"smartSortWizardRoot"_s), nullptr);
    EXPECT_EQ(find(u"placeholderPage_smartSort"_s), nullptr);
    EXPECT_EQ(find(u"smartSortTitle"_s)->property("text").toString(), u"Smart Sort"_s);
    // The language changes while the tab stays open, so the titles must update in place, without
    // selecting the tab again.
    vm->language()->setAppLanguageSetting(u"french"_s);
    QmlTestHelper::processEvents();
    EXPECT_EQ(find(u"smartSortTitle"_s)->property("text").toString(), u"Tri Intelligent"_s);
    EXPECT_EQ(find(u"foldersTitle"_s)->property("text").toString(), u"Dossiers à analyser"_s);
}

TEST_F(SmartSortTabWindowTest, LeavingTheTabResetsTheWizardButKeepsTheViewsChoices) {
    select(u"smartSort"_s);
    // The reference is kept across the tab changes below, so the same state object is read before
    // and after leaving.
    SmartSortWizardState& wizard = *view()->smartSortTab();
    ASSERT_EQ(wizard.smartSort(), vm->smartSort());
    SmartSortGroup group;
    // One default item is enough to make the groups non-empty, so the empty list after leaving
    // shows a real reset.
    group.items.append(SmartSortFileItem{});
    vm->smartSort()->publishSmartSortGroups({group});
    // Moves off the first step, as the later check for chooseFolders would otherwise pass without
    // any reset.
    vm->smartSort()->setSmartSortWizardStep(SmartSortWizardStep::reviewResults);
    wizard.setSmartSortSearchText(u"facture"_s);
    wizard.useManualSelection();
    EXPECT_FALSE(view()->property("isAnyModalPresented").toBool());
    // Open settings count as a modal; the second toggle closes them again before the tab changes.
    wizard.toggleSettings();
    EXPECT_TRUE(view()->property("isAnyModalPresented").toBool());
    wizard.toggleSettings();

    select(u"duplicates"_s);
    EXPECT_EQ(find(u"smartSortWizardRoot"_s), nullptr);
    // Checked while the other tab is showing, so the reset has to happen on leaving and not on the
    // next visit.
    EXPECT_EQ(vm->smartSort()->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    EXPECT_TRUE(vm->smartSort()->smartSortGroups().isEmpty());
    select(u"smartSort"_s);
    EXPECT_EQ(wizard.smartSortSearchText(), u"facture"_s);
    // Still false from useManualSelection above, although the step itself went back to index 0.
    EXPECT_FALSE(wizard.smartSortUseDefaultFolders());
    EXPECT_EQ(wizard.stepIndex(), 0);
}

}  // namespace
