#include "Velmoras/smartsort/review/SmartSortResultRowsModel.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/smartsort/SmartSortScreenRules.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"

#include <QDir>
#include <QLocale>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Whether two versions of a file draw the same row.
bool drawsAlike(const SmartSortFileItem& a, const SmartSortFileItem& b) {
    return a.id == b.id && a.isSelected == b.isSelected && a.fileName == b.fileName && a.path == b.path &&
           a.sizeBytes == b.sizeBytes && a.predictedFolder == b.predictedFolder && a.destinationPath == b.destinationPath &&
           a.semanticPrediction == b.semanticPrediction && a.customPredictionId == b.customPredictionId &&
           a.wasRequalified == b.wasRequalified && a.mlConfidence == b.mlConfidence &&
           a.classificationDecision == b.classificationDecision && a.manualSubfolderOverride == b.manualSubfolderOverride &&
           a.predictedSubfolder == b.predictedSubfolder && a.subfolderReason == b.subfolderReason &&
           a.needsContentAnalysis == b.needsContentAnalysis && a.imageSubtype == b.imageSubtype &&
           a.videoSubtype == b.videoSubtype && a.musicSubtype == b.musicSubtype;
}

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

SmartSortResultRowsModel::SmartSortResultRowsModel(QObject* parent) : QAbstractListModel(parent), home_(QDir::homePath()) {}


QList<SmartSortResultRowsModel::Row> SmartSortResultRowsModel::buildRows(int* shownGroups) const {
    // The search as the wizard's rule reads it (case-insensitive in the user's locale), with the
    // locale and the lowered search made once per pass.
    const QLocale locale = QLocale::system();
    const QString needle = locale.toLower(search_);
    const auto matches = [&](const SmartSortFileItem& item) {
        return needle.isEmpty() || locale.toLower(item.fileName).contains(needle);
    };
    QList<Row> rows;
    rows.reserve(rows_.size());
    int shown = 0;
    for (int g = 0; g < groups_.size(); ++g) {
        const SmartSortGroup& group = groups_[g];
        if (category_ && group.category != *category_) continue;
        const qsizetype start = rows.size();
        int position = 0;
        for (int i = 0; i < group.items.size(); ++i)
            if (matches(group.items[i])) rows.append(Row{Kind::file, g, i, position++, group.items[i].id});
        if (position == 0) continue;
        rows.insert(start, Row{Kind::header, g, -1, 0, group.id});
        rows.append(Row{Kind::end, g, -1, 0, group.id});
        ++shown;
    }
    *shownGroups = shown;
    return rows;
}

void SmartSortResultRowsModel::refresh() {
    int shown = 0;
    QList<Row> rows = buildRows(&shown);
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        shownGroups_ = shown;
        endResetModel();
        Q_EMIT countChanged();
        return;
    }
    if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
}

void SmartSortResultRowsModel::setGroups(const QList<SmartSortGroup>& groups) {
    const QList<SmartSortGroup> previous = groups_;
    groups_ = groups;
    int shown = 0;
    QList<Row> rows = buildRows(&shown);
    if (rows != rows_) {
        refresh();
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
        if (row.kind == Kind::header && (renamed || changedGroups.contains(row.group))) Q_EMIT dataChanged(index(r), index(r));
    }
}

void SmartSortResultRowsModel::setSearchText(const QString& text) {
    if (text == search_) return;
    search_ = text;
    refresh();
}

void SmartSortResultRowsModel::setCategoryFilter(std::optional<SmartSortFileCategory> category) {
    if (category == category_) return;
    category_ = category;
    refresh();
}

void SmartSortResultRowsModel::setMarks(const QSet<QUuid>& marks) {
    const QSet<QUuid> previous = marks_;
    marks_ = marks;
    for (int r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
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
        if (row.kind == Kind::header && (row.id == previous || row.id == editing_))
            Q_EMIT dataChanged(index(r), index(r), {EditingRole});
    }
}

void SmartSortResultRowsModel::setFrench(bool french) {
    if (french == french_) return;
    french_ = french;
    refresh();
}

void SmartSortResultRowsModel::setHomePath(const QString& home) {
    home_ = home;
    refresh();
}

int SmartSortResultRowsModel::rowOfFile(const QUuid& fileId) const {
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].kind == Kind::file && rows_[r].id == fileId) return r;
    return -1;
}

QList<QUuid> SmartSortResultRowsModel::matchingFileIds(const QUuid& groupId) const {
    QList<QUuid> ids;
    for (const Row& row : rows_)
        if (row.kind == Kind::file && groups_[row.group].id == groupId) ids.append(row.id);
    return ids;
}

int SmartSortResultRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SmartSortResultRowsModel::data(const QModelIndex& index, int role) const {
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
    if (row.kind == Kind::header) return headerData(group, role);
    if (row.kind == Kind::file) return fileData(group.items[row.item], row.position, role);
    return {};
}

QVariant SmartSortResultRowsModel::headerData(const SmartSortGroup& group, int role) const {
    const qsizetype selected = group.selectedCount();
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
    case ExistingCountRole: return group.existingFolderIndex ? group.existingFolderIndex->totalFilesMoved : -1;
    case ExistingTextRole:
        if (!group.existingFolderIndex) return QString();
        return QString((french_ ? u"Existant ("_s : u"Existing ("_s) + QString::number(group.existingFolderIndex->totalFilesMoved) + u')');
    case RequalifyCountRole: {
        int marked = 0;
        for (const auto& item : group.items) marked += marks_.contains(item.id) ? 1 : 0;
        return marked;
    }
    case AllSelectedRole: return selected == total;
    case NoneSelectedRole: return selected == 0;
    case GroupToggleHelpRole:
        if (selected == total) return french_ ? u"Désélectionner tout le groupe"_s : u"Deselect entire group"_s;
        return french_ ? u"Sélectionner tout le groupe"_s : u"Select entire group"_s;
    case CountTextRole: return QString(QString::number(selected) + u'/' + QString::number(total));
    case GroupSizeTextRole: return ByteCountFormatter::fileSize(group.selectedSize());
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
    case PredictionBadgeRole: return item.semanticPrediction ? item.predictedFolder : QString();
    case PredictionColorRole: return smartsortui::smartSortLabelColor(item.predictedFolder).argbHex();
    case PredictionHelpRole: return item.semanticPrediction ? smartSortPredictionBadgeHelp(item, item.predictedFolder) : QString();
    case SubfolderBadgeRole: return item.predictedSubfolder.value_or(QString());
    case SubfolderHelpRole:
        if (item.subfolderReason) return *item.subfolderReason;
        return french_ ? u"Sous-dossier détecté par patterns whitelist"_s : u"Subfolder detected by whitelist patterns"_s;
    case KindBadgesRole: {
        QVariantList badges;
        for (const auto& b : {smartSortImageKindBadge(item, french_), smartSortVideoKindBadge(item, french_),
                              smartSortAudioKindBadge(item, french_)})
            if (b) badges.append(kindBadge(*b));
        return badges;
    }
    case PdfBadgeRole: return item.semanticPrediction && !item.needsContentAnalysis && item.fileExtension == u"pdf"_s;
    case AiBadgeRole: return item.mlConfidence.has_value();
    case AiHelpRole: {
        if (!item.mlConfidence) return QString();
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
