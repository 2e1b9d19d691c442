// What the vault tab derives from the library: filter, grouping, open folders, counts, the
// progress counter, the conflict message, the set-up form and the recovery page address.
#include "Velmoras/vault/screen/DocumentProtectionScreenRules.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

// Checks the vault tab's derivation rules as plain functions, with no model, vault or window: the
// tests build screen items or literal arguments, call a rule and compare what it returns. `item`
// and `ids` carry library items in and out, so a grouping or a filter result is compared as a
// short list of ids. Rules with several outcomes use a case struct, a fixture without members and
// a list of named cases. The case name becomes part of the GoogleTest name, so it must be unique
// within its list and made of letters and digits.
DocumentProtectionScreenItem item(const QString& id, const QString& path, bool folder = false) {
    // The last member stays empty, as no expectation in these tests looks at it.
    return {id, folder, path, {}};
}

// Order and repeats are kept, so comparing two id lists also checks the sort order and that no
// item came back twice.
QStringList ids(const QList<DocumentProtectionScreenItem>& items) {
    QStringList out;
    for (const auto& i : items) out.append(i.id);
    return out;
}

}  // namespace

// The input is out of order on purpose: x precedes b although both are in /A, and the root item
// comes last, so the sorted result cannot come from the library order.
TEST(DocumentProtectionScreenRulesTest, GroupsByFolderSortedWithoutRegardToCase) {
    const auto groups = vaultFolderGroups({item(u"x"_s, u"/A/x.vlmrcrypt"_s), item(u"y"_s, u"/a/y.vlmrcrypt"_s),
                                           item(u"b"_s, u"/A/b.vlmrcrypt"_s), item(u"r"_s, u"/root.txt"_s)});
    ASSERT_EQ(groups.size(), 3);
    // An item directly under the root belongs to "/", and that group sorts ahead of every longer
    // path.
    EXPECT_EQ(groups[0].directory, u"/"_s);
    // /A and /a compare equal: both follow "/", each holds only its own items.
    for (int i : {1, 2}) {
        // The order of the two equal folders is left open, so the expected items are chosen by the
        // directory found. In /A the library gave x, then b; the names inside a group are sorted,
        // hence b, x.
        if (groups[i].directory == u"/A"_s) EXPECT_EQ(ids(groups[i].items), (QStringList{u"b"_s, u"x"_s}));
        else EXPECT_EQ(ids(groups[i].items), QStringList{u"y"_s});
    }
}

// The sort must be stable. Note.txt and note.txt are equal once case is ignored, so id 2 stays
// ahead of id 1 as in the library, while a.txt moves to the front. A tie broken by id would give
// 0, 1, 2 and fail here.
TEST(DocumentProtectionScreenRulesTest, EqualNamesKeepTheirLibraryOrder) {
    const auto groups = vaultFolderGroups({item(u"2"_s, u"/d/Note.txt"_s), item(u"1"_s, u"/d/note.txt"_s), item(u"0"_s, u"/d/a.txt"_s)});
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(ids(groups[0].items), (QStringList{u"0"_s, u"2"_s, u"1"_s}));
}

// `query` is the search text as typed, spaces included; `expected` lists the matching ids in
// library order.
struct FilterCase {
    const char* name;
    QString query;
    QStringList expected;
};

class DocumentProtectionFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DocumentProtectionFilterTest, MatchesNamePathOrFolder) {
    // Two items share a folder, so a folder name selects both, and one suffix is in capitals, so a
    // search by extension has to ignore case.
    const QList<DocumentProtectionScreenItem> library{item(u"tax"_s, u"/home/u/Taxes/return.txt.vlmrcrypt"_s),
                                                      item(u"bank"_s, u"/home/u/Taxes/bank.csv"_s),
                                                      item(u"pic"_s, u"/home/u/Photos/beach.VLMRCRYPT"_s)};
    EXPECT_EQ(ids(filteredDocumentProtectionItems(library, GetParam().query)), GetParam().expected);
}

