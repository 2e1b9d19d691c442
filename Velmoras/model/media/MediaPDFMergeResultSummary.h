#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstddef>
#include <optional>

namespace velmoras {

// The result of one PDF merge. Identified by `id`. Kept in memory only.
struct MediaPDFMergeResultSummary {
    QUuid id;
    QStringList sourcePaths;  // the merged PDFs in merge order
    QString outputPath;  // the merged file
    qint64 originalBytes = 0;  // sizes of the sources together
    qint64 mergedBytes = 0;
    QDateTime startedAt;
    QDateTime finishedAt;
    bool success = false;
    std::optional<QString> errorMessage;

    // Every field; optionals compare as absent or present plus value.
    friend bool operator==(const MediaPDFMergeResultSummary&, const MediaPDFMergeResultSummary&) = default;
};

std::size_t qHash(const MediaPDFMergeResultSummary& value, std::size_t seed = 0) noexcept;

}  // namespace velmoras
