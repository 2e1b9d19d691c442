/*
 * Checks the engine helpers behind a recovery without a model or a carving tool: finding and
 * ordering carved files, reading the administrator's index output, building shell scripts,
 * limiting what may be removed and copying to free names. Tests that need a disk lay out a small
 * tree in a temporary folder with write(), call one or two helpers on it and compare the result,
 * often shortened by paths(). Modification times are set by hand because both the folder order and
 * the file order depend on them. Nothing is shared between the tests.
 */
#include "Velmoras/recovery/RecoveryResults.h"
#include "Velmoras/recovery/engine/RecoveryCopy.h"
#include "Velmoras/recovery/engine/RecoveryFoundFileIndex.h"
#include "Velmoras/recovery/engine/RecoveryScanFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <utime.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::recovery;

namespace {

// Missing parent folders are created first, so a test can name a deep path straight away. An mtime
// of 0 leaves the time the file system gave. A failed open ends this helper alone: ASSERT_TRUE
// returns from the function it stands in, so the calling test fails but runs on.
void write(const QString& path, const QByteArray& data, qint64 mtime = 0) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    // The time is set after close(), since a later flush of buffered data would move it to now
    // again.
    if (mtime > 0) {
        const struct utimbuf times{time_t(mtime), time_t(mtime)};
        ::utime(QFile::encodeName(path).constData(), &times);
    }
}

// Paths are made relative so that expectations need not contain the random temporary folder. The
// order is kept, which lets one comparison check both the content and the sorting.
QStringList paths(const QList<RecoveryFoundFile>& files, const QString& base) {
    QStringList out;
    for (const RecoveryFoundFile& f : files) out.append(QDir(base).relativeFilePath(f.path));
    return out;
}

}  // namespace

// The tool's output as it leaves it: the scan folder stays empty, numbered folders beside it hold
// the carved files and, at the top of each, its carving report.
TEST(RecoveryFoundFiles, NumberedFoldersNewestFirstAndTheToolsOwnFilesLeftOut) {
    QTemporaryDir scans;
    const QString scan = scans.filePath(u"2025-03-07T14-05-09"_s);
    QDir().mkpath(scan);
    // The times 1000, 900 and 2000 given to the files below fix the expected listing: pdf, then
    // jpg, then sub/report.xml.
    write(scan + u".1/f0000060.jpg"_s, "jpeg", 1000);
    write(scan + u".1/report.xml"_s, "<dfxml/>", 1000);
    write(scan + u".1/sub/report.xml"_s, "<carved/>", 900);  // a carved file of that name stays
    write(scan + u".1/empty.txt"_s, "");
    write(scan + u".1/.hidden.png"_s, "png");
    write(scan + u".1/x.photorec.ses"_s, "ses");
    write(scan + u".2/f0000500.pdf"_s, "pdf", 2000);
    // This name begins with the scan's full name plus one more digit, so a bare prefix match would
    // wrongly take it; a dot and a number must follow the name directly.
    write(scans.filePath(u"2025-03-07T14-05-099.1/other.jpg"_s), "no");  // another scan's name
    write(scans.filePath(u"photorec.log"_s), "log");
    ::utime(QFile::encodeName(scan + u".1"_s).constData(), nullptr);
    // Folder times are set after the files are written, because creating an entry updates the time
    // of the folder holding it. Here .1 gets the current time and .2 gets ten seconds past the
    // epoch.
    const struct utimbuf old{time_t(10), time_t(10)};
    ::utime(QFile::encodeName(scan + u".2"_s).constData(), &old);

    EXPECT_EQ(paths({}, scans.path()), QStringList());
    const QStringList folders = recoveryOutputFolders(scan);
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders.at(0), scan);
    EXPECT_EQ(folders.at(1), scan + u".1"_s);  // modified later than .2
    EXPECT_EQ(folders.at(2), scan + u".2"_s);

    // The count includes the zero-byte empty.txt while the list below drops it, so the two differ:
    // 4 counted, 3 listed. The hidden file and the session file are in neither.
    EXPECT_EQ(countRecoveredFiles(scan), 4);  // jpg, sub/report.xml, empty.txt, pdf
    // Files are ordered by their own time across folders: the pdf (2000) comes first although its
    // folder .2 is the older one.
    EXPECT_EQ(paths(listAllRecoveredFiles(scan), scans.path()),
              (QStringList{u"2025-03-07T14-05-09.2/f0000500.pdf"_s, u"2025-03-07T14-05-09.1/f0000060.jpg"_s,
                           u"2025-03-07T14-05-09.1/sub/report.xml"_s}));
}

