#pragma once

#include "Velmoras/model/ActionParameter.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// The reads and writes of the parameter sheet's editors: which editor a parameter gets, and how
// the time, weekday and integer rows read their text and what they write. Each row edits one text
// and keeps no state; these functions are the whole of its behaviour.
class ParameterRows : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ParameterRows)
    QML_SINGLETON

public:
    explicit ParameterRows(QObject* parent = nullptr) : QObject(parent) {}

    // "grid" (a picker whose key holds "DNS" in any case), "menu" (more than 3 options),
    // "segmented", "stepper", "text", "time" or "weekdays".
    static QString editorKind(const ActionParameter& parameter);
    // The parameter as the sheet draws it: key, label, defaultValue, editor, options, min, max,
    // step, unit.
    static QVariantMap describe(const ActionParameter& parameter);

    // An optional sign and digits only, within 64 bits; anything else reads as nothing.
    static std::optional<qint64> readInteger(const QString& text);
    Q_INVOKABLE static qint64 intFromText(const QString& text, qint64 min);

    Q_INVOKABLE static int timeHour(const QString& text);
    Q_INVOKABLE static int timeMinute(const QString& text);
    Q_INVOKABLE static QString timeWithHour(const QString& text, int hour);
    Q_INVOKABLE static QString timeWithMinute(const QString& text, int minute);

    Q_INVOKABLE static bool weekdayChosen(const QString& text, const QString& code);
    // The codes of the seven-day table, in order, that are chosen after flipping `code`.
    Q_INVOKABLE static QString toggleWeekday(const QString& text, const QString& code);
    // The fixed day table: label "Lun" … "Dim", code "M" … "U".
    Q_INVOKABLE static QVariantList dayCodes();

    // A range with min above max cannot be stepped.
    Q_INVOKABLE static bool stepperEnabled(qint64 min, qint64 max) { return min <= max; }
    // The text one step up or down; a number outside the range steps from the nearest bound.
    Q_INVOKABLE static QString stepped(const QString& text, qint64 min, qint64 max, qint64 step, bool up);
    Q_INVOKABLE static QString stepperLabel(const QString& text, qint64 min, const QString& unit);
};

}  // namespace velmoras
