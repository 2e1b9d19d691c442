#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace velmoras {

// The outcome of one icon-pack build, shown in the icon composer's result card. Identified by
// `id`. Kept in memory only; its JSON form writes dates as seconds since 2001-01-01 UTC.
struct MediaIconPackResult {
    QString id;                  // the text of a fresh UUID
    QString sourcePath;          // the source image
    QString outputDirectory;     // the folder that received the packs
    std::optional<QString> zipPath;  // the ZIP archive, when one was made
    QStringList generatedFiles;  // the produced files
    QDateTime startedAt;
    QDateTime finishedAt;
    bool success = false;
    std::optional<QString> errorMessage;  // the failure text, when the build failed

    friend bool operator==(const MediaIconPackResult&, const MediaIconPackResult&) = default;

    // Keys are the field names; zipPath and errorMessage are left out without a value and read
    // as absent when missing or null; every other key is required.
    QJsonObject toJson() const;
    static std::optional<MediaIconPackResult> fromJson(const QJsonObject& object);
};

std::size_t qHash(const MediaIconPackResult& result, std::size_t seed = 0) noexcept;

}  // namespace velmoras
