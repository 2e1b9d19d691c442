// The lock badge of encrypted files for the file manager: the command it runs, when it runs, and
// that one failed attempt stops the others.
#include "Velmoras/vault/engine/DocumentProtectionFileEmblems.h"

#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// Stands in for running a real command: calls made through runner() are appended to one list and
// answered with exitCode. The lambda holds this, so copies of the runner share that list, and the
// recorder must stay alive and in place while an emblem object can still call it. The fixture
// keeps it as a member, which outlives the locals of a test body.
struct RecordingRunner {
    struct Call {
        QString executable;
        QStringList arguments;
    };
    QList<Call> calls;
    // Read when a command runs, not when runner() is called, so a test can set it at any time
    // before the call.
    int exitCode = 0;

    DocumentProtectionFileEmblems::Runner runner() {
        return [this](const QString& executable, const QStringList& arguments, double) {
            calls.append({executable, arguments});
            return CommandResult{exitCode, {}, {}};
        };
    }
    // The file each call badged, as a local path.
    QStringList badged() const {
        QStringList out;
        // Argument 3 is the file's URI, after "set", "-t" and the value type. value(3) gives an
        // empty string for a shorter list, so a malformed call shows as a wrong path in the
        // comparison instead of an out-of-range access.
        for (const Call& call : calls) out.append(QUrl(call.arguments.value(3)).toLocalFile());
        return out;
    }
};

class FileEmblemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.emblems.test");
        QDir().mkpath(docs);
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }
    // The content is a single byte, so a file made here with the encrypted extension has no
    // readable header.
    QString file(const QString& name) {
        writeAll(docs + u'/' + name, "x");
        return docs + u'/' + name;
    }

    // home comes before docs because docs is initialised from its path, and members are
    // initialised in declaration order.
    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    RecordingRunner run;
};

}  // namespace

TEST_F(FileEmblemsTest, BadgesEachExistingEncryptedFileByItsUri) {
    const QString odd = file(u"-rf #1 ?.txt.vlmrcrypt"_s);
    const QString upper = file(u"B.VLMRCRYPT"_s);
    DocumentProtectionFileEmblems emblems(run.runner(), u"/usr/bin/gio"_s);
    // Five paths go in and two commands come out: plain.txt lacks the extension, missing.vlmrcrypt
    // is not on disk, and the relative path is not badged either. The upper-case extension counts
    // as encrypted.
    emblems.applyLockBadge({odd, file(u"plain.txt"_s), docs + u"/missing.vlmrcrypt"_s, u"relative.vlmrcrypt"_s, upper});
    ASSERT_EQ(run.calls.size(), 2);
    EXPECT_EQ(run.calls[0].executable, u"/usr/bin/gio"_s);
    const QStringList& args = run.calls[0].arguments;
    ASSERT_EQ(args.size(), 6);
    EXPECT_EQ(args.mid(0, 3), (QStringList{u"set"_s, u"-t"_s, u"stringv"_s}));
    // A name that looks like an option or holds URI characters goes as an encoded file URI.
    EXPECT_TRUE(args[3].startsWith(u"file:///"_s));
    EXPECT_FALSE(args[3].contains(u' '));
    // A bare # would start the URI's fragment, and the local path would end after "-rf ".
    EXPECT_FALSE(args[3].contains(u'#'));
    EXPECT_EQ(args.mid(4), (QStringList{u"metadata::emblems"_s, u"emblem-readonly"_s}));
    EXPECT_EQ(run.badged(), (QStringList{odd, upper}));
}

TEST_F(FileEmblemsTest, AFailedAttemptStopsTheOthersForTheSession) {
    run.exitCode = 1;  // gio without a metadata service: "not supported"
    DocumentProtectionFileEmblems emblems(run.runner(), u"/usr/bin/gio"_s);
    // The command for a.vlmrcrypt fails, so b in the same call and c in the next one start no
    // command: three files, one recorded call.
    emblems.applyLockBadge({file(u"a.vlmrcrypt"_s), file(u"b.vlmrcrypt"_s)});
    emblems.applyLockBadge({file(u"c.vlmrcrypt"_s)});
    EXPECT_EQ(run.calls.size(), 1);
    EXPECT_FALSE(emblems.available());
}

TEST_F(FileEmblemsTest, TheVaultBadgesWhatItEncryptsImportsAndFindsOnRefresh) {
    auto keychain = std::make_shared<MemoryKeychain>();
    DocumentProtectionVault vault(home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain);
    vault.setFileEmblems(std::make_shared<DocumentProtectionFileEmblems>(run.runner(), u"/usr/bin/gio"_s));
    const QString password = u"pass word 1"_s;
    ASSERT_TRUE(vault.setUp(password, password).ok());
    vault.refresh();
    const QString a = file(u"a.txt"_s), b = file(u"b.txt"_s);
    ASSERT_EQ(vault.encrypt({a, b}, password).succeeded, 2);
    // The badge goes on the encrypted output, not on a.txt itself. The list was not cleared
    // before, so this also shows that setup and the refresh of an empty vault ran no command.
    EXPECT_EQ(run.badged(), (QStringList{a + u".vlmrcrypt"_s, b + u".vlmrcrypt"_s}));

    run.calls.clear();
    const QString imported = file(u"elsewhere.vlmrcrypt"_s);
    vault.importEncryptedFiles({imported});
    EXPECT_EQ(run.badged(), QStringList{imported});

    // A decrypted item is plain again: the refresh badges only the encrypted ones.
    QList<QUuid> first;
    for (const auto& item : vault.library().items)
        if (item.encryptedPath == a + u".vlmrcrypt"_s) first.append(item.id);
    ASSERT_EQ(vault.decrypt(first, password).succeeded, 1);
    run.calls.clear();
    vault.checkItemsOnDisk();
    EXPECT_EQ(run.badged(), (QStringList{b + u".vlmrcrypt"_s, imported}));
}

