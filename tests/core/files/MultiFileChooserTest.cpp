// The application's own multi-file chooser over a real folder tree: what one folder lists and in
// which order, the filters, going into folders (links too) and up, ticking several files across
// folders, and what Accept and Cancel hand back; a folder read off the main thread with a busy
// mark, only the newest reading shown; a tick that redraws its row alone; sizes and dates in the
// chooser's language.
#include "Velmoras/core/files/MultiFileChooser.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// root/ holds the folders and files the chooser lists; outside/ is where a link leads.
struct ChooserTree {
    ChooserTree() {
        tree.makeDir(u"root/b-folder"_s);
        tree.writeFile(u"root/A-folder/inner.pdf"_s);
        tree.makeDir(u"root/.hidden-folder"_s);
        tree.writeFile(u"root/zeta.PDF"_s);
        tree.writeFile(u"root/alpha.pdf"_s);
        tree.writeFile(u"root/notes.txt"_s);
        tree.writeFile(u"root/.secret.pdf"_s);
        tree.writeFile(u"outside/far.pdf"_s);
        tree.makeSymlink(u"root/link-to-outside"_s, tree.path(u"outside"_s));
        tree.makeSymlink(u"root/mirror.pdf"_s, tree.path(u"root/alpha.pdf"_s));
        tree.makeSymlink(u"root/broken.pdf"_s, tree.path(u"root/missing.pdf"_s));
    }
    QString root(const QString& relative = {}) const {
        return relative.isEmpty() ? tree.path(u"root"_s) : tree.path(u"root/"_s + relative);
    }
    FixtureTree tree;
};

// "name/" for a folder row, "name" for a file row, in the listed order.
// The listing is read off the main thread: each call waits until the folder shown is read.
QStringList listed(MultiFileChooser& chooser) {
    EXPECT_TRUE(chooser.waitForListing());
    QStringList out;
    for (int i = 0; i < chooser.rows()->count(); ++i) {
        const QVariantMap map = chooser.rows()->row(i);
        out << map.value(u"name"_s).toString() + (map.value(u"folder"_s).toBool() ? u"/"_s : QString());
    }
    return out;
}

struct ListingCase {
    const char* name;
    QStringList nameFilters;
    int currentFilter;
    QStringList expected;
};

class MultiFileChooserListingTest : public testing::TestWithParam<ListingCase> {};

TEST_P(MultiFileChooserListingTest, ListsFoldersFirstThenTheFilesTheFilterTakes) {
    const ListingCase& c = GetParam();
    ChooserTree t;
    MultiFileChooser chooser;
    chooser.begin({u"Pick"_s, c.nameFilters, t.root()}, [](std::optional<QStringList>) {});
    chooser.setCurrentFilter(c.currentFilter);
    EXPECT_EQ(chooser.folder(), t.root());
    EXPECT_EQ(listed(chooser), c.expected);
}

