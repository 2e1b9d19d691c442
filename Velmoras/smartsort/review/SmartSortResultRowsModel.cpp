/*
 * Turns groups of files into a flat list of rows for a view: a header, the matching files and an
 * end row for each group that passes the category filter and holds a match. list() produces rows a
 * page at a time and resumes from a Cursor, which fetchMore() uses to continue. A change of
 * search, category or groups lists again from the start; rows on screen stay when the new ones
 * begin the same way, else the model is reset. Rows hold indexes into groups_, and data() reads
 * the texts from there on demand.
 */
#include "Velmoras/smartsort/review/SmartSortResultRowsModel.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/smartsort/SmartSortScreenRules.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"

#include <QDir>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Whether two versions of a file draw the same row.
bool drawsAlike(const SmartSortFileItem& a, const SmartSortFileItem& b) {
    // A field that fileData() starts to read has to be compared here too, or setGroups() would
    // leave the old row on screen when only that field changed.
    return a.id == b.id && a.isSelected == b.isSelected && a.fileName == b.fileName && a.path == b.path &&
           a.sizeBytes == b.sizeBytes && a.predictedFolder == b.predictedFolder && a.destinationPath == b.destinationPath &&
           a.semanticPrediction == b.semanticPrediction && a.customPredictionId == b.customPredictionId &&
           a.wasRequalified == b.wasRequalified && a.mlConfidence == b.mlConfidence &&
           a.classificationDecision == b.classificationDecision && a.manualSubfolderOverride == b.manualSubfolderOverride &&
           a.predictedSubfolder == b.predictedSubfolder && a.subfolderReason == b.subfolderReason &&
           a.needsContentAnalysis == b.needsContentAnalysis && a.imageSubtype == b.imageSubtype &&
           a.videoSubtype == b.videoSubtype && a.musicSubtype == b.musicSubtype;
}

// The root keeps its slash: "/a" gives "/", "/a/b" gives "/a", and a name without a slash gives an
// empty text.
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return {};
    if (slash == 0) return u"/"_s;
    return path.left(slash);
}

QVariantMap kindBadge(const SmartSortKindBadge& badge) {
    return {{u"text"_s, badge.text}, {u"color"_s, smartsortui::smartSortLabelColor(badge.colorText).argbHex()}};
}

}  // namespace

SmartSortResultRowsModel::SmartSortResultRowsModel(QObject* parent)
    : QAbstractListModel(parent), foldLocale_(QLocale::system()), home_(QDir::homePath()) {}

// A cheap first test: false rules the group out, but true does not promise a match, because the
// sketch can let a group through. Callers confirm with nextMatch().
bool SmartSortResultRowsModel::admits(int group) const {
    if (category_ && groups_[group].category != *category_) return false;
    return indexes_[group]->mayContain(needle_);
}

int SmartSortResultRowsModel::nextMatch(int group, int from) const { return indexes_[group]->nextMatch(needle_, from); }

// Appends rows until there are `limit` in all or the groups run out, leaving the cursor where the
// next call goes on. If files 1 and 3 of a group of five match, the rows are the header, file 1 at
// position 0, file 3 at position 1 and the end. Stopped after file 1, the cursor holds next 2 and
// position 1.
void SmartSortResultRowsModel::list(Cursor& cursor, QList<Row>& rows, qsizetype limit) const {
    while (rows.size() < limit && !atEnd(cursor)) {
        const int g = cursor.group;
        const QUuid& groupId = groups_[g].id;
        if (!cursor.open) {
            // A group without files has no first match even for an empty search, so it gets
            // neither header nor end.
            const int first = admits(g) ? nextMatch(g, 0) : -1;
            if (first < 0) {
                ++cursor.group;
                continue;
            }
            rows.append(Row{Kind::header, g, -1, 0, groupId});
            cursor = Cursor{g, first, 0, true};
            continue;
        }
        const int item = nextMatch(g, cursor.next);
        // The end row is a step of its own, so a page may stop between the last file and the end;
        // the cursor is then still open and the next call adds it.
        if (item < 0) {
            rows.append(Row{Kind::end, g, -1, 0, groupId});
            cursor = Cursor{g + 1, 0, 0, false};
            continue;
        }
        rows.append(Row{Kind::file, g, item, cursor.position++, groups_[g].items[item].id});
        cursor.next = item + 1;
    }
}

