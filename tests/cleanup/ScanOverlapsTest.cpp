#include "Velmoras/cleanup/engine/CleanupScanner.h"
#include "Velmoras/cleanup/engine/ScanOverlaps.h"

#include "tests/cleanup/CleanupTestSupport.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::ScanFixture;

namespace {

// Bytes of a regular file, or of the regular files below a folder, each counted once (what
// `du -sb` counts, less the folders' own blocks).
qint64 regularBytesBelow(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink()) return info.size();
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) total += it.nextFileInfo().size();
    return total;
}

struct Found {
    QString path;
    ScanCategory category;
    qint64 size;
    bool selected;
};

QList<Found> flatten(const QList<ScanCategoryResult>& results) {
    QList<Found> out;
    for (const ScanCategoryResult& r : results)
        for (const ScanItem& i : r.items) out.append({i.path, r.category, i.sizeBytes, i.isSelected});
    return out;
}

const Found* find(const QList<Found>& all, const QString& path) {
    for (const Found& f : all)
        if (f.path == path) return &f;
    return nullptr;
}

// Every category of a scan of the fixture, merged as the model merges them.
ScanOverlaps scanAll(const ScanFixture& fx) {
    ScanOverlaps overlaps(fx.context, [&fx](ScanCategory c) { return isBroadCategory(fx.context, c); });
    for (ScanCategory category : allCases<ScanCategory>()) {
        CategoryScanOutput found = scanCategory(fx.context, category, {});
        if (found.items.isEmpty()) continue;
        ScanCategoryResult result;
        result.category = category;
        result.items = std::move(found.items);
        overlaps.add(std::move(result), found.identities);
    }
    return overlaps;
}

}  // namespace

// A fresh home as a browser and a font cache leave it: the Firefox cache folders are browser
// caches, the font cache is the font caches' own; the rest of ~/.cache is user caches; no path
// lies inside another and every byte is counted once.
TEST(ScanOverlapsTest, AFixtureHomeCountsEachByteOnce) {
    ScanFixture fx;
    const QString profile = fx.home(u".cache/mozilla/firefox/abc.default-release"_s);
    fx.file(profile + u"/cache2/entries/E1"_s, 40000);
    fx.file(profile + u"/cache2/entries/E2"_s, 2000);
    fx.file(profile + u"/startupCache/scriptCache.bin"_s, 3000);
    fx.file(profile + u"/safebrowsing/list.vlpset"_s, 500);
    fx.file(profile + u"/lock"_s, 7);
    fx.file(fx.home(u".cache/mozilla/firefox/profiles.ini"_s), 11);
    fx.file(fx.home(u".cache/fontconfig/abc-le64.cache-7"_s), 900);
    fx.file(fx.home(u".cache/thumbnails/normal/t.png"_s), 1200);
    fx.file(fx.home(u".cache/pip/http/x"_s), 650);

    const ScanOverlaps overlaps = scanAll(fx);
    const QList<Found> all = flatten(overlaps.results());

    for (const Found& a : all)
        for (const Found& b : all)
            if (&a != &b && a.path.startsWith(u'/') && b.path.startsWith(u'/')) {
                EXPECT_FALSE(ScanOverlaps::contains(a.path, b.path)) << a.path.toStdString() << " holds " << b.path.toStdString();
            }

    qint64 counted = 0;
    for (const Found& f : all)
        if (f.path.startsWith(fx.home(u".cache"_s) + u'/')) counted += f.size;
    EXPECT_EQ(counted, regularBytesBelow(fx.home(u".cache"_s)));

    const Found* cache2 = find(all, profile + u"/cache2"_s);
    ASSERT_TRUE(cache2);
    EXPECT_EQ(cache2->category, ScanCategory::browserCaches);
    ASSERT_TRUE(find(all, profile + u"/startupCache"_s));
    EXPECT_EQ(find(all, profile + u"/startupCache"_s)->category, ScanCategory::browserCaches);
    const Found* fonts = find(all, fx.home(u".cache/fontconfig"_s));
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->category, ScanCategory::fontCaches);
    const Found* pip = find(all, fx.home(u".cache/pip"_s));
    ASSERT_TRUE(pip);
    EXPECT_EQ(pip->category, ScanCategory::npmCache);
    // What the browser scan does not take stays with the user caches, piece by piece.
    for (const QString& rest : QStringList{profile + u"/safebrowsing"_s, profile + u"/lock"_s,
                                fx.home(u".cache/mozilla/firefox/profiles.ini"_s), fx.home(u".cache/thumbnails"_s)}) {
        const Found* f = find(all, rest);
        ASSERT_TRUE(f) << rest.toStdString();
        EXPECT_EQ(f->category, ScanCategory::userCaches) << rest.toStdString();
        EXPECT_TRUE(f->selected);
    }
    EXPECT_FALSE(find(all, fx.home(u".cache/mozilla"_s)));
    // Every item a removal may act on keeps the identity it had when scanned.
    for (const ScanCategoryResult& r : overlaps.results())
        for (const ScanItem& i : r.items)
            if (i.path.startsWith(u'/')) {
                EXPECT_TRUE(overlaps.identities().contains(i.id)) << i.path.toStdString();
            }
}

