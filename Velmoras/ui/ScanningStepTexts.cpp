/*
 * Words the progress of running scans as percentages, status lines, notes and step rows, in French
 * or English. The functions of ScanningStepTexts depend on their arguments alone.
 * AntimalwareScanningStepState reads its model afresh in each getter and caches no result; one
 * shared changed() signal tells bindings to read everything again. Both use truncatedPercent(),
 * but the antimalware side clamps the fraction first.
 */
#include "Velmoras/ui/ScanningStepTexts.h"

#include "Velmoras/antimalware/AntimalwareModel.h"
#include "Velmoras/model/Localized.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// An exact match: any other code, "FR" or "fr-FR" included, gives English.
bool isFrench(const QString& code) { return code == u"fr"_s; }

QString truncatedPercent(double fraction) {
    // NaN and infinities have to go before the cast to an integer, which is undefined for them.
    if (!std::isfinite(fraction)) return u"0%"_s;
    // Truncation keeps 0.999 at 99%, so 100% appears only once the work is complete. Binary
    // rounding can cost a point: 0.29 × 100 falls just under 29 and shows 28%.
    const double scaled = std::trunc(fraction * 100.0);
    // Beyond what a signed 64-bit integer holds nothing meaningful is left to show.
    if (!(scaled > -9.2e18 && scaled < 9.2e18)) return u"0%"_s;
    return QString::number(static_cast<qint64>(scaled)) + u"%"_s;
}

double clamped(double fraction) {
    // NaN needs its own test, as it fails both comparisons and would otherwise be returned
    // unchanged. Positive infinity becomes 1.
    if (std::isnan(fraction) || fraction <= 0) return 0;
    return fraction > 1 ? 1 : fraction;
}

}  // namespace

QString ScanningStepTexts::percentText(double progress) { return truncatedPercent(progress); }

QString ScanningStepTexts::statusText(const QString& member, const QString& status, const QString& languageCode) {
    // A given status is shown as it is, whatever its language; languageCode selects only among the
    // defaults below.
    if (!status.isEmpty()) return status;
    const bool fr = isFrench(languageCode);
    if (member == u"media"_s) return fr ? u"Optimisation en cours…"_s : u"Optimization in progress…"_s;
    if (member == u"smartSort"_s) return fr ? u"Analyse en cours…"_s : u"Scan in progress…"_s;
    if (member == u"duplicates"_s) return fr ? u"Scan des doublons en cours…"_s : u"Duplicate scan in progress…"_s;
    if (member == u"recovery"_s) return fr ? u"Analyse en cours…"_s : u"Analysis in progress…"_s;
    return {};
}

QString ScanningStepTexts::noteText(const QString& member, const QString& languageCode) {
    const bool fr = isFrench(languageCode);
    if (member == u"duplicates"_s)
        return fr ? u"Scan et vérification des fichiers en cours (1 à 5 minutes selon le volume)."_s
                  : u"Scanning and verifying files in progress (1 to 5 minutes depending on volume)."_s;
    if (member == u"recovery"_s)
        return fr ? u"Scan des secteurs non alloués en cours. Peut durer plusieurs minutes."_s
                  : u"Scanning unallocated sectors in progress. This may take several minutes."_s;
    // "media" and "smartSort" have no note and end here like an unknown member.
    return {};
}

// --- Antimalware ---------------------------------------------------------------------------------

void AntimalwareScanningStepState::setModel(AntimalwareModel* model) {
    if (model == model_) return;
    // Without this the previous model would keep triggering changed() here. If it has already been
    // destroyed, the QPointer is null and Qt has removed the connections itself.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model) {
        // The braced list compiles only while all these signals share one signature. Each leads to
        // changed(), so a single update makes every property be read again; a new getter that
        // reads another model value needs its signal added here.
        for (auto signal : {&AntimalwareModel::antimalwareScanProgressChanged, &AntimalwareModel::antimalwareCurrentStepChanged,
                            &AntimalwareModel::antimalwareStepProgressChanged, &AntimalwareModel::antimalwareStatusTextChanged,
                            &AntimalwareModel::antimalwareScannedFilesCountChanged,
                            &AntimalwareModel::antimalwareTotalFilesCountChanged})
            connect(model, signal, this, &AntimalwareScanningStepState::changed);
    }
    // Sent for a null model too, so that bindings drop the old values and show the empty state.
    Q_EMIT changed();
}

