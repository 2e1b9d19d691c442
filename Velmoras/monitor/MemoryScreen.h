#pragma once

#include "Velmoras/monitor/CoalescedValues.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

namespace velmoras {

class DashboardMonitor;
class MemoryModel;

// The Memory screen's state: every text, colour name, visibility and enabled flag it draws, made
// from the window's DashboardMonitor, the memory model and the language, plus the heavy-process
// list's mode ("memory" or "cpu", which lives as long as the main view). The screen calls
// `appeared()` when it comes on screen (monitor started, one sample at once) and `disappeared()`
// when it goes (monitor stopped); a finished optimisation takes a sample at once.
class MemoryScreen final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    Q_PROPERTY(QString ramProcessMode READ ramProcessMode WRITE setRamProcessMode NOTIFY changed)
    Q_PROPERTY(DashboardMonitor* monitor READ monitor CONSTANT)

public:
    static constexpr int shownStartupItems = 20;

    MemoryScreen(DashboardMonitor* monitor, QObject* parent = nullptr);

    DashboardMonitor* monitor() const { return monitor_; }
    void setMemory(MemoryModel* memory);
    void setLanguageSource(std::function<bool()> french) { french_ = std::move(french); }
    // Whether another run of the application is active (it disables "Optimize now").
    void setRunningSource(std::function<bool()> running) { running_ = std::move(running); }
    // Whether the machine runs Linux: the screen then says what the optimisation does here.
    void setLinuxHost(bool linux) { linux_ = linux; invalidate(); }
    QString ramProcessMode() const { return ramProcessMode_; }
    void setRamProcessMode(const QString& mode);

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // "Optimize now": the confirmation sheet with a fresh preview.
    Q_INVOKABLE void optimizeNow();
    // The card's "Refresh": one sample at once.
    Q_INVOKABLE void sampleNow();
    Q_INVOKABLE void scanStartupItems();
    Q_INVOKABLE void toggleStartupItem(const QString& entryId);

    const QVariantMap& texts() const;

public Q_SLOTS:
    // The shared run flag or the language changed.
    void refresh() { invalidate(); }

Q_SIGNALS:
    void changed();

private:
    void invalidate();
    bool french() const { return french_ ? french_() : false; }
    QVariantMap build() const;
    void buildHeaderAndGauge(QVariantMap& out) const;
    void buildOptimizationCard(QVariantMap& out) const;
    void buildHeavyProcesses(QVariantMap& out) const;
    void buildStartupItems(QVariantMap& out) const;

    QPointer<DashboardMonitor> monitor_;
    QPointer<MemoryModel> memory_;
    QList<QMetaObject::Connection> memoryConnections_;
    std::function<bool()> french_;
    std::function<bool()> running_;
    bool linux_ = false;
    QString ramProcessMode_ = QStringLiteral("memory");
    CoalescedValues values_{this, [this] { return build(); }, [this] { Q_EMIT changed(); }};
};

}  // namespace velmoras
