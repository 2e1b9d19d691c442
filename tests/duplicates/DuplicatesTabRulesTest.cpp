// The texts, marks and enabled states of the duplicates tab, and its search.
#include "Velmoras/duplicates/DuplicateDateFormatter.h"
#include "Velmoras/duplicates/DuplicatesTabRules.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::duplicates_tab;

namespace {

// Both dates stay empty, so a result that uses these items can rest only on the path, the size and
// the place in the group.
DuplicateFileItem file(const QString& path, qint64 size = 10) { return {path, size, std::nullopt, std::nullopt}; }

// Built once, on the first call, and then shared. The search test filters this list and looks its
// results up in the same list, so positions stay comparable between the two calls.
const QList<DuplicateGroup>& sampleGroups() {
    static const QList<DuplicateGroup> groups{
        {u"aaaa1111bbbb"_s, 10, {file(u"/home/u/Documents/Report.pdf"_s), file(u"/home/u/Downloads/report (1).pdf"_s)}},
        {u"cccc2222dddd"_s, 20, {file(u"/home/u/Pictures/Holiday/IMG_0001.JPG"_s), file(u"/home/u/Desktop/copy.jpg"_s)}},
        {u"eeee3333ffff"_s, 30, {file(u"/home/u/Music/song.mp3"_s), file(u"/home/u/Music/Old/song.mp3"_s)}},
    };
    return groups;
}

struct FilterCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique among the cases and hold only letters, digits and underscores, as GoogleTest
    // requires.
    const char* name;
    QString search;
    QList<int> shown;  // indexes into sampleGroups, in order
};

class DuplicateSearchTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DuplicateSearchTest, ShowsWholeGroupsInTheirOrder) {
    const FilterCase& c = GetParam();
    const QList<DuplicateGroup> shown = filterDuplicateGroups(sampleGroups(), c.search);
    QList<int> indexes;
    // Turning the shown groups back into positions checks the choice and the order in one
    // comparison. A group that is not in the sample gives -1, which no case expects.
    for (const DuplicateGroup& g : shown) indexes.append(int(sampleGroups().indexOf(g)));
    EXPECT_EQ(indexes, c.shown);
    // A shown group keeps all its files, matching or not.
    for (const DuplicateGroup& g : shown) EXPECT_EQ(g.items.size(), 2);
}

