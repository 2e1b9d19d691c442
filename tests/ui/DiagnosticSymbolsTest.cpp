// Every troubleshooting category card draws its own symbol, never the question-mark stand-in.
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/ui/SymbolIconSet.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

TEST(DiagnosticSymbolsTest, EveryCategorySymbolIsShipped) {
    const QString questionMark = SymbolIconSet::resourcePathFor(u"questionmark.circle"_s, {});
    ASSERT_FALSE(diagnosticCatalog().isEmpty());
    for (const DiagnosticCategory& category : diagnosticCatalog()) {
        const QString path = SymbolIconSet::resourcePathFor(category.icon, u"questionmark.circle"_s);
        EXPECT_NE(path, questionMark) << category.id.toStdString() << ": " << category.icon.toStdString();
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}
