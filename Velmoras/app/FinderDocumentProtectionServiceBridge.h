#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <functional>
#include <optional>

namespace velmoras {

// The operation asked for from the file manager's service entries.
enum class FinderDocumentProtectionServiceAction { encrypt, decrypt, scan };

template <>
struct RawValues<FinderDocumentProtectionServiceAction> {
    static constexpr std::array cases{
        RawCase{FinderDocumentProtectionServiceAction::encrypt, u"encrypt"},
        RawCase{FinderDocumentProtectionServiceAction::decrypt, u"decrypt"},
        RawCase{FinderDocumentProtectionServiceAction::scan, u"scan"},
    };
};
static_assert(rawCasesInDeclarationOrder<FinderDocumentProtectionServiceAction>());

// Receives the encrypt, decrypt and scan requests that the desktop hands over (the
// `--encrypt`, `--decrypt` and `--scan` verbs of the command line, passed on to the running
// instance), turns them into clean path lists and gives them to the handler the main view
// installs; until then they wait in order. Main thread only.
class FinderDocumentProtectionServiceBridge final {
public:
    struct Request {
        FinderDocumentProtectionServiceAction action;
        QStringList paths;
        friend bool operator==(const Request&, const Request&) = default;
    };
    using Handler = std::function<void(FinderDocumentProtectionServiceAction, const QStringList&)>;

    static FinderDocumentProtectionServiceBridge& shared();

    // The received items: none when nothing could be read, an empty list when nothing usable
    // came. Gives the message to report when
    // the request is refused, else no value (the request was delivered or queued).
    std::optional<QString> handleServiceRequest(FinderDocumentProtectionServiceAction action,
                                                const std::optional<QList<QUrl>>& items);
    void deliverRequest(FinderDocumentProtectionServiceAction action, const QStringList& paths);

    // Installs the handler (replacing an earlier one) and hands it every queued request, in order.
    void installRequestHandler(Handler handler);

    QList<Request> pendingRequests;
    Handler requestHandler;
};

}  // namespace velmoras