// A query is trimmed first and one that is blank after that filters nothing. The rest is a
// substring search: "axe" lies inside "Taxes" and finds both files there, though neither file name
// contains it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentProtectionFilterTest,
    ::testing::Values(FilterCase{"blankShowsAll", u" \n\t "_s, {u"tax"_s, u"bank"_s, u"pic"_s}},
                      FilterCase{"partOfAFolderName", u"axe"_s, {u"tax"_s, u"bank"_s}},
                      FilterCase{"extensionAnyCase", u".vlmrcrypt"_s, {u"tax"_s, u"pic"_s}},
                      FilterCase{"trimmedQuery", u"  beach "_s, {u"pic"_s}},
                      FilterCase{"nothing", u"zzz"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lock state is read from the path alone, so an item counts as encrypted as soon as its path
// ends in the suffix, however it is written.
TEST(DocumentProtectionScreenRulesTest, LockStateAndSymbolFollowTheSuffixInAnyCase) {
    EXPECT_TRUE(item(u"a"_s, u"/d/x.VLMRCRYPT"_s).locked());
    EXPECT_EQ(item(u"a"_s, u"/d/x.VLMRCRYPT"_s).symbol(), u"lock.doc.fill"_s);
    EXPECT_EQ(item(u"a"_s, u"/d/x.txt"_s).symbol(), u"doc.fill"_s);
    // The folder flag picks the folder symbols and the suffix picks the locked one of the pair, so
    // the two tests are independent of each other.
    EXPECT_EQ(item(u"a"_s, u"/d/f.vlmrcrypt"_s, true).symbol(), u"lock.folder.fill"_s);
    EXPECT_EQ(item(u"a"_s, u"/d/f"_s, true).symbol(), u"folder.fill"_s);
    EXPECT_EQ(item(u"a"_s, u"/d/x.VLMRCRYPT"_s).displayName(), u"x.VLMRCRYPT"_s);
}

// `open` holds the folders open before the change, `keys` the folders now visible, and `expected`
// what stays open, written in sorted order.
struct ExpansionCase {
    const char* name;
    QStringList open;
    QStringList keys;
    QStringList expected;
};

class DocumentProtectionExpansionTest : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(DocumentProtectionExpansionTest, FollowsTheVisibleFolders) {
    const auto& c = GetParam();
    // The rule returns a QSet, whose order is unspecified, so the values are sorted before the
    // comparison.
    QStringList result = QStringList(nextExpandedDirectories(QSet<QString>(c.open.begin(), c.open.end()), c.keys).values());
    result.sort();
    EXPECT_EQ(result, c.expected);
}

// With nothing open, every visible folder opens; otherwise only folders both open and visible
// remain, as {/a, /b} against {/b} leaves {/b}. A search without matches therefore empties the
// set, and the next non-empty list opens everything again.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentProtectionExpansionTest,
    ::testing::Values(ExpansionCase{"noneOpenOpensAll", {}, {u"/a"_s, u"/b"_s}, {u"/a"_s, u"/b"_s}},
                      ExpansionCase{"newFolderStaysClosed", {u"/a"_s}, {u"/a"_s, u"/b"_s}, {u"/a"_s}},
                      ExpansionCase{"goneFolderDropped", {u"/a"_s, u"/b"_s}, {u"/b"_s}, {u"/b"_s}},
                      ExpansionCase{"searchMatchingNothingEmpties", {u"/a"_s}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentProtectionScreenRulesTest, SelectionCountsSplitEncryptedAndDecrypted) {
    const QList<DocumentProtectionScreenItem> library{item(u"1"_s, u"/d/a.vlmrcrypt"_s), item(u"2"_s, u"/d/b.txt"_s),
                                                      item(u"3"_s, u"/d/c.VlmrCrypt"_s)};
    // Four ids are selected but "gone" has no item, so it counts on neither side and the totals
    // add up to 3.
    const auto counts = documentProtectionSelectionCounts(library, {u"1"_s, u"2"_s, u"3"_s, u"gone"_s});
    EXPECT_EQ(counts.encrypted, 2);
    EXPECT_EQ(counts.decrypted, 1);
}

// `progress` is a fraction where 1 means full; `line` is the text shown and `bar` the fraction
// drawn.
struct CounterCase {
    const char* name;
    double progress;
    qint64 current;
    qint64 total;
    QString line;
    double bar;
};

class DocumentProtectionCounterTest : public ::testing::TestWithParam<CounterCase> {};

// Text and bar take the same progress but treat it differently: the text is rounded to one
// decimal, while the bar is limited to 0..1 and not rounded.
TEST_P(DocumentProtectionCounterTest, PercentageAndCount) {
    const auto& c = GetParam();
    EXPECT_EQ(documentProtectionCounterLine(c.progress, c.current, c.total), c.line);
    EXPECT_DOUBLE_EQ(documentProtectionBarFraction(c.progress), c.bar);
}

// 0.99949 is 99.949% and shows as 99.9%, while 0.9995 is 99.95%, rounds up and loses its decimal
// as 100%; its bar still stops at 0.9995. Progress of 1.2 or -0.1 is held to 1 or 0, and a count
// of 12 out of 10 is written 10/10.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentProtectionCounterTest,
    ::testing::Values(CounterCase{"justBelowFull", 0.99949, 9, 10, u"99.9% \u2022 9/10"_s, 0.99949},
                      CounterCase{"roundsToFull", 0.9995, 9, 10, u"100% \u2022 9/10"_s, 0.9995},
                      CounterCase{"aboveOne", 1.2, 10, 10, u"100% \u2022 10/10"_s, 1.0},
                      CounterCase{"negative", -0.1, 0, 3, u"0.0% \u2022 0/3"_s, 0.0},
                      CounterCase{"half", 0.5, 1, 2, u"50.0% \u2022 1/2"_s, 0.5},
                      CounterCase{"oneDecimal", 0.425, 3, 10, u"42.5% \u2022 3/10"_s, 0.425},
                      CounterCase{"currentAboveTotal", 1, 12, 10, u"100% \u2022 10/10"_s, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// No path gives a general sentence, one path is named alone, and several give their number with
// just the first path. The flag selects French.
TEST(DocumentProtectionScreenRulesTest, ConflictMessageByCount) {
    EXPECT_EQ(documentProtectionConflictMessage({}, false), u"A target already exists."_s);
    EXPECT_EQ(documentProtectionConflictMessage({u"/d/a.txt"_s}, true),
              u"Le fichier cible existe déjà:\n/d/a.txt\n\nCorrigez le conflit dans le gestionnaire de fichiers puis relancez."_s);
    EXPECT_EQ(documentProtectionConflictMessage({u"/d/a"_s, u"/d/b"_s, u"/d/c"_s}, false),
              u"3 conflicts detected. First conflict:\n/d/a\n\nResolve in the file manager then retry."_s);
    EXPECT_EQ(documentProtectionConflictMessage({u"/d/a"_s, u"/d/b"_s}, true),
              u"2 conflits détectés. Premier conflit:\n/d/a\n\nCorrigez dans le gestionnaire de fichiers puis relancez."_s);
}

// `complete` says whether the form may be submitted, not whether the vault will accept what it
// holds.
struct FormCase {
    const char* name;
    QString password;
    QString confirmation;
    QStringList questions;
    QStringList answers;
    bool complete;
};

class DocumentProtectionSetupFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(DocumentProtectionSetupFormTest, OnlyFilledFieldsCount) {
    const auto& c = GetParam();
    EXPECT_EQ(isDocumentProtectionSetupFormComplete(c.password, c.confirmation, c.questions, c.answers), c.complete);
}

// Question ids and answers for the cases that vary another field; the questions are stored as ids
// and turned into titles for display.
const QStringList threeQuestions{u"first_pet"_s, u"birth_city"_s, u"favorite_dish"_s};
const QStringList threeAnswers{u"Rex"_s, u"Lyon"_s, u"Soup"_s};

// "filled" passes although the confirmation differs from the password, and the same question may
// be chosen twice: this rule looks only for blank fields. Spaces, tabs and line breaks count as
// blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentProtectionSetupFormTest,
    ::testing::Values(FormCase{"filled", u"pw"_s, u"other"_s, threeQuestions, threeAnswers, true},
                      FormCase{"sameQuestionTwice", u"pw"_s, u"pw"_s, {u"first_pet"_s, u"first_pet"_s, u"birth_city"_s}, threeAnswers, true},
                      FormCase{"blankPassword", u" \n"_s, u"pw"_s, threeQuestions, threeAnswers, false},
                      FormCase{"blankAnswer", u"pw"_s, u"pw"_s, threeQuestions, {u"Rex"_s, u"\t"_s, u"Soup"_s}, false},
                      FormCase{"emptyQuestion", u"pw"_s, u"pw"_s, {u"first_pet"_s, u""_s, u"x"_s}, threeAnswers, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentProtectionScreenRulesTest, QuestionTitlesAndPasswordComparison) {
    EXPECT_EQ(documentProtectionQuestionTitle(u"first_pet"_s, true), u"Le nom de mon premier animal"_s);
    EXPECT_EQ(documentProtectionQuestionTitle(u"favorite_dish"_s, false), u"My favorite dish"_s);
    // An unknown id is shown as it is, and ids are matched with case, so First_Pet is unknown too.
    EXPECT_EQ(documentProtectionQuestionTitle(u"made_up"_s, false), u"made_up"_s);
    EXPECT_EQ(documentProtectionQuestionTitle(u"First_Pet"_s, false), u"First_Pet"_s);
    // Spaces at the ends are dropped and both spellings of the accented letter, one code point or
    // e plus a combining accent, count as the same. Case still matters, as the next line checks.
    EXPECT_TRUE(documentProtectionPasswordsMatch(u" caf\u00e9 pass "_s, u"cafe\u0301 pass"_s));
    EXPECT_FALSE(documentProtectionPasswordsMatch(u"password1"_s, u"Password1"_s));
}

// An absent `setting` means none was stored, in which case the built-in page is used.
struct UrlCase {
    const char* name;
    std::optional<QString> setting;
    QString expected;  // empty: nothing opens
};

class DocumentProtectionRecoveryUrlTest : public ::testing::TestWithParam<UrlCase> {};

// The host argument only serves the built-in address; a stored setting is judged by itself and,
// when refused, opens nothing instead of falling back to the built-in page.
TEST_P(DocumentProtectionRecoveryUrlTest, OpensOnlyWebAddresses) {
    const auto url = documentProtectionRecoveryPageUrl(GetParam().setting, u"www.example.org"_s);
    EXPECT_EQ(url ? url->toString() : QString(), GetParam().expected);
}

// Plain http passes for the loopback address, port kept, but not for another host. The file and
// smb schemes are refused, since the desktop would hand them to something other than a browser,
// and a space in the host makes the address invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentProtectionRecoveryUrlTest,
    ::testing::Values(UrlCase{"builtIn", std::nullopt, u"https://www.example.org/recover-document-protection.html"_s},
                      UrlCase{"httpsSetting", u"https://help.example.net/r"_s, u"https://help.example.net/r"_s},
                      UrlCase{"loopbackHttp", u"http://127.0.0.1:8123/r"_s, u"http://127.0.0.1:8123/r"_s},
                      UrlCase{"plainHttp", u"http://example.net/r"_s, {}},
                      UrlCase{"fileScheme", u"file:///etc/passwd"_s, {}},
                      UrlCase{"otherHandler", u"smb://server/share"_s, {}},
                      UrlCase{"emptySetting", u""_s, {}},
                      UrlCase{"notAUrl", u"https://exa mple.org/"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentProtectionScreenRulesTest, TheVaultBackupIsSuggestedUnderTheLocalDateAndTime) {
    // Built in local time, so the expected name holds in whatever zone the tests run: 5 March
    // 2026, 14:07:09 gives 20260305-140709, each part padded with zeros.
    const QDateTime local(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
    EXPECT_EQ(documentProtectionVaultBackupFileName(local), u"Velmoras-DocumentProtection-20260305-140709.vlmrvault.json"_s);
    // A time given in another zone is written in the computer's own.
    EXPECT_EQ(documentProtectionVaultBackupFileName(local.toUTC()), documentProtectionVaultBackupFileName(local));
}
