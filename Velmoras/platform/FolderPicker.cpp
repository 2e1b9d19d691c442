/*
 * Asks the desktop portal for folders, files or a save path and turns its reply into an Answer.
 * Both portal pick methods build an option map and pass it to ask, which listens on a predicted
 * request object, sends the method call and returns. Two messages can then come back: the method
 * reply, which says whether the portal took the request, and the Response signal, which carries
 * the user's choice. Their handlers share one callback, so the reply handler checks the listener
 * before it reports a failure.
 */
#include "Velmoras/platform/FolderPicker.h"

#include "Velmoras/platform/PortalResponseListener.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QUrl>

#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras::portal_filters {

// The FileChooser's "filters" option, a(sa(us)): each filter a name and its rules, a rule a kind
// (0: glob pattern, 1: MIME type) and its text.
struct Rule {
    uint kind = 0;
    QString text;
};
struct Entry {
    QString name;
    QList<Rule> rules;
};

// The structure brackets and field order give the D-Bus signature (us); Entry nests a list of
// these as (sa(us)), so neither may change on its own.
QDBusArgument& operator<<(QDBusArgument& argument, const Rule& rule) {
    argument.beginStructure();
    argument << rule.kind << rule.text;
    argument.endStructure();
    return argument;
}
// Registration with qDBusRegisterMetaType needs the reading operator as well, even though the code
// here only sends filters.
const QDBusArgument& operator>>(const QDBusArgument& argument, Rule& rule) {
    argument.beginStructure();
    argument >> rule.kind >> rule.text;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const Entry& entry) {
    argument.beginStructure();
    argument << entry.name << entry.rules;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, Entry& entry) {
    argument.beginStructure();
    argument >> entry.name >> entry.rules;
    argument.endStructure();
    return argument;
}

}  // namespace velmoras::portal_filters

// The macro specialises a Qt template, so it must stand outside the velmoras namespaces.
Q_DECLARE_METATYPE(velmoras::portal_filters::Rule)
Q_DECLARE_METATYPE(velmoras::portal_filters::Entry)

namespace velmoras {

namespace {

QMutex sharedMutex;
std::shared_ptr<FolderPicker>& sharedSlot() {
    static std::shared_ptr<FolderPicker> slot;
    return slot;
}

const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString requestInterface = u"org.freedesktop.portal.Request"_s;

QDBusConnection busFor(const QString& name) {
    return name.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(name);
}

// The request object the portal makes for our token (known before the call, so the answer
// cannot arrive before we listen).
QString expectedRequestPath(const QDBusConnection& bus, const QString& token) {
    // A unique bus name such as :1.42 with token velmoras7 gives a path ending in
    // /request/1_42/velmoras7: the colon goes, and dots, which object paths do not allow, become
    // underscores.
    QString sender = bus.baseService();
    if (sender.startsWith(u':')) sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;
}

// The "uris" entry of a Response's results (a string array, possibly still marshalled).
QStringList urisOf(const QVariantMap& results) {
    const QVariant value = results.value(u"uris"_s);
    if (value.canConvert<QDBusArgument>()) {
        QStringList list;
        value.value<QDBusArgument>() >> list;
        return list;
    }
    return value.toStringList();
}

// The "filters" option and its first entry, the "current_filter" one.
std::pair<QVariant, QVariant> filterOptions(const QList<PortalFolderPicker::Filter>& filters) {
    // A function-local static registers the types once, even with several threads, before the
    // first list is wrapped for D-Bus.
    static const bool registered = [] {
        qDBusRegisterMetaType<portal_filters::Rule>();
        qDBusRegisterMetaType<portal_filters::Entry>();
        qDBusRegisterMetaType<QList<portal_filters::Rule>>();
        qDBusRegisterMetaType<QList<portal_filters::Entry>>();
        return true;
    }();
    Q_UNUSED(registered);
    QList<portal_filters::Entry> entries;
    for (const PortalFolderPicker::Filter& filter : filters) {
        portal_filters::Entry entry{filter.name, {}};
        for (const QString& pattern : filter.patterns) entry.rules.append({0, pattern});
        entries.append(entry);
    }
    // constFirst needs at least one entry; addFilterOptions returns early when there are no
    // filters.
    return {QVariant::fromValue(entries), QVariant::fromValue(entries.constFirst())};
}

}  // namespace

FolderPicker& FolderPicker::shared() {
    QMutexLocker lock(&sharedMutex);
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<PortalFolderPicker>();
    // As the slot owns the picker, the reference is only good until setShared replaces it, unless
    // another owner remains.
    return *slot;
}

void FolderPicker::setShared(std::shared_ptr<FolderPicker> picker) {
    QMutexLocker lock(&sharedMutex);
    sharedSlot() = std::move(picker);
}

PortalFolderPicker::PortalFolderPicker(QString busConnectionName) : busConnectionName_(std::move(busConnectionName)) {}

QStringList PortalFolderPicker::localFolders(const QStringList& uris) {
    QStringList out;
    for (const QString& text : uris) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile()) continue;
        const QString path = QDir::cleanPath(url.toLocalFile());
        // Compared after cleaning, so /home/a/x/ and /home/a/x count as one folder, which keeps
        // the place of its first mention.
        if (!QDir::isAbsolutePath(path) || out.contains(path)) continue;
        out.append(path);
    }
    return out;
}

