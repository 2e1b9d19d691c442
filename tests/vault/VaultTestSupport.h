#pragma once

#include "Velmoras/vault/engine/SecretBytes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

namespace velmoras::vaulttest {

// Runs the event loop (once at least) until the model's command on the vault worker and what it
// hands back have finished; a minute at most. True when the model is idle.
template <typename Model>
bool waitUntilIdle(const Model& model) {
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    } while (model.documentProtectionBusy() && elapsed.elapsed() < 60000);
    QCoreApplication::processEvents();
    return !model.documentProtectionBusy();
}

inline QString fixturePath(const QString& name) {
    return QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/vault/") + name;
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

inline SecretBytes keyOf(const QByteArray& bytes) { return SecretBytes::fromBytes(bytes); }

// Deterministic bytes of a given length (a plain file's content).
inline QByteArray patternBytes(qsizetype size, quint32 seed = 1) {
    QByteArray out(size, '\0');
    quint32 x = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x & 0xFF);
    }
    return out;
}

}  // namespace velmoras::vaulttest