// filePath() merely forms a name, so the scan folder does not exist here. It is still returned as
// the single output folder, and counting or listing it gives nothing rather than an error.
TEST(RecoveryFoundFiles, AScanFolderNeverWrittenToIsItsOnlyFolderWithNothingInIt) {
    QTemporaryDir scans;
    const QString scan = scans.filePath(u"2025-01-01T00-00-00"_s);
    EXPECT_EQ(recoveryOutputFolders(scan), QStringList{scan});
    EXPECT_EQ(countRecoveredFiles(scan), 0);
    EXPECT_TRUE(listAllRecoveredFiles(scan).isEmpty());
}

TEST(RecoveryFoundFiles, OrderIsNewestFirstUndatedLastThenByPath) {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(500, Qt::UTC);
    // With t = 500, /c at 505 leads, /a and /b tie at 500 and fall back to path order, and the two
    // files without a date close the list, again by path.
    QList<RecoveryFoundFile> files{{u"/b"_s, 1, t}, {u"/z"_s, 1, std::nullopt}, {u"/a"_s, 1, t},
                                   {u"/c"_s, 1, t.addSecs(5)}, {u"/y"_s, 1, std::nullopt}};
    sortRecoveryFoundFiles(files);
    EXPECT_EQ(paths(files, u"/"_s), (QStringList{u"c"_s, u"a"_s, u"b"_s, u"y"_s, u"z"_s}));
}

TEST(RecoveryFoundFiles, TheSearchFindsAPathStoredDecomposedByItsComposedName) {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(500, Qt::UTC);
    // As files copied from macOS keep it: "e" followed by the combining acute accent.
    const QList<RecoveryFoundFile> files{{u"/scan.1/Re\u0301cupe\u0301ration/f1.jpg"_s, 1, t},
                                         {u"/scan.1/Recuperation/f2.jpg"_s, 1, t},
                                         {u"/scan.1/RÉCUPÉRATION/f3.pdf"_s, 1, t}};
    // Searches in the French locale with the type filter left open unless a case narrows it, so
    // the differences between the results below come from the query or the filter.
    const auto found = [&](const QString& search, RecoveryTypeFilter filter = RecoveryTypeFilter::all) {
        return paths(filteredRecoveryFiles(files, search, filter, RecoverySortMode::latest, u"fr_FR"_s), u"/scan.1/"_s);
    };
    // Blanks around the query are ignored. f1 matches despite its decomposed accents and f3
    // despite its capitals; f2 has no accents and stays out.
    EXPECT_EQ(found(u"  récupération "_s).size(), 2) << "composed query, decomposed and capital paths";
    EXPECT_EQ(found(u"re\u0301cupe\u0301ration"_s).size(), 2) << "decomposed query";
    EXPECT_EQ(found(u"recuperation"_s).size(), 1) << "accents stay significant";
    // The same query matched f1.jpg and f3.pdf; the document filter leaves the pdf.
    EXPECT_EQ(found(u"récupération"_s, RecoveryTypeFilter::document).size(), 1);
    EXPECT_EQ(found(QString()).size(), 3);
}

