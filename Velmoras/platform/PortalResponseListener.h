#pragma once

#include <QDBusMessage>
#include <QObject>

#include <functional>

namespace velmoras {

// Receives the one Response signal of a portal request object and hands its message on once;
// the listener deletes itself afterwards.
class PortalResponseListener final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const QDBusMessage&)>;
    explicit PortalResponseListener(Handler handler, QObject* parent = nullptr)
        : QObject(parent), handler_(std::move(handler)) {}

    bool answered() const { return answered_; }
    // No answer will come: drop the listener without calling the handler.
    void abandon() {
        answered_ = true;
        deleteLater();
    }

public Q_SLOTS:
    void response(const QDBusMessage& message) {
        if (answered_) return;
        answered_ = true;
        if (handler_) handler_(message);
        deleteLater();
    }

private:
    Handler handler_;
    bool answered_ = false;
};

}  // namespace velmoras
