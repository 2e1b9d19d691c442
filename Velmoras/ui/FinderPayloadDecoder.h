#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// Reads the path list of a hand-off URL: `payload` (Base64 of a JSON array of strings) or
// `payload_file` (a JSON file written by the file managers' hand-off program). Both are outside
// input: a hand-off file is read only when it is a regular file (not a link) owned by this
// user, directly inside one of the hand-off folders (HandOffFolder::accepted), named like the
// hand-off program's files and no larger than `maximumPayloadFileBytes`; only such a file is
// deleted after reading. A list longer than `maximumPaths`, or holding a path longer than
// `maximumPathLength`, is refused.
class FinderPayloadDecoder final {
public:
    // Why a named hand-off file gave no list.
    enum class FileRefusal {
        wrongName,       // not a hand-off file's name (or not an absolute path): left alone
        outsideFolder,   // not directly in a hand-off folder: left alone
        missing,         // nothing to open there
        notRegularFile,  // a link, a folder, a device, a file with other names: left alone
        notOwnFile,      // another user's file: left alone
        tooLarge,        // over the size cap: left alone
        unreadable,      // reading failed (removed)
        malformed,       // not a JSON array of strings within the caps (removed)
    };

    struct Decoded {
        QStringList paths;
        // Set when the address named a hand-off file that gave no list: the path as named.
        std::optional<FileRefusal> fileRefusal;
        QString refusedFile;
    };

    static constexpr qint64 maximumPayloadFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype maximumPayloadTextLength = 6 * 1024 * 1024;
    static constexpr qsizetype maximumPaths = 10'000;
    static constexpr qsizetype maximumPathLength = 4096;

    // The paths, possibly empty.
    static QStringList decode(const QHash<QString, QString>& items) { return decodeReporting(items).paths; }
    // The same, with the reason a named hand-off file was not taken.
    static Decoded decodeReporting(const QHash<QString, QString>& items);

    // A JSON array of strings within the caps, or nothing.
    static std::optional<QStringList> decodePathList(const QByteArray& json);
    // Strict standard Base64 (RFC 4648 alphabet with padding); nothing on any fault.
    static std::optional<QByteArray> decodeStrictBase64(const QString& text);
    // Whether `fileName` is "velmoras-findersync-" + a UUID + ".json".
    static bool isHandOffFileName(const QString& fileName);

private:
    static Decoded readHandOffFile(const QString& path);
};

}  // namespace velmoras
