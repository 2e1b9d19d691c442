#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras::findersync {

// The kind of a file-manager command.
enum class FinderSelectionAction { encrypt, decrypt, scan };

std::optional<FinderSelectionAction> finderSelectionActionFromName(const QString& name);

// The submenu's title and the three commands' titles, in the menu's order.
QString contextMenuTitle();
QString contextMenuItemTitle(FinderSelectionAction action);
inline constexpr FinderSelectionAction contextMenuActions[] = {FinderSelectionAction::encrypt, FinderSelectionAction::decrypt,
                                                               FinderSelectionAction::scan};

// The chosen paths: each selected path standardised (absolute, "." and ".." and repeated
// separators removed), empty ones and repeats skipped, in selection order; when none remains,
// the targeted folder alone (the folder whose background was clicked); else nothing.
QStringList selectedPaths(const QStringList& selected, const QString& targeted);

// A path or a file:// address as a standardised absolute path; empty for anything else.
QString standardisedPath(const QString& pathOrUri, const QString& workingDirectory);

// A file name or path as the system's encoding gives it, when it decodes without loss (encoding
// the text again gives the same bytes); else no value: the name cannot be passed on as text.
std::optional<QString> decodedLocalName(const QByteArray& bytes);

// A name that could not be decoded, for a message: its last path component, the valid UTF-8 as
// text and every other byte as \xNN.
QString printableLocalName(const QByteArray& bytes);

// What the user is told when names were left out of a command (they are not valid in the
// system's encoding, so the application could not be given them): a notification's title and
// body naming the first few.
struct LeftOutNotice {
    QString title;
    QString body;
};
LeftOutNotice leftOutNotice(const QList<QByteArray>& names, bool french);

// The folders the menu is offered in: the home, its existing standard subfolders, the mounted
// volumes and "/", each once.
QStringList watchedDirectoryPaths(const QString& home, const std::optional<QStringList>& mountedVolumes);

}  // namespace velmoras::findersync
