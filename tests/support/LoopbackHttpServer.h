#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

namespace velmoras::test {

// A small HTTP/1.1 server on 127.0.0.1 for the network clients' tests: it records every request
// and answers each one with the next queued response (or the default one). A response marked
// silent is never sent, so the client's time-out runs out.
class LoopbackHttpServer final : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names lower-cased
        QByteArray body;
    };
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        bool silent = false;
        int delayMs = 0;
        QByteArray location;  // sent as a Location header (redirects)
        // When set, only this many bytes of the body are sent and the connection stays open:
        // a transfer that hangs half-way.
        qsizetype stallAfterBytes = -1;
    };

    LoopbackHttpServer();

    // "http://127.0.0.1:<port>".
    QUrl baseUrl() const;
    void enqueue(Response response) { queue_.append(std::move(response)); }
    void enqueue(int status, QByteArray body) { queue_.append(response(status, std::move(body))); }
    static Response response(int status, QByteArray body, QByteArray contentType = "application/json") {
        Response r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        return r;
    }
    void setDefaultResponse(Response response) { default_ = std::move(response); }
    const QList<Request>& requests() const { return requests_; }

private:

    QTcpServer server_;
    QList<Response> queue_;
    Response default_ = response(200, QByteArray(R"({"ok":true})"));
    QList<Request> requests_;
};

// Runs the event loop until `done` is true or `timeoutMs` has passed; true when done.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace velmoras::test
