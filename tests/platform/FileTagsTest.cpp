#include "Velmoras/platform/FileTags.h"

#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// Adding keeps the file's own tags first, in their order, and never writes one twice: on a file
// without tags, on a file with some of them, and with repeats among the new ones.
TEST(FileTags, AddKeepsTheFilesOwnTagsFirstAndNeverRepeats) {
    FixtureTree tree;
    const QString fresh = tree.writeFile(u"fresh.pdf"_s);
    const QString tagged = tree.writeFile(u"tagged.pdf"_s);
    if (!FileTags::write(tagged, {u"Mine"_s, u"Invoices"_s}))
        GTEST_SKIP() << "no extended attributes on this file system";

    EXPECT_TRUE(FileTags::add(fresh, {u"Documents"_s, u" Invoices "_s, u"Documents"_s}));
    EXPECT_EQ(FileTags::read(fresh), (QStringList{u"Documents"_s, u"Invoices"_s}));

    EXPECT_TRUE(FileTags::add(tagged, {u"Documents"_s, u"Invoices"_s}));
    EXPECT_EQ(FileTags::read(tagged), (QStringList{u"Mine"_s, u"Invoices"_s, u"Documents"_s}));

    EXPECT_TRUE(FileTags::add(tagged, {}));
    EXPECT_EQ(FileTags::read(tagged), (QStringList{u"Mine"_s, u"Invoices"_s, u"Documents"_s}));

    EXPECT_FALSE(FileTags::add(tree.path(u"missing.pdf"_s), {u"Documents"_s}));
}

}  // namespace
