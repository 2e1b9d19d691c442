#pragma once

#include "VelmorasFinderSync/FinderSelection.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velmoras::findersync {

// The longest Base64 text that travels inside the address; a longer one goes into a file.
inline constexpr qsizetype maximumInlinePayloadLength = 3500;

// The address for one command: velmoras://<host>?action=…&payload=… (or payload_file=…)
// [&silent=1 for a scan]. A long list is written as a JSON file named
// velmoras-findersync-<UUID>.json in `payloadFolder` (owner-only, written atomically); no
// address when that write fails.
std::optional<QUrl> makeHandoffURL(FinderSelectionAction action, const QStringList& paths, const QString& payloadFolder);

// Whether the application comes to the front for this command.
bool activatesApplication(FinderSelectionAction action);

// The application identifiers a running instance may answer under, each lower-cased, once:
// the fixed ones, the containing application's, and this program's own identifier without a
// known extension suffix.
QStringList mainAppIdentifiers(const QString& containingIdentifier, const QString& ownIdentifier);

}  // namespace velmoras::findersync
