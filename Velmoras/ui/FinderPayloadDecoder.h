#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace velmoras {

// Reads the path list of a hand-off URL: `payload` (Base64 of a JSON array of strings) or
// `payload_file` (a temporary JSON file written by the Finder extension). Both are outside
// input: a hand-off file is read only when it is a regular file (not a link) owned by this
// user, directly inside the system's temporary folder, named like the extension's files and no
// larger than `maximumPayloadFileBytes`; only such a file is deleted after reading. A list
// longer than `maximumPaths`, or holding a path longer than `maximumPathLength`, is refused.
class FinderPayloadDecoder final {
public:
    static constexpr qint64 maximumPayloadFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype maximumPayloadTextLength = 6 * 1024 * 1024;
    static constexpr qsizetype maximumPaths = 10'000;
    static constexpr qsizetype maximumPathLength = 4096;

    // The paths, possibly empty.
    static QStringList decode(const QHash<QString, QString>& items);

    // A JSON array of strings within the caps, or nothing.
    static std::optional<QStringList> decodePathList(const QByteArray& json);
    // Strict standard Base64 (RFC 4648 alphabet with padding); nothing on any fault.
    static std::optional<QByteArray> decodeStrictBase64(const QString& text);
    // Whether `fileName` is "velmoras-findersync-" + a UUID + ".json".
    static bool isHandOffFileName(const QString& fileName);
    // The folder hand-off files must lie in (canonical form of the system's temporary folder).
    static QString temporaryFolder();

private:
    static QStringList readHandOffFile(const QString& path);
};

}  // namespace velmoras
