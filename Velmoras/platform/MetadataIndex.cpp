#include "Velmoras/platform/MetadataIndex.h"

#include "Velmoras/platform/PropertyList.h"
#include "Velmoras/platform/Volumes.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QtEndian>

#include <poppler-document.h>

#include <cerrno>
#include <sys/xattr.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex& currentMutex() {
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<MetadataIndex>& currentSlot() {
    static std::shared_ptr<MetadataIndex> slot;
    return slot;
}

std::optional<QString> textValue(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<qint64> integerValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return static_cast<qint64>(value.toDouble());
    default:
        return std::nullopt;
    }
}

std::optional<int> intValue(const QVariant& value) {
    const auto n = integerValue(value);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<double> realValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Double) return value.toDouble();
    if (const auto n = integerValue(value)) return static_cast<double>(*n);
    return std::nullopt;
}

std::optional<QStringList> textListValue(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
    QStringList list;
    for (const QVariant& element : value.toList()) {
        if (element.typeId() != QMetaType::QString) return std::nullopt;
        list << element.toString();
    }
    return list;
}

std::optional<QString> nonEmpty(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

// One extended attribute of a file, without following a link; none when absent or unreadable.
std::optional<QString> extendedAttribute(const QString& path, const char* name) {
    const QByteArray native = QFile::encodeName(path);
    char buffer[4096];
    const ssize_t size = ::lgetxattr(native.constData(), name, buffer, sizeof buffer);
    if (size <= 0) return std::nullopt;
    return nonEmpty(QString::fromUtf8(buffer, size));
}

std::optional<QString> popplerText(const poppler::ustring& text) {
    const auto bytes = text.to_utf8();
    return nonEmpty(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Poppler writes its complaints about damaged files to standard error unless told otherwise.
void quietPopplerDebug(const std::string&, void*) {}

void readPdf(const QString& path, FileMetadata& into) {
    static const bool quieted = [] {
        poppler::set_debug_error_function(quietPopplerDebug, nullptr);
        return true;
    }();
    (void)quieted;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!document || document->is_locked()) return;
    into.pageCount = document->pages();
    if (const auto author = popplerText(document->get_author())) into.author = author;
    if (const auto creator = popplerText(document->get_creator())) into.creator = creator;
}

QByteArray fileHead(const QString& path, qint64 bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(bytes);
}

void readImage(const QString& path, const QString& mimeName, FileMetadata& into) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return;
    const QSize size = reader.size();
    if (size.isValid()) {
        into.pixelWidth = size.width();
        into.pixelHeight = size.height();
    }
    const QImage::Format format = reader.imageFormat();
    if (format != QImage::Format_Invalid) into.hasAlphaChannel = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;

    std::optional<QString> software;
    if (const auto text = nonEmpty(reader.text(u"Software"_s))) software = text;
    const QByteArray head = fileHead(path, 256 * 1024);
    if (!software && mimeName == u"image/jpeg"_s) software = LinuxMetadataIndex::jpegExifSoftware(head);
    const auto creatorTool = LinuxMetadataIndex::xmpCreatorTool(head);
    if (creatorTool) into.creator = creatorTool;
    else if (software) into.creator = software;
    if (software && LinuxMetadataIndex::isScreenCaptureTool(*software)) into.isScreenCapture = true;
}

QStringList probeArguments(const QString& path) {
    return {u"ffprobe"_s, u"-v"_s, u"error"_s, u"-print_format"_s, u"json"_s, u"-show_entries"_s,
            u"format=duration:format_tags:stream_tags"_s, u"file:"_s + path};
}

std::optional<QString> tagNamed(const QJsonObject& tags, QStringView name) {
    for (auto it = tags.begin(); it != tags.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0 && it.value().isString()) return nonEmpty(it.value().toString());
    return std::nullopt;
}

}  // namespace

