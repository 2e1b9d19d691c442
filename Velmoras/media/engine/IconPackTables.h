#pragma once

#include <QList>
#include <QString>

namespace velmoras {

// One image of the Apple application icon set, in the order of its Contents.json.
struct AppleIconRow {
    QString idiom;
    QString size;
    QString scale;
    int pixels = 0;  // stored: 83.5 pt at 2x is 167, not a product of the other columns
    QString fileName;
};

// One square image of a fixed side.
struct SizedIconRow {
    QString fileName;
    int pixels = 0;
};

// The built-in tables, in the order the images are made.
const QList<AppleIconRow>& appleAppIconRows();   // 28 rows
const QList<SizedIconRow>& macIconsetRows();     // 10 rows
const QList<SizedIconRow>& webIconRows();        // 6 rows

}  // namespace velmoras
