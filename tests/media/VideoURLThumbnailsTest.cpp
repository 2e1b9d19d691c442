/*
 * Checks how thumbnail addresses become cache file names, and how the downloader fills that cache
 * from an HTTP server on the loopback interface. The naming cases rebuild the expected path from a
 * SHA-256 digest and compare. The download tests queue a response, call fetch, which waits for the
 * callback, then look at the result, the recorded requests and the disk. A response must be queued
 * before the fetch that is to receive it.
 */
#include "Velmoras/media/engine/VideoURLThumbnails.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

struct CacheNameCase {
    const char* name;
    QString url;
    QString extension;
};

class ThumbnailCacheNameTest : public ::testing::TestWithParam<CacheNameCase> {};

TEST_P(ThumbnailCacheNameTest, NamesTheFileByTheDigestOfTheTrimmedURL) {
    QTemporaryDir caches;
    const VideoURLThumbnailCache cache(caches.path());
    const std::optional<QString> file = cache.cacheFile(GetParam().url);
    ASSERT_TRUE(file);
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(GetParam().url.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(*file, caches.path() + u"/com.velmoras.app/media-url-thumbnails/"_s + digest + u'.' + GetParam().extension);
    // The folder has to exist once a name was given out, so a caller can open the file for writing
    // straight away.
    EXPECT_TRUE(QFileInfo(cache.folder()).isDir());
}

// An ending such as "php", a missing one and text that is no address at all still get a name, with
// "jpg" as the extension.
INSTANTIATE_TEST_SUITE_P(Names, ThumbnailCacheNameTest,
                         ::testing::Values(CacheNameCase{"Jpeg", u"https://i.ytimg.com/vi/abcdef/mqdefault.jpg"_s, u"jpg"_s},
                                           CacheNameCase{"UpperCaseWebp", u" https://x/y/PIC.WEBP?s=1 "_s, u"webp"_s},
                                           CacheNameCase{"Avif", u"https://x/p.avif"_s, u"avif"_s},
                                           CacheNameCase{"UnknownExtension", u"https://x/thumb.php"_s, u"jpg"_s},
                                           CacheNameCase{"NoExtension", u"https://x/thumb"_s, u"jpg"_s},
                                           CacheNameCase{"NotAURL", u"::not a url::"_s, u"jpg"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbnailCache, SameURLSharesAFileAndAnEmptyFileCountsAsAbsent) {
    QTemporaryDir caches;
    const VideoURLThumbnailCache cache(caches.path());
    EXPECT_FALSE(cache.cacheFile(u"   "_s));
    EXPECT_EQ(cache.cacheFile(u"https://x/a.jpg"_s), cache.cacheFile(u"https://x/a.jpg "_s));
    // The query is part of the identity: two sizes of one picture must not overwrite each other.
    EXPECT_NE(cache.cacheFile(u"https://x/a.jpg?s=1"_s), cache.cacheFile(u"https://x/a.jpg?s=2"_s));
    const QString file = *cache.cacheFile(u"https://x/a.jpg"_s);
    // The temporary QFile creates the file with no bytes and closes it when the statement ends.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(cache.cachedPath(u"https://x/a.jpg"_s));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte is enough to turn the same path from absent into cached.
    f.write("x");
    f.close();
    EXPECT_EQ(cache.cachedPath(u"https://x/a.jpg"_s), file);
}

class ThumbnailDownloadTest : public ::testing::Test {
protected:
    // The callback writes to locals through references, so this waits for the answer before it
    // returns. An empty result means the downloader gave no path.
    std::optional<QString> fetch(const QString& url, bool* answered = nullptr) {
        std::optional<QString> result;
        bool done = false;
        downloader.download(url, [&](std::optional<QString> path) {
            result = path;
            done = true;
        });
        // This holds for cache hits and refused addresses too, since they go through the same
        // helper: a caller can finish its own setup before the answer comes.
        EXPECT_FALSE(done) << "answers only after download() returned";
        EXPECT_TRUE(test::waitUntil([&] { return done; }, 20000));
        if (answered) *answered = done;
        return result;
    }
    QString url(const QString& path) const { return server.baseUrl().toString() + path; }

    QTemporaryDir caches;
    test::LoopbackHttpServer server;
    QNetworkAccessManager network;
    // Built from caches and network, so it must be declared after them; it is also destroyed
    // before them.
    VideoURLThumbnailDownloader downloader{VideoURLThumbnailCache(caches.path()), &network};
};

TEST_F(ThumbnailDownloadTest, StoresThePictureAndSendsTheHeaders) {
    server.enqueue(test::LoopbackHttpServer::response(200, "PNGDATA", "image/png"));
    const std::optional<QString> path = fetch(url(u"/t.png"_s));
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->endsWith(u".png"_s));
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PNGDATA"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().headers.value("accept"), QByteArray("image/*,*/*;q=0.8"));
    EXPECT_EQ(server.requests().first().headers.value("user-agent"), VideoURLThumbnailDownloader::userAgent);
    // A second ask is answered from the cache file, without the network.
    EXPECT_EQ(fetch(url(u"/t.png"_s)), path);
    // No second response was queued, and the count stays at 1.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ThumbnailDownloadTest, RefusedAnswersLeaveNoFile) {
    server.enqueue(test::LoopbackHttpServer::response(404, "missing", "text/plain"));
    EXPECT_FALSE(fetch(url(u"/gone.jpg"_s)));
    // cacheFile names the path whether or not a file is there, which lets the test look for
    // leftovers.
    EXPECT_FALSE(QFileInfo::exists(*downloader.cache().cacheFile(url(u"/gone.jpg"_s))));
    // A success status with no body is refused as well, in line with the cache treating an empty
    // file as absent.
    server.enqueue(test::LoopbackHttpServer::response(200, "", "image/jpeg"));
    EXPECT_FALSE(fetch(url(u"/empty.jpg"_s)));
    EXPECT_FALSE(fetch(u"ftp://127.0.0.1/x.jpg"_s));
    EXPECT_FALSE(fetch(u"not a url"_s));
}

TEST_F(ThumbnailDownloadTest, TwelveMillionBytesAreTheLimit) {
    // Exactly 12,000,000 bytes are still stored; one byte more, below, is refused and leaves
    // nothing on disk.
    server.enqueue(test::LoopbackHttpServer::response(200, QByteArray(12'000'000, 'a'), "image/jpeg"));
    const std::optional<QString> exact = fetch(url(u"/exact.jpg"_s));
    ASSERT_TRUE(exact);
    EXPECT_EQ(QFileInfo(*exact).size(), 12'000'000);
    server.enqueue(test::LoopbackHttpServer::response(200, QByteArray(12'000'001, 'a'), "image/jpeg"));
    EXPECT_FALSE(fetch(url(u"/over.jpg"_s)));
    EXPECT_FALSE(QFileInfo::exists(*downloader.cache().cacheFile(url(u"/over.jpg"_s))));
}

TEST_F(ThumbnailDownloadTest, ASilentServerTimesOut) {
    test::LoopbackHttpServer::Response silent;
    silent.silent = true;
    server.enqueue(silent);
    // 300 ms is far below the 20,000 ms that fetch waits, so it is the downloader's own timeout
    // that ends the request.
    downloader.setTimeoutForTesting(300);
    EXPECT_FALSE(fetch(url(u"/slow.jpg"_s)));
}

}  // namespace
