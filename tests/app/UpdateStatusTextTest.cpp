#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::runOneMainTurn;

// The update status is kept as a state: its text is chosen in the language of the moment, so
// a French interface reads French from the first start on and a switch re-renders it at once.
TEST(UpdateStatusTextTest, FollowsTheLanguageFromStartAndAfterASwitch) {
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    AppViewModel vm;
    runOneMainTurn();
    GeneralState& general = *vm.general();
    EXPECT_EQ(general.updateStatusText(), u"Prêt à vérifier les mises à jour"_s);

    int changes = 0;
    QObject::connect(&general, &GeneralState::updateStatusTextChanged, [&changes] { ++changes; });
    vm.language()->setAppLanguage(AppLanguage::english);
    EXPECT_EQ(changes, 1) << "the screens are told to redraw the line";
    EXPECT_EQ(general.updateStatusText(), u"Ready to check for updates"_s);

    general.applyUpdateAvailability(u"available"_s, u"2.4.1"_s);
    EXPECT_EQ(general.updateStatusText(), u"Update available: 2.4.1"_s);
    vm.language()->setAppLanguage(AppLanguage::french);
    EXPECT_EQ(general.updateStatusText(), u"Mise à jour disponible: 2.4.1"_s);

    // "unknown" shows the automatic-check line of the switch as it is when drawn.
    general.applyUpdateAvailability(u"unknown"_s, {});
    EXPECT_EQ(general.updateStatusText(), u"Vérification automatique active"_s);
    general.setAutoUpdateEnabled(false);
    EXPECT_EQ(general.updateStatusText(), u"Vérification automatique inactive"_s);
    general.applyUpdateAvailability(u"error"_s, {});
    vm.language()->setAppLanguage(AppLanguage::english);
    EXPECT_EQ(general.updateStatusText(), u"Update check failed"_s);
    EXPECT_EQ(general.updateVersion(), QString());
}