// Lists from the given cursor into `rows`, at least as far as the rows now shown, and tells
// whether those shown are an unchanged beginning of the new list. A new list that is shorter than
// the shown one counts as different.
bool SmartSortResultRowsModel::relist(Cursor& cursor, QList<Row>& rows, bool fill) const {
    const qsizetype known = rows_.size();
    const qsizetype target = std::max<qsizetype>(pageRows, known);
    bool same = true;
    qsizetype compared = 0;
    while (rows.size() < target && !atEnd(cursor)) {
        list(cursor, rows, std::min<qsizetype>(target, rows.size() + pageRows));
        const qsizetype upTo = std::min(rows.size(), known);
        // Only the stretch added by this round is compared; the earlier ones are known to be
        // equal.
        if (same) same = std::equal(rows.cbegin() + compared, rows.cbegin() + upTo, rows_.cbegin() + compared);
        compared = upTo;
        // Without `fill` one differing page is enough: the caller shows what is listed so far and
        // fetchMore() brings the rest. A search that differs in its first page therefore costs one
        // page, however many rows were shown.
        if (!same && !fill) return false;
    }
    return same && rows.size() >= known;
}

// Keeps the shown rows and appends what relist() found beyond them. It is valid only after
// relist() returned true, since the first rows of `rows` are dropped as already present.
void SmartSortResultRowsModel::continueRows(QList<Row> rows, const Cursor& cursor, bool listedAll) {
    // The new cursor goes in first, because fetchMore() below lists from it.
    cursor_ = cursor;
    const int known = static_cast<int>(rows_.size());
    if (rows.size() > known) {
        beginInsertRows({}, known, static_cast<int>(rows.size()) - 1);
        rows_.append(rows.mid(known));
        endInsertRows();
        Q_EMIT countChanged();
    } else if (listedAll) {
        // Everything was listed: what the change added at the end is listed too.
        fetchMore({});
    }
}

void SmartSortResultRowsModel::replaceRows(QList<Row> rows, const Cursor& cursor) {
    beginResetModel();
    rows_ = std::move(rows);
    cursor_ = cursor;
    endResetModel();
    Q_EMIT countChanged();
}

void SmartSortResultRowsModel::refilter() {
    shownGroups_.reset();
    // Whether the view had reached the end is read from the old cursor, before continueRows()
    // replaces it.
    const bool listedAll = atEnd(cursor_);
    Cursor cursor;
    QList<Row> rows;
    rows.reserve(pageRows + 2);
    if (!relist(cursor, rows, false)) {
        replaceRows(std::move(rows), cursor);
        return;
    }
    redrawAll();
    continueRows(std::move(rows), cursor, listedAll);
}

void SmartSortResultRowsModel::redrawAll() {
    if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
}

// Rebuilds what is cached per group after groups_ has been replaced; `previous` must be the list
// the caches were made for. Groups are paired by id, so one that only changed place keeps its
// caches.
void SmartSortResultRowsModel::indexGroups(const QList<SmartSortGroup>& previous) {
    // A group keeps its folded names while its files keep their names, and its counts while its
    // files are untouched; the fold follows the user's locale of the moment.
    const QLocale locale = QLocale::system();
    const bool sameLocale = locale == foldLocale_;
    foldLocale_ = locale;
    QHash<QUuid, int> before;
    for (int g = 0; g < previous.size(); ++g) before.insert(previous[g].id, g);
    // The old caches are in the order of `previous`, so they are set aside whole and looked up by
    // the old index.
    const QList<std::shared_ptr<const SmartSortNameIndex>> oldIndexes = std::exchange(indexes_, {});
    const QList<std::optional<Figures>> oldFigures = std::exchange(figures_, {});
    indexes_.reserve(groups_.size());
    figures_.reserve(groups_.size());
    for (const SmartSortGroup& group : groups_) {
        const auto found = before.constFind(group.id);
        const int old = found == before.cend() ? -1 : *found;
        // QList copies share one buffer until one of them is written to, so the same buffer and
        // size mean the same files. `previous` keeps the old buffer alive, so no new list can have
        // taken its address.
        const bool untouched = old >= 0 && previous[old].items.constData() == group.items.constData() &&
                               previous[old].items.size() == group.items.size();
        if (sameLocale && old >= 0 && (untouched || oldIndexes[old]->describes(group.items)))
            indexes_.append(oldIndexes[old]);
        else
            indexes_.append(std::make_shared<const SmartSortNameIndex>(group.items, locale));
        // Counts depend on selection and size as well as names, so equal names are not enough to
        // keep them. An empty entry is filled by figuresOf() when first asked for.
        figures_.append(untouched ? oldFigures[old] : std::nullopt);
    }
    markedCounts_ = QList<int>(groups_.size(), -1);
    shownGroups_.reset();
    // The search text has to be folded like the names it is compared with, so a new locale folds
    // it again.
    if (!sameLocale) needle_ = smartsortui::searchFolded(search_, foldLocale_);
}

