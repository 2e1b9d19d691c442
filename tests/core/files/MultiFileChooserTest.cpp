// The application's own multi-file chooser over a real folder tree: what one folder lists and in
// which order, the filters, going into folders (links too) and up, ticking several files across
// folders, and what Accept and Cancel hand back.
#include "Velmoras/core/files/MultiFileChooser.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QVariantMap>

#include <gtest/gtest.h>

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
QStringList listed(const MultiFileChooser& chooser) {
    QStringList out;
    for (const QVariant& row : chooser.rows()) {
        const QVariantMap map = row.toMap();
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
    }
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
    EXPECT_TRUE(chooser.rows().isEmpty());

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

}  // namespace
