// The view model starts with the built-in action catalogue and rebuilds it in a new language.
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/LanguageState.h"
#include "Velmoras/core/shell/CommandPolicy.h"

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

// The one that empties the thumbnail cache, as the catalogue of the moment holds it.
OptimizerAction thumbnailAction(const AppViewModel& vm) {
    for (const OptimizerAction& action : vm.general()->actions())
        if (!action.steps.isEmpty() && action.steps.first().command.contains(u".cache/thumbnails"_s)) return action;
    return {};
}

// A Linux line's own messages follow the window: a run after a language change sends the line of
// the new language.
TEST(ActionCatalogWiringTest, ARunAfterALanguageChangeSendsTheNewLanguagesLine) {
    if (CommandPolicy::shared().table() != CommandTable::linuxDesktop) GTEST_SKIP() << "not a Linux desktop";
    QStringList sent;
    AppViewModel::Services services;
    services.runCommand = [&sent](const QString& command, bool, std::function<void(const QString&, bool)>,
                                  std::function<void(const CommandOutcome&)> done) {
        sent.append(command);
        done(CommandOutcome{});
    };
    AppViewModel vm(services);
    test::settle(vm);
    for (const auto& [language, message] : {std::pair{AppLanguage::french, u"'Cache des miniatures vidé'"_s},
                                            std::pair{AppLanguage::english, u"'Thumbnail cache emptied'"_s},
                                            std::pair{AppLanguage::french, u"'Cache des miniatures vidé'"_s}}) {
        vm.language()->setAppLanguage(language);
        test::runOneMainTurn();
        const OptimizerAction action = thumbnailAction(vm);
        ASSERT_TRUE(action.availability.runnable);
        sent.clear();
        vm.catalog()->runOptimizerAction(action, {});
        ASSERT_TRUE(test::waitUntil([&] { return !vm.general()->isRunning() && !sent.isEmpty(); }, 60000));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent.first().endsWith(u"echo "_s + message)) << sent.first().toStdString();
    }
}

}  // namespace
}  // namespace velmoras