void SmartSortResultRowsModel::setGroups(const QList<SmartSortGroup>& groups) {
    // The old groups stay at hand to pair the caches and to find which rows look different.
    const QList<SmartSortGroup> previous = groups_;
    // Taken before groups_ changes, while the cursor still belongs to the groups it was listed
    // from.
    const bool listedAll = atEnd(cursor_);
    groups_ = groups;
    indexGroups(previous);
    Cursor cursor;
    QList<Row> rows;
    // Unlike refilter(), this lists on past a difference, up to the number of rows shown before.
    if (!relist(cursor, rows, true)) {
        // As many rows as before, so that the list can stay where it was, and its end if it
        // showed it.
        if (listedAll) list(cursor, rows, rows.size() + pageRows);
        replaceRows(std::move(rows), cursor);
        return;
    }
    // The same rows: redraw the files that changed and the headers and ends of their groups.
    QSet<int> changedGroups;
    for (int r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        if (row.kind != Kind::file) continue;
        if (drawsAlike(previous[row.group].items[row.item], groups_[row.group].items[row.item])) continue;
        Q_EMIT dataChanged(index(r), index(r));
        changedGroups.insert(row.group);
    }
    for (int r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        const bool renamed = row.kind == Kind::header &&
                             (previous[row.group].suggestedFolderName != groups_[row.group].suggestedFolderName ||
                              previous[row.group].destinationBase != groups_[row.group].destinationBase ||
                              previous[row.group].existingFolderIndex != groups_[row.group].existingFolderIndex);
        // recounted() comes last because it may have to go through all of a group's files; the
        // cheaper tests often settle it.
        if (row.kind == Kind::header && (renamed || changedGroups.contains(row.group) || recounted(previous, row.group)))
            Q_EMIT dataChanged(index(r), index(r));
    }
    continueRows(std::move(rows), cursor, listedAll);
}

// Tells whether a header's counts or size differ from before. With a search hiding one of four
// selected files, deselecting that file turns "4/4" into "3/4" although no file row changed.
bool SmartSortResultRowsModel::recounted(const QList<SmartSortGroup>& previous, int group) const {
    // Files the search hides change a header's counts too.
    const SmartSortGroup& before = previous[group];
    const SmartSortGroup& now = groups_[group];
    if (before.items.constData() == now.items.constData() && before.items.size() == now.items.size()) return false;
    // The new figures go through the cache, so the header's redraw does not count them again.
    const Figures& figures = figuresOf(group);
    return before.items.size() != now.items.size() || before.selectedCount() != figures.selected ||
           before.selectedSize() != figures.selectedBytes;
}

void SmartSortResultRowsModel::setSearchText(const QString& text) {
    if (text == search_) return;
    search_ = text;
    // Folded in the locale the indexes were built with, which may be older than the system's
    // current one until the next setGroups().
    needle_ = smartsortui::searchFolded(search_, foldLocale_);
    refilter();
}