TEST(RecoveryAdminIndex, StrictLinesEachPathOnce) {
    // The set is filled by the parser and handed on from call to call, which is how a path already
    // reported by one folder is skipped in the next.
    QSet<QString> seen;
    const QString out = u"12\t60\t/s.1/a.jpg\n"
                        "0\t60\t/s.1/zero.jpg\n"
                        "x\t60\t/s.1/nan.jpg\n"
                        "+7\tnot\t/s.1/undated.png\n"
                        "9\t0\t/s.1/epoch.png\n"
                        "12\t60\t/s.1/a.jpg\n"
                        "3\t60\t/s.1/photorec.ses\n"
                        "4\t60\t/s.1/report.xml\n"
                        "5\t60\n"
                        "\t60\t/s.1/nosize\n"
                        "  \n"_s;
    // Three lines survive: a.jpg, undated.png, whose size "+7" reads as 7 and whose date is no
    // number, and epoch.png, whose time 0 counts as no date. Dropped are a zero, non-numeric or
    // empty size, a repeated path, a missing path field, blank lines and the tool's own files.
    const QList<RecoveryFoundFile> files = parseRecoveryAdminIndex(out, seen, {u"/s"_s, u"/s.1"_s});
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files.at(0), (RecoveryFoundFile{u"/s.1/a.jpg"_s, 12, QDateTime::fromSecsSinceEpoch(60, Qt::UTC)}));
    EXPECT_EQ(files.at(1), (RecoveryFoundFile{u"/s.1/undated.png"_s, 7, std::nullopt}));
    EXPECT_EQ(files.at(2).modifiedAt, std::nullopt);
    EXPECT_TRUE(parseRecoveryAdminIndex(u"12\t60\t/s.1/a.jpg"_s, seen, {}).isEmpty());  // seen in an earlier folder
}

TEST(RecoveryAdminScripts, GnuFormsOnLinuxAndQuotedFolders) {
    const QString fix = recoveryOwnershipFixScript({u"/m/it's/s"_s, u"/m/s.1"_s}, 1000, 1000, CommandPolicy::System::other);
    // Inside single quotes the shell has no escape, so the quote in "it's" closes the string, is
    // added in double quotes and opens the string again.
    EXPECT_TRUE(fix.startsWith(u"for out in '/m/it'\"'\"'s/s' '/m/s.1'; do"_s));
    // -P keeps the recursion from following symbolic links out of the tree, and -- ends the
    // options before the owner and the path.
    EXPECT_TRUE(fix.contains(u"/usr/bin/chown -R -P -- 1000:1000 \"$out\""_s));
    EXPECT_FALSE(fix.contains(u"a+rX"_s));
    // Both forms print size, modification time and path in the order parseRecoveryAdminIndex
    // reads. The tabs are real characters in the script, since GNU stat does not expand backslash
    // escapes given to -c.
    EXPECT_TRUE(recoveryAdminIndexScript(u"/m/s.1"_s, CommandPolicy::System::other).contains(u"/usr/bin/stat -c '%s\t%Y\t%n'"_s));
    EXPECT_TRUE(recoveryAdminIndexScript(u"/m/s.1"_s, CommandPolicy::System::macOS).contains(u"/usr/bin/stat -f '%z\t%m\t%N'"_s));
}

TEST(RecoveryScanFolders, NamesAndWhatAnAdministratorRemovalMayTake) {
    EXPECT_EQ(recoveryScanFolderName(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9))), u"2025-03-07T14-05-09"_s);
    EXPECT_EQ(recoveryCopyFolderName(QDateTime(QDate(2025, 3, 7), QTime(4, 5, 9))), u"Velmora-Recovery-20250307-040509"_s);
    QTemporaryDir dir;
    const QString scans = dir.filePath(u".velmora-recovery"_s);
    QDir().mkpath(scans + u"/s.1"_s);
    QDir().mkpath(dir.filePath(u"outside"_s));
    QFile::link(dir.filePath(u"outside"_s), scans + u"/link"_s);
    // Of five requests s.1 alone passes: link is a symbolic link, outside lies elsewhere, s.1/..
    // resolves to the scans folder itself and missing does not exist. Results are canonical paths,
    // so the expected value is resolved too, in case the temporary folder is reached through a
    // link.
    EXPECT_EQ(removableRecoveryTargets({scans + u"/s.1"_s, scans + u"/link"_s, dir.filePath(u"outside"_s), scans + u"/s.1/.."_s,
                                        scans + u"/missing"_s},
                                       scans),
              QStringList{QFileInfo(scans + u"/s.1"_s).canonicalFilePath()});
    // A scans folder that is a link takes nothing.
    QFile::link(scans, dir.filePath(u"alias"_s));
    EXPECT_TRUE(removableRecoveryTargets({dir.filePath(u"alias/s.1"_s)}, dir.filePath(u"alias"_s)).isEmpty());
}

