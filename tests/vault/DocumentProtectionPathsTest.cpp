/*
 * Checks the path rules of the vault: where a decrypted file is written, which files of a folder
 * are taken, and what belongs to the vault's own support folder. The target path is computed from
 * strings alone, while the listings run on a real temporary folder. The support folder comes from
 * an environment variable, which the last test sets and removes again.
 */
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

// The stored name comes from the encrypted file's record and is used only if it is a plain file
// name. Otherwise the target is the encrypted path without its suffix.
struct TargetCase {
    const char* name;
    QString encrypted;
    QString stored;
    QString expected;
};

class DecryptedTargetPathTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(DecryptedTargetPathTest, StaysBesideTheEncryptedFile) {
    EXPECT_EQ(documentProtectionDecryptedTargetPath(GetParam().encrypted, GetParam().stored), GetParam().expected);
}

// With /x/a.vlmrcrypt, the stored names ../escape.txt, a/b.txt, a single dot and a name with a NUL
// character all give /x/a, so a stored name cannot move the output to another folder. The suffix
// is matched in any letter case, and a path without it stays as it is when no name is stored.
INSTANTIATE_TEST_SUITE_P(
    Names, DecryptedTargetPathTest,
    ::testing::Values(TargetCase{"storedName", u"/u/Docs/report.pdf.vlmrcrypt"_s, u"report.pdf"_s, u"/u/Docs/report.pdf"_s},
                      TargetCase{"emptyName", u"/u/Docs/report.pdf.vlmrcrypt"_s, QString(), u"/u/Docs/report.pdf"_s},
                      TargetCase{"otherName", u"/u/Docs/report.pdf.vlmrcrypt"_s, u"summary.pdf"_s, u"/u/Docs/summary.pdf"_s},
                      TargetCase{"upperCaseSuffix", u"/x/NOTES.VLMRCRYPT"_s, QString(), u"/x/NOTES"_s},
                      TargetCase{"noSuffixNoName", u"/x/plain.txt"_s, QString(), u"/x/plain.txt"_s},
                      TargetCase{"noSuffixWithName", u"/x/plain.txt"_s, u"a.txt"_s, u"/x/a.txt"_s},
                      TargetCase{"parentEscape", u"/x/a.vlmrcrypt"_s, u"../escape.txt"_s, u"/x/a"_s},
                      TargetCase{"deepEscape", u"/x/a.vlmrcrypt"_s, u"../../../../etc/passwd"_s, u"/x/a"_s},
                      TargetCase{"subFolder", u"/x/a.vlmrcrypt"_s, u"a/b.txt"_s, u"/x/a"_s},
                      TargetCase{"dot", u"/x/a.vlmrcrypt"_s, u"."_s, u"/x/a"_s},
                      TargetCase{"dotDot", u"/x/a.vlmrcrypt"_s, u".."_s, u"/x/a"_s},
                      TargetCase{"nul", u"/x/a.vlmrcrypt"_s, QString(u"b"_s + QChar(0) + u"c"_s), u"/x/a"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentProtectionPathsTest, ListsVisibleRegularFilesSortedWithoutLinks) {
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir().mkpath(root + u"/sub"_s);
    QDir().mkpath(root + u"/.git/objects"_s);
    for (const QString& name : {u"b.txt"_s, u"A.txt"_s, u"sub/c.txt"_s, u".hidden.txt"_s, u".git/objects/x"_s,
                                u"B.VLMRCRYPT"_s, u"c.vlmrcrypt"_s, u"d.vlmrcrypt.bak"_s})
        ASSERT_TRUE(writeAll(root + u'/' + name, "x"));
    ASSERT_TRUE(QFile::link(root + u"/b.txt"_s, root + u"/link.txt"_s));
    // The listing returns normalised paths, so the expected ones are built on the normalised root
    // and not on the temporary folder's own spelling.
    const QString r = normalizeDocumentProtectionPath(root);
    // The order ignores letter case: b.txt comes before B.VLMRCRYPT, where a plain character
    // comparison would reverse them. Hidden files, the contents of hidden folders and the link are
    // absent.
    EXPECT_EQ(listDocumentProtectionFolderFiles(root),
              (QStringList{r + u"/A.txt"_s, r + u"/b.txt"_s, r + u"/B.VLMRCRYPT"_s, r + u"/c.vlmrcrypt"_s,
                           r + u"/d.vlmrcrypt.bak"_s, r + u"/sub/c.txt"_s}));
    // The suffix must end the name, so d.vlmrcrypt.bak is not taken.
    EXPECT_EQ(listDocumentProtectionEncryptedFiles(root), (QStringList{r + u"/B.VLMRCRYPT"_s, r + u"/c.vlmrcrypt"_s}));
    EXPECT_EQ(documentProtectionRelativePath(r + u"/sub/c.txt"_s, r), u"sub/c.txt"_s);
    // A path outside the root has no relative form, so only its file name is returned.
    EXPECT_EQ(documentProtectionRelativePath(u"/elsewhere/z.txt"_s, r), u"z.txt"_s);
}

TEST(DocumentProtectionPathsTest, SupportFolderFollowsTheOverrideAndRecognisesItsInside) {
    qputenv("VLMR_DP_SUPPORT_DIR", "  ~//vault-test/ ");
    // The surrounding spaces and the last slash are dropped, the tilde becomes the home folder and
    // the doubled slash becomes one.
    EXPECT_EQ(documentProtectionSupportDirectory(), QDir::homePath() + u"/vault-test"_s);
    EXPECT_TRUE(isInsideDocumentProtectionSupportDirectory(u"~/vault-test/transactions/x"_s));
    EXPECT_TRUE(isInsideDocumentProtectionSupportDirectory(QDir::homePath() + u"/vault-test/../vault-test/.library.json"_s));
    // The name vault-test2 begins with the same text as the support folder, so a bare prefix
    // comparison would wrongly accept it.
    EXPECT_FALSE(isInsideDocumentProtectionSupportDirectory(QDir::homePath() + u"/vault-test2/a"_s));
    qputenv("VLMR_DP_SUPPORT_DIR", "   ");
    // A blank override counts as none, and the default folder is used.
    EXPECT_TRUE(documentProtectionSupportDirectory().endsWith(u"/Velmoras/DocumentProtection"_s));
    qunsetenv("VLMR_DP_SUPPORT_DIR");
}
