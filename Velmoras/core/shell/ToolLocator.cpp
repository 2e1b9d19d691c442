/*
 * Turns a bare tool name into the path of a verified program. A lookup walks the candidate paths
 * in order, drops those of the wrong file type or processor, then compares digests with the
 * manifest and asks the package verifier about files the manifest does not list. Results are
 * remembered under one lock, which has to be recursive because a lookup calls methods that take it
 * again. The processor probes run external programs with a limit of 5 seconds, and a probe that
 * gives no answer does not exclude a candidate.
 */
#include "Velmoras/core/shell/ToolLocator.h"

#include "Velmoras/core/shell/Sha256HexBytes.h"
#include "Velmoras/platform/AppResources.h"
#include "Velmoras/platform/PackageFileVerifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/evp.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QString vendorBin = u"Vendor/bin"_s;
const QString manifestName = u"Vendor/embedded_tools_manifest.tsv"_s;

QString joined(const QString& folder, const QString& rest) {
    // An empty base must not turn into a path at the file system root, such as "/Vendor/bin".
    if (folder.isEmpty()) return {};
    return QDir::cleanPath(folder + u'/' + rest);
}

}  // namespace

ToolLocator::ToolLocator()
    : ToolLocator(Setup{AppResources::resourcesDirectory(), AppResources::bundleResourcesDirectory(), {}, {}}) {}

ToolLocator::ToolLocator(Setup setup) : setup_(std::move(setup)) {
    // verifyToolSignature calls through this pointer without testing it, so an empty one is filled
    // in here.
    if (!setup_.packageVerifier) setup_.packageVerifier = PackageFileVerifier::standard();
}

std::optional<TimedRunResult> ToolLocator::run(const QString& program, const QStringList& arguments, double limit) {
    if (setup_.runProgram) return setup_.runProgram(program, arguments, limit);
    return ShellExecutor::runWithTimeout(program, arguments, limit);
}

QString ToolLocator::toolsFolder() const { return joined(setup_.bundleResourcesDirectory, vendorBin); }

// The order matters: a tool that verifies in the resources directory wins over one in the bundle
// directory. An unset directory adds no path.
QStringList ToolLocator::candidatePaths(const QString& name) const {
    QStringList paths;
    for (const QString& base : {setup_.resourcesDirectory, setup_.bundleResourcesDirectory}) {
        if (base.isEmpty()) continue;
        paths << QDir::cleanPath(base + u'/' + vendorBin) + u'/' + name;
    }
    return paths;
}

std::optional<QString> ToolLocator::resolveToolPath(const QString& name) {
    // Held for the whole lookup, external programs included. A second caller for the same name
    // waits, then finds the remembered answer.
    QMutexLocker lock(&toolLookupLock);
    if (const auto it = resolvedToolPaths.constFind(name); it != resolvedToolPaths.constEnd()) return *it;
    // A failure is final for this object: a tool installed afterwards is found only by a new
    // locator.
    if (rejectedToolNames.contains(name)) return std::nullopt;
    // A name is a file name in the tools folder, nothing that leads out of it.
    if (name.isEmpty() || name.contains(u'/') || name == u"."_s || name == u".."_s || name.contains(QChar(0))) {
        rejectedToolNames.insert(name);
        return std::nullopt;
    }
    for (const QString& candidate : candidatePaths(name)) {
        const QFileInfo info(candidate);
        if (!info.isFile() || !info.isExecutable()) continue;
        const QString real = candidate + u".real"_s;
        // With a ".real" neighbour the processor check looks at that file, since the program
        // beside it may be a script. A name that itself ends in ".real" is checked directly; other
        // names get no processor check here.
        if (QFileInfo::exists(real)) {
            if (!toolMatchesHostArchitecture(real)) continue;
        } else if (candidate.endsWith(u'/' + name) && name.endsWith(u".real"_s) && !toolMatchesHostArchitecture(candidate)) {
            continue;
        }
        // A candidate that fails verification does not end the search; the next directory still
        // gets its turn.
        if (verifyTool(candidate, name)) {
            resolvedToolPaths.insert(name, candidate);
            return candidate;
        }
    }
    rejectedToolNames.insert(name);
    return std::nullopt;
}

// One failing file refuses the whole tool. For a tool "abc" with a neighbour "abc.real", both
// digests are computed and looked up under those two names.
bool ToolLocator::verifyTool(const QString& candidate, const QString& name) {
    // Every file that takes part in running the tool is checked: the program that is started,
    // and the real variant it hands over to. Each is listed in the manifest under its own name.
    QList<std::pair<QString, QString>> files{{candidate, name}};
    const QString real = candidate + u".real"_s;
    if (QFileInfo::exists(real)) files.append({real, name + u".real"_s});
    for (const auto& [file, key] : files) {
        const std::optional<QString> digest = sha256OfFile(file);
        if (!digest) return false;
        const std::optional<QString> expected = expectedToolHash(key);
        // Where the manifest has an entry it decides alone; the package verifier is asked only
        // about files without one.
        if (expected) {
            // A digest that contradicts the manifest means the file was changed: refuse it.
            if (expected->compare(*digest, Qt::CaseInsensitive) != 0) return false;
            continue;
        }
        if (!verifyToolSignature(file)) return false;
    }
    return true;
}

