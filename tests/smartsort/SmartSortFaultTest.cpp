// Organise and undo meeting a full disk, a read-only file system, a refused permission and an I/O
// error at each step of a move. Each time every file is whole in exactly one place (checked by
// sha256sum against the list made before anything moved), no working copy is left behind, the log
// names the file, the journal tells what is left to undo, and a second run once the fault is gone
// finishes the job.
//
// The full and read-only disks are small tmpfs mounts made by the test (root only); the refused
// permission is this program run again as an unprivileged user (setpriv). Tests skip, saying why,
// where either is refused.
#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/engine/SmartSortOrganizer.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"
#include "Velmoras/smartsort/engine/SmartSortUndo.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* const kChildRequest = "VELMORAS_TEST_FAULT_CHILD_REQUEST";

// A tmpfs of `size` mounted on a folder for the test's life, unmounted however the test ends.
class TmpfsMount final {
public:
    TmpfsMount(const QString& folder, const QByteArray& size) : folder_(QFile::encodeName(folder)), options_("size=" + size + ",mode=0777") {
        QDir().mkpath(folder);
        if (::geteuid() != 0) {
            reason_ = "mounting a tmpfs needs root";
            return;
        }
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options_.constData()) == 0;
        if (!mounted_) reason_ = "mounting a tmpfs was refused: " + std::string(std::strerror(errno));
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    bool setReadOnly(bool readOnly) {
        return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0),
                       options_.constData()) == 0;
    }

private:
    QByteArray folder_;
    QByteArray options_;
    bool mounted_ = false;
    std::string reason_;
};

