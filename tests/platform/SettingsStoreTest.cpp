/*
 * Pins down how SettingsStore converts, refuses and persists values, over two backends. Conversion
 * and typed-getter tests use the memory backend, so only the store's own rules are at work. File
 * tests write through a QSettingsBackend, sync, and then open a new backend on the same path,
 * which makes the file the source of what is read. The last test damages that file by hand and
 * follows where the backend moves it.
 */
#include "Velmoras/platform/SettingsStore.h"

#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using velmoras::MemorySettingsBackend;
using velmoras::QSettingsBackend;
using velmoras::SettingsStore;

namespace {

struct ConversionCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and use
    // only characters googletest accepts there.
    const char* name;
    QVariant stored;  // invalid QVariant: key absent
    bool asBool;
    qint64 asInteger;
    // Is nullopt for an absent key and also for kinds with no text form here, such as a list or
    // raw bytes.
    std::optional<QString> asString;
};

class SettingsConversionTest : public testing::TestWithParam<ConversionCase> {};

// Reads one stored value through three getters, since each converts it by its own rule, and checks
// that contains depends on presence, not on the value.
TEST_P(SettingsConversionTest, ReadsLikeUserDefaults) {
    const ConversionCase& c = GetParam();
    SettingsStore store(std::make_shared<MemorySettingsBackend>());
    // An invalid QVariant skips the write, so the getters run on a key that was never set.
    if (c.stored.isValid()) store.setValue(u"k"_s, c.stored);
    EXPECT_EQ(store.boolValue(u"k"_s), c.asBool);
    EXPECT_EQ(store.integerValue(u"k"_s), c.asInteger);
    EXPECT_EQ(store.stringValue(u"k"_s), c.asString);
    EXPECT_EQ(store.contains(u"k"_s), c.stored.isValid());
}

