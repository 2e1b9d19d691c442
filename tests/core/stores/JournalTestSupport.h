/*
 * Builds journal entries with predictable ids for tests, prints them in failed assertions, and
 * reads or writes whole files as raw bytes. PrintTo stands in the namespace of JournalEntry
 * because GoogleTest finds it by argument-dependent lookup; the other helpers are in
 * velmoras::test.
 */
#pragma once

#include "Velmoras/core/stores/Journal.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <ostream>
#include <vector>

namespace velmoras {

inline void PrintTo(const JournalEntry& e, std::ostream* os) {
    *os << '{' << e.id.toString(QUuid::WithoutBraces).toStdString() << " kind=" << e.kind.toStdString()
        << " phase=" << e.phase.toStdString() << " at=" << e.timestamp.toString(Qt::ISODate).toStdString()
        << " payload=" << QJsonDocument(e.payload).toJson(QJsonDocument::Compact).toStdString()
        << (e.completed ? " completed" : " pending") << '}';
}

}  // namespace velmoras

namespace velmoras::test {

// A fixed id, so that a test (and its writer process) can name entries.
inline QUuid journalId(int n) {
    // arg() pads the number with zeros to twelve digits, the length of a UUID's last group, so 7
    // gives an id ending in 000000000007.
    return QUuid::fromString(QStringLiteral("0000000A-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline JournalEntry journalEntry(int n, const QString& kind, const QString& phase, const QJsonObject& payload) {
    JournalEntry e;
    e.id = journalId(n);
    e.kind = kind;
    e.phase = phase;
    e.payload = payload;
    return e;
}

// The entries with their timestamps cleared, for comparisons where the time does not matter.
inline std::vector<JournalEntry> withoutTimes(std::vector<JournalEntry> entries) {
    for (JournalEntry& e : entries) e.timestamp = {};
    return entries;
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // write() returns -1 on an error, so a failed or short write gives false.
    return f.write(bytes) == bytes.size();
}

}  // namespace velmoras::test
