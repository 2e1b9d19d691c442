/*
 * Builds the list of paths thought to belong to one application and reports it as a journal plus a
 * path list. `scan` makes one `State`, runs `identifyApp` on it, then picks one of three root
 * scans from the identity, and finishes with the launch item pass. The root scans offer paths
 * through `addTarget`; the launch item pass also inserts into `state.targets` directly. The order
 * matters: root scans read the identifiers, hints and helper paths held in the state, and the
 * launch item pass looks at the targets already chosen.
 */
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"

#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

QString joinedOrNone(const QStringList& values) {
    return values.isEmpty() ? u"(none)"_s : values.join(u' ');
}

}  // namespace

namespace {

// Offers every entry of the listing whose lower-cased path holds one of the needles.
void offerMatching(const QString& root, int depth, const QStringList& needles, State& state) {
    // `needles` must already be lower case, since just the entries are lowered here. Both lists
    // come from the same listing of this run, so index i names the same entry in each: `lower` is
    // matched, the original spelling is offered.
    const QStringList entries = listEntries(root, depth, &state);
    const QStringList& lower = lowerCaseEntries(root, depth, state);
    for (qsizetype i = 0; i < entries.size() && i < lower.size(); ++i) {
        for (const QString& needle : needles) {
            if (lower.at(i).contains(needle)) {
                addTarget(entries.at(i), state);
                // One matching needle is enough; an entry is offered once however many needles it
                // holds.
                break;
            }
        }
    }
}

}  // namespace

void scanIdentityRoots(State& state) {
    const QString& home = state.identity.userHome;
    const Platform& table = *state.platform;
    const QStringList roots = table.standardRoots(home);
    // Loops over a copy because `addTarget` receives the mutable state: a change to `bundleIDs`
    // during the loop would invalidate its iterators. The other `QStringList(...)` loops below do
    // the same.
    for (const QString& identifier : QStringList(state.bundleIDs)) {
        // An empty needle is contained in every path, so it would offer whole roots.
        if (identifier.isEmpty()) continue;
        for (const QString& candidate : table.directCandidates(home, identifier)) addTarget(candidate, state);
        const QStringList needle = {identifier.toLower()};
        for (const QString& root : roots) {
            offerMatching(root, 1, needle, state);
            // A depth-2 listing holds the direct children as well, so they are offered again;
            // `targets` keeps a text once.
            if (table.isTwoLevelRoot(root, home)) offerMatching(root, 2, needle, state);
        }
    }
    const QStringList helperFolders = table.helperFolders(home);
    for (const QString& helper : QStringList(state.helperPaths.list)) {
        const qsizetype slash = helper.lastIndexOf(u'/');
        // The part after the last slash: "/x/com.acme.helper" gives "com.acme.helper", a text
        // without a slash is taken whole, and a trailing slash gives an empty needle, skipped
        // below.
        const QString needle = helper.mid(slash + 1).toLower();
        if (needle.isEmpty()) continue;
        for (const QString& folder : helperFolders) offerMatching(folder, 1, {needle}, state);
    }
    QStringList longHints;
    for (const QString& hint : state.nameHints.list) {
        // Hints of eight characters or more are searched even when bundle identifiers are known;
        // shorter ones would match too many unrelated paths as substrings.
        if (characterLength(hint) > 7) longHints.append(hint);
    }
    if (!longHints.isEmpty()) {
        for (const QString& root : roots) offerMatching(root, table.isTwoLevelRoot(root, home) ? 2 : 1, longHints, state);
    }
    // Without identifiers, hints from five characters up are accepted, but among direct children
    // alone.
    if (state.bundleIDs.isEmpty()) {
        for (const QString& hint : QStringList(state.nameHints.list)) {
            if (characterLength(hint) <= 4) continue;
            for (const QString& root : roots) offerMatching(root, 1, {hint}, state);
        }
    }
}

