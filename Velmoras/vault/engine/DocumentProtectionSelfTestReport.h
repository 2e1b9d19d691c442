#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velmoras {

// The self-test's report: a title, the date (ISO 8601, UTC, whole seconds), the two counts, the
// verdict, an empty line and the check lines, joined by line feeds with none at the end.
QString makeDocumentProtectionSelfTestReport(const QStringList& lines, int passed, int failed,
                                             const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace velmoras
