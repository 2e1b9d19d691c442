#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include <functional>
#include <optional>

namespace velmoras {

// The check of the temperature and fan sensor modules.
class SensorModulesModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(bool, showIStatsInstallPopup, setShowIStatsInstallPopup)
    VELMORAS_PROPERTY(bool, iStatsInstallInProgress, setIStatsInstallInProgress)
    VELMORAS_PROPERTY(QString, iStatsInstallStatus, setIStatsInstallStatus)
    VELMORAS_PROPERTY(QString, iStatsInstallDetail, setIStatsInstallDetail)

public:
    explicit SensorModulesModel(FeatureContext context, QObject* parent = nullptr);
    bool autoIStatsAttemptedThisLaunch = false;

    // Whether this system uses the bundled sensor programs (macOS only).
    static bool needsSensorModules();
    // Checks once per launch (every time with force) that the sensor programs are present; on a
    // system without them it does nothing and no sheet shows.
    Q_INVOKABLE void prepareSensorModules(bool force = false);
    // Where a sensor program was found, in the UI language.
    static QString sensorToolOriginText(const std::optional<QString>& toolPath);

    // The lookup of a tool in the tools folder; may run off the main thread.
    using ToolResolver = std::function<std::optional<QString>(const QString& toolName)>;
    void setToolResolver(ToolResolver resolver) { toolResolver_ = std::move(resolver); }
    // Whether the processor needs the temperature sampler (arm64).
    using ProcessorProbe = std::function<bool()>;
    void setAppleSiliconProbe(ProcessorProbe probe) { appleSiliconProbe_ = std::move(probe); }
    static bool isAppleSilicon();
    // Delay before the sheet of a complete check hides.
    int autoHideDelayMs = 1200;

    static inline const QString metricsSamplerToolName = QStringLiteral("macmon");
    static inline const QString fanToolName = QStringLiteral("istats");

private:
    void finishSensorCheck(bool appleSilicon, const std::optional<QString>& samplerPath, const std::optional<QString>& istatsPath);
    ToolResolver toolResolver_;
    ProcessorProbe appleSiliconProbe_;
};

}  // namespace velmoras
