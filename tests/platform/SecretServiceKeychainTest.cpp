// The Secret Service keychain against a real gnome-keyring-daemon: the outer tests start this
// program again under dbus-run-session, where the inner tests start the daemon with a login
// keyring of their own (in a temporary folder, unlocked with a throwaway password) and talk to it
// through libsecret, as the application does, and through the Secret Service's own D-Bus calls
// to look at what was stored.
#include "Velmoras/platform/Keychain.h"
#include "tests/support/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* const kInsideVariable = "VELMORAS_TEST_SECRET_SERVICE_SESSION_BUS";
const QString secretsName = u"org.freedesktop.secrets"_s;
const QString servicePath = u"/org/freedesktop/secrets"_s;
const QString serviceInterface = u"org.freedesktop.Secret.Service"_s;
const char* const noDaemon = "gnome-keyring-daemon is not installed";

using Attributes = QMap<QString, QString>;

// A gnome-keyring-daemon serving secrets on this run's session bus, its keyrings and sockets in a
// folder of its own. A display is not given to it: nothing it could ask the user would show.
class KeyringDaemon final {
public:
    // Starts it and waits for its name on the bus; the reason when it cannot.
    QString start() {
        const QString program = QStandardPaths::findExecutable(u"gnome-keyring-daemon"_s);
        if (program.isEmpty()) return QString::fromLatin1(noDaemon);
        if (!folder_.isValid()) return u"no temporary folder"_s;
        const QDir root(folder_.path());
        for (const QString& name : {u"data"_s, u"run"_s, u"home"_s}) root.mkpath(name);
        QFile::setPermissions(root.filePath(u"run"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_DATA_HOME"_s, root.filePath(u"data"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, root.filePath(u"run"_s));
        env.insert(u"HOME"_s, root.filePath(u"home"_s));
        for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s}) env.remove(name);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // --unlock reads the login keyring's password from standard input and makes the keyring.
        process_.start(program, {u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s});
        if (!process_.waitForStarted(10'000)) return process_.errorString();
        process_.write("velmoras-test-keyring");
        process_.waitForBytesWritten(5'000);  // no event loop runs here to write it later
        process_.closeWriteChannel();
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        if (!bus) return u"no session bus"_s;
        const QDeadlineTimer deadline(20'000);
        while (!bus->isServiceRegistered(secretsName)) {
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                return u"the daemon did not come up: "_s + QString::fromLocal8Bit(process_.readAll());
            QThread::msleep(50);
        }
        return {};
    }
    ~KeyringDaemon() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5'000)) {
            process_.kill();
            process_.waitForFinished(5'000);
        }
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

QDBusInterface secretService() {
    return QDBusInterface(secretsName, servicePath, serviceInterface, QDBusConnection::sessionBus());
}

// The items the Secret Service holds with exactly these attributes: unlocked and locked ones.
std::pair<QList<QDBusObjectPath>, QList<QDBusObjectPath>> searchItems(const Attributes& attributes) {
    QDBusInterface service = secretService();
    const QDBusMessage reply = service.call(u"SearchItems"_s, QVariant::fromValue(attributes));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) return {};
    return {qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0)),
            qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1))};
}

class SecretServiceKeychainInside : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qDBusRegisterMetaType<Attributes>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        if (!qEnvironmentVariableIsSet(kInsideVariable)) return;
        daemon = std::make_unique<KeyringDaemon>();
        why = daemon->start();
    }
    static void TearDownTestSuite() { daemon.reset(); }
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "run by the outer test, under a bus of its own";
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    }

    static inline std::unique_ptr<KeyringDaemon> daemon;
    static inline QString why;
    SecretServiceKeychain keychain;
};