// Hidden entries never show; a link shows as what it points to, a broken one not at all;
// patterns match whatever the case of the name.
INSTANTIATE_TEST_SUITE_P(
    Folders, MultiFileChooserListingTest,
    testing::Values(ListingCase{"pdfFilter", {u"PDF (*.pdf)"_s, u"All files (*)"_s}, 0,
                                {u"A-folder/"_s, u"b-folder/"_s, u"link-to-outside/"_s, u"alpha.pdf"_s, u"mirror.pdf"_s, u"zeta.PDF"_s}},
                    ListingCase{"secondFilter", {u"PDF (*.pdf)"_s, u"All files (*)"_s}, 1,
                                {u"A-folder/"_s, u"b-folder/"_s, u"link-to-outside/"_s, u"alpha.pdf"_s, u"mirror.pdf"_s,
                                 u"notes.txt"_s, u"zeta.PDF"_s}},
                    ListingCase{"noFilter", {}, 0,
                                {u"A-folder/"_s, u"b-folder/"_s, u"link-to-outside/"_s, u"alpha.pdf"_s, u"mirror.pdf"_s,
                                 u"notes.txt"_s, u"zeta.PDF"_s}},
                    ListingCase{"filterOutOfRangeKeepsTheFirst", {u"Text (*.txt)"_s}, 5,
                                {u"A-folder/"_s, u"b-folder/"_s, u"link-to-outside/"_s, u"notes.txt"_s}}),
    [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

class MultiFileChooserTest : public testing::Test {
protected:
    void open(const QStringList& filters = {u"PDF (*.pdf)"_s}) {
        chooser.begin({u"Select one or more PDF files."_s, filters, t.root()}, [this](std::optional<QStringList> chosen) {
            ++answers;
            answer = std::move(chosen);
        });
        settle();
    }
    void settle() { ASSERT_TRUE(chooser.waitForListing()); }
    ChooserTree t;
    MultiFileChooser chooser;
    int answers = 0;
    std::optional<QStringList> answer;
};

TEST_F(MultiFileChooserTest, TicksAcrossFoldersAndAcceptsTheTickedPathsInOrder) {
    open();
    EXPECT_FALSE(chooser.acceptEnabled());
    chooser.enter(t.root(u"A-folder"_s));
    EXPECT_EQ(chooser.folder(), t.root(u"A-folder"_s));
    EXPECT_EQ(listed(chooser), QStringList{u"inner.pdf"_s});
    chooser.toggle(t.root(u"A-folder/inner.pdf"_s));
    chooser.goUp();
    settle();
    EXPECT_EQ(chooser.folder(), t.root());
    chooser.toggle(t.root(u"zeta.PDF"_s));
    chooser.toggle(t.root(u"alpha.pdf"_s));
    chooser.toggle(t.root(u"zeta.PDF"_s));  // ticked twice: off again
    EXPECT_EQ(chooser.countText(), u"2 file(s) selected"_s);
    EXPECT_TRUE(chooser.acceptEnabled());
    chooser.accept();
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (QStringList{t.root(u"A-folder/inner.pdf"_s), t.root(u"alpha.pdf"_s)}));
    EXPECT_FALSE(chooser.isOpen());
    chooser.accept();
    EXPECT_EQ(answers, 1);
}

TEST_F(MultiFileChooserTest, OnlyListedEntriesCanBeEnteredOrTicked) {
    open();
    chooser.enter(t.root(u"alpha.pdf"_s));                  // a file
    chooser.enter(t.tree.path(u"outside"_s));               // not listed here
    chooser.enter(t.root(u".hidden-folder"_s));             // hidden
    EXPECT_EQ(chooser.folder(), t.root());
    chooser.toggle(t.root(u"b-folder"_s));                  // a folder
    chooser.toggle(t.root(u"notes.txt"_s));                 // filtered out
    chooser.toggle(t.root(u".secret.pdf"_s));               // hidden
    chooser.toggle(t.tree.path(u"outside/far.pdf"_s));      // elsewhere
    EXPECT_TRUE(chooser.ticked().isEmpty());
    EXPECT_FALSE(chooser.acceptEnabled());
}

// A linked folder is listed through the link: its files come back under the link's path, and Up
// returns to the folder holding the link, not to the target's parent.
TEST_F(MultiFileChooserTest, LinkedFoldersAreEnteredThroughTheLink) {
    open();
    chooser.enter(t.root(u"link-to-outside"_s));
    EXPECT_EQ(chooser.folder(), t.root(u"link-to-outside"_s));
    EXPECT_EQ(listed(chooser), QStringList{u"far.pdf"_s});
    chooser.toggle(t.root(u"link-to-outside/far.pdf"_s));
    chooser.toggle(t.tree.path(u"outside/far.pdf"_s));  // the target's own path is not listed
    chooser.goUp();
    settle();
    EXPECT_EQ(chooser.folder(), t.root());
    chooser.toggle(t.root(u"mirror.pdf"_s));
    chooser.accept();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (QStringList{t.root(u"link-to-outside/far.pdf"_s), t.root(u"mirror.pdf"_s)}));
}

TEST_F(MultiFileChooserTest, CancelHandsBackNothing) {
    open();
    chooser.toggle(t.root(u"alpha.pdf"_s));
    chooser.cancel();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(chooser.isOpen());
    EXPECT_EQ(chooser.rows()->count(), 0);

    // A chooser opened again over an open one answers the first as cancelled; so does its end.
    open();
    answer = QStringList{u"sentinel"_s};
    open();
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(answer.has_value());
    auto gone = std::make_unique<MultiFileChooser>();
    std::optional<QStringList> last = QStringList{u"sentinel"_s};
    gone->begin({u"t"_s, {}, t.root()}, [&last](std::optional<QStringList> chosen) { last = std::move(chosen); });
    EXPECT_TRUE(gone->isOpen());
    gone.reset();
    EXPECT_FALSE(last.has_value());
}