namespace {

struct OverlapCase {
    const char* name;
    // Items of the first and of the second category added (relative to the home).
    ScanCategory first;
    QStringList firstItems;
    ScanCategory second;
    QStringList secondItems;
    // Expected owner of each path afterwards (relative; absent = not listed).
    QList<QPair<QString, ScanCategory>> owners;
    QStringList absent;
};

class ScanOverlapsCaseTest : public ::testing::TestWithParam<OverlapCase> {};

}  // namespace

TEST_P(ScanOverlapsCaseTest, EachPathHasOneOwner) {
    ScanFixture fx;
    // One small tree under every listed folder: a/x, a/b/y, a/b/c/z and plain files.
    for (const QString& f : QStringList{u"a/x"_s, u"a/b/y"_s, u"a/b/c/z"_s, u"a/b/c/w"_s, u"f.bin"_s, u"g.bin"_s})
        fx.file(fx.home(f), 100);
    const OverlapCase& c = GetParam();
    ScanOverlaps overlaps(fx.context, [](ScanCategory cat) {
        return cat == ScanCategory::userCaches || cat == ScanCategory::largeFiles || cat == ScanCategory::downloads;
    });
    const auto add = [&](ScanCategory category, const QStringList& items) {
        ScanCategoryResult r;
        r.category = category;
        QHash<QUuid, FileIdentity> ids;
        for (const QString& rel : items) {
            const QString path = fx.home(rel);
            ScanItem item(path, regularBytesBelow(path), category, true);
            if (auto id = FileIdentity::forRemoval(path)) ids.insert(item.id, *id);
            r.items.append(item);
        }
        overlaps.add(std::move(r), ids);
    };
    add(c.first, c.firstItems);
    add(c.second, c.secondItems);
    const QList<Found> all = flatten(overlaps.results());
    for (const auto& [rel, owner] : c.owners) {
        const Found* f = find(all, fx.home(rel));
        ASSERT_TRUE(f) << rel.toStdString();
        EXPECT_EQ(f->category, owner) << rel.toStdString();
    }
    for (const QString& rel : c.absent) EXPECT_FALSE(find(all, fx.home(rel))) << rel.toStdString();
    qint64 counted = 0;
    for (const Found& f : all) counted += f.size;
    // What the given items cover, each byte once: the outermost of them.
    qint64 expected = 0;
    const QStringList given = c.firstItems + c.secondItems;
    QSet<QString> outermost;
    for (const QString& rel : given)
        if (std::none_of(given.cbegin(), given.cend(), [&](const QString& o) { return o != rel && rel.startsWith(o + u'/'); }))
            outermost.insert(rel);
    for (const QString& rel : outermost) expected += regularBytesBelow(fx.home(rel));
    EXPECT_EQ(counted, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOverlapsCaseTest,
    ::testing::Values(
        OverlapCase{"BroadFolderHoldingASpecificItemIsSplit", ScanCategory::userCaches, {u"a"_s},
                    ScanCategory::browserCaches, {u"a/b/c"_s},
                    {{u"a/b/c"_s, ScanCategory::browserCaches}, {u"a/x"_s, ScanCategory::userCaches},
                     {u"a/b/y"_s, ScanCategory::userCaches}},
                    {u"a"_s, u"a/b"_s}},
        OverlapCase{"SpecificFolderAddedBeforeTheBroadOneAlsoWins", ScanCategory::browserCaches, {u"a/b"_s},
                    ScanCategory::largeFiles, {u"a"_s},
                    {{u"a/b"_s, ScanCategory::browserCaches}, {u"a/x"_s, ScanCategory::largeFiles}},
                    {u"a"_s}},
        OverlapCase{"SamePathGoesToTheCategoryThatLooksForIt", ScanCategory::userCaches, {u"a"_s, u"f.bin"_s},
                    ScanCategory::fontCaches, {u"a"_s},
                    {{u"a"_s, ScanCategory::fontCaches}, {u"f.bin"_s, ScanCategory::userCaches}}, {}},
        OverlapCase{"SamePathInTwoSpecificCategoriesStaysWithTheFirst", ScanCategory::appCaches, {u"a/b"_s},
                    ScanCategory::devToolsCache, {u"a/b"_s, u"g.bin"_s},
                    {{u"a/b"_s, ScanCategory::appCaches}, {u"g.bin"_s, ScanCategory::devToolsCache}}, {}},
        OverlapCase{"DeeperItemOfTheSameCategoryIsTakenByTheOuterOne", ScanCategory::npmCache, {u"a"_s, u"a/b"_s},
                    ScanCategory::downloads, {u"f.bin"_s},
                    {{u"a"_s, ScanCategory::npmCache}, {u"f.bin"_s, ScanCategory::downloads}}, {u"a/b"_s}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });
