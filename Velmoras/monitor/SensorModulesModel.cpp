/*
 * Checks in the background that the macOS sensor programs can be found and reports the outcome in
 * a small sheet and the log. prepareSensorModules filters out needless calls, then queues the
 * sheet's opening and a job that looks up both tools. The job's result comes back to
 * finishSensorCheck, which clears the progress flag and either schedules the sheet to hide or
 * lists what is missing. The once-per-launch flag links the two: it is set when a check starts and
 * cleared when the check finds something missing.
 */
#include "Velmoras/monitor/SensorModulesModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/Localized.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace velmoras {

SensorModulesModel::SensorModulesModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

bool SensorModulesModel::isAppleSilicon() {
    // The processor family that needs the bundled temperature sampler.
    return QSysInfo::currentCpuArchitecture() == u"arm64"_s;
}

// A path inside a Resources/Vendor folder counts as bundled. Any other path is shown in full, so
// /opt/tools/istats gives "not bundled (/opt/tools/istats)".
QString SensorModulesModel::sensorToolOriginText(const std::optional<QString>& toolPath) {
    if (!toolPath) return pickLocalized(u"absent"_s, u"absent"_s);
    if (toolPath->contains(u"/Contents/Resources/Vendor/"_s) || toolPath->contains(u"/Resources/Vendor/"_s))
        return pickLocalized(u"embarqué"_s, u"bundled"_s);
    return pickLocalized(u"non embarqué ("_s + *toolPath + u')', u"not bundled ("_s + *toolPath + u')');
}

bool SensorModulesModel::needsSensorModules() { return CommandPolicy::shared().system() == CommandPolicy::System::macOS; }

void SensorModulesModel::prepareSensorModules(bool force) {
    // The temperature sampler and the fan tool are macOS programs; elsewhere the monitor reads
    // its sensors from the system and nothing is missing.
    if (!needsSensorModules()) return;
    // This test comes before the force test, so even a forced call cannot start a second check
    // while one is in progress.
    if (m_iStatsInstallInProgress) return;
    if (autoIStatsAttemptedThisLaunch && !force) return;
    // Set here and not in the queued step, so that a second unforced call made before the event
    // loop runs already stops above.
    autoIStatsAttemptedThisLaunch = true;
    // A probe that has been set takes precedence over the real processor test.
    const bool appleSilicon = appleSiliconProbe_ ? appleSiliconProbe_() : isAppleSilicon();

    // The QPointer turns null when the model is destroyed, which lets the queued step and the
    // job's end stop instead of touching a dead object.
    const QPointer<SensorModulesModel> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, appleSilicon] {
            if (!self) return;
            self->setShowIStatsInstallPopup(true);
            self->setIStatsInstallInProgress(true);
            self->setIStatsInstallStatus(self->localized(u"Chargement des modules capteurs…"_s, u"Loading sensor modules…"_s));
            self->setIStatsInstallDetail(
                self->localized(u"Validation des modules capteurs embarqués…"_s, u"Validating bundled sensor modules…"_s));
            // The job gets its own copy of the resolver, so the lookup does not read the model's
            // members from a worker thread.
            ToolResolver resolver = self->toolResolver_;
            using ToolPaths = std::pair<std::optional<QString>, std::optional<QString>>;
            Job<ToolPaths>::start(
                self->jobPool(), self,
                [resolver](JobContext&) -> JobResult<ToolPaths> {
                    // Without a resolver both paths stay empty, and the check ends as incomplete
                    // rather than as an error.
                    if (!resolver) return JobResult<ToolPaths>::success({});
                    return JobResult<ToolPaths>::success({resolver(metricsSamplerToolName), resolver(fanToolName)});
                },
                {.onFinished = [self, appleSilicon](JobResult<ToolPaths> result) {
                    if (!self) return;
                    // A failed job is treated like a lookup that found nothing: both paths are
                    // empty.
                    const ToolPaths paths = result.valueOr(ToolPaths{});
                    self->finishSensorCheck(appleSilicon, paths.first, paths.second);
                }});
        },
        Qt::QueuedConnection);
}

void SensorModulesModel::finishSensorCheck(bool appleSilicon, const std::optional<QString>& samplerPath,
                                           const std::optional<QString>& istatsPath) {
    setIStatsInstallInProgress(false);
    // The fan tool is required on each processor, the temperature sampler only on Apple Silicon.
    // An Intel machine with the fan tool alone is therefore complete.
    const bool complete = istatsPath.has_value() && (!appleSilicon || samplerPath.has_value());
    if (complete) {
        setIStatsInstallStatus(localized(u"Modules capteurs prêts"_s, u"Sensor modules ready"_s));
        const QString fanItem = localized(u"Module ventilateur"_s, u"Fan module"_s) + u": "_s + sensorToolOriginText(istatsPath);
        const QString temperatureLabel = localized(u"Module température"_s, u"Temperature module"_s) + u": "_s;
        if (appleSilicon) {
            setIStatsInstallDetail(temperatureLabel + sensorToolOriginText(samplerPath) + u"  |  "_s + fanItem);
            appendLog(localized(u"Modules capteurs chargés (température + ventilateur)."_s,
                                      u"Sensor modules loaded (temperature + fan)."_s));
        } else {
            setIStatsInstallDetail(fanItem + u"  |  "_s + temperatureLabel + localized(u"optionnel sur Intel"_s, u"optional on Intel"_s));
            appendLog(localized(u"Modules capteurs chargés (mode Intel)."_s, u"Sensor modules loaded (Intel mode)."_s));
        }
        const QPointer<SensorModulesModel> self(this);
        // The timer is bound to this model, so it does not fire once the model is gone.
        QTimer::singleShot(autoHideDelayMs, this, [self] {
            if (self) self->setShowIStatsInstallPopup(false);
        });
        return;
    }
    // From here the sheet stays open, as no hide timer is started, and the user has time to read
    // which modules are missing.
    QStringList missing;
    if (appleSilicon && !samplerPath) missing.append(localized(u"module température"_s, u"temperature module"_s));
    if (!istatsPath) missing.append(localized(u"module ventilateur"_s, u"fan module"_s));
    const QString list = missing.join(u", "_s);
    setIStatsInstallStatus(localized(u"Modules capteurs incomplets"_s, u"Sensor modules incomplete"_s));
    setIStatsInstallDetail(localized(u"Manquant: "_s + list + u" • réinstallez Velmoras pour les retrouver"_s,
                                     u"Missing: "_s + list + u" • reinstall Velmoras to get them back"_s));
    appendLog(localized(u"Modules capteurs manquants: "_s, u"Missing sensor modules: "_s) + list + u'.', true);
    appendLog(localized(u"Attendu (embarqué): modules capteurs température et ventilateur."_s,
                              u"Expected (bundled): temperature and fan sensor modules."_s));
    // Clearing the flag lets the next unforced call check again, for instance after the tools have
    // been put back.
    autoIStatsAttemptedThisLaunch = false;
}

}  // namespace velmoras