TEST_F(MultiFileChooserTest, OpensAtHomeWhereTheFolderIsMissingAndStopsAtTheTop) {
    chooser.begin({u"t"_s, {}, t.root(u"missing"_s)}, [](std::optional<QStringList>) {});
    EXPECT_EQ(chooser.folder(), QDir::homePath());
    chooser.begin({u"t"_s, {}, u"relative/path"_s}, [](std::optional<QStringList>) {});
    EXPECT_EQ(chooser.folder(), QDir::homePath());
    chooser.begin({u"t"_s, {}, u"/"_s}, [](std::optional<QStringList>) {});
    EXPECT_FALSE(chooser.canGoUp());
    chooser.goUp();
    EXPECT_EQ(chooser.folder(), u"/"_s);
}

TEST_F(MultiFileChooserTest, TextsInBothLanguages) {
    bool french = true;
    chooser.setLanguageSource([&french] { return french; });
    open();
    EXPECT_EQ(chooser.acceptLabel(), u"Ouvrir"_s);
    EXPECT_EQ(chooser.cancelLabel(), u"Annuler"_s);
    EXPECT_EQ(chooser.upLabel(), u"Dossier parent"_s);
    EXPECT_EQ(chooser.countText(), u"0 fichier(s) sélectionné(s)"_s);
    french = false;
    EXPECT_EQ(chooser.acceptLabel(), u"Open"_s);
    EXPECT_EQ(chooser.cancelLabel(), u"Cancel"_s);
    EXPECT_EQ(chooser.upLabel(), u"Up"_s);
    EXPECT_EQ(chooser.title(), u"Select one or more PDF files."_s);
}

bool waitFor(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) QThread::msleep(2);
    return condition();
}

// A reading held back on the worker until the test lets it go; the real one then runs.
struct HeldLister {
    MultiFileChooser::Lister lister() {
        return [this](const QString& folder, const QStringList& patterns, const JobContext& context) {
            readingThread = QThread::currentThread();
            ++started;
            if (folder == heldFolder) release.acquire();
            return MultiFileChooser::listFolder(folder, patterns, context);
        };
    }
    QString heldFolder;
    QSemaphore release;
    std::atomic<int> started{0};
    std::atomic<QThread*> readingThread{nullptr};
};

// Opening reads the folder on a worker: the call returns at once with the busy mark up and no
// row, the main loop keeps turning while the reading waits, and the rows arrive when it ends.
TEST_F(MultiFileChooserTest, AFolderIsReadOffTheMainThreadBehindABusyMark) {
    HeldLister held;
    held.heldFolder = t.root();
    chooser.setLister(held.lister());
    chooser.begin({u"Pick"_s, {}, t.root()}, [](std::optional<QStringList>) {});
    EXPECT_TRUE(chooser.isBusy());
    EXPECT_EQ(chooser.rows()->count(), 0);
    EXPECT_EQ(chooser.busyText(), u"Reading the folder…"_s);

    // The main loop answers a timer while the folder is still being read.
    ASSERT_TRUE(waitFor([&held] { return held.started.load() == 1; }));
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    const QDeadlineTimer deadline(5000);
    while (!ticked && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(chooser.isBusy());
    EXPECT_EQ(chooser.rows()->count(), 0);

    held.release.release();
    ASSERT_TRUE(chooser.waitForListing());
    EXPECT_FALSE(chooser.isBusy());
    EXPECT_NE(held.readingThread.load(), QThread::currentThread());
    EXPECT_EQ(listed(chooser).size(), 7);
}

// Going elsewhere while a folder is read shows the newer folder only: the older reading, once it
// ends, changes nothing; nor does one that ends after the chooser was closed.
TEST_F(MultiFileChooserTest, OnlyTheNewestReadingIsShown) {
    HeldLister held;
    held.heldFolder = t.root(u"A-folder"_s);
    chooser.setLister(held.lister());
    open();
    chooser.enter(t.root(u"A-folder"_s));
    EXPECT_TRUE(chooser.isBusy());
    ASSERT_TRUE(waitFor([&held] { return held.started.load() == 2; }));  // the held reading has begun
    chooser.goUp();
    held.release.release();
    settle();
    EXPECT_EQ(chooser.folder(), t.root());
    EXPECT_EQ(listed(chooser).size(), 6);
    // The held reading has ended by now (a pool of one thread runs them in turn), and was dropped.
    EXPECT_EQ(held.started.load(), 3);
    EXPECT_FALSE(listed(chooser).contains(u"inner.pdf"_s));

    chooser.enter(t.root(u"A-folder"_s));
    ASSERT_TRUE(waitFor([&held] { return held.started.load() == 4; }));
    chooser.cancel();
    held.release.release();
    EXPECT_FALSE(chooser.isBusy());
    QCoreApplication::processEvents();
    EXPECT_TRUE(chooser.waitForListing());
    EXPECT_EQ(chooser.rows()->count(), 0);
}

// A tick redraws the row it changes and nothing else: no reset, so a view keeps where it was.
// A change of language redraws the texts in place too.
TEST_F(MultiFileChooserTest, ATickRedrawsItsRowWithoutResettingTheList) {
    open();
    MultiFileChooserRows& rows = *chooser.rows();
    const int alpha = 3;  // after the three folders
    ASSERT_EQ(rows.row(alpha).value(u"name"_s).toString(), u"alpha.pdf"_s);
    int resets = 0;
    QList<std::pair<int, int>> redrawn;
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                     [&redrawn](const QModelIndex& first, const QModelIndex& last) { redrawn.append({first.row(), last.row()}); });
    chooser.toggle(t.root(u"alpha.pdf"_s));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(redrawn, (QList<std::pair<int, int>>{{alpha, alpha}}));
    EXPECT_TRUE(rows.row(alpha).value(u"ticked"_s).toBool());
    EXPECT_FALSE(rows.row(alpha + 1).value(u"ticked"_s).toBool());
    chooser.languageDidChange();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(redrawn.size(), 2);
}

