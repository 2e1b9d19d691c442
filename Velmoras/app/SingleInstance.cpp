#include "Velmoras/app/SingleInstance.h"

#include "Velmoras/app/HandOffFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Requests travel as one line of compact JSON each way.
QByteArray encode(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

std::optional<QJsonObject> decode(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent) : QObject(parent), socketPath_(std::move(socketPath)) {
    if (!socketPath_.isEmpty()) return;
    socketPath_ = defaultSocketPath();
    otherSocketPaths_ = defaultSocketPaths();
    otherSocketPaths_.removeAll(socketPath_);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

QString SingleInstance::defaultSocketPath() {
    const QString name = u"/velmoras-"_s + QString::number(::getuid()) + u".socket"_s;
    // The runtime folder when it is the user's own and closed to others; else the private
    // hand-off folder under the user's cache, which every process of the user finds the same
    // way (the temporary folder differs between a desktop session and a terminal); the
    // temporary folder only when neither can be had or the path would be too long for a socket.
    if (const QString runtime = HandOffFolder::userRuntimeFolder(); !runtime.isEmpty()) return runtime + name;
    if (const QString folder = HandOffFolder::forWriting(); !folder.isEmpty() && QFile::encodeName(folder + name).size() < 100)
        return folder + name;
    return QDir::tempPath() + name;
}

QStringList SingleInstance::defaultSocketPaths() {
    const QString name = u"/velmoras-"_s + QString::number(::getuid()) + u".socket"_s;
    QStringList paths{defaultSocketPath()};
    auto add = [&paths, &name](const QString& folder) {
        if (folder.isEmpty() || !HandOffFolder::isPrivateFolder(folder) || QFile::encodeName(folder + name).size() >= 100) return;
        if (!paths.contains(folder + name)) paths.append(folder + name);
    };
    add(HandOffFolder::userRuntimeFolder());
    add(u"/run/user/"_s + QString::number(::getuid()));
    add(HandOffFolder::cacheFolder());
    if (const QString temporary = QDir::tempPath() + name; !paths.contains(temporary)) paths.append(temporary);
    return paths;
}

bool SingleInstance::peerIsCurrentUser(qintptr socketDescriptor) {
#ifdef SO_PEERCRED
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::getuid();
#else
    Q_UNUSED(socketDescriptor);
    return false;
#endif
}

bool SingleInstance::connectToInstance(QLocalSocket& socket, int timeoutMs) const {
    // A path nobody listens at fails at once; only a listener that is slow to accept takes the
    // time-out.
    for (const QString& path : QStringList{socketPath_} + otherSocketPaths_) {
        socket.connectToServer(path);
        if (!socket.waitForConnected(timeoutMs)) {
            socket.abort();
            continue;
        }
        // Only a listener of our own user.
        if (peerIsCurrentUser(socket.socketDescriptor())) return true;
        socket.abort();
    }
    return false;
}

std::optional<QJsonObject> SingleInstance::sendToRunningInstance(const QJsonObject& request, int timeoutMs) const {
    QLocalSocket socket;
    if (!connectToInstance(socket, timeoutMs)) return std::nullopt;
    socket.write(encode(request));
    if (!socket.waitForBytesWritten(timeoutMs)) return std::nullopt;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs)) return std::nullopt;
        answer += socket.readAll();
        if (answer.size() > maximumRequestSize) return std::nullopt;
    }
    return decode(answer.left(answer.indexOf('\n')));
}

bool SingleInstance::isInstanceListening(int timeoutMs) const {
    QLocalSocket socket;
    const bool ours = connectToInstance(socket, timeoutMs);
    socket.abort();
    return ours;
}

bool SingleInstance::listen() {
    if (server_ && server_->isListening()) return true;
    delete server_;
    server_ = new QLocalServer(this);
    // No socket options: with them the socket is made aside and renamed over the path, which
    // would silently take the place of a running instance. Binding the path itself fails while
    // it exists; the folder is the user's own and the socket is closed to others below.
    server_->setSocketOptions(QLocalServer::NoOptions);
    if (!server_->listen(socketPath_)) {
        // A socket file left by an instance that ended without closing it: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(socketPath_);
        if (probe.waitForConnected(500)) return false;
        QLocalServer::removeServer(socketPath_);
        if (!server_->listen(socketPath_)) return false;
    }
    ::chmod(QFile::encodeName(socketPath_).constData(), S_IRUSR | S_IWUSR);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) handleConnection(socket);
    });
    return true;
}

bool SingleInstance::isListening() const { return server_ && server_->isListening(); }

void SingleInstance::handleConnection(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsCurrentUser(socket->socketDescriptor())) {
        Q_EMIT requestRefused(u"peer of another user"_s);
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto buffer = std::make_shared<QByteArray>();
    const QPointer<QLocalSocket> guard(socket);
    // A peer that connects and says nothing is dropped.
    QTimer::singleShot(5000, socket, [guard] {
        if (guard) guard->abort();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        if (buffer->size() > maximumRequestSize) {
            Q_EMIT requestRefused(u"request too large"_s);
            socket->abort();
            return;
        }
        const qsizetype end = buffer->indexOf('\n');
        if (end < 0) return;
        const std::optional<QJsonObject> request = decode(buffer->left(end));
        buffer->clear();
        QJsonObject answer;
        if (!request) {
            answer.insert(u"ok"_s, false);
            answer.insert(u"error"_s, u"malformed request"_s);
        } else {
            answer = handler_ ? handler_(*request) : QJsonObject{{u"ok"_s, true}};
        }
        socket->write(encode(answer));
        socket->flush();
        socket->disconnectFromServer();
    });
}

}  // namespace velmoras
