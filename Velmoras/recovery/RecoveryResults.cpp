/*
 * Turns the list of found files into what a results view shows: titles and symbols for the kind
 * chips and sort orders, counts, sizes by path, and the filtered and sorted list. The functions
 * keep no state and leave their input unchanged. Counting and filtering share one mapping from
 * file kind to chip, so a chip's number agrees with the files it keeps when there is no search.
 */
#include "Velmoras/recovery/RecoveryResults.h"

#include "Velmoras/model/LocaleTextSearch.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Never gives `all`, which is not a kind of its own. The return after the switch covers a value
// outside the enum by treating it as other.
RecoveryTypeFilter filterOf(RecoveryFileKind kind) {
    switch (kind) {
        case RecoveryFileKind::image: return RecoveryTypeFilter::image;
        case RecoveryFileKind::video: return RecoveryTypeFilter::video;
        case RecoveryFileKind::document: return RecoveryTypeFilter::document;
        case RecoveryFileKind::music: return RecoveryTypeFilter::music;
        case RecoveryFileKind::other: return RecoveryTypeFilter::other;
    }
    return RecoveryTypeFilter::other;
}

// The test covers both no dot (-1) and a leading dot (0), so ".profile" has no extension.
// "Photo.JPG" gives "jpg" and "archive.tar.gz" gives "gz".
QString extensionOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

// Newer first, no date as the distant past; equal dates by the plain order of the NFC paths.
bool newer(const RecoveryFoundFile& a, const RecoveryFoundFile& b) {
    const qint64 da = a.modifiedAt ? a.modifiedAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 db = b.modifiedAt ? b.modifiedAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    if (da != db) return da > db;
    const QString pa = a.path.normalized(QString::NormalizationForm_C);
    const QString pb = b.path.normalized(QString::NormalizationForm_C);
    // Compares whole code points. Plain UTF-16 order would put U+1F600, stored as a pair starting
    // with D83D, before U+FF5E; by code point it comes after.
    return pa.toUcs4() < pb.toUcs4();
}

}  // namespace

QString recoveryTypeTitle(RecoveryTypeFilter filter, bool french) {
    switch (filter) {
        case RecoveryTypeFilter::all: return french ? u"Tous"_s : u"All"_s;
        case RecoveryTypeFilter::image: return u"Images"_s;
        case RecoveryTypeFilter::video: return french ? u"Vidéos"_s : u"Videos"_s;
        case RecoveryTypeFilter::document: return u"Documents"_s;
        case RecoveryTypeFilter::music: return french ? u"Musique"_s : u"Music"_s;
        case RecoveryTypeFilter::other: return french ? u"Autres"_s : u"Other"_s;
    }
    return {};
}

// Identifiers rather than text to read, so they take no language and must stay exactly as written.
QString recoveryTypeSymbolName(RecoveryTypeFilter filter) {
    switch (filter) {
        case RecoveryTypeFilter::all: return u"square.grid.2x2"_s;
        case RecoveryTypeFilter::image: return u"photo.on.rectangle.angled"_s;
        case RecoveryTypeFilter::video: return u"film.stack"_s;
        case RecoveryTypeFilter::document: return u"doc.text"_s;
        case RecoveryTypeFilter::music: return u"music.note.list"_s;
        case RecoveryTypeFilter::other: return u"questionmark.folder"_s;
    }
    return {};
}

QString recoverySortModeTitle(RecoverySortMode mode, bool french) {
    switch (mode) {
        case RecoverySortMode::latest: return french ? u"Plus récents"_s : u"Newest"_s;
        case RecoverySortMode::largest: return french ? u"Plus lourds"_s : u"Largest"_s;
        case RecoverySortMode::format: return french ? u"Par format"_s : u"By type"_s;
    }
    return {};
}

// Starts each chip at zero, so a kind with no files is still in the map. Two images and one music
// file give all 3, image 2, music 1 and 0 for the rest.
QMap<RecoveryTypeFilter, int> recoveryTypeCounts(const QList<RecoveryFoundFile>& files) {
    QMap<RecoveryTypeFilter, int> counts;
    for (const RecoveryTypeFilter filter : allCases<RecoveryTypeFilter>()) counts.insert(filter, 0);
    counts[RecoveryTypeFilter::all] = int(files.size());
    for (const RecoveryFoundFile& file : files) ++counts[filterOf(file.fileKind())];
    return counts;
}

QHash<QString, qint64> recoverySizeByPath(const QList<RecoveryFoundFile>& files) {
    QHash<QString, qint64> sizes;
    sizes.reserve(files.size());
    for (const RecoveryFoundFile& file : files) sizes.insert(file.path, file.sizeBytes);
    return sizes;
}

// Filters first and sorts only what is left. An entry must pass both the chip and the search.
QList<RecoveryFoundFile> filteredRecoveryFiles(const QList<RecoveryFoundFile>& files, const QString& search,
                                               RecoveryTypeFilter filter, RecoverySortMode mode,
                                               const QString& localeName) {
    // The name is the path's last component: a path that does not hold the query has no name that does.
    const LocaleTextSearch query(search.trimmed(), localeName);
    QList<RecoveryFoundFile> kept;
    for (const RecoveryFoundFile& file : files) {
        // The kind is tested before the text, so files of other kinds skip the search.
        if (filter != RecoveryTypeFilter::all && filterOf(file.fileKind()) != filter) continue;
        if (!query.matches(file.path)) continue;
        kept.append(file);
    }
    const auto sizeFirst = [](const RecoveryFoundFile& a, const RecoveryFoundFile& b) {
        if (a.sizeBytes != b.sizeBytes) return a.sizeBytes > b.sizeBytes;
        return newer(a, b);
    };
    // Groups by the numeric value of the kind, then by extension, then newest first. Within images
    // an older "b.jpg" comes before a newer "a.png", and files without an extension lead their
    // kind.
    const auto byType = [](const RecoveryFoundFile& a, const RecoveryFoundFile& b) {
        const int ka = int(a.fileKind());
        const int kb = int(b.fileKind());
        if (ka != kb) return ka < kb;
        const QString ea = extensionOf(a.path);
        const QString eb = extensionOf(b.path);
        if (ea != eb) return ea.toUcs4() < eb.toUcs4();
        return newer(a, b);
    };
    // A mode outside the enum matches no case and leaves the files in their list order.
    switch (mode) {
        case RecoverySortMode::latest: std::stable_sort(kept.begin(), kept.end(), newer); break;
        case RecoverySortMode::largest: std::stable_sort(kept.begin(), kept.end(), sizeFirst); break;
        case RecoverySortMode::format: std::stable_sort(kept.begin(), kept.end(), byType); break;
    }
    return kept;
}

}  // namespace velmoras
