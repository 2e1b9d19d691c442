#include "Velmoras/app/HandOffFolder.h"
#include "Velmoras/app/SingleInstance.h"

#include "tests/support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using test::ScopedEnvironment;

int modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// A user's folders: runtime (closed, as the session makes it), cache, and two temporary folders
// standing for the desktop session's and a terminal's.
class HandOffFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        runtime = root.filePath(u"run"_s);
        cache = root.filePath(u"cache"_s);
        for (const QString& folder : {runtime, cache, root.filePath(u"tmp-session"_s), root.filePath(u"tmp-terminal"_s)})
            ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        env.set("XDG_CACHE_HOME", cache);
    }

    // The environment of one process: with or without the runtime folder, one of the two TMPDIRs.
    void become(bool withRuntime, const QString& tmp) {
        scoped.emplace();
        scoped->set("XDG_RUNTIME_DIR", withRuntime ? std::optional<QString>(runtime) : std::nullopt);
        scoped->set("TMPDIR", root.filePath(tmp));
    }

    QTemporaryDir root;
    QString runtime, cache;
    ScopedEnvironment env;
    std::optional<ScopedEnvironment> scoped;
};

// The file manager's process and the application's may differ in TMPDIR and even in whether the
// runtime variable is set: what one writes into, the other accepts.
TEST_F(HandOffFolderTest, SenderAndReceiverAgreeWhateverTheirTemporaryFolders) {
    struct Case {
        const char* name;
        bool senderRuntime, receiverRuntime;
        QString expected;  // the sender's folder
    };
    const Case cases[] = {
        {"bothWithRuntime", true, true, runtime + u"/Velmoras"_s},
        {"neitherWithRuntime", false, false, cache + u"/Velmoras/hand-off"_s},
        {"onlyTheReceiverWithRuntime", false, true, cache + u"/Velmoras/hand-off"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        become(c.senderRuntime, u"tmp-session"_s);
        const QString written = HandOffFolder::forWriting();
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(modeOf(written), 0700);
        EXPECT_FALSE(written.startsWith(root.filePath(u"tmp-session"_s)));

        become(c.receiverRuntime, u"tmp-terminal"_s);
        const QStringList accepted = HandOffFolder::accepted();
        EXPECT_TRUE(accepted.contains(canonical(written))) << accepted.join(u' ').toStdString();
        // The receiver's own temporary folder stays accepted for earlier senders; the other
        // process's is not a hand-off folder of this one.
        EXPECT_TRUE(accepted.contains(canonical(root.filePath(u"tmp-terminal"_s))));
        EXPECT_FALSE(accepted.contains(canonical(root.filePath(u"tmp-session"_s))));
    }
}

TEST_F(HandOffFolderTest, AFolderOpenToOthersIsClosedAndOneThatIsNotOursIsNeverUsed) {
    become(true, u"tmp-session"_s);
    // Left open by hand: closed again before anything is written into it.
    ASSERT_TRUE(QDir().mkpath(runtime + u"/Velmoras"_s));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime + u"/Velmoras"_s).constData(), 0777), 0);
    EXPECT_FALSE(HandOffFolder::accepted().contains(canonical(runtime + u"/Velmoras"_s)));
    EXPECT_EQ(HandOffFolder::forWriting(), runtime + u"/Velmoras"_s);
    EXPECT_EQ(modeOf(runtime + u"/Velmoras"_s), 0700);

    // A link in the folder's place (to a folder anyone may write to): the cache's folder is
    // used instead, and the link's target is left alone.
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    ASSERT_TRUE(QDir(runtime + u"/Velmoras"_s).removeRecursively());
    ASSERT_TRUE(QFile::link(open.path(), runtime + u"/Velmoras"_s));
    EXPECT_EQ(HandOffFolder::forWriting(), cache + u"/Velmoras/hand-off"_s);
    EXPECT_EQ(modeOf(open.path()), 0777);
    EXPECT_FALSE(HandOffFolder::accepted().contains(canonical(open.path())));

    // A runtime folder open to others is no runtime folder; with a file in the cache folder's
    // place there is nowhere to write.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
    EXPECT_TRUE(HandOffFolder::userRuntimeFolder().isEmpty());
    ASSERT_TRUE(QDir(cache + u"/Velmoras/hand-off"_s).removeRecursively());
    QFile blocker(cache + u"/Velmoras/hand-off"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(HandOffFolder::forWriting(), QString());
}

// Without a runtime folder the application's socket was in the temporary folder too: a start
// from a terminal did not find the instance the desktop had started, and a second one ran.
TEST_F(HandOffFolderTest, TheSingleInstanceSocketDoesNotDependOnTheTemporaryFolder) {
    become(false, u"tmp-session"_s);
    const QString session = SingleInstance::defaultSocketPath();
    become(false, u"tmp-terminal"_s);
    const QString terminal = SingleInstance::defaultSocketPath();
    EXPECT_EQ(session, terminal);
    EXPECT_TRUE(session.startsWith(cache + u"/Velmoras/hand-off/"_s)) << session.toStdString();

    become(true, u"tmp-terminal"_s);
    EXPECT_EQ(SingleInstance::defaultSocketPath(), runtime + u"/velmoras-"_s + QString::number(::getuid()) + u".socket"_s);
}

// An instance started where the runtime variable was missing listens in the cache's folder; a
// later start from the desktop session, which has the variable, still finds it and hands over.
TEST_F(HandOffFolderTest, ALaterStartFindsAnInstanceThatListensWhereItsOwnEnvironmentPointed) {
    become(false, u"tmp-terminal"_s);
    SingleInstance first;
    int requests = 0;
    first.setRequestHandler([&requests](const QJsonObject&) {
        ++requests;
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(first.listen());
    EXPECT_TRUE(first.socketPath().startsWith(cache + u'/'));

    become(true, u"tmp-session"_s);
    SingleInstance second;
    EXPECT_TRUE(second.socketPath().startsWith(runtime + u'/'));
    auto answer = std::async(std::launch::async, [&second] { return second.sendToRunningInstance(QJsonObject{{u"urls"_s, QJsonArray{}}}); });
    QElapsedTimer timer;
    timer.start();
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const std::optional<QJsonObject> reply = answer.get();
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->value(u"ok"_s).toBool());
    EXPECT_EQ(requests, 1);
}

}  // namespace