QList<PortalFolderPicker::Filter> PortalFolderPicker::portalFilters(const QStringList& nameFilters) {
    QList<Filter> out;
    for (const QString& raw : nameFilters) {
        const QString text = raw.trimmed();
        if (text.isEmpty()) continue;
        // The last opening parenthesis starts the pattern list: "Text (plain) (*.txt)" gives the
        // name "Text (plain)" and the pattern *.txt. The 2 taken off the length below stands for
        // the two parentheses.
        const qsizetype open = text.lastIndexOf(u'(');
        Filter filter;
        if (open >= 0 && text.endsWith(u')')) {
            filter.name = text.left(open).trimmed();
            filter.patterns = text.mid(open + 1, text.size() - open - 2).split(u' ', Qt::SkipEmptyParts);
        }
        // Text with no list, or with an empty one, serves as both name and pattern, as with
        // "*.log".
        if (filter.patterns.isEmpty()) filter = {text, {text}};
        // A list without a name is labelled by its patterns: "(*.a *.b)" gets the name "*.a *.b".
        if (filter.name.isEmpty()) filter.name = filter.patterns.join(u' ');
        out.append(filter);
    }
    return out;
}

void PortalFolderPicker::pickFolders(const Request& request, Done done) {
    QVariantMap options{{u"accept_label"_s, request.acceptLabel},
                        {u"multiple"_s, request.multiple},
                        {u"directory"_s, !request.files},
                        {u"modal"_s, true}};
    if (request.files) addFilterOptions(options, request.nameFilters);
    ask(u"OpenFile"_s, request.title, std::move(options), std::move(done));
}

void PortalFolderPicker::pickSaveFile(const SaveRequest& request, Done done) {
    QVariantMap options{{u"accept_label"_s, request.acceptLabel}, {u"modal"_s, true}};
    if (!request.fileName.isEmpty()) options.insert(u"current_name"_s, request.fileName);
    // The portal takes the folder as a path's bytes ending with a NUL.
    if (!request.folder.isEmpty()) options.insert(u"current_folder"_s, QByteArray(QFile::encodeName(request.folder) + '\0'));
    addFilterOptions(options, request.nameFilters);
    ask(u"SaveFile"_s, request.title, std::move(options), std::move(done));
}

void PortalFolderPicker::addFilterOptions(QVariantMap& options, const QStringList& nameFilters) {
    const QList<Filter> filters = portalFilters(nameFilters);
    if (filters.isEmpty()) return;
    const auto [all, current] = filterOptions(filters);
    options.insert(u"filters"_s, all);
    options.insert(u"current_filter"_s, current);
}

void PortalFolderPicker::ask(const QString& method, const QString& title, QVariantMap options, Done done) {
    QDBusConnection bus = busFor(busConnectionName_);
    if (!bus.isConnected()) {
        // Here done runs before ask returns, so callers must be ready for an answer during the
        // call itself.
        done({Outcome::unavailable, {}});
        return;
    }
    const QString token = u"velmoras"_s + QString::number(QRandomGenerator::global()->generate());
    // The response handler and the reply handler below may each have to answer, so they hold the
    // one callback jointly.
    auto shared = std::make_shared<Done>(std::move(done));
    auto* listener = new PortalResponseListener([shared](const QDBusMessage& message) {
        const QList<QVariant> args = message.arguments();
        // Code 0 means a choice was made; other codes, and a message without arguments, which
        // counts as 2, end as cancelled.
        const uint code = args.isEmpty() ? 2u : args.constFirst().toUInt();
        if (code != 0) {
            (*shared)({Outcome::cancelled, {}});
            return;
        }
        QVariantMap results;
        if (args.size() > 1) {
            const QVariant second = args.at(1);
            if (second.canConvert<QDBusArgument>()) second.value<QDBusArgument>() >> results;
            else results = second.toMap();
        }
        (*shared)({Outcome::chosen, localFolders(urisOf(results))});
    }, QCoreApplication::instance());
    const QString expected = expectedRequestPath(bus, token);
    bus.connect(portalService, expected, requestInterface, u"Response"_s, listener, SLOT(response(QDBusMessage)));

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, u"org.freedesktop.portal.FileChooser"_s, method);
    // The portal builds the request path from this token, so it has to be the one that went into
    // the expected path.
    options.insert(u"handle_token"_s, token);
    call << QString() << title << options;
    // The 10000 ms limit covers only the method reply, which brings the request path; the user may
    // take longer, as the choice comes by the separate signal. As a child of the listener, the
    // watcher does not outlive it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), listener);
    const QString connectionName = bus.name();
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, listener,
                     [watcher, listener, shared, expected, connectionName] {
                         watcher->deleteLater();
                         const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
                         // If the Response was handled before this reply, done must not run a
                         // second time.
                         if (listener->answered()) return;
                         if (reply.isError()) {
                             // No portal on this desktop: the caller falls back to its own dialog.
                             listener->abandon();
                             (*shared)({Outcome::unavailable, {}});
                             return;
                         }
                         const QString actual = reply.value().path();
                         // A portal that does not use the predicted path names its own in the
                         // reply, so the same listener is connected there too.
                         if (actual != expected) {
                             QDBusConnection(connectionName).connect(portalService, actual, requestInterface, u"Response"_s,
                                                                     listener, SLOT(response(QDBusMessage)));
                         }
                     });
}

void FolderPicker::pickSaveFile(const SaveRequest&, Done done) { done({Outcome::unavailable, {}}); }

}  // namespace velmoras
