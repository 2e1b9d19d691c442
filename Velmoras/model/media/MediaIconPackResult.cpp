/*
 * Converts the outcome of an icon-pack build to JSON and back, and hashes it over the same nine
 * fields. Writing and reading share their key names and date form, so a change to one needs the
 * same change in the other. Reading is all or nothing: no partly filled record is returned.
 */
#include "Velmoras/model/media/MediaIconPackResult.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace velmoras {

// Dates become numbers of seconds, so a build started one minute after the reference date is
// written with startedAt 60.
QJsonObject MediaIconPackResult::toJson() const {
    QJsonObject o{
        {u"id"_s, id},
        {u"sourcePath"_s, sourcePath},
        {u"outputDirectory"_s, outputDirectory},
        {u"generatedFiles"_s, QJsonArray::fromStringList(generatedFiles)},
        {u"startedAt"_s, json::secondsSinceReferenceDate(startedAt)},
        {u"finishedAt"_s, json::secondsSinceReferenceDate(finishedAt)},
        {u"success"_s, success},
    };
    // The two optional texts are added after the required keys, because they may have no value to
    // write.
    json::insertOptional(o, u"zipPath"_s, zipPath);
    json::insertOptional(o, u"errorMessage"_s, errorMessage);
    return o;
}

std::optional<MediaIconPackResult> MediaIconPackResult::fromJson(const QJsonObject& object) {
    const auto id = json::readString(object, u"id");
    const auto sourcePath = json::readString(object, u"sourcePath");
    const auto outputDirectory = json::readString(object, u"outputDirectory");
    // This result is an optional inside an optional: the outer one tells whether the read
    // succeeded, the inner one whether there is a path.
    const auto zipPath = json::readStringOptional(object, u"zipPath");
    const auto generatedFiles = json::readStringList(object, u"generatedFiles");
    const auto startedAt = json::readReferenceDate(object, u"startedAt");
    const auto finishedAt = json::readReferenceDate(object, u"finishedAt");
    const auto success = json::readBool(object, u"success");
    const auto errorMessage = json::readStringOptional(object, u"errorMessage");
    // For zipPath and errorMessage this tests only the outer optional, so an absent text passes.
    // Every dereference below relies on this check.
    if (!id || !sourcePath || !outputDirectory || !zipPath || !generatedFiles || !startedAt || !finishedAt ||
        !success || !errorMessage)
        return std::nullopt;
    MediaIconPackResult r;
    r.id = *id;
    r.sourcePath = *sourcePath;
    r.outputDirectory = *outputDirectory;
    r.zipPath = *zipPath;
    r.generatedFiles = *generatedFiles;
    r.startedAt = *startedAt;
    r.finishedAt = *finishedAt;
    r.success = *success;
    r.errorMessage = *errorMessage;
    return r;
}

// Covers every field that operator== compares; a field added to the record should be added here
// too.
std::size_t qHash(const MediaIconPackResult& r, std::size_t seed) noexcept {
    return MediaRecordHasher(seed)
        .add(r.id)
        .add(r.sourcePath)
        .add(r.outputDirectory)
        .add(r.zipPath)
        .add(r.generatedFiles)
        .add(r.startedAt)
        .add(r.finishedAt)
        .add(r.success)
        .add(r.errorMessage)
        .value();
}

}  // namespace velmoras
