#pragma once

#include "Velmoras/core/services/WebServiceError.h"

#include <QNetworkReply>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace velmoras {

// Why a web-service request failed: the service's or the client's own `WebServiceError`, or the
// platform's transport, serialisation or decoding error, passed on unchanged.
class WebServiceFailure final {
public:
    enum class Kind { service, transport, serialization, decoding };

    static WebServiceFailure service(WebServiceError error) {
        WebServiceFailure f(Kind::service, {});
        f.serviceError_ = std::move(error);
        return f;
    }
    static WebServiceFailure transport(QNetworkReply::NetworkError code, QString description) {
        WebServiceFailure f(Kind::transport, std::move(description));
        f.networkError_ = code;
        return f;
    }
    static WebServiceFailure serialization(QString description) {
        return WebServiceFailure(Kind::serialization, std::move(description));
    }
    static WebServiceFailure decoding(QString description) { return WebServiceFailure(Kind::decoding, std::move(description)); }

    Kind kind() const { return kind_; }
    const std::optional<WebServiceError>& serviceError() const { return serviceError_; }
    QNetworkReply::NetworkError networkError() const { return networkError_; }

    // What the callers show: the service error's own text, else the platform's description.
    QString localizedDescription() const { return serviceError_ ? serviceError_->errorDescription() : description_; }

private:
    WebServiceFailure(Kind kind, QString description) : kind_(kind), description_(std::move(description)) {}
    Kind kind_;
    QString description_;
    std::optional<WebServiceError> serviceError_;
    QNetworkReply::NetworkError networkError_ = QNetworkReply::NoError;
};

// The value of a successful request, or its failure.
template <class T>
class WebServiceResult final {
public:
    WebServiceResult(T value) : state_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    WebServiceResult(WebServiceFailure failure) : state_(std::move(failure)) {}  // NOLINT

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    const WebServiceFailure& failure() const { return std::get<WebServiceFailure>(state_); }

private:
    std::variant<T, WebServiceFailure> state_;
};

}  // namespace velmoras