TEST_F(SecretServiceKeychainInside, StoresReadsReplacesAndRemovesASecretOfAnyBytes) {
    const QString service = u"com.velmoras.test.bytes"_s;
    const QByteArray secret = QByteArray::fromHex("00ff7f80c3280a0d00e282ac") + QByteArray(300, '\x01');
    EXPECT_FALSE(keychain.exists(service, u"key"_s));
    EXPECT_FALSE(keychain.read(service, u"key"_s).has_value());
    EXPECT_EQ(keychain.remove(service, u"key"_s), KeychainStatus::itemNotFound);

    ASSERT_EQ(keychain.write(service, u"key"_s, secret), KeychainStatus::success);
    EXPECT_TRUE(keychain.exists(service, u"key"_s));
    EXPECT_EQ(keychain.read(service, u"key"_s), std::optional<QByteArray>(secret));

    // A second write replaces the secret of the one item.
    ASSERT_EQ(keychain.write(service, u"key"_s, "second"), KeychainStatus::success);
    EXPECT_EQ(keychain.read(service, u"key"_s), std::optional<QByteArray>("second"));
    const Attributes attributes{{u"service"_s, service}, {u"account"_s, u"key"_s}};
    EXPECT_EQ(searchItems(attributes).first.size(), 1);

    EXPECT_EQ(keychain.remove(service, u"key"_s), KeychainStatus::success);
    EXPECT_FALSE(keychain.exists(service, u"key"_s));
    EXPECT_FALSE(keychain.read(service, u"key"_s).has_value());
    EXPECT_EQ(keychain.remove(service, u"key"_s), KeychainStatus::itemNotFound);
    EXPECT_TRUE(searchItems(attributes).first.isEmpty());
}

TEST_F(SecretServiceKeychainInside, ItemsAreKeptApartByServiceAndAccount) {
    const QString one = u"com.velmoras.test.one"_s, other = u"com.velmoras.test.other"_s;
    ASSERT_EQ(keychain.write(one, u"a"_s, "one-a"), KeychainStatus::success);
    EXPECT_FALSE(keychain.exists(one, u"b"_s));
    EXPECT_FALSE(keychain.exists(other, u"a"_s));
    EXPECT_FALSE(keychain.read(other, u"a"_s).has_value());
    // A name that holds the other's as a prefix is another item too.
    EXPECT_FALSE(keychain.exists(one + u".x"_s, u"a"_s));

    ASSERT_EQ(keychain.write(one, u"b"_s, "one-b"), KeychainStatus::success);
    ASSERT_EQ(keychain.write(other, u"a"_s, "other-a"), KeychainStatus::success);
    EXPECT_EQ(keychain.read(one, u"a"_s), std::optional<QByteArray>("one-a"));
    EXPECT_EQ(keychain.read(one, u"b"_s), std::optional<QByteArray>("one-b"));
    EXPECT_EQ(keychain.read(other, u"a"_s), std::optional<QByteArray>("other-a"));
    EXPECT_EQ(keychain.remove(one, u"a"_s), KeychainStatus::success);
    EXPECT_EQ(keychain.read(one, u"b"_s), std::optional<QByteArray>("one-b"));
    EXPECT_EQ(keychain.read(other, u"a"_s), std::optional<QByteArray>("other-a"));
}

// The items carry this application's schema name, so another application's item with the same
// service and account is never taken for ours, and the label a keychain manager shows.
TEST_F(SecretServiceKeychainInside, ItemsCarryTheApplicationsSchemaAndLabel) {
    const QString service = u"com.velmoras.test.schema"_s;
    ASSERT_EQ(keychain.write(service, u"key"_s, "secret", u"Velmoras test key"_s), KeychainStatus::success);
    const auto [unlocked, locked] = searchItems(
        {{u"xdg:schema"_s, u"com.velmoras.GenericPassword"_s}, {u"service"_s, service}, {u"account"_s, u"key"_s}});
    ASSERT_EQ(unlocked.size(), 1);
    EXPECT_TRUE(locked.isEmpty());
    QDBusInterface item(secretsName, unlocked.front().path(), u"org.freedesktop.Secret.Item"_s, QDBusConnection::sessionBus());
    EXPECT_EQ(item.property("Label").toString(), u"Velmoras test key"_s);
    EXPECT_TRUE(searchItems({{u"xdg:schema"_s, u"org.freedesktop.Secret.Generic"_s}, {u"service"_s, service}}).first.isEmpty());
    EXPECT_EQ(keychain.remove(service, u"key"_s), KeychainStatus::success);
}

