#include "Velmoras/cleanup/engine/ScanWalk.h"

#include "Velmoras/core/files/FileWalker.h"

using namespace Qt::StringLiterals;

namespace velmoras {

bool isPackageName(const QString& name) {
    static const QStringList suffixes = {
        u".app"_s,      u".bundle"_s,    u".framework"_s,  u".plugin"_s,      u".kext"_s,       u".pkg"_s,
        u".mpkg"_s,     u".xpc"_s,       u".appex"_s,      u".photoslibrary"_s, u".musiclibrary"_s, u".xcodeproj"_s,
        u".xcworkspace"_s, u".xcarchive"_s, u".simruntime"_s,  u".playground"_s,  u".rtfd"_s,
        u".download"_s, u".sparsebundle"_s, u".qlgenerator"_s, u".mdimporter"_s, u".prefpane"_s, u".saver"_s};
    for (const QString& suffix : suffixes)
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)) return true;
    return false;
}

bool scanWalk(const ScanContext& context, const QString& root, const ScanWalkOptions& options,
              const std::function<WalkStep(const FileEntry&)>& visit) {
    bool stopped = false;
    bool rootSeen = false;
    quint64 rootDevice = 0;

    // Decides for one entry below the root: true when it is to be left out with its contents.
    const auto excluded = [&](const FileEntry& e) {
        if (options.skipHidden && e.name.startsWith(u'.')) return true;
        return e.device != rootDevice;
    };

    FileWalkOptions walkOptions;
    walkOptions.maxDepth = options.maxDepth;
    walkOptions.isCancelled = [&] { return stopped || context.isCancelled(); };
    walkOptions.prune = [&](const FileEntry& e) {
        if (e.depth == 0) {
            rootSeen = true;
            rootDevice = e.device;
            return false;
        }
        if (excluded(e)) return true;
        // Folders are decided here so that the callback can keep the walk out of them.
        const WalkStep step = visit(e);
        if (step == WalkStep::stop) stopped = true;
        if (step != WalkStep::next) return true;
        return options.skipPackageContents && isPackageName(e.name);
    };
    const FileWalker walker(std::move(walkOptions));
    walker.walk(root, [&](const FileEntry& e) {
        if (e.depth == 0) {
            rootSeen = true;
            return;
        }
        if (e.isDirectory() || stopped || excluded(e)) return;
        if (visit(e) == WalkStep::stop) stopped = true;
    });
    return rootSeen;
}

}  // namespace velmoras
