#pragma once

#include <QString>

namespace velmoras {

// A French/English pair of one table entry, French first.
struct LocalizedText {
    QString french;
    QString english;

    const QString& pick(bool inFrench) const { return inFrench ? french : english; }
};

}  // namespace velmoras
