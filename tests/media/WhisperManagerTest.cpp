/*
 * Drives a model download from start to installed file against a loopback HTTP server. Each
 * manager gets a models directory inside the fixture's temporary folder, plus an expected digest
 * and size; bytes gather at temporaryPath and appear at modelPath once they pass the checks. Tests
 * queue responses, start the download, wait until it is no longer running, then compare status
 * text, error, progress and the files on disk. Managers made in one test share the same directory,
 * so what one leaves behind is seen by the next.
 */
#include "Velmoras/media/WhisperManager.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::LoopbackHttpServer;
using velmoras::test::waitUntil;

namespace {

// 4100 bytes in all. The four leading bytes let it pass as a model, so a case that sends it gets
// as far as the digest and size checks, unlike the HTML page.
const QByteArray model = QByteArray("lmgg") + QByteArray(4096, 'm');

class WhisperManagerTest : public ::testing::Test {
protected:
    // The defaults put no demand on digest or size: the test of the ignored range installs the
    // model with them. An empty address is replaced by one on the loopback server.
    std::unique_ptr<WhisperManager> manager(std::optional<QByteArray> sha = QByteArray(), std::optional<qint64> bytes = 0,
                                            QUrl url = {}) {
        WhisperManager::Setup setup;
        setup.modelsDirectory = dir.filePath(u"models"_s);
        setup.url = url.isEmpty() ? QUrl(server.baseUrl().toString() + u"/ggerganov/whisper.cpp/resolve/main/ggml-base.bin"_s) : url;
        setup.sha256 = sha;
        setup.bytes = bytes;
        return std::make_unique<WhisperManager>(setup);
    }
    static LoopbackHttpServer::Response ok(QByteArray body, int status = 200) {
        return LoopbackHttpServer::response(status, std::move(body), "application/octet-stream");
    }
    // False means the download was still running after 10 seconds, so callers assert on it before
    // they read the outcome.
    static bool settled(const WhisperManager& m) {
        return waitUntil([&] { return !m.isDownloading(); }, 10000);
    }
    // A file that can't be opened reads as empty, which then fails the comparison with the model.
    QByteArray installed(const WhisperManager& m) const {
        QFile f(m.modelPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    LoopbackHttpServer server;
};

TEST_F(WhisperManagerTest, AVerifiedTransferIsInstalledUnderItsName) {
    server.enqueue(ok(model));
    auto m = manager(QCryptographicHash::hash(model, QCryptographicHash::Sha256).toHex(), model.size());
    EXPECT_FALSE(m->isAvailable());
    m->startDownload();
    EXPECT_TRUE(m->isDownloading());
    m->startDownload();  // a second start while one runs is refused
    ASSERT_TRUE(settled(*m));
    EXPECT_TRUE(m->isAvailable());
    EXPECT_EQ(m->downloadStatusText(), u"Model installed."_s);
    EXPECT_DOUBLE_EQ(m->downloadProgress(), 1.0);
    EXPECT_FALSE(m->downloadError());
    EXPECT_EQ(installed(*m), model);
    EXPECT_FALSE(QFile::exists(m->temporaryPath()));
    // One request in total shows that the second start did not open a transfer of its own.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().path.endsWith("whisper.cpp/resolve/main/ggml-base.bin"));
    m->startDownload();  // present: nothing starts
    EXPECT_FALSE(m->isDownloading());
    EXPECT_EQ(server.requests().size(), 1);
    // A model placed by hand is seen by the next instance.
    EXPECT_TRUE(manager()->isAvailable());
}

TEST_F(WhisperManagerTest, WhatIsNotTheModelIsNeverInstalled) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Response response;
        std::optional<QByteArray> sha;
        qint64 bytes;
        // Compared with the end of the status text, after the common "Model download error: "
        // prefix.
        const char* reason;
    };
    // The first answer fails by its status. The second has status 200 and is given away only by
    // its content. The last two send the good model against one wrong expectation each: a digest
    // of 64 times "a", and 10 bytes where 4100 arrive.
    for (const Case& c : {Case{"ErrorPage", LoopbackHttpServer::response(404, "<html>Not found</html>", "text/html"), QByteArray(), 0, ""},
                          Case{"HtmlWithOk", LoopbackHttpServer::response(200, "<html>login</html>", "text/html"), QByteArray(), 0,
                               "the received file is not a model"},
                          Case{"WrongDigest", ok(model), QByteArray(64, 'a'), 0, "unexpected SHA-256 digest"},
                          Case{"WrongSize", ok(model), QByteArray(), 10, "unexpected size"}}) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.response);
        auto m = manager(c.sha, c.bytes);
        m->startDownload();
        ASSERT_TRUE(settled(*m));
        EXPECT_FALSE(m->isAvailable());
        EXPECT_FALSE(QFile::exists(m->modelPath()));
        // The cases share one directory. A partial file left here would make the next case ask for
        // a range instead of the whole file.
        EXPECT_FALSE(QFile::exists(m->temporaryPath()));
        ASSERT_TRUE(m->downloadError());
        EXPECT_EQ(*m->downloadError(), m->downloadStatusText());
        EXPECT_TRUE(m->downloadStatusText().startsWith(u"Model download error: "_s));
        EXPECT_TRUE(m->downloadStatusText().endsWith(QString::fromLatin1(c.reason))) << m->downloadStatusText().toStdString();
        EXPECT_DOUBLE_EQ(m->downloadProgress(), 0);
    }
}