std::shared_ptr<MetadataIndex> MetadataIndex::current() {
    QMutexLocker lock(&currentMutex());
    auto& slot = currentSlot();
    if (!slot) {
#ifdef Q_OS_MACOS
        slot = std::make_shared<MacMetadataIndex>([](const QStringList& argv, double limit) -> std::optional<QByteArray> {
            const QByteArray out = LinuxVolumes::runCommand(argv, static_cast<int>(limit * 1000));
            if (out.isEmpty()) return std::nullopt;
            return out;
        });
#else
        slot = std::make_shared<LinuxMetadataIndex>();
#endif
    }
    return slot;
}

void MetadataIndex::setCurrent(std::shared_ptr<MetadataIndex> index) {
    QMutexLocker lock(&currentMutex());
    currentSlot() = std::move(index);
}

const QStringList& MetadataIndex::attributeNames() {
    static const QStringList names{
        u"kMDItemPixelWidth"_s,     u"kMDItemPixelHeight"_s, u"kMDItemHasAlphaChannel"_s, u"kMDItemIsScreenCapture"_s,
        u"kMDItemDurationSeconds"_s, u"kMDItemMusicalGenre"_s, u"kMDItemAlbum"_s,         u"kMDItemAuthors"_s,
        u"kMDItemNumberOfPages"_s,  u"kMDItemCreator"_s,     u"kMDItemWhereFroms"_s,      u"kMDItemContentType"_s,
        u"kMDItemDateAdded"_s,
    };
    return names;
}

FileMetadata MetadataIndex::fromAttributes(const QVariantMap& a) {
    FileMetadata m;
    m.pixelWidth = intValue(a.value(u"kMDItemPixelWidth"_s));
    m.pixelHeight = intValue(a.value(u"kMDItemPixelHeight"_s));
    if (const QVariant alpha = a.value(u"kMDItemHasAlphaChannel"_s); alpha.typeId() == QMetaType::Bool) m.hasAlphaChannel = alpha.toBool();
    const QVariant capture = a.value(u"kMDItemIsScreenCapture"_s);
    if (capture.typeId() == QMetaType::Bool) m.isScreenCapture = capture.toBool();
    else if (const auto n = realValue(capture)) m.isScreenCapture = *n != 0;
    m.durationSeconds = realValue(a.value(u"kMDItemDurationSeconds"_s));
    m.musicalGenre = textValue(a.value(u"kMDItemMusicalGenre"_s));
    m.album = textValue(a.value(u"kMDItemAlbum"_s));
    if (const auto authors = textListValue(a.value(u"kMDItemAuthors"_s)); authors && !authors->isEmpty()) m.author = authors->first();
    m.pageCount = intValue(a.value(u"kMDItemNumberOfPages"_s));
    m.creator = textValue(a.value(u"kMDItemCreator"_s));
    m.whereFroms = textListValue(a.value(u"kMDItemWhereFroms"_s));
    m.contentType = textValue(a.value(u"kMDItemContentType"_s));
    if (const QVariant added = a.value(u"kMDItemDateAdded"_s); added.typeId() == QMetaType::QDateTime) m.dateAdded = added.toDateTime();
    return m;
}

// ---- macOS -------------------------------------------------------------------------------

MacMetadataIndex::MacMetadataIndex(ProgramRunner run) : run_(std::move(run)) {}

std::optional<FileMetadata> MacMetadataIndex::metadata(const QString& path) {
    QStringList argv{u"/usr/bin/mdls"_s, u"-plist"_s, u"-"_s};
    for (const QString& name : attributeNames()) argv << u"-name"_s << name;
    argv << u"--"_s << path;
    const auto out = run_(argv, 10);
    if (!out) return std::nullopt;
    const auto value = PropertyList::parse(*out);
    if (!value || value->typeId() != QMetaType::QVariantMap) return std::nullopt;
    return fromAttributes(value->toMap());
}