void SmartSortResultRowsModel::setCategoryFilter(std::optional<SmartSortFileCategory> category) {
    if (category == category_) return;
    category_ = category;
    refilter();
}

void SmartSortResultRowsModel::setMarks(const QSet<QUuid>& marks) {
    const QSet<QUuid> previous = marks_;
    marks_ = marks;
    // The counts are dropped before any signal goes out, since a view may answer dataChanged by
    // reading the header at once.
    markedCounts_.fill(-1);
    for (int r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        // Only files whose mark flipped are redrawn, and only for that role.
        if (row.kind == Kind::file && previous.contains(row.id) != marks_.contains(row.id))
            Q_EMIT dataChanged(index(r), index(r), {MarkedRole});
    }
    // A header counts the marks of all of its group's files, the hidden ones too.
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].kind == Kind::header) Q_EMIT dataChanged(index(r), index(r), {RequalifyCountRole});
}

void SmartSortResultRowsModel::setEditingGroupId(std::optional<QUuid> id) {
    if (id == editing_) return;
    const std::optional<QUuid> previous = editing_;
    editing_ = id;
    for (int r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        // A header row's id is its group's id. At most two groups are concerned, the one left and
        // the one entered; an empty optional equals no id.
        if (row.kind == Kind::header && (row.id == previous || row.id == editing_))
            Q_EMIT dataChanged(index(r), index(r), {EditingRole});
    }
}

void SmartSortResultRowsModel::setFrench(bool french) {
    if (french == french_) return;
    french_ = french;
    redrawAll();
}

void SmartSortResultRowsModel::setHomePath(const QString& home) {
    if (home == home_) return;
    home_ = home;
    redrawAll();
}

// Counts the groups with a match over all groups, including those not listed yet. The result is
// kept until the search, the category or the groups change.
int SmartSortResultRowsModel::shownGroupCount() const {
    if (!shownGroups_) {
        int shown = 0;
        // The sketch and the category are asked first, so that names are searched only in groups
        // that may match.
        for (int g = 0; g < groups_.size(); ++g) shown += admits(g) && nextMatch(g, 0) >= 0 ? 1 : 0;
        shownGroups_ = shown;
    }
    return *shownGroups_;
}

// Looks only at the rows listed so far: a file that fetchMore() has not reached yet gives -1, as
// does one hidden by the search.
int SmartSortResultRowsModel::rowOfFile(const QUuid& fileId) const {
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].kind == Kind::file && rows_[r].id == fileId) return r;
    return -1;
}

// Goes through the group's index rather than the rows, so files not listed yet are included. The
// search applies here, the category filter does not.
QList<QUuid> SmartSortResultRowsModel::matchingFileIds(const QUuid& groupId) const {
    QList<QUuid> ids;
    for (int g = 0; g < groups_.size(); ++g) {
        if (groups_[g].id != groupId) continue;
        for (int i = nextMatch(g, 0); i >= 0; i = nextMatch(g, i + 1)) ids.append(groups_[g].items[i].id);
    }
    return ids;
}

// The list is flat, so only the invisible root has rows to fetch.
bool SmartSortResultRowsModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !atEnd(cursor_); }

void SmartSortResultRowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    QList<Row> more;
    more.reserve(pageRows + 2);
    // This moves cursor_ forward even when no row comes out of it.
    list(cursor_, more, pageRows);
    // The remaining groups may hold no match. Announcing an insertion would then give a last row
    // before the first; the cursor is now at the end, so canFetchMore() turns false.
    if (more.isEmpty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
    rows_.append(std::move(more));
    endInsertRows();
    Q_EMIT countChanged();
}

// Counts a group's selected files and their size on first use and keeps them. All of the group's
// files count, those hidden by the search too. The reference points into figures_, so it must not
// be held across indexGroups().
const SmartSortResultRowsModel::Figures& SmartSortResultRowsModel::figuresOf(int group) const {
    std::optional<Figures>& figures = figures_[group];
    if (!figures) figures = Figures{groups_[group].selectedCount(), groups_[group].selectedSize()};
    return *figures;
}

