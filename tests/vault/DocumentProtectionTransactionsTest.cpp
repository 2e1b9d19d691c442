/*
 * Checks that encrypting and decrypting user files as journaled transactions keeps each file whole
 * through refusals, cancellation, injected faults and killed processes. The tests work in a
 * temporary home with a support directory for journals and the lock, and a docs directory for the
 * user's files. The fault tests first run an operation with a counting file system to learn how
 * many steps it takes. They then repeat it once per step with a failure, an exception or a SIGKILL
 * placed there. Recovery has to run between the interrupted operation and the check of the files,
 * and the tree must be back in its starting form before the next step is tried.
 */
#include "Velmoras/vault/engine/DocumentProtectionTransactions.h"

#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "tests/vault/VaultTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// A process stopped at a step: nothing after it runs, no clean-up of ours either.
struct SimulatedCrash {};

// Counts the steps and fails or stops at a chosen one.
class SteppingFileSystem final : public DocumentProtectionFileSystem {
public:
    // `fail` makes one step report an error, `crash` unwinds the stack with an exception, and
    // `kill` ends the process with no destructor run. `count` lets the operation finish, so
    // `steps` ends up as the total.
    enum class Mode { count, fail, crash, kill };
    Mode mode = Mode::count;
    // Zero-based index of the step to hit. The default of -1 matches no step, because counting
    // starts at 0.
    int at = -1;
    int steps = 0;

    // The operation under test calls this before going on with a step, and false tells it that the
    // step failed. The index moves past `at` after one hit, so a single fault is injected and the
    // rollback steps that follow it succeed. With `at` = 2, calls 0 and 1 pass, call 2 faults and
    // call 3 passes again.
    bool step(const char*) override {
        const int index = steps++;
        if (index != at) return true;
        switch (mode) {
        case Mode::fail: return false;
        case Mode::crash: throw SimulatedCrash{};
        case Mode::kill: ::raise(SIGKILL); return true;
        case Mode::count: return true;
        }
        return true;
    }
};

class TransactionTest : public ::testing::Test {
protected:
    // Declared first because `support` and `docs` are initialised from it in declaration order.
    // Its destructor removes the whole tree.
    QTemporaryDir home;
    QString support = home.filePath(u"support"_s);
    QString docs = home.filePath(u"docs"_s);
    SecretBytes master = *generateDocumentProtectionMasterKey();
    // 2,097,485 bytes: two full MiB and 333 more, so the data does not end on a MiB boundary.
    QByteArray content = patternBytes(2 * 1048576 + 333, 11);

    // `support` is deliberately not made here: the operations have to create it themselves, and
    // one test checks the mode they give it.
    void SetUp() override { QDir().mkpath(docs); }

