#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The tag names of a file, as the desktop's file managers keep them: the freedesktop extended
// attribute "user.xdg.tags" (comma-separated UTF-8). Links are not followed.
class FileTags final {
public:
    // The file's tags (empty when it has none); none when they cannot be read (no extended
    // attributes on that file system, no permission, no file).
    static std::optional<QStringList> read(const QString& path);
    // Replaces the tags (an empty list removes the attribute); false when they could not be
    // written.
    static bool write(const QString& path, const QStringList& tags);
    // Adds the tags the file does not have yet, keeping its own first; false when they could not
    // be read or written. A file without tags is written in one step.
    static bool add(const QString& path, const QStringList& tags);
};

}  // namespace velmoras
