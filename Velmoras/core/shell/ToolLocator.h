#pragma once

#include "Velmoras/core/shell/ShellExecutor.h"

#include <QHash>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

class PackageFileVerifier;

// Finds and verifies the programs of the application's tools folder (<resources>/Vendor/bin).
// A tool is handed out only when it is an executable file, suits the machine's processor, and
// each file of it (the program and, when there is one, its ".real" variant) either matches its
// entry in the tools manifest (<resources>/Vendor/embedded_tools_manifest.tsv) or, when the
// manifest has no entry for it, is an intact file of an installed system package. Results are
// cached for the life of the locator, failures too.
class ToolLocator final {
public:
    // Runs a probe program with a time limit (ShellExecutor::runWithTimeout unless replaced).
    using ProgramRunner = std::function<std::optional<TimedRunResult>(const QString&, const QStringList&, double)>;

    struct Setup {
        QString resourcesDirectory;        // the first place looked at (may be empty)
        QString bundleResourcesDirectory;  // the second one, also the home of the tools folder
        ProgramRunner runProgram;          // empty: ShellExecutor::runWithTimeout
        std::shared_ptr<PackageFileVerifier> packageVerifier;  // empty: the standard one
    };

    ToolLocator();  // the application's own resources folders
    explicit ToolLocator(Setup setup);

    // The verified path of the tool, or no value. Blocks (external checks); call it off the main
    // thread. Lookups run one at a time.
    std::optional<QString> resolveToolPath(const QString& name);

    // The pieces of a lookup, public for tests.
    std::optional<QString> hostArchitecture();
    bool toolMatchesHostArchitecture(const QString& path);
    static std::optional<QString> sha256OfFile(const QString& path);
    static QHash<QString, QString> parseEmbeddedToolsManifest(const QString& text);
    std::optional<QHash<QString, QString>> loadEmbeddedToolsManifest();
    std::optional<QString> expectedToolHash(const QString& name);
    bool isInsideToolsFolder(const QString& path) const;
    bool verifyToolSignature(const QString& path);
    bool verifyTool(const QString& candidate, const QString& name);

    QString toolsFolder() const;
    QStringList candidatePaths(const QString& name) const;

private:
    std::optional<TimedRunResult> run(const QString& program, const QStringList& arguments, double limit);

    Setup setup_;
    QRecursiveMutex toolLookupLock;
    QHash<QString, QString> resolvedToolPaths;
    QSet<QString> rejectedToolNames;
    std::optional<QString> hostArchitecture_;
    std::optional<QHash<QString, QString>> manifest_;
};

}  // namespace velmoras
