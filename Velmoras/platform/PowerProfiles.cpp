/*
 * Asks the power-profiles daemon for the active profile over D-Bus, trying two bus names in turn
 * and taking the first usable answer. The call itself is a replaceable function, so the lookup
 * works without a real bus. Each default call blocks for at most 500 ms, so two silent names can
 * hold the caller for about a second.
 */
#include "Velmoras/platform/PowerProfiles.h"

#include <QDBusConnection>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace velmoras {

const PowerProfiles& PowerProfiles::current() {
    static const PowerProfilesDaemon daemon;
    return daemon;
}

PowerProfilesDaemon::PowerProfilesDaemon(BusCall call) : call_(std::move(call)) {
    if (!call_)
        call_ = [](const QDBusMessage& message) {
            QDBusConnection bus = QDBusConnection::systemBus();
            // An error reply lets activeProfile treat a missing bus like a daemon that did not
            // answer.
            if (!bus.isConnected()) return message.createErrorReply(QDBusError::Disconnected, u"no system bus"_s);
            return bus.call(message, QDBus::Block, 500);
        };
}

std::optional<QString> PowerProfilesDaemon::activeProfile() const {
    struct Name {
        QString service;
        QString path;
    };
    static const Name names[] = {{u"net.hadess.PowerProfiles"_s, u"/net/hadess/PowerProfiles"_s},
                                 {u"org.freedesktop.UPower.PowerProfiles"_s, u"/org/freedesktop/UPower/PowerProfiles"_s}};
    for (const Name& name : names) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(name.service, name.path, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
        message << name.service << u"ActiveProfile"_s;
        const QDBusMessage reply = call_(message);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) continue;
        QVariant value = reply.arguments().first();
        // Properties.Get wraps its result in a D-Bus variant, which must be unwrapped before the
        // type check below.
        if (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
        if (value.typeId() != QMetaType::QString) continue;
        const QString profile = value.toString().trimmed();
        if (!profile.isEmpty()) return profile;
    }
    return std::nullopt;
}

}  // namespace velmoras
