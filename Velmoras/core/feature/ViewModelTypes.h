#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Short names for the field types of the view-model state (property types cannot hold commas).

namespace velmoras {

using StringSet = QSet<QString>;
using OptionalText = std::optional<QString>;
using OptionalDate = std::optional<QDateTime>;
using OptionalInt = std::optional<int>;
using OptionalInt64 = std::optional<qint64>;
using TextMap = QMap<QString, QString>;
using TextToInt = QMap<QString, int>;
using TextToInt64 = QMap<QString, qint64>;
using TextToData = QMap<QString, QByteArray>;
using TextToDate = QMap<QString, QDateTime>;

}  // namespace velmoras