TEST(RecoveryScanFolders, TheModuleRemovesWhatItCanAndTheAdministratorOnlyWhatIsLeft) {
    QTemporaryDir dir;
    const QString scans = dir.filePath(u".velmora-recovery"_s);
    write(scans + u"/s.1/a.jpg"_s, "a");
    write(scans + u"/photorec.log"_s, "log");
    QDir().mkpath(dir.filePath(u"keep"_s));
    write(dir.filePath(u"keep/precious.txt"_s), "p");
    // A link named like a scan folder: the link itself must go while the folder it points to keeps
    // its content.
    QFile::link(dir.filePath(u"keep"_s), scans + u"/s.2"_s);
    QStringList scripts;
    emptyRecoveryScansFolder(scans, [&](const QString& script) { scripts.append(script); });
    // Hidden is needed to see dot files and System to see broken links, which a plain listing
    // would leave out.
    EXPECT_TRUE(QDir(scans).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"keep/precious.txt"_s)));
    // The callback receives the administrator's script. The test's own user can delete everything
    // here, so it must not be called.
    EXPECT_TRUE(scripts.isEmpty());
}

TEST(RecoveryCopyNames, FreeNamesGetANumber) {
    QTemporaryDir dir;
    write(dir.filePath(u"photo.jpg"_s), "1");
    write(dir.filePath(u"photo-2.jpg"_s), "2");
    write(dir.filePath(u"README"_s), "r");
    // Numbering starts at 2 and goes before the extension: photo.jpg and photo-2.jpg are taken,
    // which gives photo-3.jpg. Without an extension the number is appended, and a free name comes
    // back unchanged.
    EXPECT_EQ(uniqueDestinationPath(dir.filePath(u"photo.jpg"_s)), dir.filePath(u"photo-3.jpg"_s));
    EXPECT_EQ(uniqueDestinationPath(dir.filePath(u"README"_s)), dir.filePath(u"README-2"_s));
    EXPECT_EQ(uniqueDestinationPath(dir.filePath(u"new.png"_s)), dir.filePath(u"new.png"_s));
}

TEST(RecoveryCopyRun, SameNamesFromTwoFoldersAndFailuresCounted) {
    QTemporaryDir source;
    QTemporaryDir destination;
    write(source.filePath(u"a/photo.jpg"_s), "first");
    write(source.filePath(u"b/photo.jpg"_s), "second");
    QFile::link(source.filePath(u"a/photo.jpg"_s), source.filePath(u"c/link.jpg"_s));
    QDir().mkpath(source.filePath(u"c"_s));
    QFile::link(source.filePath(u"a/photo.jpg"_s), source.filePath(u"c/link.jpg"_s));
    const QDateTime at(QDate(2025, 3, 7), QTime(14, 5, 9));
    QList<std::pair<int, int>> steps;
    // Files are copied in list order, so the one from a/ keeps photo.jpg and the one from b/
    // becomes photo-2.jpg.
    const RecoveryCopyOutcome outcome = copyRecoveredFiles(
        {{source.filePath(u"a/photo.jpg"_s), 5, {}}, {source.filePath(u"b/photo.jpg"_s), 6, {}},
         {source.filePath(u"missing.jpg"_s), 1, {}}, {source.filePath(u"c/link.jpg"_s), 1, {}}},
        destination.filePath(u"new/folder"_s), at, [&](int done, int total) { steps.append({done, total}); });
    // Neither new nor new/folder existed, so the parents are created along with the dated folder.
    EXPECT_TRUE(outcome.folderCreated);
    EXPECT_EQ(outcome.folder, destination.filePath(u"new/folder/Velmora-Recovery-20250307-140509"_s));
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_EQ(outcome.failed, 2);  // a missing source and a link are not copied
    QFile first(outcome.folder + u"/photo.jpg"_s);
    QFile second(outcome.folder + u"/photo-2.jpg"_s);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "first");
    EXPECT_EQ(second.readAll(), "second");
    // Progress counts handled files, failures included: it ends at 4 of 4 although two were
    // copied.
    EXPECT_EQ(steps.last(), (std::pair<int, int>{4, 4}));
    // The sources stay: a copy, never a move.
    EXPECT_TRUE(QFile::exists(source.filePath(u"a/photo.jpg"_s)));
}
