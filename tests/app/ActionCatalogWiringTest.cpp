// The view model starts with the built-in action catalogue and rebuilds it in a new language.
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/LanguageState.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

TEST(ActionCatalogWiringTest, BuiltInCatalogueByDefaultAndAfterALanguageChange) {
    AppViewModel vm;
    test::runOneMainTurn();
    const QList<OptimizerAction> before = vm.general()->actions();
    ASSERT_EQ(before.size(), 223);
    EXPECT_EQ(before.first().title, u"Complete diagnosis"_s);

    vm.language()->setAppLanguage(AppLanguage::french);
    test::runOneMainTurn();
    const QList<OptimizerAction> after = vm.general()->actions();
    ASSERT_EQ(after.size(), 223);
    EXPECT_EQ(after.first().title, u"Diagnostic complet"_s);
    EXPECT_NE(after.first().id, before.first().id);
}

}  // namespace
}  // namespace velmoras
