#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// The texts of the full-pane scanning steps (media optimisation, smart sort, duplicates,
// recovery): the percentage, the status line with each member's default and the notes.
// `member` is "media", "smartSort", "duplicates" or "recovery".
class ScanningStepTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScanningStepTexts)
    QML_SINGLETON

public:
    explicit ScanningStepTexts(QObject* parent = nullptr) : QObject(parent) {}

    // progress × 100 truncated toward zero, then "%"; not clamped (1.2 shows 120%). A progress
    // that is not a number, or too large for 64 bits once scaled, shows 0%.
    Q_INVOKABLE static QString percentText(double progress);
    // The status text when it has a character (blanks count), else the member's default.
    Q_INVOKABLE static QString statusText(const QString& member, const QString& status, const QString& languageCode);
    // The member's explanatory note, or empty.
    Q_INVOKABLE static QString noteText(const QString& member, const QString& languageCode);
};

}  // namespace velmoras