#define REQUIRE_MOUNT(m)                               \
    if (!(m).mounted()) GTEST_SKIP() << (m).reason()

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Runs a command of the system; its exit code and output.
int run(const QString& command, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(u"/bin/sh"_s, {u"-c"_s, command});
    if (!p.waitForFinished(120000)) return -1;
    if (output) *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

QString quoted(const QString& path) { return u"'"_s + QString(path).replace(u"'"_s, u"'\\''"_s) + u"'"_s; }

class SmartSortFault : public testing::Test {
protected:
    test::FixtureTree tree;
    QStringList logLines;
    QStringList errorLines;
    QString manifest;  // "digest  name" lines of the files as they were made

    void SetUp() override {
        if (QStandardPaths::findExecutable(u"sha256sum"_s).isEmpty()) GTEST_SKIP() << "sha256sum is not installed";
    }

    // `count` files of `size` random bytes in `folder`, listed by sha256sum.
    QList<SmartSortFileItem> makeFiles(const QString& folder, int count, qsizetype size, const QString& destination) {
        QList<SmartSortFileItem> items;
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            const QString name = u"facture_"_s + QString::number(i) + u".pdf"_s;
            QFile f(folder + u'/' + name);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(randomBytes(size, quint32(i + 1)));
            f.close();
            SmartSortFileItem item;
            item.path = folder + u'/' + name;
            item.fileName = name;
            item.category = SmartSortFileCategory::documents;
            item.destinationPath = destination;
            item.semanticPrediction = SmartSortNamePrediction::invoices;
            items.append(item);
        }
        QString out;
        EXPECT_EQ(run(u"cd "_s + quoted(folder) + u" && sha256sum facture_*.pdf"_s, &out), 0) << out.toStdString();
        manifest = out;
        return items;
    }

    // Each listed file is whole at exactly one of the two folders.
    void expectEachFileWholeOnce(const QString& source, const QString& destination) {
        for (const QString& line : manifest.split(u'\n', Qt::SkipEmptyParts)) {
            const QString digest = line.section(u' ', 0, 0);
            const QString name = line.section(u' ', -1);
            const bool atSource = QFileInfo::exists(source + u'/' + name);
            const bool atDestination = QFileInfo::exists(destination + u'/' + name);
            EXPECT_NE(atSource, atDestination) << name.toStdString();
            QString out;
            run(u"sha256sum "_s + quoted((atSource ? source : destination) + u'/' + name), &out);
            EXPECT_EQ(out.section(u' ', 0, 0), digest) << name.toStdString() << " is not whole";
        }
    }
    // Every file back at the source, byte for byte.
    void expectAllBack(const QString& source) {
        QFile list(tree.path(u"manifest.sha256"_s));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(manifest.toUtf8());
        list.close();
        QString out;
        EXPECT_EQ(run(u"cd "_s + quoted(source) + u" && sha256sum --strict --quiet -c "_s + quoted(list.fileName()), &out), 0)
            << out.toStdString();
    }
    static QStringList workingCopiesUnder(const QString& folder) {
        QStringList found;
        for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (it.fileName().startsWith(u".velmoras-move-"_s)) found.append(path);
        }
        return found;
    }

    QString store() const { return tree.path(u"store"_s); }

    // A fault by step, as the movers' seam asks it (by the step's name).
    static FileFaultSeam::Hook moverHook(std::function<int(FileMoveStep, const QString&)> fault) {
        return [fault = std::move(fault)](std::string_view name, const QString& path) {
            for (const FileMoveStep step : {FileMoveStep::rename, FileMoveStep::createCopy, FileMoveStep::writeCopy,
                                            FileMoveStep::syncCopy, FileMoveStep::compareCopy, FileMoveStep::placeCopy,
                                            FileMoveStep::removeSource})
                if (FileMover::stepName(step) == name) return fault(step, path);
            return 0;
        };
    }

    SmartSortOrganizeOutcome organize(const QList<SmartSortFileItem>& files, const QStringList& sources,
                                      std::function<int(FileMoveStep, const QString&)> fault = {}) {
        SmartSortOrganizeRequest r;
        r.files = files;
        r.applyTags = false;
        r.sourceFolders = sources;
        r.folders = HomeFolders::resolve(HomeFolderLayout::macOS, tree.path(u"home"_s));
        r.storeDirectory = store();
        SmartSortOrganizeEvents e;
        e.log = [this](const QString& line, bool error) { (error ? errorLines : logLines).append(line); };
        std::optional<test::ScopedFault> armed;
        if (fault) armed.emplace(FileMover::faultSeam(), moverHook(std::move(fault)));
        return smartSortOrganize(r, e, {});
    }

    SmartSortUndoOutcome undo(const QList<SmartSortMoveRecord>& records, const QStringList& created, const QStringList& sources,
                              std::optional<SmartSortRecoveredUndo> resume = std::nullopt,
                              std::function<int(FileMoveStep, const QString&)> fault = {}) {
        SmartSortUndoRequest u;
        u.records = records;
        u.createdFolders = created;
        u.storeDirectory = store();
        u.sourceFolders = sources;
        u.folders = HomeFolders::resolve(HomeFolderLayout::macOS, tree.path(u"home"_s));
        u.resume = std::move(resume);
        SmartSortUndoHooks hooks;
        std::optional<test::ScopedFault> armed;
        if (fault) armed.emplace(FileMover::faultSeam(), moverHook(std::move(fault)));
        return smartSortUndo(u, [this](const QString& line, bool error) { (error ? errorLines : logLines).append(line); }, hooks);
    }

    // The journal holds nothing more to offer.
    void expectJournalClosed() {
        SmartSortSessionJournal journal(store() + u'/' + smartSortJournalFileName);
        EXPECT_FALSE(journal.recoverUnfinishedUndo().has_value());
        const auto session = journal.recoverUnfinishedSession();
        EXPECT_TRUE(!session || session->moves.isEmpty());
    }

    bool errorNames(const QString& fileName, int code) const {
        for (const QString& line : errorLines)
            if (line.contains(fileName) && line.contains(fileErrorTextFor(code))) return true;
        return false;
    }
    static QString fileErrorTextFor(int code);
};

}  // namespace

#include "Velmoras/core/files/FileErrorText.h"

