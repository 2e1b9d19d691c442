/*
 * Pins down which paths count as cloud storage, as browser cache or as browser user data, on macOS
 * and Linux layouts. Two tables of named cases run through a rules object built for a fixed user,
 * chosen by how the path begins, while user data is decided by a static function that needs no
 * such object. Many cases come in near-miss pairs, so a loosened or tightened match shows up as a
 * failed case.
 */
#include "Velmoras/cleanup/engine/CleanupPathRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// Fixed folders keep the results independent of the environment variables and the account of the
// machine running the tests.
XdgFolders annXdg() {
    XdgFolders x;
    x.cacheHome = u"/home/ann/.cache"_s;
    x.configHome = u"/home/ann/.config"_s;
    x.dataHome = u"/home/ann/.local/share"_s;
    x.runtimeDir = u"/run/user/1000"_s;
    return x;
}

// Both sets share the Linux XDG folders and the user name; only the home folder differs.
CleanupPathRules macRules() { return CleanupPathRules(u"/Users/ann"_s, annXdg(), u"ann"_s); }
CleanupPathRules linuxRules() { return CleanupPathRules(u"/home/ann"_s, annXdg(), u"ann"_s); }

struct RuleCase {
    const char* name;
    QString path;
    bool expected;
};

class CloudPathTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CloudPathTest, Decides) {
    const RuleCase& c = GetParam();
    // Only paths under /Users get the macOS home. The /Volumes cases and the blank ones therefore
    // run with the Linux rules, so their results must not depend on a macOS home.
    const CleanupPathRules rules = c.path.startsWith(u"/Users"_s) ? macRules() : linuxRules();
    EXPECT_EQ(rules.isCloudStoragePath(c.path), c.expected) << c.path.toStdString();
}

// Names match up to a boundary: com.Dropbox counts whatever its case, com.dropboxhelper does not,
// and /Volumes/Dropbox/x counts while /Volumes/Dropbox Backup does not. Fragments reach further,
// so even a download called mega.zip is treated as cloud storage. Under /media/ann and the runtime
// folder, the mount's name or the gvfs part decides, not the location alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudPathTest,
    ::testing::Values(
        RuleCase{"CloudStorageItself", u"/Users/ann/Library/CloudStorage"_s, true},
        RuleCase{"InsideCloudStorage", u"/Users/ann/Library/CloudStorage/OneDrive-Personal/a.txt"_s, true},
        RuleCase{"DoubledSlashesNormalised", u"/Users/ann//Library//CloudStorage/x"_s, true},
        RuleCase{"CaseIgnored", u"/Users/ann/Library/Caches/com.Dropbox"_s, true},
        RuleCase{"LongerNameIsNotPrefix", u"/Users/ann/Library/Caches/com.dropboxhelper"_s, false},
        RuleCase{"VolumeDropbox", u"/Volumes/Dropbox/x"_s, true},
        RuleCase{"VolumeDropboxBackup", u"/Volumes/Dropbox Backup"_s, false},
        RuleCase{"FragmentMegaDot", u"/Users/ann/Downloads/mega.zip"_s, true},
        RuleCase{"FragmentDropboxAnywhere", u"/Users/ann/Documents/Dropbox/notes.txt"_s, true},
        RuleCase{"OneDriveGroupContainer",
                 u"/Users/ann/Library/Group Containers/UBF8T346G9.OneDriveStandaloneSuite/x"_s, true},
        RuleCase{"HomeDropboxOld", u"/Users/ann/DropboxOld"_s, false},
        RuleCase{"Blank", u"  \n "_s, false},
        RuleCase{"Empty", QString(), false},
        RuleCase{"LinuxHomeDropbox", u"/home/ann/Dropbox"_s, true},
        RuleCase{"LinuxMediaCloudMount", u"/media/ann/Google Drive/doc.odt"_s, true},
        RuleCase{"LinuxMediaUsbStick", u"/media/ann/USB STICK/doc.odt"_s, false},
        RuleCase{"LinuxGvfsMount", u"/run/user/1000/gvfs/google-drive:host=x/file"_s, true},
        RuleCase{"LinuxRuntimeOther", u"/run/user/1000/doc"_s, false},
        RuleCase{"LinuxCacheFolder", u"/home/ann/.cache/thumbnails"_s, false}),
    [](const auto& info) { return std::string(info.param.name); });

class BrowserCachePathTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BrowserCachePathTest, Decides) {
    const RuleCase& c = GetParam();
    const CleanupPathRules rules = c.path.startsWith(u"/Users"_s) ? macRules() : linuxRules();
    EXPECT_EQ(rules.isBrowserCachePath(c.path), c.expected) << c.path.toStdString();
}

// Inside a browser's profile folder only cache subfolders qualify: Default/Cache does, while
// Default/Cookies beside it and the Chrome folder itself do not. The chromium-old case shows that
// a folder name merely starting like a browser's is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserCachePathTest,
    ::testing::Values(
        RuleCase{"ChromeCacheRoot", u"/Users/ann/Library/Caches/com.google.Chrome/Default/Cache"_s, true},
        RuleCase{"ChromeProfileCache", u"/Users/ann/Library/Application Support/Google/Chrome/Default/Cache"_s, true},
        RuleCase{"ChromeCookies", u"/Users/ann/Library/Application Support/Google/Chrome/Default/Cookies"_s, false},
        RuleCase{"FirefoxCache2", u"/Users/ann/Library/Application Support/Firefox/Profiles/x.default/cache2"_s, true},
        RuleCase{"FirefoxPlaces", u"/Users/ann/Library/Application Support/Firefox/Profiles/x.default/places.sqlite"_s,
                 false},
        RuleCase{"ChromeRootWithoutSlash", u"/Users/ann/Library/Application Support/Google/Chrome"_s, false},
        RuleCase{"LinuxChromeCacheRoot", u"/home/ann/.cache/google-chrome/Default/Cache"_s, true},
        RuleCase{"LinuxChromeProfileCodeCache", u"/home/ann/.config/google-chrome/Profile 2/Code Cache"_s, true},
        RuleCase{"LinuxChromeProfileCookies", u"/home/ann/.config/google-chrome/Default/Cookies"_s, false},
        RuleCase{"LinuxFirefoxCache", u"/home/ann/.cache/mozilla/firefox/abc.default-release/cache2"_s, true},
        RuleCase{"LinuxOperaGpuCache", u"/home/ann/.config/opera/GPUCache"_s, true},
        RuleCase{"LinuxChromiumLookalike", u"/home/ann/.cache/chromium-old/Cache"_s, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The match looks at parts of the path, so any preference file such as com.example.plist counts as
// user data, even when no browser is named. A cache folder in the same profile as Login Data does
// not.
TEST(BrowserUserDataPathTest, RecognisesProfileDataByFragment) {
    EXPECT_TRUE(CleanupPathRules::isBrowserUserDataPath(u"/Users/ann/Library/Application Support/Google/Chrome/Default/Cookies"_s));
    EXPECT_TRUE(CleanupPathRules::isBrowserUserDataPath(u"/home/ann/.config/google-chrome/Default/Login Data"_s));
    EXPECT_TRUE(CleanupPathRules::isBrowserUserDataPath(u"/Users/ann/Library/Preferences/com.example.plist"_s));
    EXPECT_FALSE(CleanupPathRules::isBrowserUserDataPath(u"/home/ann/.config/google-chrome/Default/Cache"_s));
}

}  // namespace
}  // namespace velmoras