// Text converts differently for each getter. "YES" is true as a bool but 0 as an integer, having
// no digits. "  17abc" gives 17: leading spaces are skipped and reading stops at the first letter.
// "000" is false, while "-5" is true and gives -5. The double 2.75 loses its fraction and gives 2,
// yet its text stays "2.75".
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsConversionTest,
    testing::Values(ConversionCase{"absent", QVariant(), false, 0, std::nullopt},
                    ConversionCase{"boolTrue", QVariant(true), true, 1, u"1"_s},
                    ConversionCase{"boolFalse", QVariant(false), false, 0, u"0"_s},
                    ConversionCase{"integer", QVariant(qint64(42)), true, 42, u"42"_s},
                    ConversionCase{"zero", QVariant(0), false, 0, u"0"_s},
                    ConversionCase{"double", QVariant(2.75), true, 2, u"2.75"_s},
                    ConversionCase{"textYes", QVariant(u"YES"_s), true, 0, u"YES"_s},
                    ConversionCase{"textTrue", QVariant(u"true"_s), true, 0, u"true"_s},
                    ConversionCase{"textNo", QVariant(u"no"_s), false, 0, u"no"_s},
                    ConversionCase{"textLeadingNumber", QVariant(u"  17abc"_s), true, 17, u"  17abc"_s},
                    ConversionCase{"textZeroes", QVariant(u"000"_s), false, 0, u"000"_s},
                    ConversionCase{"textNegative", QVariant(u"-5"_s), true, -5, u"-5"_s},
                    ConversionCase{"list", QVariant(QStringList{u"a"_s}), false, 0, std::nullopt},
                    ConversionCase{"data", QVariant(QByteArray("x")), false, 0, std::nullopt}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// Unlike the converting getters, the list, data and dictionary getters return nullopt when the
// stored kind differs, so a caller can tell a wrong kind from an empty value.
TEST(SettingsStoreTest, TypedGettersRefuseOtherKinds) {
    SettingsStore store(std::make_shared<MemorySettingsBackend>());
    // One number among the texts is enough to make stringListValue refuse the whole list instead
    // of dropping or converting that element.
    store.setValue(u"mixed"_s, QVariantList{u"a"_s, 3});
    store.setStringList(u"texts"_s, {u"a"_s, u"b"_s});
    store.setString(u"text"_s, u"a"_s);
    // The explicit length 2 is needed because the first byte is zero; without it QByteArray would
    // stop there and hold nothing.
    store.setData(u"data"_s, QByteArray("\x00\x01", 2));
    store.setDictionary(u"dict"_s, {{u"a"_s, QByteArray("1")}});

    EXPECT_EQ(store.stringListValue(u"mixed"_s), std::nullopt);
    EXPECT_EQ(store.stringListValue(u"texts"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(store.stringListValue(u"text"_s), std::nullopt);
    EXPECT_EQ(store.dataValue(u"text"_s), std::nullopt);
    EXPECT_EQ(store.dataValue(u"data"_s), QByteArray("\x00\x01", 2));
    EXPECT_EQ(store.dictionaryValue(u"text"_s), std::nullopt);
    ASSERT_TRUE(store.dictionaryValue(u"dict"_s).has_value());
    // "a" is no recognised yes or no, so the answer is nullopt; "NO" below is recognised and gives
    // a real false.
    EXPECT_EQ(store.convertibleBool(u"text"_s), std::nullopt);
    store.setString(u"text"_s, u"NO"_s);
    EXPECT_EQ(store.convertibleBool(u"text"_s), false);
}

TEST(SettingsStoreTest, FileBackendKeepsEveryKindAcrossReopen) {
    velmoras::test::FixtureTree tree;
    const QString file = tree.path(u"conf/settings.json"_s);
    {
        // The inner scope destroys this store and its backend before the file is opened again, so
        // the checks below cannot be answered from its memory.
        SettingsStore store(std::make_shared<QSettingsBackend>(file));
        store.setBool(u"velmora.b"_s, true);
        store.setInteger(u"velmora.i"_s, 5000);
        store.setDouble(u"velmora.d"_s, 0.25);
        store.setString(u"velmora.s"_s, u"Éléphant « é »"_s);
        store.setString(u"velmora.numeric-text"_s, u"12"_s);
        store.setStringList(u"velmora.l"_s, {u"images"_s, u"music"_s});
        store.setData(u"velmora.data"_s, QByteArray("{\"a\":1}"));
        store.setDictionary(u"velmora.map"_s, {{u"/home/x"_s, QByteArray("bm")}});
        store.sync();
    }
    SettingsStore reopened(std::make_shared<QSettingsBackend>(file));
    // The type is checked besides the value, because boolValue would also return true for a stored
    // 1 or "YES".
    EXPECT_EQ(reopened.object(u"velmora.b"_s)->typeId(), QMetaType::Bool);
    EXPECT_TRUE(reopened.boolValue(u"velmora.b"_s));
    EXPECT_EQ(reopened.integerValue(u"velmora.i"_s), 5000);
    EXPECT_DOUBLE_EQ(reopened.doubleValue(u"velmora.d"_s), 0.25);
    EXPECT_EQ(reopened.stringValue(u"velmora.s"_s), u"Éléphant « é »"_s);
    // A text stays a text: it does not come back as a number.
    EXPECT_EQ(reopened.object(u"velmora.numeric-text"_s)->typeId(), QMetaType::QString);
    EXPECT_EQ(reopened.stringListValue(u"velmora.l"_s), (QStringList{u"images"_s, u"music"_s}));
    EXPECT_EQ(reopened.dataValue(u"velmora.data"_s), QByteArray("{\"a\":1}"));
    const auto map = reopened.dictionaryValue(u"velmora.map"_s);
    ASSERT_TRUE(map.has_value());
    // JSON has no byte type, so the kind has to survive the file by the backend's own means;
    // toByteArray alone would also accept a plain string.
    EXPECT_EQ(map->value(u"/home/x"_s).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(map->value(u"/home/x"_s).toByteArray(), QByteArray("bm"));
}

TEST(SettingsStoreTest, RemoveMakesKeyAbsent) {
    SettingsStore store(std::make_shared<MemorySettingsBackend>());
    store.setBool(u"a"_s, true);
    store.remove(u"a"_s);
    EXPECT_FALSE(store.contains(u"a"_s));
    EXPECT_FALSE(store.boolValue(u"a"_s));
}

}  // namespace

namespace {
// Returns an empty array when the file cannot be opened, the same as for an empty file. The
// comparisons below expect non-empty bytes, so a missing file still fails them.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// ASSERT_TRUE returns from the enclosing function, which must therefore be void. It ends only this
// helper: the calling test records the failure and carries on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
}  // namespace

// An unreadable file is moved aside before defaults could overwrite it, and an earlier kept
// copy is never replaced by a later one.
TEST(SettingsStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsOnDefaults) {
    velmoras::test::FixtureTree tree;
    const QString file = tree.path(u"conf/settings.json"_s);
    // QFile does not create missing folders, so conf has to exist before the damaged file is
    // written.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The object is cut off after a comma, so it does not parse, although its first entry looks
    // complete; the test expects that entry not to be salvaged.
    const QByteArray firstDamage = "{\"velmora.ui.language\": \"french\", ";
    writeBytes(file, firstDamage);
    {
        auto backend = std::make_shared<QSettingsBackend>(file);
        // The move has already happened when the constructor returns, before any store could write
        // to the path.
        EXPECT_EQ(backend->keptAsidePath(), file + u".corrupt"_s);
        SettingsStore store(backend);
        EXPECT_FALSE(store.contains(u"velmora.ui.language"_s));
        // Writing and syncing puts a fresh, readable file at the original path, which shows that
        // the store still works after the move and leaves the kept copy alone.
        store.setBool(u"velmora.b"_s, true);
        store.sync();
    }
    EXPECT_EQ(fileBytes(file + u".corrupt"_s), firstDamage);
    EXPECT_TRUE(SettingsStore(std::make_shared<QSettingsBackend>(file)).boolValue(u"velmora.b"_s));

    const QByteArray secondDamage = "[1, 2]";  // valid JSON, but not settings
    writeBytes(file, secondDamage);
    // The .corrupt name is already taken by the first damage, so this copy gets the suffix -2 and
    // both sets of bytes remain.
    auto again = std::make_shared<QSettingsBackend>(file);
    EXPECT_EQ(again->keptAsidePath(), file + u".corrupt-2"_s);
    EXPECT_EQ(fileBytes(file + u".corrupt"_s), firstDamage);
    EXPECT_EQ(fileBytes(file + u".corrupt-2"_s), secondDamage);

    // Readable and empty files stay where they are.
    writeBytes(file, "");
    // An empty keptAsidePath means that nothing was moved; a file of zero bytes counts as having
    // no settings, not as damage.
    EXPECT_TRUE(std::make_shared<QSettingsBackend>(file)->keptAsidePath().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
}
