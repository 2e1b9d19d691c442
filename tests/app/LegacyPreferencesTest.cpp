/*
 * Checks the one-time copy of old preferences from a property list into the settings store. Each
 * test writes a small plist, or names one that does not exist, runs the migration or the reader on
 * it, and looks at what the store then holds. A marker key in the store records that the migration
 * has been done.
 */
#include "Velmoras/app/LegacyPreferences.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Wraps body, the root element, in the plist header and footer. The file name is fixed, so a
// second call with the same folder replaces the first file.
QString writePlist(const QTemporaryDir& dir, const QByteArray& body) {
    const QString path = dir.path() + u"/legacy.plist"_s;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" + body + "</plist>\n");
    return path;
}

TEST(LegacyPreferencesTest, CopiesMissingKeysOnceAndKeepsCurrentValues) {
    QTemporaryDir dir;
    const QString path = writePlist(dir, R"(<dict>
  <key>velmora.ui.language</key><string>french</string>
  <key>velmora.update.autoCheck</key><false/>
  <key>velmora.media.advanced.audioBitrate</key><integer>192</integer>
  <key>velmora.smartsort.excludedFolders</key><array><string>/a</string><string>/b</string></array>
  <key>velmora.migration.bundleid_2026.done</key><false/>
</dict>)");
    SettingsStore& store = SettingsStore::standard();
    // Set before the migration, and opposite to the value in the file, so an overwrite would be
    // noticed.
    store.setBool(u"velmora.update.autoCheck"_s, true);
    LegacyPreferences::migrate(path);
    EXPECT_EQ(store.stringValue(u"velmora.ui.language"_s), u"french"_s);
    EXPECT_TRUE(store.boolValue(u"velmora.update.autoCheck"_s)) << "a current value stays";
    EXPECT_EQ(store.integerValue(u"velmora.media.advanced.audioBitrate"_s), 192);
    EXPECT_EQ(store.stringListValue(u"velmora.smartsort.excludedFolders"_s), (QStringList{u"/a"_s, u"/b"_s}));
    // The file itself holds this key as false, yet the store must end with true.
    EXPECT_TRUE(store.boolValue(LegacyPreferences::migrationDoneKey));

    // With the key gone, a second full run would copy it again; its absence shows that the marker
    // stopped the run.
    store.remove(u"velmora.ui.language"_s);
    LegacyPreferences::migrate(path);
    EXPECT_FALSE(store.contains(u"velmora.ui.language"_s)) << "the migration runs once";
}

TEST(LegacyPreferencesTest, AMissingOrForeignFileCopiesNothingButMarksDone) {
    QTemporaryDir dir;
    LegacyPreferences::migrate(dir.path() + u"/none.plist"_s);
    EXPECT_TRUE(SettingsStore::standard().boolValue(LegacyPreferences::migrationDoneKey));
    // Well-formed, but the root is an array and not a dictionary. The next case is a dictionary
    // cut off before its end. Both give no value instead of a partial result.
    EXPECT_FALSE(LegacyPreferences::readPropertyListDictionary(writePlist(dir, "<array><string>x</string></array>")).has_value());
    EXPECT_FALSE(LegacyPreferences::readPropertyListDictionary(writePlist(dir, "<dict><key>a</key>")).has_value());
}

}  // namespace
