#pragma once

#include "Velmoras/antimalware/AntimalwareModel.h"
#include "Velmoras/model/AntimalwareEnums.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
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

// One row of the antimalware step list.
struct AntimalwareStepRow {
    AntimalwareScanStep step = AntimalwareScanStep::initialization;
    QString title;
    double fraction = 0;  // clamped into 0…1 (not a number: 0)
    QString state;        // "done", "current" or "pending"
    QString percentText;
    friend bool operator==(const AntimalwareStepRow&, const AntimalwareStepRow&) = default;
};

// The antimalware scan's progress view: overall percentage (clamped), the file counter and the six
// steps with their marks, read from the antimalware model.
class AntimalwareScanningStepState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AntimalwareScanningStepState)
    Q_PROPERTY(AntimalwareModel* model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(QVariantList stepRows READ stepRowList NOTIFY changed)

public:
    explicit AntimalwareScanningStepState(QObject* parent = nullptr) : QObject(parent) {}

    AntimalwareModel* model() const { return model_; }
    void setModel(AntimalwareModel* model);
    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString& code);

    double progress() const;
    QString percentText() const { return overallPercentText(progress()); }
    QString statusText() const;
    QString counterText() const;
    QVariantList stepRowList() const;

    // Clamped into 0…1, × 100, truncated, then "%" (not a number: 0%).
    static QString overallPercentText(double progress);
    // "<scanned>/<max(total, scanned)> fichiers analysés" / "… files scanned".
    static QString counterText(qint64 scanned, qint64 total, const QString& languageCode);
    static QString statusText(const QString& status, const QString& languageCode);
    // All six steps in declaration order; a step missing from the map counts as 0; the running step
    // is never done.
    static QList<AntimalwareStepRow> stepRows(AntimalwareScanStep current, const QMap<AntimalwareScanStep, double>& progress);

Q_SIGNALS:
    void changed();

private:
    QPointer<AntimalwareModel> model_;
    QString languageCode_ = QStringLiteral("en");
};

}  // namespace velmoras