TEST_F(WhisperManagerTest, ARedirectIsFollowedAndABrokenTransferResumes) {
    LoopbackHttpServer::Response redirect = LoopbackHttpServer::response(302, "", "text/plain");
    redirect.location = server.baseUrl().toEncoded() + "/cdn/ggml-base.bin";
    server.enqueue(redirect);
    // What an earlier transfer left: the first bytes of the model.
    QDir().mkpath(dir.filePath(u"models"_s));
    // Made before the partial file is written because it supplies temporaryPath; the leftover has
    // to be in place only when the download starts.
    auto m = manager(QCryptographicHash::hash(model, QCryptographicHash::Sha256).toHex(), model.size());
    {
        QFile stale(m->temporaryPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(model.left(100));
    }
    // Status 206 carries the remaining 4000 bytes. The digest and size describe the whole file, so
    // the 100 bytes already on disk count too.
    server.enqueue(ok(model.mid(100), 206));
    m->startDownload();
    ASSERT_TRUE(settled(*m));
    EXPECT_TRUE(m->isAvailable()) << m->downloadStatusText().toStdString();
    EXPECT_EQ(installed(*m), model);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(1).path, QByteArray("/cdn/ggml-base.bin"));
    // The range is asked for in the first request, before the redirect is known, and starts at the
    // length of the partial file.
    EXPECT_EQ(server.requests().at(0).headers.value("range"), QByteArray("bytes=100-"));
}

TEST_F(WhisperManagerTest, AServerThatIgnoresTheRangeStartsTheFileAfresh) {
    QDir().mkpath(dir.filePath(u"models"_s));
    auto m = manager();
    {
        QFile stale(m->temporaryPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("garbage from another file");
    }
    // Status 200 brings the whole body, so the 25 stale bytes must be dropped and not appended to.
    // No digest is set here, which leaves the byte comparison below to prove it.
    server.enqueue(ok(model));
    m->startDownload();
    ASSERT_TRUE(settled(*m));
    EXPECT_EQ(installed(*m), model);
}

TEST_F(WhisperManagerTest, ACancelStopsTheTransferAndItsLateEndChangesNothing) {
    LoopbackHttpServer::Response slow = ok(model);
    slow.delayMs = 400;
    server.enqueue(slow);
    auto m = manager();
    m->startDownload();
    // Waits until the server has seen the request, so the cancel meets a transfer that is under
    // way.
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));
    m->cancelDownload();
    EXPECT_FALSE(m->isDownloading());
    EXPECT_EQ(m->downloadStatusText(), u"Download cancelled."_s);
    EXPECT_FALSE(m->downloadError());
    // The condition is never true, which makes this a plain pause of 700 ms: longer than the 400
    // ms delay, so the late answer would have shown itself by then.
    waitUntil([] { return false; }, 700);
    EXPECT_EQ(m->downloadStatusText(), u"Download cancelled."_s);
    EXPECT_FALSE(m->downloadError());
    EXPECT_FALSE(m->isAvailable());
    EXPECT_FALSE(QFile::exists(m->temporaryPath()));
}

TEST_F(WhisperManagerTest, OnlySecureOrLoopbackSourcesAreAsked) {
    EXPECT_TRUE(WhisperManager::isAllowedSource(WhisperManager::defaultModelDownloadURL()));
    EXPECT_TRUE(WhisperManager::isAllowedSource(QUrl(u"http://127.0.0.1:8080/x"_s)));
    EXPECT_FALSE(WhisperManager::isAllowedSource(QUrl(u"http://example.com/ggml-base.bin"_s)));
    EXPECT_FALSE(WhisperManager::isAllowedSource(QUrl(u"file:///etc/passwd"_s)));
    // The refusal is immediate: the error is set when startDownload returns, with no waiting.
    auto m = manager(QByteArray(), 0, QUrl(u"http://example.com/ggml-base.bin"_s));
    m->startDownload();
    EXPECT_FALSE(m->isDownloading());
    EXPECT_TRUE(m->downloadError());
    EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
