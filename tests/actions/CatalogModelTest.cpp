// What the catalogue model gives the screens of the command catalogue.
#include "Velmoras/actions/CatalogModel.h"
#include "Velmoras/actions/engine/catalog/CommandCatalog.h"

#include <gtest/gtest.h>

namespace velmoras {
namespace {

TEST(CatalogModelTest, ExposesTheCommandCatalogueAsAProperty) {
    CatalogModel model(FeatureContext{});
    const QVariant value = model.property("commandCatalogItems");
    ASSERT_TRUE(value.isValid());
    const auto items = value.value<QList<CommandCatalogItem>>();
    ASSERT_EQ(items.size(), 126);
    EXPECT_EQ(items, commandCatalogItems());
    EXPECT_EQ(&model.commandCatalogItems(), &commandCatalogItems());
}

}  // namespace
}  // namespace velmoras