// Matching ignores case and looks at the whole path. "Old/" is found only in
// /home/u/Music/Old/song.mp3, yet group 2 comes back with both files. "  report  \n" is trimmed to
// "report" and finds group 0, while the space inside "report (1)" is kept and matches the second
// file of that group. "/home/u/" is in all six paths, so the three groups come back as 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateSearchTest,
    ::testing::Values(FilterCase{"EmptyShowsAll", u""_s, {0, 1, 2}},
                      FilterCase{"BlanksAndLineBreaksShowAll", u"  \n\t \r\n"_s, {0, 1, 2}},
                      FilterCase{"CapitalsMatchLowerCaseNames", u"COPY"_s, {1}},
                      FilterCase{"LowerCaseMatchesCapitalNames", u"img_0001"_s, {1}},
                      FilterCase{"FolderPartOfThePath", u"holiday"_s, {1}},
                      FilterCase{"TrimmedBeforeMatching", u"  report  \n"_s, {0}},
                      FilterCase{"SeveralGroupsKeepTheirOrder", u"/home/u/"_s, {0, 1, 2}},
                      FilterCase{"OneMatchingFileShowsTheGroup", u"Old/"_s, {2}},
                      FilterCase{"InnerSpacesCount", u"report (1)"_s, {0}},
                      FilterCase{"NothingMatches", u"zzz"_s, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// A plain TEST beside the parameterized suite of the same name: the latter is registered with the
// prefix "Cases/", so the two stay separate suites.
TEST(DuplicateSearchTest, FileNameIsTheLastPathComponent) {
    EXPECT_EQ(duplicateFileName(u"/home/u/a/b.txt"_s), u"b.txt"_s);
    // A closing slash is dropped before the name is taken, so a folder path gives "folder" and not
    // an empty name.
    EXPECT_EQ(duplicateFileName(u"/home/u/folder/"_s), u"folder"_s);
    EXPECT_EQ(duplicateFileName(u"plain"_s), u"plain"_s);
}

// --- Texts, both languages ----------------------------------------------------------------------

struct TextCase {
    const char* name;
    // Computed while GoogleTest registers the cases, before a test body runs. The functions called
    // in the list must therefore depend on their arguments alone, not on something a test sets up.
    QString text;
    QString expected;
};

class DuplicatesTabTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DuplicatesTabTextTest, ReadsAsShown) { EXPECT_EQ(GetParam().text, GetParam().expected); }

// The language flag comes last in summaryLine, third in removalAlertMessage and first in
// grantMessage, where the second flag selects macOS. Sizes use units of 1000 without decimals:
// 1500 bytes are 1.5 KB, shown as 2 KB. A hard link count adds a second line to the alert. On
// macOS the folder names are fixed, so the list passed in changes nothing; elsewhere it fills the
// parentheses, which disappear when it has no entry. Hash labels keep at most eight characters, so
// "abc" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicatesTabTextTest,
    ::testing::Values(
        TextCase{"SummaryFrench", summaryLine(2, 5, true), u"2 groupe(s) • 5 fichier(s) à supprimer"_s},
        TextCase{"SummaryEnglish", summaryLine(2, 5, false), u"2 group(s) • 5 file(s) to remove"_s},
        TextCase{"SummaryNothing", summaryLine(0, 0, false), u"0 group(s) • 0 file(s) to remove"_s},
        TextCase{"AlertFrench", removalAlertMessage(3, 1500, true), u"3 fichier(s) seront placés dans la corbeille • 2 Ko"_s},
        TextCase{"AlertEnglish", removalAlertMessage(3, 1500, false), u"3 file(s) will be moved to the Trash • 2 KB"_s},
        TextCase{"AlertHardLinksFrench", removalAlertMessage(3, 1500, true, 1),
                 u"3 fichier(s) seront placés dans la corbeille • 2 Ko\n1 d'entre eux sont des liens physiques d'un même "
                 u"fichier : retirer un lien physique ne libère aucun espace."_s},
        TextCase{"AlertHardLinksEnglish", removalAlertMessage(2, 0, false, 2),
                 u"2 file(s) will be moved to the Trash • Zero KB\n2 of them are hard links of one file: removing a hard "
                 u"link frees no space."_s},
        TextCase{"GrantHereEnglish", grantMessage(false, false, {u"Desktop"_s, u"Documents"_s, u"Videos"_s}),
                 u"Select user folders to scan (Desktop, Documents, Videos). This desktop asks for no access permission: "
                 u"the full scan reads the folders authorized here, and the choice is kept for the next scans."_s},
        TextCase{"GrantHereFrench", grantMessage(true, false, {u"Bureau"_s, u"Téléchargements"_s, u"Vidéos"_s}),
                 u"Sélectionne les dossiers utilisateur à scanner (Bureau, Téléchargements, Vidéos). Ce bureau ne demande "
                 u"aucune autorisation d'accès : l'analyse complète lit les dossiers autorisés ici, et ce choix est "
                 u"mémorisé pour les analyses suivantes."_s},
        TextCase{"GrantHereNoFolder", grantMessage(false, false, {}),
                 u"Select user folders to scan. This desktop asks for no access permission: the full scan reads the "
                 u"folders authorized here, and the choice is kept for the next scans."_s},
        TextCase{"GrantMacOS", grantMessage(false, true, {u"Desktop"_s}),
                 u"Select user folders to scan (Documents, Downloads, Pictures, Music, Movies, Desktop). Access will be "
                 u"saved to avoid repeated popups."_s},
        TextCase{"GrantMacOSFrench", grantMessage(true, true, {}),
                 u"Sélectionne les dossiers utilisateur à scanner (Documents, Téléchargements, Images, Musique, Vidéos, "
                 u"Bureau). L'accès sera mémorisé pour éviter les popups répétés."_s},
        TextCase{"HashCutToEight", groupHashLabel(u"0123456789abcdef"_s), u"#01234567"_s},
        TextCase{"ShortHashWhole", groupHashLabel(u"abc"_s), u"#abc"_s},
        TextCase{"EmptyHash", groupHashLabel(QString()), u"#"_s},
        TextCase{"CountTwo", groupCountLabel(2), u"2x"_s},
        TextCase{"CountTwelve", groupCountLabel(12), u"12x"_s}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The result is the group's size times its file count less one: 7 bytes with three files give 7 ×
// 2 = 14. The size is read from the group and not from its files: in the last case the files say
// 10 bytes, the group says 5 << 32, and two removable copies give 10 << 32.
TEST(DuplicateGroupHeaderTest, ReclaimableSizeCountsAllButOneFile) {
    EXPECT_EQ(groupReclaimableBytes({u"h"_s, 1000, {file(u"/a"_s, 1000), file(u"/b"_s, 1000)}}), 1000);
    EXPECT_EQ(groupReclaimableBytes({u"h"_s, 7, {file(u"/a"_s, 7), file(u"/b"_s, 7), file(u"/c"_s, 7)}}), 14);
    EXPECT_EQ(groupReclaimableBytes({u"h"_s, 7, {file(u"/a"_s, 7)}}), 0);
    // A group without files gives 0, not the -7 that the bare formula would produce.
    EXPECT_EQ(groupReclaimableBytes({u"h"_s, 7, {}}), 0);
    // Large files do not overflow the count of the multiplication.
    EXPECT_EQ(groupReclaimableBytes({u"h"_s, qint64(5) << 32, {file(u"/a"_s), file(u"/b"_s), file(u"/c"_s)}}),
              qint64(10) << 32);
}

// --- Row marks ----------------------------------------------------------------------------------

struct MarksCase {
    const char* name;
    // No value stands for a group without a chosen file; no row is then marked as kept.
    std::optional<QString> keeper;
    QString path;
    // Passed in as an answer already known, so the rule is tested without asking the file system.
    bool trashable;
    // The three flags are, in order: kept, newest of the group, protected.
    RowMarks expected;
};

class DuplicateRowMarksTest : public ::testing::TestWithParam<MarksCase> {};

TEST_P(DuplicateRowMarksTest, MarksFollowTheKeeperAndTheRemovalRule) {
    // The files have no dates, so the newest mark can only come from the first place in the group.
    // Callers must pass the files newest first.
    const DuplicateGroup group{u"h"_s, 1, {file(u"/home/u/d/new"_s), file(u"/home/u/d/old"_s), file(u"/Applications/x"_s)}};
    const MarksCase& c = GetParam();
    EXPECT_EQ(rowMarks(group, c.keeper, c.path, c.trashable), c.expected);
}

// A row is protected when it cannot be moved to the trash and is not the kept file.
// /Applications/x is protected while "new" is kept, and loses the mark once it is the keeper
// itself. The newest mark does not follow the keeper: with "old" kept, "new" still carries it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateRowMarksTest,
    ::testing::Values(
        MarksCase{"DefaultKeeperIsNewestAndKept", u"/home/u/d/new"_s, u"/home/u/d/new"_s, true, {true, true, false}},
        MarksCase{"OtherFileOfTheGroup", u"/home/u/d/new"_s, u"/home/u/d/old"_s, true, {false, false, false}},
        MarksCase{"KeptFileMovedAwayFromTheNewest", u"/home/u/d/old"_s, u"/home/u/d/new"_s, true, {false, true, false}},
        MarksCase{"UntrashableNotKeptIsProtected", u"/home/u/d/new"_s, u"/Applications/x"_s, false, {false, false, true}},
        MarksCase{"UntrashableButKeptIsNotProtected", u"/Applications/x"_s, u"/Applications/x"_s, false, {true, false, false}},
        MarksCase{"NoKeeper", std::nullopt, u"/home/u/d/old"_s, true, {false, false, false}}),
    [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

// --- Enabled states and content -----------------------------------------------------------------

TEST(DuplicatesTabStatesTest, ButtonsAndContent) {
    // The first argument tells whether there are groups, the second whether a scan is running. A
    // running scan disables the button even with results.
    EXPECT_TRUE(autoKeepEnabled(true, false));
    EXPECT_FALSE(autoKeepEnabled(false, false));
    EXPECT_FALSE(autoKeepEnabled(true, true));
    EXPECT_TRUE(removeEnabled(1, false));
    EXPECT_FALSE(removeEnabled(0, false));
    EXPECT_FALSE(removeEnabled(4, true));
    // A running scan wins over the count, so three groups left from before are not shown as a list
    // meanwhile.
    EXPECT_EQ(content(true, 3), Content::scanning);
    EXPECT_EQ(content(false, 3), Content::list);
    EXPECT_EQ(content(false, 0), Content::empty);
    EXPECT_EQ(contentName(Content::scanning), u"scanning"_s);
}

// --- Dates --------------------------------------------------------------------------------------

TEST(DuplicateDateFormatterTest, MediumDateShortTimeOfTheLocaleAndNAWhenAbsent) {
    // Built in local time, so the formatted hour is 15:04 in whatever time zone the test runs.
    const QDateTime local(QDate(2026, 12, 19), QTime(15, 4), Qt::LocalTime);
    const DuplicateDateFormatter english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString en = english.format(local);
    // Only fragments are compared, because the text between date and time and the space before PM
    // come from locale data that can differ between Qt releases.
    EXPECT_TRUE(en.contains(u"Dec 19, 2026"_s)) << en.toStdString();
    EXPECT_TRUE(en.contains(u"3:04"_s)) << en.toStdString();
    // The time was built with zero seconds, so a longer format would print 3:04:00 and be caught
    // here.
    EXPECT_FALSE(en.contains(u":00"_s)) << "short time has no seconds: " << en.toStdString();
    const DuplicateDateFormatter french(QLocale(QLocale::French, QLocale::France));
    const QString fr = french.format(local);
    EXPECT_TRUE(fr.contains(u"19 déc. 2026"_s)) << fr.toStdString();
    EXPECT_TRUE(fr.contains(u"15:04"_s)) << fr.toStdString();
    // A missing date, in both languages.
    EXPECT_EQ(english.format(std::optional<QDateTime>()), u"N/A"_s);
    EXPECT_EQ(french.format(std::optional<QDateTime>()), u"N/A"_s);
    // A default-constructed QDateTime is invalid and counts as missing, just like an empty
    // optional.
    EXPECT_EQ(french.format(QDateTime()), u"N/A"_s);
    // The screens share one formatter per language, which writes that language whatever the
    // system's locale.
    EXPECT_EQ(&DuplicateDateFormatter::forLanguage(true), &DuplicateDateFormatter::forLanguage(true));
    // A default-constructed QLocale takes the current default. That default is shared by the whole
    // process, so it is saved here and put back at the end for the tests that follow.
    const QLocale system;
    // The default is set to the opposite of the language asked for, so a formatter that read it
    // would give the wrong text.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(DuplicateDateFormatter::forLanguage(true).format(local).contains(u"19 déc. 2026"_s));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_TRUE(DuplicateDateFormatter::forLanguage(false).format(local).contains(u"Dec 19, 2026"_s));
    QLocale::setDefault(system);
}

}  // namespace
