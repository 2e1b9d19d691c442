#pragma once

#include "Velmoras/uninstall/engine/DeepUninstallPlatform.h"
#include "Velmoras/uninstall/engine/DeepUninstallTypes.h"
#include "Velmoras/uninstall/engine/DesktopEntryFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>

// The in-process trace engine of the uninstaller: identification of an application, the rules
// that say which paths and identifiers are its own, the folder walks and the trace scan with
// its journal. Plain functions over one run's State; they block the calling thread (run them
// off the main thread) and never throw.
namespace velmoras::DeepUninstallNative {

// ---- Identity and state ------------------------------------------------------------------------

// A fresh state for the identity (the platform's table when none is given).
State makeState(const Identity& identity, std::shared_ptr<const Platform> platform = {});
// Whether `path` is one of the identity's approved targets and still names the item recorded
// for it, told apart from one made again there (`FileIdentity::isStillAt`).
bool isStillApprovedItem(const QString& path, const Identity& identity);
void addBundleID(const QString& value, State& state);
void addExecutable(const QString& value, State& state);
void addNameHint(const QString& value, State& state);

// ---- Text helpers ------------------------------------------------------------------------------

QString trimmed(const QString& text);
// Length in characters as the user sees them.
qsizetype characterLength(const QString& text);
bool isUppercaseAlphanumeric(const QString& text);
QStringList alphanumericWords(const QString& text);
QStringList splitColumns(const QString& text);
bool isGenericIdentifierWord(const QString& lowerWord);

// ---- Path and identifier rules -----------------------------------------------------------------

// Leading tilde expanded, "." and ".." reduced, trailing slash dropped; links not resolved.
QString standardizedPath(const QString& path);
bool isInsideAllowedRoots(const QString& path, const State& state);
bool isProtectedPath(const QString& path, const State& state);
bool isPhotosIdentity(const State& state);
std::optional<QString> matchableBundleID(const QString& identifier);
QStringList matchableBundleIDs(const State& state);
bool identifierMatches(const QString& name, const QString& identifier, bool allowAffix);
QStringList significantPathComponents(const QString& path);
bool pathMatchesBundleID(const QString& path, bool allowAffix, const State& state);
bool isNonAppleIdentity(const State& state);
bool hasAppleComponent(const QString& path);
bool isLaunchdPlistPath(const QString& path, const State& state);
bool matchesHelperPath(const QString& path, const State& state);
// The absolute programs a launch item starts ("Program", then "ProgramArguments"; a desktop
// entry's Exec= program on Linux).
QStringList launchdProgramPaths(const QString& itemPath, const State& state);
bool launchdPlistBelongsToApp(const QString& itemPath, const State& state);
bool belongsToApp(const QString& path, const State& state);
bool matchesAppBundleID(const QString& token, const State& state);
bool isTrashEligiblePath(const QString& path, const State& state);
// Whether a direct child of a per-user root is named after the application (Linux).
bool matchesDirectName(const QString& path, const State& state);
// The gates through which a path becomes a trace (or a removal target): not protected, present,
// inside the allowed roots, the application's own.
void addTarget(const QString& path, State& state);
void addRemovalTarget(const QString& path, State& state);
std::optional<QString> extractAppIdentifier(const QString& text);
std::optional<QString> stripTeamPrefix(const QString& text);
QStringList nameTokens(int minLength, const State& state);

// ---- Walks -------------------------------------------------------------------------------------

// The non-hidden entries of a folder (depth 2: each followed by its own), in listing order.
// Listings are kept for the rest of the run when a state is given.
QStringList listEntries(const QString& folder, int depth, State* state = nullptr);
// listEntries lower-cased, kept for the run: the substring tests of the identifier and hint passes.
const QStringList& lowerCaseEntries(const QString& folder, int depth, State& state);
QStringList walkEntries(const QString& root, int maxDepth, int maxItems);
QStringList walkEntriesIncludingHidden(const QString& root, int maxDepth, int maxItems);

// ---- Identification ----------------------------------------------------------------------------

void identifyApp(State& state);
void readInfoPlistIdentity(const QString& bundlePath, State& state);
void readEntitlementIdentity(const QString& bundlePath, State& state);
void readEmbeddedHelpers(State& state);
// Linux: the desktop entry's id, window class and Flatpak id, Exec= program and Name=.
void readDesktopEntryIdentity(const QString& entryPath, State& state);
// The names readDesktopEntryIdentity takes from an entry (id, window class, Flatpak id, program
// name, Name=), and the entry; none when it cannot be read.
std::optional<DesktopEntryFile> readDesktopEntryNames(const QString& entryPath, State& state);
// Linux: a lower-cased name whose direct children of the per-user roots are the application's
// (3 characters or more, not a generic word).
void addDirectName(const QString& name, State& state);
// Linux: the files an application entry brings into the home folder become traces: the program
// its Exec= runs when that lies in the user's trace roots (~/.local/bin, ~/bin, an AppImage) and
// the icons its Icon= names in the user's icon folder, each only when no other application
// entry uses it. `launchers` are the entries of this same application (not "other" entries).
void readDesktopEntryOwnedFiles(const DesktopEntryFile& entry, const QStringList& launchers, State& state);
// Linux: an AppImage is known by the user's entries that launch it (their names, window class
// and own files, the entries themselves as its launchers) and by its file name without version
// and architecture ("Obsidian-1.4.16-x86_64.AppImage" gives "obsidian").
void readAppImageIdentity(const QString& appImagePath, State& state);
// The name an AppImage's file gives: its words up to the first version or architecture word.
QString appImageBaseName(const QString& fileName);
// Linux: the application entries (Type=Application) of the entry folders, by file path.
QList<std::pair<QString, DesktopEntryFile>> applicationEntries(const State& state);
void addIdentifierValues(const std::optional<QVariant>& value, State& state);
void addUbiquitousContainerKeys(const std::optional<QVariant>& value, State& state);
QStringList stringValues(const std::optional<QVariant>& value);

// ---- Trace scan phases -------------------------------------------------------------------------

void scanIdentityRoots(State& state);
void scanIdentityRootsExtended(State& state);
void scanPatternRoots(State& state);
void scanHomeDotFolders(State& state);
void matchLaunchdItems(State& state);

// ---- Modes -------------------------------------------------------------------------------------

// The trace scan: header, three phases, summary and the TARGETS block. Exit code 0, or 1 when
// the identity names nothing.
ModeResult scan(const Identity& identity, const LineCallback& onLine = {}, std::shared_ptr<const Platform> platform = {});

}  // namespace velmoras::DeepUninstallNative
