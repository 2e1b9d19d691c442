#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmoras::versiontext {

// The first version number (two to five digit groups joined by ".", "_" or "-") of a file name
// without its extension, written with dots: "App_2.4.1_Installer.dmg" gives "2.4.1".
std::optional<QString> versionStringInFileName(const QString& fileName);
// The integers of a version text, split at every non-numeric character: "12b3" gives [12, 3].
QList<qint64> versionNumberComponents(const std::optional<QString>& text);
// Position by position, a missing position counting 0: whether a is greater at the first
// difference.
bool isVersionNewer(const QList<qint64>& a, const QList<qint64>& b);
// The first two non-empty lines of the error and then the output, joined with " | ", cut at
// 260 characters followed by "…"; none when there is no line.
std::optional<QString> commandFailureExcerpt(const QString& output, const QString& error);

// "Name" of "Name.ext": the last extension removed as the platform does (a leading dot is part
// of the name).
QString deletingPathExtension(const QString& fileName);

}  // namespace velmoras::versiontext
