#include "Velmoras/ui/FinderPayloadDecoder.h"

#include "Velmoras/app/HandOffFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Expands a leading "~" and drops "." and ".." components, without touching the disk.
QString standardizedPath(const QString& path) {
    QString expanded = path;
    if (expanded == u"~"_s) expanded = QDir::homePath();
    else if (expanded.startsWith(u"~/"_s)) expanded = QDir::homePath() + expanded.mid(1);
    return QDir::cleanPath(expanded);
}

}  // namespace

std::optional<QByteArray> FinderPayloadDecoder::decodeStrictBase64(const QString& text) {
    if (text.isEmpty() || text.size() > maximumPayloadTextLength || text.size() % 4 != 0) return std::nullopt;
    const QByteArray bytes = text.toLatin1();
    auto result = QByteArray::fromBase64Encoding(bytes, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    // The decoder accepts some forms (missing padding, data after padding) that the standard
    // form does not; the re-encoding must give back the text exactly.
    if (result.decoded.toBase64() != bytes) return std::nullopt;
    return result.decoded;
}

std::optional<QStringList> FinderPayloadDecoder::decodePathList(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() > maximumPaths) return std::nullopt;
    QStringList paths;
    paths.reserve(array.size());
    for (const QJsonValue& value : array) {
        if (!value.isString()) return std::nullopt;
        const QString path = value.toString();
        if (path.size() > maximumPathLength || path.contains(QChar(u'\0'))) return std::nullopt;
        paths.append(path);
    }
    return paths;
}

bool FinderPayloadDecoder::isHandOffFileName(const QString& fileName) {
    static const QRegularExpression pattern(
        u"^velmoras-findersync-[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\.json$"_s);
    return pattern.match(fileName).hasMatch();
}

FinderPayloadDecoder::Decoded FinderPayloadDecoder::readHandOffFile(const QString& path) {
    Decoded refused;
    refused.refusedFile = path;
    const auto refuse = [&refused](FileRefusal reason) {
        refused.fileRefusal = reason;
        return refused;
    };
    // The folder must be one of the hand-off folders itself (compared in canonical form, so a
    // link to it is fine but a file elsewhere is not); the file itself is opened without
    // following a link and checked on the open descriptor, so it cannot be swapped between
    // check and read.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || !HandOffFolder::accepted().contains(folder)) return refuse(FileRefusal::outsideFolder);
    const QString inFolder = folder + u"/"_s + info.fileName();
    const QByteArray nativePath = QFile::encodeName(inFolder);

    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse(errno == ENOENT ? FileRefusal::missing : errno == ELOOP ? FileRefusal::notRegularFile : FileRefusal::unreadable);
    struct stat st {};
    std::optional<FileRefusal> problem;
    if (::fstat(fd, &st) != 0) problem = FileRefusal::unreadable;
    else if (!S_ISREG(st.st_mode) || st.st_nlink != 1) problem = FileRefusal::notRegularFile;
    else if (st.st_uid != ::geteuid()) problem = FileRefusal::notOwnFile;
    else if (st.st_size > maximumPayloadFileBytes) problem = FileRefusal::tooLarge;
    if (problem) {
        ::close(fd);
        return refuse(*problem);
    }
    QByteArray content;
    content.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[16384];
    bool readFailed = false;
    bool grew = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            readFailed = true;
            break;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<qsizetype>(n));
        if (content.size() > maximumPayloadFileBytes) {
            grew = true;
            break;
        }
    }
    ::close(fd);
    // The checked file is removed whatever its content gave; a failure to remove is ignored.
    ::unlink(nativePath.constData());
    if (grew) return refuse(FileRefusal::tooLarge);
    if (readFailed) return refuse(FileRefusal::unreadable);
    const std::optional<QStringList> paths = decodePathList(content);
    if (!paths) return refuse(FileRefusal::malformed);
    return Decoded{*paths, std::nullopt, {}};
}

FinderPayloadDecoder::Decoded FinderPayloadDecoder::decodeReporting(const QHash<QString, QString>& items) {
    if (items.isEmpty()) return {};
    if (const auto it = items.constFind(u"payload"_s); it != items.cend()) {
        if (const auto bytes = decodeStrictBase64(it.value())) {
            if (const auto paths = decodePathList(*bytes)) return Decoded{*paths, std::nullopt, {}};
        }
    }
    if (const auto it = items.constFind(u"payload_file"_s); it != items.cend() && !it.value().isEmpty()) {
        const QString path = standardizedPath(it.value());
        if (QDir::isAbsolutePath(path) && isHandOffFileName(QFileInfo(path).fileName())) return readHandOffFile(path);
        return Decoded{{}, FileRefusal::wrongName, it.value()};
    }
    return {};
}

}  // namespace velmoras
