#pragma once

#include "Velmoras/monitor/CoalescedValues.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

namespace velmoras {

class DashboardMonitor;

// The System information screen's state: every text, colour name and visibility it draws, made
// from the window's DashboardMonitor, the system disk's figures and the language. The screen
// calls `appeared()` when it comes on screen (disk re-measured, monitor started, sensor tools
// checked) and `disappeared()` when it goes (monitor stopped). The values are rebuilt, once, on
// the first read after any change.
class SystemInfoScreen final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    Q_PROPERTY(DashboardMonitor* monitor READ monitor CONSTANT)

public:
    explicit SystemInfoScreen(DashboardMonitor* monitor, QObject* parent = nullptr);

    DashboardMonitor* monitor() const { return monitor_; }
    void setLanguageSource(std::function<bool()> french) { french_ = std::move(french); }
    // Whether the machine runs Linux (the sensors footnote and the placeholders differ).
    void setLinuxHost(bool linux) { linux_ = linux; invalidate(); }
    // The system volume's figures (bytes).
    void setDiskFigures(qint64 total, qint64 used, qint64 free);
    // What else coming on screen does: the disk refresh and the sensor-tool check.
    void setAppearanceHooks(std::function<void()> refreshDiskUsage, std::function<void()> prepareSensorModules) {
        refreshDiskUsage_ = std::move(refreshDiskUsage);
        prepareSensorModules_ = std::move(prepareSensorModules);
    }

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // The language changed: texts are rebuilt.
    void languageDidChange() { invalidate(); }

    const QVariantMap& texts() const;

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void monitorChanged() { invalidate(); }

private:
    void invalidate();
    bool french() const { return french_ ? french_() : false; }
    QVariantMap build() const;
    void buildOverview(QVariantMap& out) const;
    void buildLoadCards(QVariantMap& out) const;
    void buildSensors(QVariantMap& out) const;
    void buildThroughputAndProcesses(QVariantMap& out) const;
    void buildBattery(QVariantMap& out) const;

    QPointer<DashboardMonitor> monitor_;
    std::function<bool()> french_;
    std::function<void()> refreshDiskUsage_;
    std::function<void()> prepareSensorModules_;
    bool linux_ = false;
    qint64 diskTotal_ = 0;
    qint64 diskUsed_ = 0;
    qint64 diskFree_ = 0;
    CoalescedValues values_{this, [this] { return build(); }, [this] { Q_EMIT changed(); }};
};

}  // namespace velmoras