// Each file shows its size and its date as the chooser's language writes them; a folder shows no
// size. A link shows what it points to.
TEST_F(MultiFileChooserTest, SizesAndDatesFollowTheLanguage) {
    t.tree.writeFile(u"root/four.pdf"_s, QByteArray(4096, 'x'));
    const QDateTime when(QDate(2025, 3, 14), QTime(15, 4));
    ASSERT_TRUE(t.tree.setModified(u"root/four.pdf"_s, when));
    bool french = true;
    chooser.setLanguageSource([&french] { return french; });
    open();
    const auto rowOf = [this](const QString& name) {
        for (int i = 0; i < chooser.rows()->count(); ++i)
            if (chooser.rows()->row(i).value(u"name"_s).toString() == name) return chooser.rows()->row(i);
        return QVariantMap{};
    };
    EXPECT_EQ(rowOf(u"four.pdf"_s).value(u"sizeText"_s).toString(), u"4 Ko"_s);
    const QString frenchDate = rowOf(u"four.pdf"_s).value(u"dateText"_s).toString();
    EXPECT_TRUE(frenchDate.startsWith(u"14 mars 2025"_s)) << frenchDate.toStdString();
    EXPECT_TRUE(frenchDate.endsWith(u"15:04"_s)) << frenchDate.toStdString();
    EXPECT_EQ(rowOf(u"A-folder"_s).value(u"sizeText"_s).toString(), QString());
    EXPECT_EQ(rowOf(u"alpha.pdf"_s).value(u"sizeText"_s).toString(), u"Zéro Ko"_s);
    french = false;
    chooser.languageDidChange();
    EXPECT_EQ(rowOf(u"four.pdf"_s).value(u"sizeText"_s).toString(), u"4 KB"_s);
    const QString englishDate = rowOf(u"four.pdf"_s).value(u"dateText"_s).toString();
    EXPECT_TRUE(englishDate.startsWith(u"Mar 14, 2025"_s)) << englishDate.toStdString();
    EXPECT_FALSE(englishDate.contains(u"14 Mar"_s));
}

// Saving: where the typed name goes, which names can be a file's, a name taken by a file or a
// folder, and a click on a listed file.
struct SaveCase {
    const char* name;
    QString typed;     // the name typed over the suggested one (null: kept)
    bool accepted;     // Save is enabled
    QString answered;  // relative to root; empty: no answer yet
};

class MultiFileChooserSaveTest : public testing::TestWithParam<SaveCase> {};