void scanIdentityRootsExtended(State& state) {
    scanIdentityRoots(state);
    const Platform& table = *state.platform;
    const QString walkRoot = table.boundedWalkRoot();
    for (const QString& root : table.extendedRoots(state.identity.userHome)) {
        // The walk root is searched four levels deep, up to 40000 entries, and bypasses the
        // listing cache; the other roots give one cached level. No name is compared here, so the
        // choice rests with `addTarget`.
        const QStringList entries =
            (!walkRoot.isEmpty() && root == walkRoot) ? walkEntries(root, 4, 40000) : listEntries(root, 1, &state);
        for (const QString& entry : entries) addTarget(entry, state);
    }
    scanHomeDotFolders(state);
}

void scanPatternRoots(State& state) {
    const QString& home = state.identity.userHome;
    const Platform& table = *state.platform;
    for (const QString& root : table.patternRoots(home)) {
        const int depth = table.isTwoLevelRoot(root, home) ? 2 : 1;
        for (const QString& entry : listEntries(root, depth, &state)) addTarget(entry, state);
    }
}

void matchLaunchdItems(State& state) {
    const Platform& table = *state.platform;
    const QString suffix = table.launchItemSuffix();
    for (const QString& folder : table.launchFolders(state.identity.userHome)) {
        for (const QString& entry : listEntries(folder, 1, &state)) {
            if (!entry.endsWith(suffix)) continue;
            const QString path = standardizedPath(entry);
            // Remembered before the insertion so that `launchdMatched` counts just the items this
            // pass adds.
            const bool before = state.targets.contains(path);
            // This insertion does not go through `addTarget`, so protection, existence and allowed
            // roots are checked here.
            if (launchdPlistBelongsToApp(entry, state) && !isProtectedPath(path, state) && QFileInfo::exists(path) &&
                isInsideAllowedRoots(path, state)) {
                state.targets.insert(path);
                if (!before && state.targets.contains(path)) ++state.launchdMatched;
            }
            // Also true for items an earlier scan chose, so their programs are offered too.
            if (state.targets.contains(path)) {
                for (const QString& program : launchdProgramPaths(path, state)) {
                    if (program.startsWith(u'/')) addTarget(program, state);
                }
            }
        }
    }
}

ModeResult scan(const Identity& identity, const LineCallback& onLine, std::shared_ptr<const Platform> platform) {
    State state = makeState(identity, std::move(platform));
    DeepUninstallJournal journal(onLine);
    const bool usable = !trimmed(identity.pattern).isEmpty() || !identity.appPath.isEmpty() || !identity.appName.isEmpty() ||
                        !identity.bundleIDs.isEmpty();
    if (!usable) {
        journal.error(u"--pattern (ou app-path/bundle-id/app-name) est obligatoire pour scan/remove"_s);
        return {journal.result(1), {}};
    }
    journal.out(DeepUninstallJournal::headerLine(u"scan"_s, identity, false));
    journal.out(DeepUninstallJournal::phase1Line);
    identifyApp(state);
    journal.out(DeepUninstallJournal::phase2Line);
    // The profile counts only with a strict identity; otherwise the pattern roots are scanned
    // whatever the profile.
    if (!identity.strictIdentity) {
        scanPatternRoots(state);
    } else if (identity.scanProfile == ScanProfile::extended) {
        scanIdentityRootsExtended(state);
    } else {
        scanIdentityRoots(state);
    }
    journal.out(DeepUninstallJournal::phase3Line);
    matchLaunchdItems(state);
    journal.out(u"===== SUMMARY ====="_s);
    journal.out(u"Pattern: "_s + identity.pattern);
    journal.out(u"App path: "_s + (identity.appPath.isEmpty() ? u"(none)"_s : identity.appPath));
    journal.out(u"App name hint: "_s + (identity.appName.isEmpty() ? u"(none)"_s : identity.appName));
    journal.out(u"Bundle IDs: "_s + joinedOrNone(state.bundleIDs));
    journal.out(u"Executables: "_s + joinedOrNone(state.executables.list));
    journal.out(u"Name hints: "_s + joinedOrNone(state.nameHints.list));
    journal.out(u"Launch items matched: "_s + QString::number(state.launchdMatched));
    journal.out(u"Targets found: "_s + QString::number(state.targets.list.size()));
    journal.block(DeepUninstallJournal::targetsBegin, DeepUninstallJournal::targetsEnd, state.targets.list);
    return {journal.result(0), state.targets.list};
}

}  // namespace velmoras::DeepUninstallNative