int SmartSortResultRowsModel::markedCountOf(int group) const {
    int& marked = markedCounts_[group];
    // A negative count means not counted yet; zero is a real answer and is kept.
    if (marked < 0) {
        marked = 0;
        if (!marks_.isEmpty())
            for (const auto& item : groups_[group].items) marked += marks_.contains(item.id) ? 1 : 0;
    }
    return marked;
}

int SmartSortResultRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SmartSortResultRowsModel::data(const QModelIndex& index, int role) const {
    // An index out of range gives an empty value, before any row or group is looked up.
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size()) return {};
    const Row& row = rows_[index.row()];
    const SmartSortGroup& group = groups_[row.group];
    switch (role) {
    case KindRole: return row.kind == Kind::header ? u"header"_s : row.kind == Kind::file ? u"file"_s : u"end"_s;
    case GroupIdRole: return group.id.toString(QUuid::WithoutBraces);
    case FileIdRole: return row.kind == Kind::file ? group.items[row.item].id.toString(QUuid::WithoutBraces) : QString();
    case PositionRole: return row.position;
    default: break;
    }
    if (row.kind == Kind::header) return headerData(row.group, role);
    if (row.kind == Kind::file) return fileData(group.items[row.item], row.position, role);
    return {};
}

// Serves a group's header row. It is not Qt's headerData(), which takes a section, an orientation
// and a role.
QVariant SmartSortResultRowsModel::headerData(int g, int role) const {
    const SmartSortGroup& group = groups_[g];
    const qsizetype total = group.items.size();
    switch (role) {
    case CategoryIconRole: return iconName(group.category);
    case CategoryColorRole: return color(group.category).argbHex();
    case FolderNameRole: return group.suggestedFolderName;
    case DestinationTextRole: {
        const QString destination = group.suggestedFolderName.isEmpty()
                                        ? group.destinationBase
                                        : group.destinationBase + u'/' + group.suggestedFolderName;
        return smartsortui::smartSortDisplayPath(destination, home_, french_);
    }
    case EditingRole: return editing_ == group.id;
    // -1 stands for no existing folder, which keeps it apart from a folder with a count of 0.
    case ExistingCountRole: return group.existingFolderIndex ? group.existingFolderIndex->totalFilesMoved : -1;
    case ExistingTextRole:
        if (!group.existingFolderIndex) return QString();
        return QString((french_ ? u"Existant ("_s : u"Existing ("_s) + QString::number(group.existingFolderIndex->totalFilesMoved) + u')');
    case RequalifyCountRole: return markedCountOf(g);
    // A group with a header has at least one file, so this and NoneSelectedRole cannot both be
    // true.
    case AllSelectedRole: return figuresOf(g).selected == total;
    case NoneSelectedRole: return figuresOf(g).selected == 0;
    case GroupToggleHelpRole:
        if (figuresOf(g).selected == total) return french_ ? u"Désélectionner tout le groupe"_s : u"Deselect entire group"_s;
        return french_ ? u"Sélectionner tout le groupe"_s : u"Select entire group"_s;
    // Selected over total, hidden files included: 3 selected of 5 gives "3/5" even if the search
    // shows only one.
    case CountTextRole: return QString(QString::number(figuresOf(g).selected) + u'/' + QString::number(total));
    case GroupSizeTextRole: return ByteCountFormatter::fileSize(figuresOf(g).selectedBytes);
    default: return {};
    }
}

