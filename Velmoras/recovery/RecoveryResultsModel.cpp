/*
 * Presents found files to a view, one row per file, building each row's texts on demand from the
 * stored list, the selected paths and the language flag. Each setter replaces one of those three
 * inputs and announces what it affects: a full reset for the list, a dataChanged limited to
 * certain roles for the other two.
 */
#include "Velmoras/recovery/RecoveryResultsModel.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/MediumDateTimeFormatter.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

void RecoveryResultsModel::setFiles(QList<RecoveryFoundFile> files) {
    beginResetModel();
    // The sizes are compared before the move overwrites the old list. Replacing 5 files with 5
    // others resets the rows but emits no countChanged.
    const bool countChange = files.size() != files_.size();
    files_ = std::move(files);
    endResetModel();
    if (countChange) Q_EMIT countChanged();
}

void RecoveryResultsModel::setSelection(const QSet<QString>& selected) {
    if (selected == selected_) return;
    selected_ = selected;
    if (!files_.isEmpty()) Q_EMIT dataChanged(index(0), index(int(files_.size()) - 1), {SelectedRole});
}

void RecoveryResultsModel::setFrench(bool french) {
    if (french == french_) return;
    french_ = french;
    // These two roles hold the texts built from french_; names, paths and ticks don't depend on
    // it.
    if (!files_.isEmpty()) Q_EMIT dataChanged(index(0), index(int(files_.size()) - 1), {DetailRole, SizeRole});
}

int RecoveryResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(files_.size()); }

QVariant RecoveryResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= files_.size()) return {};
    const RecoveryFoundFile& file = files_.at(index.row());
    switch (role) {
        case NameRole: return QFileInfo(file.path).fileName();
        case PathRole: return file.path;
        case DetailRole: return QString((french_ ? u"Modifié: "_s : u"Modified: "_s) + MediumDateTimeFormatter::forLanguage(french_).format(file.modifiedAt));
        case SizeRole: return ByteCountFormatter::fileSize(file.sizeBytes, french_);
        case SelectedRole: return selected_.contains(file.path);
        default: return {};
    }
}

QHash<int, QByteArray> RecoveryResultsModel::roleNames() const {
    return {{NameRole, "name"}, {PathRole, "path"}, {DetailRole, "detail"}, {SizeRole, "size"}, {SelectedRole, "selected"}};
}

}  // namespace velmoras