    // A null `fs` keeps the environment's own default file system. A given one is used through the
    // pointer, so it has to outlive the operation.
    DocumentProtectionTransactionEnvironment env(DocumentProtectionFileSystem* fs = nullptr) {
        DocumentProtectionTransactionEnvironment e;
        e.supportDirectory = support;
        if (fs) e.fileSystem = fs;
        return e;
    }
    QString plainFile(const QString& name = u"report.pdf"_s, const QByteArray* bytes = nullptr) {
        const QString path = docs + u'/' + name;
        writeAll(path, bytes ? *bytes : content);
        return path;
    }
    // Finds working files by their leading dot, anywhere below `docs`. A hidden file that a test
    // itself created is counted too, so such a test has to allow for it.
    QStringList leftovers() const {
        QStringList found;
        // Without the Hidden flag Qt skips dot files, and the search would come back empty
        // whatever was left behind.
        QDirIterator it(docs, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (QFileInfo(p).fileName().startsWith(u'.')) found.append(p);
        }
        return found;
    }
    int transactionFolders() const {
        // A directory that does not exist lists as empty, so the answer is 0 as well when no
        // transaction ever got as far as creating one.
        return int(QDir(support + u"/transactions"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size());
    }
    // Runs `operation` with `fs` armed: in a forked child when the seam kills the process.
    void runWithSeam(const SteppingFileSystem& fs, const std::function<void()>& operation) {
        if (fs.mode != SteppingFileSystem::Mode::kill) {
            operation();
            return;
        }
        // The SIGKILL must hit a child, or it would take the test runner down. The child shares
        // the files on disk but has its own copy of memory, so the step counter in the parent
        // stays as it was.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A child that gets through the operation leaves by `_exit`, which runs no
            // destructors. A normal return would destroy its copy of `home` and delete the
            // directory the parent is still using.
            operation();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    // Recovery settles everything at once and leaves no working file and no journal; a second
    // recovery finds nothing to do.
    void expectRecoveryLeavesNothing() {
        // This lock object is not acquired here: recovery takes it itself and reports `skipped`
        // when it cannot. The same object serves for the second run below.
        DocumentProtectionOperationLock lock(support);
        const auto report = recoverInterruptedDocumentProtectionTransactions(support, lock);
        EXPECT_FALSE(report.skipped);
        EXPECT_TRUE(report.unfinished.isEmpty());
        EXPECT_EQ(transactionFolders(), 0);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
        const auto again = recoverInterruptedDocumentProtectionTransactions(support, lock);
        // The sum covers both ways of settling a journal, so a transaction that the first run had
        // merely half settled would show up here.
        EXPECT_EQ(again.rolledBack + again.completed, 0);
    }
    // The user's file is there in one form or the other, complete.
    void expectFileSafe(const QString& plain, const QByteArray& bytes) {
        const QString encrypted = plain + documentProtectionEncryptedSuffix;
        const bool hasPlain = QFileInfo::exists(plain), hasEncrypted = QFileInfo::exists(encrypted);
        ASSERT_TRUE(hasPlain || hasEncrypted) << "both forms are gone";
        // With the plain form alone, a byte comparison settles it. A truncated or partly written
        // file fails here even though it exists.
        if (hasPlain && !hasEncrypted) {
            EXPECT_EQ(readAll(plain), bytes);
            return;
        }
        ASSERT_FALSE(hasPlain && hasEncrypted) << "both forms are present";
        // Decrypting is the proof that the encrypted form is complete, and it also consumes that
        // form. When this check passes the plain file is back, so a caller that needs the
        // encrypted form has to make it again.
        const auto back = decryptDocumentProtectionFileTransaction(env(), encrypted, QString(), master);
        ASSERT_TRUE(back.ok()) << back.error().message.toStdString();
        EXPECT_EQ(readAll(plain), bytes);
    }
};

// Uses lstat, so a symbolic link reports its own mode and not that of its target. The mask drops
// the file type bits. The struct starts zeroed, so a path that cannot be read gives 0, which
// matches none of the modes expected here.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST_F(TransactionTest, EncryptsAndDecryptsInPlaceKeepingModeAndLeavingNothingBehind) {
    // The mode is set to 0640 by hand because a new file commonly gets 0644 under a umask of 022.
    // A target that merely took the default mode would then be noticed.
    const QString plain = plainFile();
    ::chmod(QFile::encodeName(plain).constData(), 0640);
    QList<DocumentProtectionCommittedFile> seen;
    auto e = env();
    e.onCommitted = [&](const DocumentProtectionCommittedFile& f) { seen.append(f); };
    const auto encrypted = encryptDocumentProtectionFileTransaction(e, plain, master);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error().message.toStdString();
    EXPECT_EQ(encrypted.value().targetPath, plain + u".vlmrcrypt"_s);
    EXPECT_FALSE(QFileInfo::exists(plain));
    EXPECT_EQ(modeOf(encrypted.value().targetPath), 0640u);
    EXPECT_EQ(encrypted.value().plaintext.sha256, QCryptographicHash::hash(content, QCryptographicHash::Sha256));
    // One commit notice for one file. This is checked before the decryption, which uses the same
    // environment and so the same callback.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(transactionFolders(), 0);
    EXPECT_EQ(modeOf(support), 0700u);

    // Length and digest recorded at encryption are handed to the decryption, which compares the
    // recovered plaintext with them before it replaces anything.
    const DocumentProtectionPlaintextExpectation expected{encrypted.value().plaintext.length, encrypted.value().plaintext.sha256};
    const auto decrypted = decryptDocumentProtectionFileTransaction(e, encrypted.value().targetPath, QString(), master, expected);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error().message.toStdString();
    EXPECT_EQ(decrypted.value().targetPath, plain);
    EXPECT_EQ(readAll(plain), content);
    EXPECT_EQ(modeOf(plain), 0640u);
    EXPECT_FALSE(QFileInfo::exists(encrypted.value().targetPath));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(transactionFolders(), 0);
}

// One input that encryption has to turn down, with the error code it must give. The name becomes
// part of the test name, so it may hold only letters, digits and underscores and must be unique.
struct RefusalCase {
    const char* name;
    // Runs inside the test body, because `docs` has a path only once the fixture exists, long
    // after the cases were registered.
    std::function<QString(const QString& docs)> prepare;  // returns the path to encrypt
    int code;
};

class EncryptionRefusalTest : public TransactionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EncryptionRefusalTest, RefusesBeforeAnythingIsWritten) {
    const QString path = GetParam().prepare(docs);
    // Taken after `prepare`, so the files that set up the case belong to the baseline. The
    // comparison is by name, at the top level of `docs`.
    const QStringList before = QDir(docs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const auto result = encryptDocumentProtectionFileTransaction(env(), path, master);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().is(GetParam().code)) << result.error().code;
    EXPECT_EQ(QDir(docs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(transactionFolders(), 0);
}

// A missing path and a folder share code 1001, since neither is a regular file to encrypt. The
// link cases and the occupied target have codes of their own, so a case refused for another reason
// fails the test.
INSTANTIATE_TEST_SUITE_P(
    Inputs, EncryptionRefusalTest,
    ::testing::Values(
        RefusalCase{"missing", [](const QString& d) -> QString { return d + u"/none.txt"_s; }, 1001},
        RefusalCase{"folder",
                    [](const QString& d) -> QString {
                        QDir().mkpath(d + u"/folder"_s);
                        return d + u"/folder"_s;
                    },
                    1001},
        RefusalCase{"symbolicLink",
                    [](const QString& d) -> QString {
                        // The link points at a real, readable file. The refusal is therefore about
                        // the link itself and not about a missing target.
                        writeAll(d + u"/real.txt"_s, "secret");
                        QFile::link(d + u"/real.txt"_s, d + u"/link.txt"_s);
                        return d + u"/link.txt"_s;
                    },
                    1032},
        RefusalCase{"otherHardLink",
                    [](const QString& d) -> QString {
                        // The second name brings the link count to 2. Replacing one.txt would
                        // leave the same plaintext readable through two.txt, so the file is
                        // refused.
                        writeAll(d + u"/one.txt"_s, "secret");
                        ::link(QFile::encodeName(d + u"/one.txt"_s).constData(), QFile::encodeName(d + u"/two.txt"_s).constData());
                        return d + u"/one.txt"_s;
                    },
                    1033},
        RefusalCase{"targetPresent",
                    [](const QString& d) -> QString {
                        // The target name is the plain name plus the suffix, so a.txt maps onto
                        // a.txt.vlmrcrypt. That name is taken, and the older file must not be
                        // overwritten.
                        writeAll(d + u"/a.txt"_s, "secret");
                        writeAll(d + u"/a.txt.vlmrcrypt"_s, "older");
                        return d + u"/a.txt"_s;
                    },
                    1024}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransactionTest, AHeaderNameNeverWritesOutsideTheEncryptedFilesFolder) {
    const QString source = plainFile(u"note.txt"_s);
    // The encrypted file is built by hand with the real master key and a matching salt, so it
    // decrypts properly. The path hidden in its header is the one thing out of order.
    const QByteArray salt(16, '\x21');
    const QString crafted = docs + u"/innocent.vlmrcrypt"_s;
    const QByteArray header = encodeDocumentProtectionFileHeader(u"../../escaped.txt"_s, salt, 240000, 1048576);
    ASSERT_TRUE(encryptDocumentProtectionChunks(crafted, source, deriveDocumentProtectionFileKey(master, salt), header).ok());
    // The header name and the name passed in the call both climb out of the folder. The result
    // falls back to the encrypted file's own name without its suffix: innocent.vlmrcrypt gives
    // innocent, beside it in `docs`.
    const auto result = decryptDocumentProtectionFileTransaction(env(), crafted, u"../x"_s, master);
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_EQ(result.value().targetPath, docs + u"/innocent"_s);
    EXPECT_EQ(readAll(docs + u"/innocent"_s), content);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(u"escaped.txt"_s)));
    // `docs` lies directly in `home`, so ../../escaped.txt resolves to the parent of `home`. The
    // check above covers one level up, this one covers two.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(home.path()).absolutePath() + u"/escaped.txt"_s));
}

TEST_F(TransactionTest, DecryptionRefusesAPresentTargetAndAMismatchedPlaintext) {
    const auto encrypted = encryptDocumentProtectionFileTransaction(env(), plainFile(), master);
    ASSERT_TRUE(encrypted.ok());
    const QString sealed = encrypted.value().targetPath;
    // A copy of the sealed bytes, compared after the later refusals: a decryption that fails must
    // leave the encrypted file exactly as it was.
    const QByteArray sealedBytes = readAll(sealed);

    writeAll(docs + u"/report.pdf"_s, "a new file of the user's");
    auto result = decryptDocumentProtectionFileTransaction(env(), sealed, QString(), master);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().is(1003));
    EXPECT_EQ(readAll(docs + u"/report.pdf"_s), QByteArray("a new file of the user's"));
    // The occupied name must be cleared first, or the next call would stop at 1003 again and never
    // reach the digest comparison.
    QFile::remove(docs + u"/report.pdf"_s);