// With an icon maker, each file gets its plain file's type icon as its own icon: the name given,
// else the one its header holds, else (no readable header) its own name; no image: the emblem.
TEST_F(FileEmblemsTest, TheCustomIconIsThePlainFilesTypeIconWithTheEmblemAsFallback) {
    QStringList asked;
    // A name ending in ".none" gets an empty path, which is how a maker says that it has no image.
    const auto maker = [&asked](const QString& name) {
        asked.append(name);
        return name.endsWith(u".none"_s) ? QString() : u"/cache/icons/"_s + name + u".png"_s;
    };
    auto keychain = std::make_shared<MemoryKeychain>();
    DocumentProtectionVault vault(home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain);
    auto emblems = std::make_shared<DocumentProtectionFileEmblems>(run.runner(), u"/usr/bin/gio"_s);
    emblems->setIconFiles(maker);
    vault.setFileEmblems(emblems);
    const QString password = u"pass word 1"_s;
    ASSERT_TRUE(vault.setUp(password, password).ok());
    vault.refresh();
    const QString report = file(u"report.pdf"_s);
    ASSERT_EQ(vault.encrypt({report}, password).succeeded, 1);
    ASSERT_EQ(run.calls.size(), 1);
    const QString sealed = report + u".vlmrcrypt"_s;
    EXPECT_EQ(run.calls[0].arguments,
              DocumentProtectionFileEmblems::customIconArguments(sealed, u"/cache/icons/report.pdf.png"_s));
    // The comparison above uses the class's own helper and would follow a change in it; these
    // literals pin the arguments themselves.
    EXPECT_EQ(run.calls[0].arguments.mid(0, 3), (QStringList{u"set"_s, u"-t"_s, u"string"_s}));
    EXPECT_EQ(run.calls[0].arguments[4], u"metadata::custom-icon"_s);
    EXPECT_EQ(run.calls[0].arguments[5], u"file:///cache/icons/report.pdf.png"_s);
    EXPECT_EQ(asked, QStringList{u"report.pdf"_s});  // from the header

    run.calls.clear();
    asked.clear();
    const QString garbled = file(u"garbled.vlmrcrypt"_s);  // no header to read
    // Four calls, three questions to the maker: garbled falls back to its own full name, a given
    // name wins over the "report.pdf" in the sealed file's header, "x.none" yields no image and so
    // the lock badge, and the missing file reaches neither the maker nor the command.
    emblems->applyDocumentProtectionFileIcon(garbled);
    emblems->applyDocumentProtectionFileIcon(sealed, u"given.txt"_s);
    emblems->applyDocumentProtectionFileIcon(sealed, u"x.none"_s);
    emblems->applyDocumentProtectionFileIcon(docs + u"/missing.vlmrcrypt"_s, u"a.txt"_s);
    EXPECT_EQ(asked, (QStringList{u"garbled.vlmrcrypt"_s, u"given.txt"_s, u"x.none"_s}));
    ASSERT_EQ(run.calls.size(), 3);
    EXPECT_EQ(run.calls[0].arguments, DocumentProtectionFileEmblems::customIconArguments(garbled, u"/cache/icons/garbled.vlmrcrypt.png"_s));
    EXPECT_EQ(run.calls[1].arguments, DocumentProtectionFileEmblems::customIconArguments(sealed, u"/cache/icons/given.txt.png"_s));
    EXPECT_EQ(run.calls[2].arguments, DocumentProtectionFileEmblems::lockBadgeArguments(sealed));
}

// The application's own icon maker: the image lands with the user's cached files.
TEST(DocumentProtectionLockedIcons, TheApplicationsMakerWritesTheImageWithTheCachedFiles) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Velmoras/locked-icons"_s;
    const auto iconFiles = documentProtectionLockedIconFiles();
    const QString icon = iconFiles(u"report.pdf"_s);
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_TRUE(icon.startsWith(folder + u'/')) << icon.toStdString();
    EXPECT_TRUE(icon.endsWith(u"/application-pdf.png"_s)) << icon.toStdString();
    EXPECT_TRUE(QFileInfo(icon).isFile());
    // Both names are PDFs and share one image, named after the MIME type application/pdf rather
    // than after the file.
    EXPECT_EQ(iconFiles(u"other.pdf"_s), icon);
    QDir(folder).removeRecursively();
}