TEST_P(MultiFileChooserSaveTest, SavesUnderTheTypedName) {
    const SaveCase& c = GetParam();
    ChooserTree t;
    MultiFileChooser chooser;
    std::optional<QStringList> answer;
    chooser.begin({u"Export backup key"_s, {u"Text (*.txt)"_s}, t.root(), u"Velmoras-Backup-Key.txt"_s},
                  [&answer](std::optional<QStringList> chosen) { answer = std::move(chosen); });
    ASSERT_TRUE(chooser.waitForListing());
    EXPECT_TRUE(chooser.isSaving());
    EXPECT_EQ(chooser.fileName(), u"Velmoras-Backup-Key.txt"_s);
    if (!c.typed.isNull()) chooser.setFileName(c.typed);
    EXPECT_EQ(chooser.acceptEnabled(), c.accepted);
    chooser.accept();
    if (c.answered.isEmpty()) {
        EXPECT_FALSE(answer.has_value());
        EXPECT_TRUE(chooser.isOpen());
        return;
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, QStringList{t.root(c.answered)});
}

INSTANTIATE_TEST_SUITE_P(
    Names, MultiFileChooserSaveTest,
    testing::Values(SaveCase{"suggested", QString(), true, u"Velmoras-Backup-Key.txt"_s},
                    SaveCase{"typed", u"  my key.txt "_s, true, u"my key.txt"_s},
                    SaveCase{"hiddenNameIsAName", u".key"_s, true, u".key"_s},
                    SaveCase{"empty", u""_s, false, QString()},
                    SaveCase{"blank", u"   "_s, false, QString()},
                    SaveCase{"withASlash", u"b-folder/key.txt"_s, false, QString()},
                    SaveCase{"dot", u"."_s, false, QString()},
                    SaveCase{"dotDot", u".."_s, false, QString()}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// A name taken by a file is replaced only once the user says so; keeping it goes back to the name.
// A name taken by a folder goes into it. A listed file lends its name and is never ticked.
TEST_F(MultiFileChooserTest, SavingOverAFileAsksFirstAndAFolderNameGoesIntoIt) {
    bool french = false;
    chooser.setLanguageSource([&french] { return french; });
    chooser.begin({u"Save"_s, {u"Text (*.txt)"_s}, t.root(), u"key.txt"_s}, [this](std::optional<QStringList> chosen) {
        ++answers;
        answer = std::move(chosen);
    });
    settle();
    EXPECT_EQ(chooser.acceptLabel(), u"Save"_s);
    EXPECT_TRUE(chooser.countText().isEmpty());
    EXPECT_EQ(listed(chooser), (QStringList{u"A-folder/"_s, u"b-folder/"_s, u"link-to-outside/"_s, u"notes.txt"_s}));
    chooser.toggle(t.root(u"notes.txt"_s));
    EXPECT_EQ(chooser.fileName(), u"notes.txt"_s);
    EXPECT_TRUE(chooser.ticked().isEmpty());
    chooser.accept();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(chooser.replaceQuestion(), u"\"notes.txt\" already exists in this folder. Replace it?"_s);
    EXPECT_FALSE(chooser.acceptEnabled());
    french = true;
    EXPECT_EQ(chooser.replaceQuestion(), u"« notes.txt » existe déjà dans ce dossier. Le remplacer ?"_s);
    EXPECT_EQ(chooser.replaceLabel(), u"Remplacer"_s);
    EXPECT_EQ(chooser.acceptLabel(), u"Enregistrer"_s);
    chooser.keepExisting();
    EXPECT_TRUE(chooser.replaceQuestion().isEmpty());
    EXPECT_EQ(answers, 0);
    chooser.accept();
    chooser.confirmReplace();
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, QStringList{t.root(u"notes.txt"_s)});
    EXPECT_EQ(t.tree.read(u"root/notes.txt"_s), QByteArray()) << "the chooser writes nothing";

    chooser.begin({u"Save"_s, {}, t.root(), u"b-folder"_s}, [this](std::optional<QStringList> chosen) {
        ++answers;
        answer = std::move(chosen);
    });
    settle();
    chooser.accept();
    settle();
    EXPECT_EQ(chooser.folder(), t.root(u"b-folder"_s));
    EXPECT_EQ(answers, 1);
    chooser.setFileName(u"key.txt"_s);
    chooser.accept();
    ASSERT_EQ(answers, 2);
    EXPECT_EQ(*answer, QStringList{t.root(u"b-folder/key.txt"_s)});
}

}  // namespace