void AntimalwareScanningStepState::setLanguageCode(const QString& code) {
    if (code == languageCode_) return;
    languageCode_ = code;
    // The texts are built in the getters, so this signal alone is enough to retranslate them.
    Q_EMIT changed();
}

double AntimalwareScanningStepState::progress() const {
    return model_ ? clamped(model_->antimalwareScanProgress()) : 0.0;
}

QString AntimalwareScanningStepState::statusText() const {
    // The model's own text wins; languageCode_ matters only while that text is empty.
    return statusText(model_ ? model_->antimalwareStatusText() : QString(), languageCode_);
}

QString AntimalwareScanningStepState::counterText() const {
    // Shows "0/0" with the translated words while no model is set.
    if (!model_) return counterText(0, 0, languageCode_);
    return counterText(model_->antimalwareScannedFilesCount(), model_->antimalwareTotalFilesCount(), languageCode_);
}

QVariantList AntimalwareScanningStepState::stepRowList() const {
    QVariantList out;
    const QMap<AntimalwareScanStep, double> empty;
    // Without a model the list still has all its rows: initialization is current and each fraction
    // is 0.
    const auto rows = model_ ? stepRows(model_->antimalwareCurrentStep(), model_->antimalwareStepProgress())
                             : stepRows(AntimalwareScanStep::initialization, empty);
    const bool fr = isFrench(languageCode_);
    for (const AntimalwareStepRow& row : rows) {
        // Starts from the title stepRows() gave, which a step without a case below would keep.
        QString title = row.title;
        // The titles follow the screen's language at once.
        switch (row.step) {
            case AntimalwareScanStep::initialization: title = fr ? u"Initialisation"_s : u"Initialization"_s; break;
            case AntimalwareScanStep::rulesUpdate: title = fr ? u"Mise à jour base"_s : u"Database update"_s; break;
            case AntimalwareScanStep::databaseIndexing: title = fr ? u"Indexation base"_s : u"Database indexing"_s; break;
            case AntimalwareScanStep::scan: title = u"Scan"_s; break;
            case AntimalwareScanStep::behavioral: title = fr ? u"Analyse comportementale"_s : u"Behavioral analysis"_s; break;
            case AntimalwareScanStep::report: title = fr ? u"Rapport"_s : u"Report"_s; break;
        }
        out.append(QVariantMap{{u"title"_s, title},
                               {u"fraction"_s, row.fraction},
                               {u"state"_s, row.state},
                               {u"percentText"_s, row.percentText}});
    }
    return out;
}

// Clamped before formatting, so 1.2 shows 100% here but 120% in ScanningStepTexts::percentText().
QString AntimalwareScanningStepState::overallPercentText(double progress) { return truncatedPercent(clamped(progress)); }

QString AntimalwareScanningStepState::counterText(qint64 scanned, qint64 total, const QString& languageCode) {
    // The larger number is shown as the total, so the counter never reads past its end: 12 scanned
    // with a total still at 0 gives "12/12", and with a total of 40 "12/40".
    return QString::number(scanned) + u"/"_s + QString::number(std::max(total, scanned)) + u' ' +
           (isFrench(languageCode) ? u"fichiers analysés"_s : u"files scanned"_s);
}

QString AntimalwareScanningStepState::statusText(const QString& status, const QString& languageCode) {
    if (!status.isEmpty()) return status;
    return isFrench(languageCode) ? u"Scan en cours…"_s : u"Scan running…"_s;
}

QList<AntimalwareStepRow> AntimalwareScanningStepState::stepRows(AntimalwareScanStep current,
                                                                 const QMap<AntimalwareScanStep, double>& progress) {
    QList<AntimalwareStepRow> rows;
    // Row order follows allCases(), not the order of the map.
    for (AntimalwareScanStep step : allCases<AntimalwareScanStep>()) {
        AntimalwareStepRow row;
        row.step = step;
        row.title = localizedTitle(step);
        row.fraction = clamped(progress.value(step, 0.0));
        const bool isCurrent = step == current;
        // The current step is tested first, so it stays "current" even at 1.0. For the others only
        // the fraction counts, not their position: one before the current step at 0.5 is
        // "pending". The threshold lies just under 1, so 0.9995 is "done" while its text says 99%.
        row.state = isCurrent ? u"current"_s : (row.fraction >= 0.999 ? u"done"_s : u"pending"_s);
        row.percentText = truncatedPercent(row.fraction);
        rows.append(row);
    }
    return rows;
}

}  // namespace velmoras
