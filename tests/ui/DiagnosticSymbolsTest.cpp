// Every troubleshooting category card draws its own symbol, never the question-mark stand-in.
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/model/SymbolCatalog.h"
#include "Velmoras/model/SymbolResolver.h"
#include "Velmoras/kit/SymbolIconSet.h"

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

// A name the catalogue calls drawable, or a replacement's target, has a picture of its own: the
// interface never falls back to the question mark for it.
TEST(DiagnosticSymbolsTest, EveryDrawableNameHasAPicture) {
    QStringList names(SymbolCatalog::builtInNames().cbegin(), SymbolCatalog::builtInNames().cend());
    for (const QString& target : symbolReplacements()) names.append(target);
    // Names the screens ask for directly.
    names << u"minus.circle.fill"_s << u"info.circle"_s << u"battery.100"_s << u"battery.25"_s << u"battery.100.bolt"_s
          << u"powerplug.fill"_s << u"text.justify.left"_s << u"list.bullet.indent"_s << u"circle.inset.filled"_s
          << u"doc.text.magnifyingglass"_s << u"circle.grid.2x2.fill"_s << u"list.bullet.rectangle.portrait.fill"_s;
    const QString questionMark = SymbolIconSet::resourcePathFor(u"questionmark.circle"_s, {});
    for (const QString& name : names) {
        if (name == u"questionmark.circle"_s) continue;
        EXPECT_TRUE(SymbolIconSet::table().contains(name)) << name.toStdString();
        const QString path = SymbolIconSet::resourcePathFor(name, {});
        EXPECT_NE(path, questionMark) << name.toStdString();
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}
