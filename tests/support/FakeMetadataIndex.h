/*
 * Serves file metadata and media tags from two separate tables, so a path may be known to one and
 * not the other.
 */
#pragma once

#include "Velmoras/platform/MetadataIndex.h"

#include <QHash>

namespace velmoras::test {

// The metadata store answered from the test's tables, by exact path.
class FakeMetadataIndex final : public MetadataIndex {
public:
    QHash<QString, FileMetadata> files;
    QHash<QString, MediaCommonTags> tags;

    std::optional<FileMetadata> metadata(const QString& path) override {
        const auto it = files.constFind(path);
        // A missing path gives nullopt, which stays distinct from an entry stored with default
        // values.
        if (it == files.cend()) return std::nullopt;
        return *it;
    }
    std::optional<MediaCommonTags> mediaTags(const QString& path) override {
        const auto it = tags.constFind(path);
        if (it == tags.cend()) return std::nullopt;
        return *it;
    }
};

}  // namespace velmoras::test
