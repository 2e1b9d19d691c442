#pragma once

#include "Velmoras/model/RawEnum.h"
#include "Velmoras/model/RecoveryFoundFile.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <array>

namespace velmoras {

// The kind chips of the recovered files list, in chip order.
enum class RecoveryTypeFilter { all, image, video, document, music, other };
template <>
struct RawValues<RecoveryTypeFilter> {
    static constexpr std::array cases{
        RawCase{RecoveryTypeFilter::all, u"all"},           RawCase{RecoveryTypeFilter::image, u"image"},
        RawCase{RecoveryTypeFilter::video, u"video"},       RawCase{RecoveryTypeFilter::document, u"document"},
        RawCase{RecoveryTypeFilter::music, u"music"},       RawCase{RecoveryTypeFilter::other, u"other"},
    };
};

// The orders of the list, in menu order.
enum class RecoverySortMode { latest, largest, format };
template <>
struct RawValues<RecoverySortMode> {
    static constexpr std::array cases{
        RawCase{RecoverySortMode::latest, u"latest"},
        RawCase{RecoverySortMode::largest, u"largest"},
        RawCase{RecoverySortMode::format, u"format"},
    };
};

QString recoveryTypeTitle(RecoveryTypeFilter filter, bool french);
QString recoveryTypeSymbolName(RecoveryTypeFilter filter);
QString recoverySortModeTitle(RecoverySortMode mode, bool french);

// The chip counts: every file under `all`, each file under its kind.
QMap<RecoveryTypeFilter, int> recoveryTypeCounts(const QList<RecoveryFoundFile>& files);
// The size of every found file by path (a later entry of a path replaces an earlier one).
QHash<QString, qint64> recoverySizeByPath(const QList<RecoveryFoundFile>& files);
// The files a chip and a search keep (search trimmed; case-insensitive in the rules of the
// locale `localeName`, accents significant, composed and decomposed forms alike; whole path or
// name), in the order of the mode; equal entries keep their list order.
QList<RecoveryFoundFile> filteredRecoveryFiles(const QList<RecoveryFoundFile>& files, const QString& search,
                                               RecoveryTypeFilter filter, RecoverySortMode mode,
                                               const QString& localeName);

}  // namespace velmoras
