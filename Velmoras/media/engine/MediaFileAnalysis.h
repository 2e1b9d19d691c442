#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace velmoras {

// The stored analysis of one media file, used by the size estimates.
struct MediaFileAnalysis {
    std::optional<double> compressFactor;   // expected output/input ratio of a compression
    QMap<QString, double> convertFactors;   // by lower-case target extension
    QString summary;

    friend bool operator==(const MediaFileAnalysis&, const MediaFileAnalysis&) = default;
};

}  // namespace velmoras