// Watches the Secret Service calls that ask for an unlock (the ones that make the keyring prompt
// the user) on this run's bus.
class UnlockWatch final {
public:
    bool start() {
        const QString program = QStandardPaths::findExecutable(u"dbus-monitor"_s);
        if (program.isEmpty()) return false;
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program, {u"--session"_s, u"type='method_call',interface='org.freedesktop.Secret.Service',member='Unlock'"_s,
                                 u"type='method_call',interface='org.freedesktop.Secret.Service',member='ReadAlias'"_s});
        // A monitor loses its name once it watches.
        return process_.waitForStarted(5'000) && waitFor("NameLost");
    }
    // Whether an unlock was asked for before now: a marker call of this test's own, seen by the
    // monitor after everything sent before it.
    bool unlockAsked() {
        const QString marker = u"velmoras-marker-%1"_s.arg(++markers_);
        (void)secretService().call(u"ReadAlias"_s, marker);
        if (!waitFor(marker.toUtf8())) return true;  // the watch is lost: count it against the code
        return seen_.contains("member=Unlock");
    }
    ~UnlockWatch() {
        process_.kill();
        process_.waitForFinished(5'000);
    }

private:
    bool waitFor(const QByteArray& text) {
        const QDeadlineTimer deadline(10'000);
        while (!seen_.contains(text)) {
            if (deadline.hasExpired()) return false;
            process_.waitForReadyRead(100);
            seen_ += process_.readAll();
        }
        return true;
    }
    QProcess process_;
    QByteArray seen_;
    int markers_ = 0;
};

// Run alone (it locks the keyring for the rest of its run): a locked item is found without asking
// for an unlock; a read of it may ask (the keyring's own prompt), and here, where no prompt can
// show, it gives nothing and does not hang.
TEST_F(SecretServiceKeychainInside, ALockedItemIsFoundWithoutAPromptAndAFailedPromptReadsAsNothing) {
    const QString service = u"com.velmoras.test.locked"_s;
    ASSERT_EQ(keychain.write(service, u"key"_s, "secret"), KeychainStatus::success);
    QDBusInterface service_ = secretService();
    const QDBusReply<QDBusObjectPath> alias = service_.call(u"ReadAlias"_s, u"default"_s);
    ASSERT_TRUE(alias.isValid()) << alias.error().message().toStdString();
    const QDBusMessage lock = service_.call(u"Lock"_s, QVariant::fromValue(QList<QDBusObjectPath>{alias.value()}));
    ASSERT_EQ(lock.type(), QDBusMessage::ReplyMessage) << lock.errorMessage().toStdString();
    ASSERT_EQ(searchItems({{u"service"_s, service}, {u"account"_s, u"key"_s}}).second.size(), 1);

    UnlockWatch watch;
    ASSERT_TRUE(watch.start()) << "dbus-monitor could not watch the bus";
    EXPECT_TRUE(keychain.exists(service, u"key"_s));
    EXPECT_FALSE(keychain.exists(service, u"other"_s));
    EXPECT_FALSE(watch.unlockAsked());

    QElapsedTimer clock;
    clock.start();
    auto read = std::async(std::launch::async, [this, service] { return keychain.read(service, u"key"_s); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the read waits for an answer";
    EXPECT_FALSE(read.get().has_value());
    EXPECT_LT(clock.elapsed(), 15'000);
    // The watch does see an unlock when one is asked for (libsecret asks for one to read a locked
    // item), so the probes' silence above is real.
    EXPECT_TRUE(watch.unlockAsked());
}

void runInside(const QString& filter, int expectedPassed) {
    const test::PrivateBusRun run = test::runUnderPrivateSessionBus(kInsideVariable, filter, 120'000);
    if (run.skipped) GTEST_SKIP() << "dbus-run-session is not installed";
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    if (run.output.contains(QString::fromLatin1(noDaemon))) GTEST_SKIP() << noDaemon;
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"[  PASSED  ] %1 test"_s.arg(expectedPassed))) << run.output.toStdString();
}

TEST(SecretServiceKeychainOnPrivateBus, StoresAndReadsThroughARealKeyring) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    runInside(u"SecretServiceKeychainInside.*-*ALockedItem*"_s, 3);
}

TEST(SecretServiceKeychainOnPrivateBus, ALockedKeyringIsProbedWithoutAPrompt) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    runInside(u"SecretServiceKeychainInside.ALockedItem*"_s, 1);
}

}  // namespace