std::optional<MediaCommonTags> MacMetadataIndex::mediaTags(const QString& path) {
    const auto out = run_({u"/usr/bin/mdls"_s, u"-plist"_s, u"-"_s, u"-name"_s, u"kMDItemMusicalGenre"_s, u"-name"_s,
                           u"kMDItemAuthors"_s, u"-name"_s, u"kMDItemAlbum"_s, u"-name"_s, u"kMDItemTitle"_s, u"--"_s, path},
                          10);
    if (!out) return std::nullopt;
    const auto value = PropertyList::parse(*out);
    if (!value || value->typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap a = value->toMap();
    MediaCommonTags tags;
    tags.type = textValue(a.value(u"kMDItemMusicalGenre"_s));
    if (const auto authors = textListValue(a.value(u"kMDItemAuthors"_s)); authors && !authors->isEmpty()) tags.artist = authors->first();
    tags.album = textValue(a.value(u"kMDItemAlbum"_s));
    tags.title = textValue(a.value(u"kMDItemTitle"_s));
    if (tags == MediaCommonTags{}) return std::nullopt;
    return tags;
}

// ---- Linux -------------------------------------------------------------------------------

LinuxMetadataIndex::LinuxMetadataIndex()
    : LinuxMetadataIndex([](const QStringList& argv, double limit) -> std::optional<QByteArray> {
          const QByteArray out = LinuxVolumes::runCommand(argv, static_cast<int>(limit * 1000));
          if (out.isEmpty()) return std::nullopt;
          return out;
      }) {}

LinuxMetadataIndex::LinuxMetadataIndex(ProgramRunner run) : run_(std::move(run)) {}

QString LinuxMetadataIndex::uniformTypeForMime(const QString& mimeName) {
    static const QHash<QString, QString> table{
        {u"image/png"_s, u"public.png"_s},
        {u"image/jpeg"_s, u"public.jpeg"_s},
        {u"image/gif"_s, u"com.compuserve.gif"_s},
        {u"image/tiff"_s, u"public.tiff"_s},
        {u"image/bmp"_s, u"com.microsoft.bmp"_s},
        {u"image/webp"_s, u"org.webmproject.webp"_s},
        {u"image/heif"_s, u"public.heif"_s},
        {u"image/heic"_s, u"public.heic"_s},
        {u"image/svg+xml"_s, u"public.svg-image"_s},
        {u"image/vnd.microsoft.icon"_s, u"com.microsoft.ico"_s},
        {u"image/x-icns"_s, u"com.apple.icns"_s},
        {u"application/pdf"_s, u"com.adobe.pdf"_s},
        {u"text/plain"_s, u"public.plain-text"_s},
        {u"text/html"_s, u"public.html"_s},
        {u"text/csv"_s, u"public.comma-separated-values-text"_s},
        {u"application/json"_s, u"public.json"_s},
        {u"application/xml"_s, u"public.xml"_s},
        {u"application/rtf"_s, u"public.rtf"_s},
        {u"application/zip"_s, u"public.zip-archive"_s},
        {u"application/x-shellscript"_s, u"public.shell-script"_s},
        {u"text/x-python"_s, u"public.python-script"_s},
        {u"text/x-python3"_s, u"public.python-script"_s},
        {u"application/x-perl"_s, u"public.perl-script"_s},
        {u"application/x-ruby"_s, u"public.ruby-script"_s},
        {u"application/x-php"_s, u"public.php-script"_s},
        {u"application/javascript"_s, u"com.netscape.javascript-source"_s},
        {u"text/javascript"_s, u"com.netscape.javascript-source"_s},
        {u"text/x-csrc"_s, u"public.c-source"_s},
        {u"text/x-chdr"_s, u"public.c-header"_s},
        {u"text/x-c++src"_s, u"public.c-plus-plus-source"_s},
        {u"text/x-c++hdr"_s, u"public.c-plus-plus-header"_s},
        {u"text/x-objcsrc"_s, u"public.objective-c-source"_s},
        {u"text/x-java"_s, u"com.sun.java-source"_s},
        {u"text/x-swift"_s, u"public.swift-source"_s},
        {u"audio/mpeg"_s, u"public.mp3"_s},
        {u"audio/mp4"_s, u"public.mpeg-4-audio"_s},
        {u"audio/x-wav"_s, u"com.microsoft.waveform-audio"_s},
        {u"audio/flac"_s, u"org.xiph.flac"_s},
        {u"video/mp4"_s, u"public.mpeg-4"_s},
        {u"video/quicktime"_s, u"com.apple.quicktime-movie"_s},
        {u"video/x-matroska"_s, u"org.matroska.mkv"_s},
        {u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s, u"org.openxmlformats.wordprocessingml.document"_s},
        {u"application/msword"_s, u"com.microsoft.word.doc"_s},
    };
    return table.value(mimeName, mimeName);
}

void LinuxMetadataIndex::readProbeAnswer(const QByteArray& json, FileMetadata& into, MediaCommonTags* tags) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return;
    const QJsonObject format = document.object().value(u"format"_s).toObject();
    bool numeric = false;
    const double duration = format.value(u"duration"_s).toString().toDouble(&numeric);
    if (numeric && duration >= 0) into.durationSeconds = duration;
    // Containers keep their tags on the format (MP3, MP4) or on the audio stream (Ogg, Opus).
    QList<QJsonObject> tagSets{format.value(u"tags"_s).toObject()};
    for (const QJsonValue& stream : document.object().value(u"streams"_s).toArray())
        tagSets << stream.toObject().value(u"tags"_s).toObject();
    const auto first = [&tagSets](QStringView name) -> std::optional<QString> {
        for (const QJsonObject& set : tagSets)
            if (auto value = tagNamed(set, name)) return value;
        return std::nullopt;
    };
    if (!into.musicalGenre) into.musicalGenre = first(u"genre");
    if (!into.album) into.album = first(u"album");
    if (!into.author) into.author = first(u"artist");
    if (!into.author) into.author = first(u"album_artist");
    if (tags) {
        tags->type = first(u"genre");
        if (!tags->type) tags->type = first(u"media_type");
        tags->artist = first(u"artist");
        tags->album = first(u"album");
        tags->title = first(u"title");
    }
}