std::optional<QString> ToolLocator::sha256OfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The first block is read before the digest context exists, so an unreadable or empty file
    // returns without anything to free. Blocks of 1 MiB keep large programs out of memory.
    QByteArray chunk = file.read(1 << 20);
    if (chunk.isEmpty()) return std::nullopt;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context) return std::nullopt;
    EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
    while (!chunk.isEmpty()) {
        EVP_DigestUpdate(context, chunk.constData(), static_cast<size_t>(chunk.size()));
        chunk = file.read(1 << 20);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    return sha256HexBytes(QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length))).join(QString());
}

// Expects a name and a digest separated by a tab and ignores further fields. Both are lower-cased,
// so "Abc<tab>AB12" is stored as "abc" with "ab12". Lines without two filled fields are skipped,
// and a later line for the same name replaces the earlier one.
QHash<QString, QString> ToolLocator::parseEmbeddedToolsManifest(const QString& text) {
    // A CR LF pair splits twice; the empty line between is skipped below.
    static const QRegularExpression newlines(u"[\\x{000A}-\\x{000D}\\x{0085}\\x{2028}\\x{2029}]"_s);
    QHash<QString, QString> entries;
    for (const QString& rawLine : text.split(newlines)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2) continue;
        const QString tool = fields.at(0).trimmed().toLower();
        const QString hash = fields.at(1).trimmed().toLower();
        if (tool.isEmpty() || hash.isEmpty()) continue;
        entries.insert(tool, hash);
    }
    return entries;
}

std::optional<QHash<QString, QString>> ToolLocator::loadEmbeddedToolsManifest() {
    QMutexLocker lock(&toolLookupLock);
    // Only a manifest with entries is remembered. When none was found, the next call searches the
    // directories again. The first usable file wins; the two places are not merged.
    if (manifest_) return manifest_;
    for (const QString& base : {setup_.resourcesDirectory, setup_.bundleResourcesDirectory}) {
        const QString path = joined(base, manifestName);
        if (path.isEmpty() || !QFileInfo(path).isFile()) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf8(bytes);
        // Decoding replaces invalid bytes, so encoding the text again would not give the same
        // bytes.
        if (text.toUtf8() != bytes) continue;  // not UTF-8
        auto entries = parseEmbeddedToolsManifest(text);
        if (!entries.isEmpty()) {
            manifest_ = std::move(entries);
            return manifest_;
        }
    }
    return std::nullopt;
}

// No value covers both a missing manifest and a missing entry; verifyTool treats the two alike.
std::optional<QString> ToolLocator::expectedToolHash(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) return std::nullopt;
    const auto manifest = loadEmbeddedToolsManifest();
    if (!manifest) return std::nullopt;
    if (const auto it = manifest->constFind(key); it != manifest->constEnd()) return *it;
    return std::nullopt;
}

bool ToolLocator::isInsideToolsFolder(const QString& path) const {
    const QString folder = toolsFolder();
    if (folder.isEmpty() || path.isEmpty()) return false;
    // The comparison is on text: ".." steps are resolved, links are not followed. The added slash
    // keeps a folder such as "Vendor/bin2" from counting as inside "Vendor/bin".
    const QString candidate = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    return candidate == folder || candidate.startsWith(folder + u'/');
}

bool ToolLocator::verifyToolSignature(const QString& path) {
    // This system has no code signatures: a tool without a manifest entry is vouched for by the
    // package manager instead, when it sits in the tools folder.
    if (!isInsideToolsFolder(path)) return false;
    return setup_.packageVerifier->isIntactPackagedFile(path);
}

std::optional<QString> ToolLocator::hostArchitecture() {
    QMutexLocker lock(&toolLookupLock);
    // Only a successful answer is remembered; after a failed probe the next call runs uname again.
    if (hostArchitecture_) return hostArchitecture_;
    const auto result = run(u"/usr/bin/uname"_s, {u"-m"_s}, 5);
    if (result && result->status == 0) {
        const QString machine = result->output.trimmed().toLower();
        if (!machine.isEmpty()) {
            hostArchitecture_ = machine;
            return machine;
        }
    }
    return std::nullopt;
}

// True also means that nothing speaks against the file: an unknown host or a failed probe passes
// it on, and resolveToolPath still verifies it.
bool ToolLocator::toolMatchesHostArchitecture(const QString& path) {
    const auto host = hostArchitecture();
    if (!host) return true;
    // -L: a link in the tools folder is judged by the program it leads to.
    const auto result = run(u"/usr/bin/file"_s, {u"-b"_s, u"-L"_s, path}, 5);
    if (!result || result->status != 0) return true;
    const QString kind = result->output.toLower();
    if (kind.isEmpty()) return true;
    // Scripts and other non-program files run anywhere.
    if (!kind.startsWith(u"elf "_s) && !kind.contains(u"mach-o"_s)) return true;
    if (host->contains(u"arm64"_s) || host->contains(u"aarch64"_s))
        return kind.contains(u"arm64"_s) || kind.contains(u"aarch64"_s);
    // A 64-bit x86 host also accepts 32-bit x86 programs.
    if (*host == u"x86_64"_s || *host == u"amd64"_s)
        return kind.contains(u"x86_64"_s) || kind.contains(u"x86-64"_s) || kind.contains(u"i386"_s) || kind.contains(u"80386"_s);
    return true;
}

}  // namespace velmoras
