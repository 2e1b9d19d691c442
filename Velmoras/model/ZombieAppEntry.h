#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// How serious a startup-item finding is.
enum class ZombieAppSeverity { high, medium, low };

template <>
struct RawValues<ZombieAppSeverity> {
    static constexpr std::array cases{
        RawCase{ZombieAppSeverity::high, u"high"},
        RawCase{ZombieAppSeverity::medium, u"medium"},
        RawCase{ZombieAppSeverity::low, u"low"},
    };
};
static_assert(rawCasesInDeclarationOrder<ZombieAppSeverity>());

inline size_t qHash(ZombieAppSeverity severity, size_t seed = 0) noexcept { return qHash(rawValue(severity), seed); }

// A startup item whose application looks gone or that behaves badly. Identified by `id`.
struct ZombieAppEntry {
    QUuid id = QUuid::createUuid();
    QString plistPath;
    QString label;
    QString executablePath;
    bool binaryExists = false;
    std::optional<qint64> memoryMB;
    std::optional<double> cpuPercent;
    std::optional<qint64> openFileCount;
    QString reason;  // shown to the user
    ZombieAppSeverity severity = ZombieAppSeverity::low;
};

}  // namespace velmoras