    // The length is right and the digest is not, so the mismatch can come from the digest alone.
    // The plaintext exists in staging by then, hence the check that no plain file and no working
    // file stays.
    DocumentProtectionPlaintextExpectation wrong{encrypted.value().plaintext.length, QByteArray(32, '\0')};
    result = decryptDocumentProtectionFileTransaction(env(), sealed, QString(), master, wrong);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().is(1031));
    EXPECT_EQ(readAll(sealed), sealedBytes);
    EXPECT_FALSE(QFileInfo::exists(docs + u"/report.pdf"_s));
    EXPECT_TRUE(leftovers().isEmpty());

    const SecretBytes otherKey = *generateDocumentProtectionMasterKey();
    result = decryptDocumentProtectionFileTransaction(env(), sealed, QString(), otherKey);
    ASSERT_FALSE(result.ok());
    // With another key the failure comes from the cipher, so the test looks at the error domain
    // instead of a transaction code.
    EXPECT_EQ(result.error().domain, DocumentProtectionError::cipherDomain);
    EXPECT_EQ(readAll(sealed), sealedBytes);
    EXPECT_EQ(transactionFolders(), 0);
}

TEST_F(TransactionTest, FolderEncryptsEveryVisibleFileAndRollsAllBackOnAFailedCommit) {
    QDir().mkpath(docs + u"/tree/sub"_s);
    const QByteArray a = patternBytes(1000, 1), b = patternBytes(5000, 2), c = patternBytes(10, 3);
    writeAll(docs + u"/tree/a.txt"_s, a);
    writeAll(docs + u"/tree/sub/b.txt"_s, b);
    writeAll(docs + u"/tree/sub/c.txt"_s, c);
    // A dot file is not part of the folder's work. It must come through unencrypted, and
    // `leftovers` will count it.
    writeAll(docs + u"/tree/.hidden"_s, "stays plain");

    auto failing = env();
    // Makes a commit fail after staging is done. Files already committed by then have to be put
    // back, so the tree must read as if nothing had been tried.
    failing.injectedFolderCommitFailure = 2;
    const auto failed = encryptDocumentProtectionFolderTransaction(failing, docs + u"/tree"_s, master);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().is(1025));
    EXPECT_EQ(readAll(docs + u"/tree/a.txt"_s), a);
    EXPECT_EQ(readAll(docs + u"/tree/sub/b.txt"_s), b);
    EXPECT_TRUE(listDocumentProtectionEncryptedFiles(docs + u"/tree"_s).isEmpty());
    EXPECT_EQ(transactionFolders(), 0);

    // Cancelled while staging: nothing of the user's moved.
    std::atomic<bool> cancelled{false};
    auto cancelling = env();
    cancelling.cancelled = &cancelled;
    // The flag is raised from the first progress report, so the cancellation arrives while files
    // are still being staged. The environment holds a pointer to the flag, which therefore has to
    // outlive the call.
    cancelling.progress = [&](double) { cancelled = true; };
    const auto stopped = encryptDocumentProtectionFolderTransaction(cancelling, docs + u"/tree"_s, master);
    ASSERT_FALSE(stopped.ok());
    EXPECT_TRUE(stopped.error().isCancellation());
    EXPECT_EQ(readAll(docs + u"/tree/sub/b.txt"_s), b);
    EXPECT_TRUE(listDocumentProtectionEncryptedFiles(docs + u"/tree"_s).isEmpty());
    EXPECT_TRUE(leftovers().size() == 1);  // only the user's own hidden file
    EXPECT_EQ(transactionFolders(), 0);

    // The same tree is encrypted after one rolled back and one cancelled attempt, which also shows
    // that neither left anything that blocks a new try.
    const auto done = encryptDocumentProtectionFolderTransaction(env(), docs + u"/tree"_s, master);
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    // a.txt, b.txt and c.txt make three. The hidden file is left out of the count.
    ASSERT_EQ(done.value().size(), 3);
    EXPECT_EQ(listDocumentProtectionEncryptedFiles(docs + u"/tree"_s).size(), 3);
    EXPECT_EQ(readAll(docs + u"/tree/.hidden"_s), QByteArray("stays plain"));
    // Files sealed by a folder transaction are opened one by one with the single-file call, so
    // both paths have to agree on the file format and the naming.
    for (const auto& file : done.value()) {
        const auto back = decryptDocumentProtectionFileTransaction(env(), file.targetPath, QString(), master);
        ASSERT_TRUE(back.ok());
    }
    EXPECT_EQ(readAll(docs + u"/tree/sub/c.txt"_s), c);

    // An empty tree is nothing to do.
    QDir().mkpath(docs + u"/empty"_s);
    const auto none = encryptDocumentProtectionFolderTransaction(env(), docs + u"/empty"_s, master);
    // Success with an empty list means there was nothing to encrypt. A folder that cannot be found
    // is an error instead, so the two stay distinguishable.
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().isEmpty());
}

