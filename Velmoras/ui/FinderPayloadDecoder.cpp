#include "Velmoras/ui/FinderPayloadDecoder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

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

QString FinderPayloadDecoder::temporaryFolder() {
    const QString canonical = QFileInfo(QDir::tempPath()).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir::tempPath()) : canonical;
}

QStringList FinderPayloadDecoder::readHandOffFile(const QString& path) {
    // The folder must be the temporary folder itself (compared in canonical form, so a link to
    // it is fine but a file elsewhere is not); the file itself is opened without following a
    // link and checked on the open descriptor, so it cannot be swapped between check and read.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || folder != temporaryFolder()) return {};
    const QString inFolder = folder + u"/"_s + info.fileName();
    const QByteArray nativePath = QFile::encodeName(inFolder);

    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat st {};
    const bool acceptable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                            st.st_nlink == 1 && st.st_size <= maximumPayloadFileBytes;
    if (!acceptable) {
        ::close(fd);
        return {};
    }
    QByteArray content;
    content.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[16384];
    bool readFailed = false;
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
            readFailed = true;
            break;
        }
    }
    ::close(fd);
    // The checked file is removed whatever its content gave; a failure to remove is ignored.
    ::unlink(nativePath.constData());
    if (readFailed) return {};
    return decodePathList(content).value_or(QStringList{});
}

QStringList FinderPayloadDecoder::decode(const QHash<QString, QString>& items) {
    if (items.isEmpty()) return {};
    if (const auto it = items.constFind(u"payload"_s); it != items.cend()) {
        if (const auto bytes = decodeStrictBase64(it.value())) {
            if (const auto paths = decodePathList(*bytes)) return *paths;
        }
    }
    if (const auto it = items.constFind(u"payload_file"_s); it != items.cend() && !it.value().isEmpty()) {
        const QString path = standardizedPath(it.value());
        if (QDir::isAbsolutePath(path) && isHandOffFileName(QFileInfo(path).fileName())) return readHandOffFile(path);
    }
    return {};
}

}  // namespace velmoras
