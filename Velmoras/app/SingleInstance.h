#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace velmoras {

// One running instance per user. The first process listens on a local socket that only its
// user can reach (in the user's runtime folder, owner-only permissions, and every peer's user
// id checked); a later process hands its request to it and ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // `socketPath` empty: <XDG_RUNTIME_DIR>/velmoras-<uid>.socket, else the same name in the
    // private hand-off folder (HandOffFolder), else in the temporary folder.
    explicit SingleInstance(QString socketPath = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSocketPath();
    // Where an instance of this user may listen, the default first: a process whose environment
    // differs from this one's (no runtime variable, another temporary folder) listens at one of
    // the others.
    static QStringList defaultSocketPaths();
    QString socketPath() const { return socketPath_; }

    // Sends `request` to a running instance (at the socket path, else, for the default one, at
    // the other places an instance may listen) and waits for its answer. Gives the answer, or
    // no value when no instance is listening (or it did not answer in time).
    std::optional<QJsonObject> sendToRunningInstance(const QJsonObject& request, int timeoutMs = 3000) const;

    // Whether an instance of this user listens now (a connection is made and closed at once;
    // nothing is sent).
    bool isInstanceListening(int timeoutMs = 200) const;

    // Starts listening; false when the socket cannot be made (another instance took it).
    bool listen();
    bool isListening() const;

    // Answers one request of another instance; the default answers {"ok": true}.
    using RequestHandler = std::function<QJsonObject(const QJsonObject& request)>;
    void setRequestHandler(RequestHandler handler) { handler_ = std::move(handler); }

    // The largest request accepted, in bytes.
    static constexpr qsizetype maximumRequestSize = 256 * 1024;

    // Whether the process at the other end of a connected local socket runs as this user.
    static bool peerIsCurrentUser(qintptr socketDescriptor);

Q_SIGNALS:
    void requestRefused(const QString& reason);

private:
    void handleConnection(QLocalSocket* socket);
    bool connectToInstance(QLocalSocket& socket, int timeoutMs) const;

    QString socketPath_;
    QStringList otherSocketPaths_;  // tried after socketPath_ when it is the default one
    QLocalServer* server_ = nullptr;
    RequestHandler handler_;
};

}  // namespace velmoras
