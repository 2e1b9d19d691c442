#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace velmoras {

// The accent colours a result row may carry: the platform's standard green, orange, red and blue,
// and the secondary (dimmed) text colour.
enum class ResultAccent { green, orange, red, blue, secondary };

template <>
struct RawValues<ResultAccent> {
    static constexpr std::array cases{
        RawCase{ResultAccent::green, u"green"},
        RawCase{ResultAccent::orange, u"orange"},
        RawCase{ResultAccent::red, u"red"},
        RawCase{ResultAccent::blue, u"blue"},
        RawCase{ResultAccent::secondary, u"secondary"},
    };
};
static_assert(rawCasesInDeclarationOrder<ResultAccent>());

// One display row of a finished action's parsed output: a system symbol, a label on the left, a
// value on the right, an optional accent colour, whether it reports a problem, and the file or
// folder it names when it names one. A plain value: copied, never shared.
struct ResultRow {
    QUuid id;
    QString icon;
    QString label;
    QString value;
    std::optional<ResultAccent> accent;
    bool isWarning = false;
    std::optional<QString> filePath;

    // A row with a fresh random id.
    static ResultRow make(const QString& icon, const QString& label, const QString& value,
                          std::optional<ResultAccent> accent = std::nullopt, bool isWarning = false,
                          std::optional<QString> filePath = std::nullopt);

    bool operator==(const ResultRow&) const = default;
};

}  // namespace velmoras