TEST_F(TransactionTest, AFolderGoneAfterTheCallersLookIsNotFoundRatherThanEmpty) {
    // What the caller saw as a folder is, by the time the files are listed, gone or something else.
    struct Case {
        const char* name;
        // Called between creating the folder and encrypting it, to stand for a change made after
        // the caller looked.
        std::function<void(const QString&)> change;
    };
    const Case cases[] = {
        {"removed", [](const QString& folder) { QDir(folder).removeRecursively(); }},
        {"replaced by a file",
         [](const QString& folder) {
             QDir(folder).removeRecursively();
             writeAll(folder, "now a file");
         }},
        {"replaced by a link to a folder",
         [this](const QString& folder) {
             QDir(folder).removeRecursively();
             // The link leads to a real, empty folder. Following it would give a successful empty
             // result, which is the very answer this test rules out.
             QDir().mkpath(docs + u"/elsewhere"_s);
             QFile::link(docs + u"/elsewhere"_s, folder);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = docs + u"/seen"_s;
        // Clears the file that an earlier case put at this path, since a folder cannot be made
        // where a file stands. In the first round there is nothing to remove.
        QFile::remove(folder);
        QDir().mkpath(folder);
        writeAll(folder + u"/a.txt"_s, "a");
        c.change(folder);
        const auto result = encryptDocumentProtectionFolderTransaction(env(), folder, master);
        ASSERT_FALSE(result.ok());
        // All three changes give the same code and message, so the caller need not tell a vanished
        // folder from a replaced one.
        EXPECT_TRUE(result.error().is(1020));
        EXPECT_EQ(result.error().message, u"Folder not found."_s);
        EXPECT_EQ(transactionFolders(), 0);
    }
}

TEST_F(TransactionTest, FolderProgressNamesTheFileStagedThenEachCommit) {
    QDir().mkpath(docs + u"/three"_s);
    for (const char* name : {"a", "b", "c"}) writeAll(docs + u"/three/"_s + QString::fromLatin1(name), name);
    auto e = env();
    QStringList reports;
    int files = 0;
    e.onFolderStaging = [&](int file, int count, double) {
        files = count;
        // The staging index starts at 0 and is raised by one for the report, while the commit
        // count arrives already starting at 1. The first file therefore gives "staging 1" and
        // later "commit 1/3".
        reports.append(u"staging "_s + QString::number(file + 1));
    };
    e.onFolderCommitted = [&](int committed, int count) {
        reports.append(u"commit "_s + QString::number(committed) + u'/' + QString::number(count));
    };
    ASSERT_TRUE(encryptDocumentProtectionFolderTransaction(e, docs + u"/three"_s, master).ok());
    EXPECT_EQ(files, 3);
    // Looks for each report without asking for an exact list, because staging may report a file
    // more than once. The order is pinned at the end alone, where the last report must be the
    // third commit.
    for (const char* expected : {"staging 1", "staging 2", "staging 3", "commit 1/3", "commit 2/3", "commit 3/3"})
        EXPECT_TRUE(reports.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_EQ(reports.constLast(), u"commit 3/3"_s);
}

TEST_F(TransactionTest, AFileChangedWhileItWasStagedIsNotReplaced) {
    const QString plain = plainFile();
    auto e = env();
    bool touched = false;
    e.progress = [&](double) {
        // Progress can be reported many times, and the flag limits the change to one append.
        // Otherwise the final content could not be compared with a known value.
        if (touched) return;
        touched = true;
        QFile file(plain);
        file.open(QIODevice::Append);
        // The file object closes at the end of the callback, so the ten bytes are on disk before
        // staging goes on. The file grows from 2,097,485 to 2,097,495 bytes.
        file.write("late write");
    };
    const auto result = encryptDocumentProtectionFileTransaction(e, plain, master);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().is(1034));
    // The late write has to survive. Committing the staged copy would have replaced the user's
    // newer content with an encrypted form of the older one.
    EXPECT_EQ(readAll(plain), content + QByteArray("late write"));
    EXPECT_FALSE(QFileInfo::exists(plain + u".vlmrcrypt"_s));
    EXPECT_TRUE(leftovers().isEmpty());
}

enum class Operation { encrypt, decrypt };

// One operation paired with one kind of fault. The step to hit is not part of the case, because
// the test walks through all of them itself.
struct FaultCase {
    const char* name;
    Operation operation;
    SteppingFileSystem::Mode mode;
};

class TransactionFaultTest : public TransactionTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Runs the operation with the seam armed at `step`; answers whether the operation ran past it.
    void runArmed(SteppingFileSystem& fs, const QString& plain) {
        auto e = env(&fs);
        // The simulated crash is caught here, so destructors on the way up still run. The kill
        // mode covers the harder stop in which they do not.
        try {
            if (GetParam().operation == Operation::encrypt)
                (void)encryptDocumentProtectionFileTransaction(e, plain, master);
            else
                (void)decryptDocumentProtectionFileTransaction(e, plain + documentProtectionEncryptedSuffix, QString(), master);
        } catch (const SimulatedCrash&) {
        }
    }
};

// Every step of the operation in turn fails or stops the process; recovery then leaves the
// user's file present and complete in exactly one form, and a second recovery changes nothing.
TEST_P(TransactionFaultTest, EveryStepLeavesTheFileSafeAfterRecovery) {
    // Left in count mode, so the first run goes through undisturbed and yields the number of steps
    // to try.
    SteppingFileSystem counter;
    const QString plain = plainFile();
    // Decryption needs an encrypted file to start from. It is made with the default file system,
    // so these steps do not enter the count.
    if (GetParam().operation == Operation::decrypt) {
        ASSERT_TRUE(encryptDocumentProtectionFileTransaction(env(), plain, master).ok());
    }
    {
        // Count the steps on a copy of the scenario.
        runArmed(counter, plain);
        // The counting run really converted the file, so the opposite operation brings back the
        // starting form before the loop.
        if (GetParam().operation == Operation::encrypt) {
            ASSERT_TRUE(decryptDocumentProtectionFileTransaction(env(), plain + u".vlmrcrypt"_s, QString(), master).ok());
        } else {
            ASSERT_TRUE(encryptDocumentProtectionFileTransaction(env(), plain, master).ok());
        }
    }
    // Guards against a seam that is hardly called. With a count of 0 the loop would not run at all
    // and the test would pass without checking anything.
    ASSERT_GT(counter.steps, 5);
    for (int at = 0; at < counter.steps; ++at) {
        SCOPED_TRACE(at);
        // A fresh object for each round, because `steps` has to start at 0 for `at` to name the
        // same step as in the counting run.
        SteppingFileSystem fs;
        fs.mode = GetParam().mode;
        fs.at = at;
        runWithSeam(fs, [&] { runArmed(fs, plain); });
        // Recovery comes first: an interrupted operation may still have its journal open, and the
        // forms on disk mean something only once that is settled. The check after it may run a
        // transaction of its own.
        expectRecoveryLeavesNothing();
        expectFileSafe(plain, content);
        // A failed ASSERT inside a helper returns from that helper alone. Without this line the
        // loop would go on with a file that is already known to be damaged.
        if (HasFatalFailure()) return;
        // Back to the starting form for the next step.
        const bool encryptedNow = QFileInfo::exists(plain + u".vlmrcrypt"_s);
        if (GetParam().operation == Operation::encrypt && encryptedNow) {
            ASSERT_TRUE(decryptDocumentProtectionFileTransaction(env(), plain + u".vlmrcrypt"_s, QString(), master).ok());
        }
        if (GetParam().operation == Operation::decrypt && !encryptedNow) {
            ASSERT_TRUE(encryptDocumentProtectionFileTransaction(env(), plain, master).ok());
        }
    }
}

// Two operations with three kinds of fault make six cases, and each of them walks through all the
// steps counted.
INSTANTIATE_TEST_SUITE_P(
    Steps, TransactionFaultTest,
    ::testing::Values(FaultCase{"encryptFailure", Operation::encrypt, SteppingFileSystem::Mode::fail},
                      FaultCase{"encryptCrash", Operation::encrypt, SteppingFileSystem::Mode::crash},
                      FaultCase{"encryptKilled", Operation::encrypt, SteppingFileSystem::Mode::kill},
                      FaultCase{"decryptFailure", Operation::decrypt, SteppingFileSystem::Mode::fail},
                      FaultCase{"decryptCrash", Operation::decrypt, SteppingFileSystem::Mode::crash},
                      FaultCase{"decryptKilled", Operation::decrypt, SteppingFileSystem::Mode::kill}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransactionTest, RecoveryWaitsForARunningOperationAndKeepsUnreadableJournalsAside) {
    DocumentProtectionOperationLock running(support);
    ASSERT_EQ(running.tryAcquire(), DocumentProtectionOperationLock::Outcome::acquired);
    // A journal made by hand: its manifest does not parse, yet its backup folder may hold the last
    // copy of a user's file. Recovery can neither finish nor undo it and must not delete it.
    const QString broken = support + u"/transactions/0F8FAD5B-D9CB-469F-A165-70867728950E"_s;
    QDir().mkpath(broken + u"/backup"_s);
    writeAll(broken + u"/manifest.json"_s, "{not json");
    writeAll(broken + u"/backup/only-copy.txt"_s, "precious");

    DocumentProtectionOperationLock other(support);
    // Recovery with a lock that is held by another object steps back, and so does recovery with a
    // lock its caller already holds. Either way an operation may be running whose journal must not
    // be touched.
    EXPECT_TRUE(recoverInterruptedDocumentProtectionTransactions(support, other).skipped);
    EXPECT_TRUE(recoverInterruptedDocumentProtectionTransactions(support, running).skipped);
    EXPECT_TRUE(QFileInfo::exists(broken + u"/backup/only-copy.txt"_s));

    running.release();
    const auto report = recoverInterruptedDocumentProtectionTransactions(support, other);
    // The unreadable journal is moved out of the transactions folder with its backup intact, and
    // its new place is reported. The folder is then empty, so the next recovery will not meet it
    // again.
    ASSERT_EQ(report.setAside.size(), 1);
    EXPECT_EQ(readAll(report.setAside.front() + u"/backup/only-copy.txt"_s), QByteArray("precious"));
    EXPECT_EQ(transactionFolders(), 0);
    // Recovery acquired this lock for its own run and has to give it back, or later operations
    // would be shut out.
    EXPECT_FALSE(other.isHeld());
}

TEST_F(TransactionTest, OperationLockIsExclusiveAndSurvivesItsHolder) {
    DocumentProtectionOperationLock first(support), second(support);
    EXPECT_EQ(first.tryAcquire(), DocumentProtectionOperationLock::Outcome::acquired);
    // Acquiring again through the same object is answered as acquired, while a second object is
    // refused although it lives in the same process. A POSIX fcntl record lock would not refuse
    // there, since it belongs to the process as a whole.
    EXPECT_EQ(first.tryAcquire(), DocumentProtectionOperationLock::Outcome::acquired);
    EXPECT_EQ(second.tryAcquire(), DocumentProtectionOperationLock::Outcome::heldElsewhere);
    EXPECT_TRUE(readAll(first.lockPath()).startsWith("pid="));
    first.release();
    // Releasing leaves the lock file in place. If it were deleted, one process could hold a lock
    // on the old file while another locks a new file of the same name.
    EXPECT_TRUE(QFileInfo::exists(first.lockPath()));
    EXPECT_EQ(second.tryAcquire(), DocumentProtectionOperationLock::Outcome::acquired);
    EXPECT_EQ(modeOf(first.lockPath()), 0600u);

    // A holder that dies releases it.
    second.release();
    const pid_t child = ::fork();
    if (child == 0) {
        DocumentProtectionOperationLock held(support);
        ::_exit(held.tryAcquire() == DocumentProtectionOperationLock::Outcome::acquired ? (::raise(SIGKILL), 0) : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only if the child got the lock and then killed itself. An exit with code 3 makes it
    // false, so a child that never held the lock cannot pass for one that died holding it.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(first.tryAcquire(), DocumentProtectionOperationLock::Outcome::acquired);
}

namespace {

// Three plain files in two folders, encrypted as one folder transaction.
class BatchTest : public TransactionTest {
protected:
    // Runs parallel to `contents`: the same index means the same file in both lists, and the tests
    // use that index for the results as well.
    QStringList plains;
    QList<QByteArray> contents;

    void makeTree() {
        QDir().mkpath(docs + u"/tree/sub"_s);
        plains = {docs + u"/tree/a.txt"_s, docs + u"/tree/sub/b.txt"_s, docs + u"/tree/sub/c.txt"_s};
        // Sizes of 1,048,583, 5,000 and 10 bytes: one file just over a MiB and two small ones, one
        // of them in the same folder as the other.
        contents = {patternBytes(1048576 + 7, 1), patternBytes(5000, 2), patternBytes(10, 3)};
        for (int i = 0; i < plains.size(); ++i) writeAll(plains[i], contents[i]);
    }
    QList<DocumentProtectionDecryptionRequest> requestsFor(const QList<DocumentProtectionCommittedFile>& files) {
        QList<DocumentProtectionDecryptionRequest> requests;
        // Each request carries the length and digest recorded at encryption, so the decryption can
        // compare the plaintext with them. The order follows the list that is passed in.
        for (const auto& file : files) requests.append({file.targetPath, QString(), {file.plaintext.length, file.plaintext.sha256}});
        return requests;
    }
    QList<DocumentProtectionDecryptionRequest> requestsForTree() {
        QList<DocumentProtectionDecryptionRequest> requests;
        // Leaves the expectation at its defaults, as for a caller with no record of the plaintext.
        // The order is that of `plains`.
        for (const QString& plain : plains) requests.append({plain + documentProtectionEncryptedSuffix, QString(), {}});
        return requests;
    }
};

}  // namespace

TEST_F(BatchTest, DecryptionInBatchesLetsEachFileFailOnItsOwn) {
    makeTree();
    const auto encrypted = encryptDocumentProtectionFolderTransaction(env(), docs + u"/tree"_s, master);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error().message.toStdString();
    ASSERT_EQ(encrypted.value().size(), 3);
    auto requests = requestsFor(encrypted.value());
    // Index 1 is b.txt because the folder transaction reports its files in the order a, b, c.
    requests[1].expected.sha256 = QByteArray(32, '\0');  // b's recorded digest no longer matches
    // A copy of c's encrypted file under another name decrypts to the same plain name as c.
    const QString twin = docs + u"/tree/sub/twin.vlmrcrypt"_s;
    ASSERT_TRUE(QFile::copy(plains[2] + u".vlmrcrypt"_s, twin));
    requests.append({twin, QString(), {}});
    requests.append({docs + u"/tree/missing.vlmrcrypt"_s, QString(), {}});

    auto e = env();
    // A batch of two puts the failing b together with a, so the test shows that a still commits
    // when its neighbour does not.
    e.batchFiles = 2;
    int batches = 0;
    QStringList committed;
    e.onCommitted = [&](const DocumentProtectionCommittedFile& f) { committed.append(f.targetPath); };
    e.onBatchCommitted = [&] { ++batches; };
    const auto results = decryptDocumentProtectionFilesTransaction(e, requests, master);
    // One result per request, in request order: a succeeds, b has the wrong digest (1031), c
    // succeeds, the twin finds c's name taken (1003) and the last file does not exist (1002).
    ASSERT_EQ(results.size(), 5);
    ASSERT_TRUE(results[0].ok()) << results[0].error().message.toStdString();
    ASSERT_FALSE(results[1].ok());
    EXPECT_TRUE(results[1].error().is(1031));
    ASSERT_TRUE(results[2].ok()) << results[2].error().message.toStdString();
    ASSERT_FALSE(results[3].ok());
    EXPECT_TRUE(results[3].error().is(1003));
    ASSERT_FALSE(results[4].ok());
    EXPECT_TRUE(results[4].error().is(1002));
    EXPECT_EQ(committed, (QStringList{plains[0], plains[2]}));
    EXPECT_EQ(batches, 2);  // (a, b) then (c): the twin and the missing file never join a batch

    EXPECT_EQ(readAll(plains[0]), contents[0]);
    EXPECT_EQ(readAll(plains[2]), contents[2]);
    EXPECT_FALSE(QFileInfo::exists(plains[1]));
    EXPECT_TRUE(QFileInfo::exists(plains[1] + u".vlmrcrypt"_s));
    // The files that were refused keep their encrypted form, so nothing is lost by a failure
    // inside the batch.
    EXPECT_TRUE(QFileInfo::exists(twin));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_EQ(transactionFolders(), 0);
}

TEST_F(BatchTest, ATargetThatAppearsWhileStagingIsLeftAloneAndTheOthersGoOn) {
    makeTree();
    ASSERT_TRUE(encryptDocumentProtectionFolderTransaction(env(), docs + u"/tree"_s, master).ok());
    auto e = env();
    bool created = false;
    // The first progress report comes once staging is under way, so the new b.txt appears after
    // the operation began. The name has to be checked again at commit, not just at the start.
    e.progress = [&](double) {
        if (created) return;
        created = true;
        writeAll(plains[1], "the user's new b");
    };
    const auto results = decryptDocumentProtectionFilesTransaction(e, requestsForTree(), master);
    ASSERT_EQ(results.size(), 3);
    EXPECT_TRUE(results[0].ok());
    ASSERT_FALSE(results[1].ok());
    // The same code as for a target that was there from the beginning, so the caller sees one kind
    // of answer for an occupied name.
    EXPECT_TRUE(results[1].error().is(1003));
    EXPECT_TRUE(results[2].ok());
    EXPECT_EQ(readAll(plains[1]), QByteArray("the user's new b"));
    EXPECT_TRUE(QFileInfo::exists(plains[1] + u".vlmrcrypt"_s));
    EXPECT_EQ(readAll(plains[2]), contents[2]);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_EQ(transactionFolders(), 0);
}

TEST_F(BatchTest, CancellingPutsTheCurrentBatchBackAndKeepsTheCommittedOnes) {
    makeTree();
    ASSERT_TRUE(encryptDocumentProtectionFolderTransaction(env(), docs + u"/tree"_s, master).ok());
    std::atomic<bool> cancelled{false};
    auto e = env();
    // With one file per batch, the first commit notice arrives while b and c are still ahead.
    // Cancelling there separates a finished batch from the ones that follow.
    e.batchFiles = 1;
    e.cancelled = &cancelled;
    e.onBatchCommitted = [&] { cancelled = true; };  // stop after the first batch
    const auto results = decryptDocumentProtectionFilesTransaction(e, requestsForTree(), master);
    // Cancelling does not shorten the list. The files that were not reached still get a result,
    // marked as cancelled, so the indexes keep matching the requests.
    ASSERT_EQ(results.size(), 3);
    EXPECT_TRUE(results[0].ok());
    EXPECT_TRUE(!results[1].ok() && results[1].error().isCancellation());
    EXPECT_TRUE(!results[2].ok() && results[2].error().isCancellation());
    EXPECT_EQ(readAll(plains[0]), contents[0]);
    EXPECT_TRUE(QFileInfo::exists(plains[1] + u".vlmrcrypt"_s));
    EXPECT_TRUE(QFileInfo::exists(plains[2] + u".vlmrcrypt"_s));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(transactionFolders(), 0);
}

enum class BatchOperation { encryptFolder, decryptFiles };

// The same pairing as for single files, with the folder encryption and the batched decryption as
// operations.
struct BatchFaultCase {
    const char* name;
    BatchOperation operation;
    SteppingFileSystem::Mode mode;
};

class BatchFaultTest : public BatchTest, public ::testing::WithParamInterface<BatchFaultCase> {
protected:
    void runArmed(SteppingFileSystem& fs) {
        // The armed file system goes to this operation alone. Resets and checks use a plain
        // environment, so they neither use up steps nor meet the fault.
        auto e = env(&fs);
        try {
            if (GetParam().operation == BatchOperation::encryptFolder)
                (void)encryptDocumentProtectionFolderTransaction(e, docs + u"/tree"_s, master);
            else
                (void)decryptDocumentProtectionFilesTransaction(e, requestsForTree(), master);
        } catch (const SimulatedCrash&) {
        }
    }
    // Puts the tree back in the form the operation starts from.
    void resetTree() {
        // Folder encryption starts from plain files and batched decryption from encrypted ones.
        // Files already in the wanted form are skipped, which lets a tree in mixed forms be
        // brought back.
        const bool wantEncrypted = GetParam().operation == BatchOperation::decryptFiles;
        for (const QString& plain : plains) {
            const bool encrypted = QFileInfo::exists(plain + documentProtectionEncryptedSuffix);
            if (encrypted && !wantEncrypted) {
                ASSERT_TRUE(decryptDocumentProtectionFileTransaction(env(), plain + documentProtectionEncryptedSuffix, QString(), master).ok());
            }
            if (!encrypted && wantEncrypted) {
                ASSERT_TRUE(encryptDocumentProtectionFileTransaction(env(), plain, master).ok());
            }
        }
    }
};

// Every step of a many-file transaction in turn fails or stops the process; after recovery every
// file is present and complete in exactly one form.
TEST_P(BatchFaultTest, EveryStepLeavesEveryFileSafeAfterRecovery) {
    makeTree();
    // Does nothing for the folder encryption. For the decryption it seals the three plain files
    // one at a time.
    resetTree();
    SteppingFileSystem counter;
    runArmed(counter);
    ASSERT_GT(counter.steps, 8);
    // The counting run converted the tree, so it has to be turned back before the first fault is
    // placed.
    resetTree();
    for (int at = 0; at < counter.steps; ++at) {
        SCOPED_TRACE(at);
        SteppingFileSystem fs;
        fs.mode = GetParam().mode;
        fs.at = at;
        runWithSeam(fs, [&] { runArmed(fs); });
        expectRecoveryLeavesNothing();
        for (int i = 0; i < plains.size(); ++i) {
            // Each file is judged by itself, so a tree with a encrypted and b still plain passes.
            // What must not happen is a file that is missing, damaged or present in both forms.
            expectFileSafe(plains[i], contents[i]);
            if (HasFatalFailure()) return;
        }
        // The check above leaves the files plain, so for the decryption cases this seals all three
        // again before the next step is tried.
        resetTree();
        if (HasFatalFailure()) return;
    }
}

// Each operation meets the three kinds of fault. The names must differ from one another, since
// they tell the generated tests apart.
INSTANTIATE_TEST_SUITE_P(
    Steps, BatchFaultTest,
    ::testing::Values(BatchFaultCase{"folderFailure", BatchOperation::encryptFolder, SteppingFileSystem::Mode::fail},
                      BatchFaultCase{"folderCrash", BatchOperation::encryptFolder, SteppingFileSystem::Mode::crash},
                      BatchFaultCase{"folderKilled", BatchOperation::encryptFolder, SteppingFileSystem::Mode::kill},
                      BatchFaultCase{"filesFailure", BatchOperation::decryptFiles, SteppingFileSystem::Mode::fail},
                      BatchFaultCase{"filesCrash", BatchOperation::decryptFiles, SteppingFileSystem::Mode::crash},
                      BatchFaultCase{"filesKilled", BatchOperation::decryptFiles, SteppingFileSystem::Mode::kill}),
    [](const auto& info) { return std::string(info.param.name); });