namespace {

QString SmartSortFault::fileErrorTextFor(int code) { return fileErrorText(code); }

// A move across devices into a disk that fills up halfway: the file that did not fit stays whole
// where it was and its partial copy is gone; once space is freed a second run moves the rest, and
// the undo of both runs puts every file back byte for byte.
TEST_F(SmartSortFault, OrganiseIntoAFullDiskLosesNothingAndASecondRunFinishes) {
    const QString target = tree.path(u"full"_s);
    TmpfsMount disk(target, "1m");
    REQUIRE_MOUNT(disk);
    const QString source = tree.path(u"src"_s);
    const QString destination = target + u"/Factures"_s;
    const auto files = makeFiles(source, 5, 200 * 1024, destination);
    {
        QFile filler(target + u"/filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(500 * 1024, 'f'));
    }

    const auto first = organize(files, {source});
    EXPECT_GE(first.moved, 1);
    EXPECT_LT(first.moved, 5);
    expectEachFileWholeOnce(source, destination);
    EXPECT_TRUE(workingCopiesUnder(target).isEmpty()) << workingCopiesUnder(target).join(u' ').toStdString();
    // Each file left behind has its line, naming it, with the reason.
    QList<SmartSortFileItem> left;
    for (const auto& f : files)
        if (QFileInfo::exists(f.path)) left.append(f);
    for (const auto& f : left) EXPECT_TRUE(errorNames(f.fileName, ENOSPC)) << errorLines.join(u'\n').toStdString();
    // The records are the moves made, no more.
    EXPECT_EQ(first.records.size(), first.moved);
    for (const auto& r : first.records) EXPECT_TRUE(QFileInfo::exists(r.destinationPath));
    expectJournalClosed();

    ASSERT_TRUE(QFile::remove(target + u"/filler"_s));
    errorLines.clear();
    const auto second = organize(left, {source});
    EXPECT_EQ(second.moved, left.size());
    EXPECT_TRUE(errorLines.isEmpty()) << errorLines.join(u'\n').toStdString();
    EXPECT_EQ(QDir(source).entryList(QDir::Files).size(), 0);

    EXPECT_EQ(undo(second.records, second.createdFolders, {source}).errors, 0);
    EXPECT_EQ(undo(first.records, first.createdFolders, {source}).errors, 0);
    expectAllBack(source);
    expectJournalClosed();
}

// The undo back into a disk that has filled up meanwhile: what could not come back stays whole in
// its sorted folder, is journalled as an undo still to do, offered at the next start, and
// finished by a second undo once space is freed.
TEST_F(SmartSortFault, UndoIntoAFullDiskKeepsTheRestToUndo) {
    const QString source = tree.path(u"src"_s);
    TmpfsMount disk(source, "1m");
    REQUIRE_MOUNT(disk);
    const QString destination = tree.path(u"home/Documents/Factures"_s);
    const auto files = makeFiles(source, 4, 200 * 1024, destination);
    const auto run = organize(files, {source});
    ASSERT_EQ(run.moved, 4);
    {
        QFile filler(source + u"/.filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(700 * 1024, 'f'));
    }

    const auto partial = undo(run.records, run.createdFolders, {source});
    EXPECT_GE(partial.restored, 1);
    ASSERT_GE(partial.remaining.size(), 1);
    EXPECT_EQ(partial.restored + partial.remaining.size(), 4);
    expectEachFileWholeOnce(source, destination);
    EXPECT_TRUE(workingCopiesUnder(source).isEmpty());
    for (const auto& r : partial.remaining)
        EXPECT_TRUE(errorNames(r.originalPath.section(u'/', -1), ENOSPC)) << errorLines.join(u'\n').toStdString();
    ASSERT_TRUE(partial.remainingUndoId.has_value());

    // The next start offers what is left.
    SmartSortSessionJournal journal(store() + u'/' + smartSortJournalFileName);
    auto offered = journal.recoverUnfinishedUndo();
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->undoId, *partial.remainingUndoId);
    EXPECT_EQ(offered->records.size(), partial.remaining.size());
    EXPECT_EQ(offered->stillAway, partial.remaining.size());

    ASSERT_TRUE(QFile::remove(source + u"/.filler"_s));
    errorLines.clear();
    const auto rest = undo(offered->records, offered->createdFolders, offered->sourceFolders, offered);
    EXPECT_EQ(rest.errors, 0) << errorLines.join(u'\n').toStdString();
    EXPECT_TRUE(rest.remaining.isEmpty());
    expectAllBack(source);
    EXPECT_FALSE(QFileInfo::exists(destination)) << "the run's folder outlived its undo";
    expectJournalClosed();
}

// A read-only file system, at the destination of a run and at the origin of an undo. Nothing
// moves, every file stays whole, and the run (or undo) after the file system is writable again
// does the job.
TEST_F(SmartSortFault, ReadOnlyFileSystemRefusesCleanlyBothWays) {
    const QString target = tree.path(u"ro"_s);
    TmpfsMount disk(target, "4m");
    REQUIRE_MOUNT(disk);
    const QString source = tree.path(u"src"_s);
    QDir().mkpath(target + u"/Existing"_s);
    struct Case {
        QString destination;
        int code;
        QString words;  // how the line begins
    };
    const QList<Case> cases{{target + u"/Existing"_s, EROFS, u"Move error "_s},
                            {target + u"/Missing/Deeper"_s, EROFS, u"Failed creating folder "_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination.toStdString());
        QDir(source).removeRecursively();
        errorLines.clear();
        const auto files = makeFiles(source, 3, 64 * 1024, c.destination);
        ASSERT_TRUE(disk.setReadOnly(true));
        const auto refused = organize(files, {source});
        EXPECT_EQ(refused.moved, 0);
        EXPECT_TRUE(refused.records.isEmpty());
        expectAllBack(source);
        ASSERT_EQ(errorLines.size(), 3);
        EXPECT_TRUE(errorLines.first().startsWith(c.words)) << errorLines.first().toStdString();
        EXPECT_TRUE(errorLines.first().contains(c.words.startsWith(u"Move"_s) ? files.first().fileName : c.destination))
            << errorLines.first().toStdString();
        EXPECT_TRUE(errorLines.first().contains(fileErrorTextFor(c.code))) << errorLines.first().toStdString();
        expectJournalClosed();
        ASSERT_TRUE(disk.setReadOnly(false));
        const auto done = organize(files, {source});
        EXPECT_EQ(done.moved, 3);
        EXPECT_EQ(undo(done.records, done.createdFolders, {source}).errors, 0);
        expectAllBack(source);
    }

    // The undo towards a file system turned read-only.
    QDir(source).removeRecursively();
    const QString origin = target + u"/sorted-from"_s;
    const auto files = makeFiles(origin, 3, 64 * 1024, tree.path(u"home/Documents/Factures"_s));
    const auto run = organize(files, {origin});
    ASSERT_EQ(run.moved, 3);
    ASSERT_TRUE(disk.setReadOnly(true));
    errorLines.clear();
    const auto refused = undo(run.records, run.createdFolders, {origin});
    EXPECT_EQ(refused.restored, 0);
    EXPECT_EQ(refused.remaining.size(), 3);
    for (const auto& f : files) EXPECT_TRUE(errorNames(f.fileName, EROFS)) << errorLines.join(u'\n').toStdString();
    expectEachFileWholeOnce(origin, tree.path(u"home/Documents/Factures"_s));
    ASSERT_TRUE(disk.setReadOnly(false));
    SmartSortSessionJournal journal(store() + u'/' + smartSortJournalFileName);
    auto offered = journal.recoverUnfinishedUndo();
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(undo(offered->records, offered->createdFolders, offered->sourceFolders, offered).errors, 0);
    expectAllBack(origin);
    expectJournalClosed();
}

// An I/O error at each step of a move, through the move's seam, in a run and in an undo: the file
// is whole where it was, nothing is left at the other end, the line names it.
struct StepCase {
    const char* name;
    FileMoveStep step;
    bool acrossDevices;
    int code;
};

class SmartSortFaultStep : public SmartSortFault, public testing::WithParamInterface<StepCase> {};

TEST_P(SmartSortFaultStep, TheFileStaysWholeWhereItWas) {
    const StepCase& c = GetParam();
    const QString target = tree.path(u"other"_s);
    std::optional<TmpfsMount> disk;
    if (c.acrossDevices) {
        disk.emplace(target, "4m");
        REQUIRE_MOUNT(*disk);
    }
    const QString source = tree.path(u"src"_s);
    const QString destination = (c.acrossDevices ? target : tree.path(u"home/Documents"_s)) + u"/Factures"_s;
    const auto files = makeFiles(source, 2, 3 * 1024 * 1024 / 2, destination);  // two blocks each
    const auto fault = [&c](FileMoveStep step, const QString&) { return step == c.step ? c.code : 0; };

    const auto failed = organize(files, {source}, fault);
    EXPECT_EQ(failed.moved, 0);
    expectAllBack(source);
    EXPECT_TRUE(workingCopiesUnder(destination).isEmpty());
    for (const auto& f : files) {
        EXPECT_FALSE(QFileInfo::exists(destination + u'/' + f.fileName));
        EXPECT_TRUE(errorNames(f.fileName, c.code)) << errorLines.join(u'\n').toStdString();
    }
    expectJournalClosed();

    // The same step failing on the way back.
    const auto run = organize(files, {source});
    ASSERT_EQ(run.moved, 2);
    errorLines.clear();
    const auto refused = undo(run.records, run.createdFolders, {source}, std::nullopt, fault);
    EXPECT_EQ(refused.restored, 0);
    EXPECT_EQ(refused.remaining.size(), 2);
    expectEachFileWholeOnce(source, destination);
    EXPECT_TRUE(workingCopiesUnder(source).isEmpty());
    for (const auto& f : files) EXPECT_TRUE(errorNames(f.fileName, c.code)) << errorLines.join(u'\n').toStdString();
    SmartSortSessionJournal journal(store() + u'/' + smartSortJournalFileName);
    auto offered = journal.recoverUnfinishedUndo();
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(undo(offered->records, offered->createdFolders, offered->sourceFolders, offered).errors, 0);
    expectAllBack(source);
    expectJournalClosed();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SmartSortFaultStep,
    testing::Values(StepCase{"RenameOnOneDevice", FileMoveStep::rename, false, EIO},
                    StepCase{"RenameRefused", FileMoveStep::rename, false, EACCES},
                    StepCase{"CreateCopy", FileMoveStep::createCopy, true, EIO},
                    StepCase{"WriteCopy", FileMoveStep::writeCopy, true, EIO},
                    StepCase{"WriteCopyDiskFull", FileMoveStep::writeCopy, true, ENOSPC},
                    StepCase{"SyncCopy", FileMoveStep::syncCopy, true, EIO},
                    StepCase{"CompareCopy", FileMoveStep::compareCopy, true, EIO},
                    StepCase{"PlaceCopy", FileMoveStep::placeCopy, true, EIO},
                    StepCase{"RemoveSource", FileMoveStep::removeSource, true, EIO}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy that does not read back as its source (damaged on the way) is refused before the source
// goes.
TEST_F(SmartSortFault, ACopyThatDiffersFromItsSourceIsNotKept) {
    const QString target = tree.path(u"other"_s);
    TmpfsMount disk(target, "4m");
    REQUIRE_MOUNT(disk);
    const QString source = tree.path(u"src"_s);
    const auto files = makeFiles(source, 1, 256 * 1024, target + u"/Factures"_s);
    const auto run = organize(files, {source}, [](FileMoveStep step, const QString& path) {
        if (step == FileMoveStep::compareCopy) {
            QFile copy(path);
            if (copy.open(QIODevice::ReadWrite)) {
                copy.seek(1000);
                copy.write("X");
            }
        }
        return 0;
    });
    EXPECT_EQ(run.moved, 0);
    expectAllBack(source);
    EXPECT_TRUE(workingCopiesUnder(target).isEmpty());
    EXPECT_TRUE(errorNames(files.first().fileName, EIO)) << errorLines.join(u'\n').toStdString();
}

// The journal's own folder on a full disk: the run does not start, says which file it could not
// write, and moves nothing.
TEST_F(SmartSortFault, AJournalThatCannotBeWrittenMovesNothing) {
    TmpfsMount disk(store(), "64k");
    REQUIRE_MOUNT(disk);
    {
        QFile filler(store() + u"/filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(64 * 1024, 'f'));
    }
    const QString source = tree.path(u"src"_s);
    const auto files = makeFiles(source, 2, 1024, tree.path(u"home/Documents/Factures"_s));
    const auto run = organize(files, {source});
    EXPECT_EQ(run.moved, 0);
    EXPECT_EQ(run.failed, 2);  // the summary tells them
    expectAllBack(source);
    ASSERT_EQ(errorLines.size(), 1);
    EXPECT_TRUE(errorLines.first().contains(store() + u"/organize.journal"_s)) << errorLines.first().toStdString();
}

// The stores of the user's knowledge on a full disk and on a read-only one: the former file stays
// byte for byte, no temporary file is left beside it, the log names the file, and the next save
// once the disk is writable again stores the whole list.
TEST_F(SmartSortFault, AStoreThatCannotBeSavedKeepsItsFormerFile) {
    const QString folder = *SmartSortModel::smartSortStoreDirectory();
    QDir(folder).removeRecursively();
    TmpfsMount disk(folder, "256k");
    REQUIRE_MOUNT(disk);
    FeatureContext context;
    context.appendLog = [this](const QString& line, bool error) { (error ? errorLines : logLines).append(line); };
    context.languageCode = [] { return u"en"_s; };
    SmartSortModel model(context);
    SmartSortCustomPrediction first = SmartSortCustomPrediction::makeNew(QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC));
    first.name = u"Contrats"_s;
    first.destinationFolder = tree.path(u"home/Documents/Contrats"_s);
    model.addSmartSortCustomPrediction(first);
    const QString file = folder + u"/custom_predictions.json"_s;
    ASSERT_TRUE(QFileInfo::exists(file));
    QString before;
    run(u"sha256sum "_s + quoted(file), &before);

    enum class Fault { full, readOnly };
    for (const Fault fault : {Fault::full, Fault::readOnly}) {
        SCOPED_TRACE(fault == Fault::full ? "full" : "read-only");
        errorLines.clear();
        if (fault == Fault::full) {
            QFile filler(folder + u"/.filler"_s);
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {}
        } else {
            ASSERT_TRUE(disk.setReadOnly(true));
        }
        SmartSortCustomPrediction more = first;
        more.id = QUuid::createUuid();
        more.name = u"Baux "_s + QString::number(int(fault)) + QString(20000, u'x');
        model.addSmartSortCustomPrediction(more);
        QString after;
        run(u"sha256sum "_s + quoted(file), &after);
        EXPECT_EQ(after, before);
        const QStringList beside = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(beside, fault == Fault::full ? QStringList({u".filler"_s, u"custom_predictions.json"_s})
                                               : QStringList({u"custom_predictions.json"_s}));
        ASSERT_EQ(errorLines.size(), 1);
        EXPECT_TRUE(errorLines.first().contains(file)) << errorLines.first().toStdString();
        if (fault == Fault::full) {
            ASSERT_TRUE(QFile::remove(folder + u"/.filler"_s));
            // The next save stores the whole list, the one that could not be saved included.
            model.setSmartSortCustomPredictions(model.smartSortCustomPredictions());
        } else {
            ASSERT_TRUE(disk.setReadOnly(false));
        }
    }
    SmartSortCustomPrediction last = first;
    last.id = QUuid::createUuid();
    last.name = u"Assurances"_s;
    model.addSmartSortCustomPrediction(last);
    const auto stored = SmartSortStorage(folder).loadCustomPredictions();
    EXPECT_EQ(stored.size(), 4);
    EXPECT_EQ(stored, model.smartSortCustomPredictions());
}

// The run again of this program as an unprivileged user: it organises, or undoes, what the
// request file says, and writes what came of it next to the request.
TEST(FaultChild, RunsTheRequest) {
    const QString requestPath = qEnvironmentVariable(kChildRequest);
    if (requestPath.isEmpty()) GTEST_SKIP() << "run by SmartSortFault.PermissionRefused";
    QFile file(requestPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    QStringList errors;
    const auto log = [&errors](const QString& line, bool error) {
        if (error) errors.append(line);
    };
    QJsonObject result;
    if (o.value(u"undo"_s).toBool()) {
        SmartSortUndoRequest u;
        for (const QJsonValue& v : o.value(u"records"_s).toArray())
            u.records.append({QUuid::createUuid(), v[0].toString(), v[1].toString(), {}, QDateTime::currentDateTimeUtc()});
        u.sourceFolders = {o.value(u"source"_s).toString()};
        u.storeDirectory = o.value(u"store"_s).toString();
        const auto outcome = smartSortUndo(u, log);
        result = {{u"restored"_s, outcome.restored}, {u"remaining"_s, int(outcome.remaining.size())}};
    } else {
        SmartSortOrganizeRequest r;
        for (const QJsonValue& v : o.value(u"files"_s).toArray()) {
            SmartSortFileItem item;
            item.path = v[0].toString();
            item.fileName = item.path.section(u'/', -1);
            item.category = SmartSortFileCategory::documents;
            item.destinationPath = v[1].toString();
            r.files.append(item);
        }
        r.applyTags = false;
        r.sourceFolders = {o.value(u"source"_s).toString()};
        r.storeDirectory = o.value(u"store"_s).toString();
        SmartSortOrganizeEvents e;
        e.log = log;
        const auto outcome = smartSortOrganize(r, e, {});
        result = {{u"moved"_s, outcome.moved}};
    }
    result.insert(u"errors"_s, QJsonArray::fromStringList(errors));
    QFile out(requestPath + u".result"_s);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(result).toJson());
}

// A refused permission, met by a run as the unprivileged user "nobody": on one device the rename
// is refused; across devices the copy is made but the source may not be removed, so the copy goes
// again. The undo meets the same refusal on its way back.
TEST_F(SmartSortFault, PermissionRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing user needs root";
    const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
    if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv is not installed";
    if (run(setpriv + u" --reuid=65534 --regid=65534 --clear-groups true"_s) != 0) GTEST_SKIP() << "setpriv was refused";
    if (run(setpriv + u" --reuid=65534 --regid=65534 --clear-groups test -x "_s + quoted(QCoreApplication::applicationFilePath())) != 0)
        GTEST_SKIP() << "the unprivileged user cannot run this program where it lies";
    ASSERT_TRUE(QFile::setPermissions(tree.root(), QFileDevice::Permissions(0x7755)));
    const QString target = tree.path(u"other"_s);
    TmpfsMount disk(target, "4m");  // mode 0777
    REQUIRE_MOUNT(disk);

    const auto child = [&](const QJsonObject& request) {
        const QString path = tree.path(u"child-store/request.json"_s);
        QDir().mkpath(tree.path(u"child-store"_s));
        ::chmod(QFile::encodeName(tree.path(u"child-store"_s)).constData(), 0777);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(request).toJson());
        f.close();
        ::chmod(QFile::encodeName(path).constData(), 0644);
        QFile::remove(path + u".result"_s);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildRequest), path);
        env.insert(u"HOME"_s, tree.path(u"child-store"_s));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(setpriv, {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, QCoreApplication::applicationFilePath(),
                          u"--gtest_filter=FaultChild.*"_s});
        EXPECT_TRUE(p.waitForFinished(120000));
        const QByteArray output = p.readAll();
        EXPECT_EQ(p.exitCode(), 0) << output.constData();
        QFile result(path + u".result"_s);
        EXPECT_TRUE(result.open(QIODevice::ReadOnly)) << output.constData();
        return QJsonDocument::fromJson(result.readAll()).object();
    };

    // Sources in a folder of root's that the child may read but not change.
    const QString source = tree.path(u"src"_s);
    for (const QString& destination : QStringList{tree.path(u"open/Factures"_s), target + u"/Factures"_s}) {
        SCOPED_TRACE(destination.toStdString());
        QDir(source).removeRecursively();
        const auto files = makeFiles(source, 3, 64 * 1024, destination);
        QDir().mkpath(destination);
        ::chmod(QFile::encodeName(tree.path(u"open"_s)).constData(), 0777);
        ::chmod(QFile::encodeName(destination).constData(), 0777);
        ::chmod(QFile::encodeName(source).constData(), 0755);
        QJsonArray list;
        for (const auto& f : files) list.append(QJsonArray{f.path, f.destinationPath});
        const QJsonObject result = child({{u"files"_s, list},
                                          {u"source"_s, source},
                                          {u"store"_s, tree.path(u"child-store/store"_s)}});
        EXPECT_EQ(result.value(u"moved"_s).toInt(-1), 0);
        const QJsonArray errors = result.value(u"errors"_s).toArray();
        ASSERT_EQ(errors.size(), 3) << QJsonDocument(result).toJson().constData();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(errors[i].toString().contains(files[i].fileName)) << errors[i].toString().toStdString();
        expectAllBack(source);
        EXPECT_EQ(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0)
            << QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ').toStdString();
    }

    // The undo, by the same user, towards a folder it may not write to.
    const QString origin = target + u"/from"_s;
    const QString sorted = tree.path(u"open/Sorted"_s);
    const auto files = makeFiles(origin, 3, 64 * 1024, sorted);
    const auto done = organize(files, {origin});
    ASSERT_EQ(done.moved, 3);
    ::chmod(QFile::encodeName(origin).constData(), 0755);
    ::chmod(QFile::encodeName(sorted).constData(), 0777);
    QJsonArray records;
    for (const auto& r : done.records) records.append(QJsonArray{r.originalPath, r.destinationPath});
    const QJsonObject result = child({{u"undo"_s, true},
                                      {u"records"_s, records},
                                      {u"source"_s, origin},
                                      {u"store"_s, tree.path(u"child-store/store"_s)}});
    EXPECT_EQ(result.value(u"restored"_s).toInt(-1), 0);
    EXPECT_EQ(result.value(u"remaining"_s).toInt(-1), 3);
    expectEachFileWholeOnce(origin, sorted);
    EXPECT_TRUE(workingCopiesUnder(origin).isEmpty());
    // Root may: the undo finishes.
    EXPECT_EQ(undo(done.records, done.createdFolders, {origin}).errors, 0);
    expectAllBack(origin);
}

}  // namespace

