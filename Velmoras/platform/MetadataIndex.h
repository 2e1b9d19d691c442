#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// What the system's metadata store knows about one file; each value absent when the store has
// no such attribute (or one of another type).
struct FileMetadata {
    std::optional<int> pixelWidth;
    std::optional<int> pixelHeight;
    std::optional<bool> hasAlphaChannel;
    bool isScreenCapture = false;
    std::optional<double> durationSeconds;
    std::optional<QString> musicalGenre;
    std::optional<QString> album;
    std::optional<QString> author;  // the first author (artist of a song)
    std::optional<int> pageCount;
    std::optional<QString> creator;  // the application that made the file
    std::optional<QStringList> whereFroms;  // download origins, the file's own address first
    std::optional<QString> contentType;  // a uniform type identifier ("public.png")
    std::optional<QDateTime> dateAdded;

    bool operator==(const FileMetadata&) const = default;
};

// The common tags of an audio or video file.
struct MediaCommonTags {
    std::optional<QString> type;  // the kind or genre of the content
    std::optional<QString> artist;
    std::optional<QString> album;
    std::optional<QString> title;

    bool operator==(const MediaCommonTags&) const = default;
};

// The metadata store of the system. Reads only what it needs of a file (headers, tags,
// extended attributes). Implementations are thread-safe; the calls block.
class MetadataIndex {
public:
    // Runs a program (argv[0] an absolute path or a name on the search path) with a time limit
    // in seconds; its standard output when it ran to a zero exit, else none.
    using ProgramRunner = std::function<std::optional<QByteArray>(const QStringList& argv, double limitSeconds)>;

    virtual ~MetadataIndex() = default;

    // None when the store knows nothing of the path (nothing there, nothing readable).
    virtual std::optional<FileMetadata> metadata(const QString& path) = 0;
    // None when the file holds no readable media tags.
    virtual std::optional<MediaCommonTags> mediaTags(const QString& path) = 0;

    // The process-wide instance (the side of this system unless replaced); an empty pointer
    // restores it.
    static std::shared_ptr<MetadataIndex> current();
    static void setCurrent(std::shared_ptr<MetadataIndex> index);

    // The thirteen attribute names the macOS store is asked for, in order.
    static const QStringList& attributeNames();
    // The macOS store's answer (attribute name → value) turned into the record: integers,
    // Booleans, reals, texts and lists as the attributes are typed; a value of another type is
    // absent (the screen-capture flag false, or a number's truth).
    static FileMetadata fromAttributes(const QVariantMap& attributes);
};

// The macOS side: mdls prints the attributes as a property list.
class MacMetadataIndex final : public MetadataIndex {
public:
    explicit MacMetadataIndex(ProgramRunner run);
    std::optional<FileMetadata> metadata(const QString& path) override;
    std::optional<MediaCommonTags> mediaTags(const QString& path) override;

private:
    ProgramRunner run_;
};

// The Linux side: image headers (size, alpha, the maker's Software and CreatorTool texts),
// poppler for PDF pages, author and creator, ffprobe for durations and tags, the download
// origin in the freedesktop extended attributes, the MIME type mapped to its uniform type.
// No store on Linux knows when a file was added: dateAdded stays absent.
class LinuxMetadataIndex final : public MetadataIndex {
public:
    // Default runner: the platform's program runner with the inherited environment.
    LinuxMetadataIndex();
    explicit LinuxMetadataIndex(ProgramRunner run);
    std::optional<FileMetadata> metadata(const QString& path) override;
    std::optional<MediaCommonTags> mediaTags(const QString& path) override;

    // The uniform type identifier of a MIME type; the MIME name itself when none is known.
    static QString uniformTypeForMime(const QString& mimeName);
    // Reads ffprobe's JSON answer (format and stream sections).
    static void readProbeAnswer(const QByteArray& json, FileMetadata& into, MediaCommonTags* tags);
    // The Software text of a JPEG's EXIF block (bounded scan of the file's head); none when absent.
    static std::optional<QString> jpegExifSoftware(const QByteArray& head);
    // The CreatorTool of an XMP packet; none when absent.
    static std::optional<QString> xmpCreatorTool(const QByteArray& data);
    // Whether a maker text names one of the screen-capture tools of the Linux desktops.
    static bool isScreenCaptureTool(const QString& software);

private:
    ProgramRunner run_;
};

}  // namespace velmoras