QVariant SmartSortResultRowsModel::fileData(const SmartSortFileItem& item, int, int role) const {
    switch (role) {
    case FileNameRole: return item.fileName;
    case PathRole: return item.path;
    case SelectedRole: return item.isSelected;
    case MarkedRole: return marks_.contains(item.id);
    case SizeTextRole: return ByteCountFormatter::fileSize(item.sizeBytes);
    // An empty text stands for no badge: the predicted folder is given only when there is a
    // semantic prediction.
    case PredictionBadgeRole: return item.semanticPrediction ? item.predictedFolder : QString();
    case PredictionColorRole: return smartsortui::smartSortLabelColor(item.predictedFolder).argbHex();
    case PredictionHelpRole: return item.semanticPrediction ? smartSortPredictionBadgeHelp(item, item.predictedFolder) : QString();
    case SubfolderBadgeRole: return item.predictedSubfolder.value_or(QString());
    case SubfolderHelpRole:
        if (item.subfolderReason) return *item.subfolderReason;
        return french_ ? u"Sous-dossier détecté par patterns whitelist"_s : u"Subfolder detected by whitelist patterns"_s;
    case KindBadgesRole: {
        QVariantList badges;
        // Each of the three may be absent, so the list holds none to three badges, in the order
        // image, video, audio.
        for (const auto& b : {smartSortImageKindBadge(item, french_), smartSortVideoKindBadge(item, french_),
                              smartSortAudioKindBadge(item, french_)})
            if (b) badges.append(kindBadge(*b));
        return badges;
    }
    case PdfBadgeRole: return item.semanticPrediction && !item.needsContentAnalysis && item.fileExtension == u"pdf"_s;
    case AiBadgeRole: return item.mlConfidence.has_value();
    case AiHelpRole: {
        if (!item.mlConfidence) return QString();
        // A confidence that yields no percentage shows a dash in place of the number.
        const auto percent = smartSortTruncatedPercent(*item.mlConfidence);
        const QString n = percent ? QString::number(*percent) : u"–"_s;
        return QString((french_ ? u"Classifié par l'IA locale (confiance : "_s : u"Classified by local AI (confidence: "_s) + n + u"%)"_s);
    }
    case RequalifiedRole: return item.wasRequalified;
    case SemanticPredictionRole: return item.semanticPrediction ? rawValue(*item.semanticPrediction) : QString();
    case CustomPredictionIdRole:
        return item.customPredictionId ? item.customPredictionId->toString(QUuid::WithoutBraces) : QString();
    case ManualSubfolderRole: return item.manualSubfolderOverride.has_value();
    case SourceTextRole: return smartsortui::smartSortDisplayPath(parentOf(item.path), home_, french_);
    case DestinationPathTextRole: return smartsortui::smartSortDisplayPath(item.destinationPath, home_, french_);
    default: return {};
    }
}

// QML delegates bind to these names at run time, so renaming one here breaks its delegates without
// a compile error. A role left out of the table cannot be reached by name.
QHash<int, QByteArray> SmartSortResultRowsModel::roleNames() const {
    return {
        {KindRole, "kind"},
        {GroupIdRole, "groupId"},
        {FileIdRole, "fileId"},
        {PositionRole, "position"},
        {CategoryIconRole, "categoryIcon"},
        {CategoryColorRole, "categoryColor"},
        {FolderNameRole, "folderName"},
        {DestinationTextRole, "destinationText"},
        {EditingRole, "editing"},
        {ExistingCountRole, "existingCount"},
        {ExistingTextRole, "existingText"},
        {RequalifyCountRole, "requalifyCount"},
        {AllSelectedRole, "allSelected"},
        {NoneSelectedRole, "noneSelected"},
        {GroupToggleHelpRole, "groupToggleHelp"},
        {CountTextRole, "countText"},
        {GroupSizeTextRole, "groupSizeText"},
        {FileNameRole, "fileName"},
        {PathRole, "path"},
        {SelectedRole, "selected"},
        {MarkedRole, "marked"},
        {SizeTextRole, "sizeText"},
        {PredictionBadgeRole, "predictionBadge"},
        {PredictionColorRole, "predictionColor"},
        {PredictionHelpRole, "predictionHelp"},
        {SubfolderBadgeRole, "subfolderBadge"},
        {SubfolderHelpRole, "subfolderHelp"},
        {KindBadgesRole, "kindBadges"},
        {PdfBadgeRole, "pdfBadge"},
        {AiBadgeRole, "aiBadge"},
        {AiHelpRole, "aiHelp"},
        {RequalifiedRole, "requalified"},
        {SemanticPredictionRole, "semanticPrediction"},
        {CustomPredictionIdRole, "customPredictionId"},
        {ManualSubfolderRole, "manualSubfolder"},
        {SourceTextRole, "sourceText"},
        {DestinationPathTextRole, "destinationPathText"},
    };
}

}  // namespace velmoras