namespace {

// A copy across devices cut short by a crash lies under a name the next start knows from the
// journal: finding the interrupted run removes it and leaves the source as it was.
TEST_F(SmartSortFault, AHalfCopyLeftByACrashIsRemovedAtTheNextStart) {
    const QString source = tree.path(u"src"_s);
    const QString destination = tree.path(u"home/Documents/Factures"_s);
    const auto files = makeFiles(source, 1, 4096, destination);
    const QString target = destination + u'/' + files.first().fileName;
    SmartSortSessionJournal journal(store() + u'/' + smartSortJournalFileName);
    const QUuid session = QUuid::createUuid();
    ASSERT_TRUE(journal.beginSession(session, {source}, 1));
    SmartSortMoveRecord record{QUuid::createUuid(), files.first().path, target, {}, QDateTime::currentDateTimeUtc()};
    ASSERT_TRUE(journal.recordIntent(session, {{record, SmartSortFileCategory::documents}}, {destination}).has_value());
    const QString half = destination + u'/' + smartSortMoveTemporaryName(session, target);
    tree.writeFile(half.mid(tree.root().size() + 1), "half a copy");

    SmartSortSessionJournal restarted(store() + u'/' + smartSortJournalFileName);
    const auto found = restarted.recoverUnfinishedSession();
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->moves.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(half));
    expectAllBack(source);
}

}  // namespace
