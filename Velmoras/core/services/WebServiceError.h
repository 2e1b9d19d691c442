#pragma once

#include <QString>

namespace velmoras {

// The error of a web-service request: an error code (sent by the service or raised by the
// client itself), or the HTTP status of a response outside 200-299.
class WebServiceError final {
public:
    enum class Kind { server, httpError };

    static WebServiceError server(QString code) { return WebServiceError(Kind::server, std::move(code), 0); }
    static WebServiceError httpError(int statusCode) { return WebServiceError(Kind::httpError, {}, statusCode); }

    Kind kind() const { return kind_; }
    // The error code of a `server` error (empty for httpError).
    const QString& code() const { return code_; }
    // The status of an `httpError` (0 for server).
    int statusCode() const { return statusCode_; }

    // The user-facing text, in the system's language.
    QString errorDescription() const;
    // The text of an error code: exact, case-sensitive comparison with the service's table; an
    // unknown code gives "Server error: " followed by the code.
    static QString serverMessage(const QString& code);

    friend bool operator==(const WebServiceError& a, const WebServiceError& b) {
        return a.kind_ == b.kind_ && a.code_ == b.code_ && a.statusCode_ == b.statusCode_;
    }

private:
    WebServiceError(Kind kind, QString code, int status) : kind_(kind), code_(std::move(code)), statusCode_(status) {}
    Kind kind_;
    QString code_;
    int statusCode_;
};

}  // namespace velmoras