std::optional<QString> LinuxMetadataIndex::jpegExifSoftware(const QByteArray& head) {
    // SOI, then segments up to the first APP1 "Exif" block.
    if (head.size() < 4 || quint8(head[0]) != 0xFF || quint8(head[1]) != 0xD8) return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (quint8(head[at]) != 0xFF) return std::nullopt;
        const quint8 marker = quint8(head[at + 1]);
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data begins: no EXIF
        const int length = qFromBigEndian<quint16>(head.constData() + at + 2);
        if (length < 2) return std::nullopt;
        const qsizetype body = at + 4;
        const qsizetype end = at + 2 + length;
        if (marker == 0xE1 && end <= head.size() && length >= 8 && head.mid(body, 6) == QByteArray("Exif\0\0", 6)) {
            const QByteArray tiff = head.mid(body + 6, end - body - 6);
            if (tiff.size() < 8) return std::nullopt;
            const bool little = tiff.startsWith("II");
            if (!little && !tiff.startsWith("MM")) return std::nullopt;
            const auto u16 = [&](qsizetype o) -> std::optional<quint32> {
                if (o < 0 || o + 2 > tiff.size()) return std::nullopt;
                return little ? qFromLittleEndian<quint16>(tiff.constData() + o) : qFromBigEndian<quint16>(tiff.constData() + o);
            };
            const auto u32 = [&](qsizetype o) -> std::optional<quint32> {
                if (o < 0 || o + 4 > tiff.size()) return std::nullopt;
                return little ? qFromLittleEndian<quint32>(tiff.constData() + o) : qFromBigEndian<quint32>(tiff.constData() + o);
            };
            const auto ifd = u32(4);
            if (!ifd) return std::nullopt;
            const auto count = u16(*ifd);
            if (!count) return std::nullopt;
            for (quint32 i = 0; i < *count && i < 512; ++i) {
                const qsizetype entry = qsizetype(*ifd) + 2 + qsizetype(i) * 12;
                const auto tag = u16(entry), type = u16(entry + 2);
                const auto n = u32(entry + 4);
                if (!tag || !type || !n) return std::nullopt;
                if (*tag != 0x0131 || *type != 2) continue;  // Software, ASCII
                qsizetype offset = entry + 8;
                if (*n > 4) {
                    const auto pointed = u32(entry + 8);
                    if (!pointed) return std::nullopt;
                    offset = *pointed;
                }
                if (*n == 0 || offset + qsizetype(*n) > tiff.size()) return std::nullopt;
                QByteArray text = tiff.mid(offset, *n);
                if (const qsizetype nul = text.indexOf('\0'); nul >= 0) text.truncate(nul);
                return nonEmpty(QString::fromUtf8(text));
            }
            return std::nullopt;
        }
        at = end;
    }
    return std::nullopt;
}

