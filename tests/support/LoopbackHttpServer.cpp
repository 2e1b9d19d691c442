/*
 * Answers HTTP requests on the loopback interface from a queue prepared by the test. Each
 * connection gathers bytes until a request is complete, records it, takes one response and writes
 * it after its delay. Everything runs on the event loop, so a test has to keep that loop turning,
 * which waitUntil() does while it checks its condition.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace velmoras::test {

LoopbackHttpServer::LoopbackHttpServer() {
    // Port 0 lets the system choose a free port, which baseUrl() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            // The buffer is shared by the successive readyRead calls of one connection, since a
            // request may arrive in pieces.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0) return;
                Request request;
                const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
                const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
                request.method = start.value(0);
                request.path = start.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
                }
                const qsizetype length = request.headers.value("content-length", "0").toLongLong();
                // The 4 is the blank line's "\r\n\r\n": with headers ending at 50 and a length of
                // 10, the request is complete at 64 bytes.
                if (buffer->size() - headerEnd - 4 < length) return;
                request.body = buffer->mid(headerEnd + 4, length);
                buffer->remove(0, headerEnd + 4 + length);
                requests_.append(request);
                const Response response = queue_.isEmpty() ? default_ : queue_.takeFirst();
                // By now the request is recorded and the response has left the queue, so a silent
                // one also uses up its turn.
                if (response.silent) return;
                QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
                out += "Content-Type: " + response.contentType + "\r\n";
                if (!response.location.isEmpty()) out += "Location: " + response.location + "\r\n";
                out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
                out += "Connection: close\r\n\r\n";
                const bool stall = response.stallAfterBytes >= 0;
                // Content-Length above still gives the full size: for a body of 100 stalled after
                // 40, the client waits for 60 bytes that do not come.
                out += stall ? response.body.left(response.stallAfterBytes) : response.body;
                // The socket may be destroyed during the delay; the QPointer is then null and
                // nothing is written.
                const QPointer<QTcpSocket> target(socket);
                QTimer::singleShot(response.delayMs, this, [target, out, stall] {
                    if (!target) return;
                    target->write(out);
                    // disconnectFromHost() sends the pending bytes before it closes.
                    if (!stall) target->disconnectFromHost();
                });
            });
        }
    });
}

QUrl LoopbackHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() returns at once when nothing is pending, so this pause keeps the loop
        // from taking a whole core.
        QThread::msleep(1);
    }
    return true;
}

}  // namespace velmoras::test