std::optional<QString> LinuxMetadataIndex::xmpCreatorTool(const QByteArray& data) {
    static const QRegularExpression attribute(uR"re(xmp:CreatorTool\s*=\s*"([^"]{1,200})")re"_s);
    static const QRegularExpression element(uR"re(<xmp:CreatorTool>([^<]{1,200})</xmp:CreatorTool>)re"_s);
    const qsizetype start = data.indexOf("xmp:CreatorTool");
    if (start < 0) return std::nullopt;
    const QString window = QString::fromUtf8(data.mid(std::max<qsizetype>(0, start - 1), 400));
    if (const auto m = attribute.match(window); m.hasMatch()) return nonEmpty(m.captured(1));
    if (const auto m = element.match(window); m.hasMatch()) return nonEmpty(m.captured(1));
    return std::nullopt;
}

bool LinuxMetadataIndex::isScreenCaptureTool(const QString& software) {
    static const QStringList tools{u"gnome-screenshot"_s, u"spectacle"_s, u"flameshot"_s, u"ksnip"_s, u"shutter"_s,
                                   u"xfce4-screenshooter"_s, u"scrot"_s, u"grim"_s, u"gnome shell screenshot"_s};
    const QString lower = software.toLower();
    for (const QString& tool : tools)
        if (lower.contains(tool)) return true;
    return false;
}

std::optional<FileMetadata> LinuxMetadataIndex::metadata(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return std::nullopt;
    FileMetadata m;
    static const QMimeDatabase mimes;
    const QMimeType mime = mimes.mimeTypeForFile(info, QMimeDatabase::MatchDefault);
    const QString mimeName = mime.isValid() ? mime.name() : QString();
    if (!mimeName.isEmpty() && !mime.isDefault()) m.contentType = uniformTypeForMime(mimeName);

    if (mimeName.startsWith(u"image/"_s)) readImage(path, mimeName, m);
    else if (mimeName == u"application/pdf"_s) readPdf(path, m);
    else if (mimeName.startsWith(u"audio/"_s) || mimeName.startsWith(u"video/"_s)) {
        if (const auto out = run_(probeArguments(path), 20)) readProbeAnswer(*out, m, nullptr);
    }

    QStringList origins;
    if (const auto origin = extendedAttribute(path, "user.xdg.origin.url")) origins << *origin;
    if (const auto referrer = extendedAttribute(path, "user.xdg.referrer.url")) origins << *referrer;
    if (!origins.isEmpty()) m.whereFroms = origins;
    return m;
}

std::optional<MediaCommonTags> LinuxMetadataIndex::mediaTags(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    const auto out = run_(probeArguments(path), 20);
    if (!out) return std::nullopt;
    FileMetadata ignored;
    MediaCommonTags tags;
    readProbeAnswer(*out, ignored, &tags);
    if (tags == MediaCommonTags{}) return std::nullopt;
    return tags;
}

}  // namespace velmoras
