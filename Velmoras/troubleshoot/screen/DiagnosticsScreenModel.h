#pragma once

#include "Velmoras/core/feature/VariantRowsModel.h"
#include "Velmoras/core/timing/DelayScheduler.h"
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velmoras {

// The troubleshooting screen's state: every value the problem chooser, the diagnosis view, the
// disk chooser, the approval card, the outcome panel and the running-applications panel show,
// derived from the published troubleshooting state of `troubleshoot` in the screen's language.
// The screen's buttons call the operations here, which call the engine. QML only draws.
class DiagnosticsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* troubleshoot READ troubleshootObject WRITE setTroubleshootObject NOTIFY troubleshootChanged)
    Q_PROPERTY(bool french READ french WRITE setFrench NOTIFY frenchChanged)
    Q_PROPERTY(QObject* cards READ cards CONSTANT)
    Q_PROPERTY(QObject* commandRows READ commandRows CONSTANT)
    Q_PROPERTY(QObject* eventRows READ eventRows CONSTANT)
    Q_PROPERTY(QObject* runningApps READ runningApps CONSTANT)
    Q_PROPERTY(QVariantMap view READ view NOTIFY viewChanged)

public:
    explicit DiagnosticsScreenModel(QObject* parent = nullptr);
    ~DiagnosticsScreenModel() override;

    // The engine operations the screen calls (defaults: the troubleshooting model's).
    struct Engine {
        std::function<void(const QString& categoryId)> startSmartDiagnosis;
        std::function<void(const QString& categoryId)> forceSmartResolution;
        std::function<void(const QString& categoryId, bool restart)> cancelSmartDiagnosis;
        std::function<void(const QString& categoryId, bool yes)> answerPendingPrompt;
        std::function<void(const QString& categoryId, const QString& choiceId)> choosePendingPromptOption;
        std::function<void(const QString& categoryId)> changeSmartProblem;
        std::function<void(const QString& categoryId, bool approved)> resolvePendingRepairApproval;
        std::function<void(const QString& categoryId)> chooseSmartTroubleshootFolder;
        std::function<void()> refreshDiagnosticDiskTargets;
        std::function<void(const QString& targetId)> setDiagnosticSelectedDisk;
        std::function<void()> refreshDiagnosticRunningApps;
        std::function<void(qint64 appId)> clearDiagnosticRunningAppCache;
        std::function<void(qint64 appId)> forceQuitDiagnosticRunningApp;
        std::function<void()> requestMacRestart;
    };
    // Replaces engine operations; unset entries keep the model's.
    void setEngine(Engine engine);
    void setDelayScheduler(std::shared_ptr<DelayScheduler> scheduler) { scheduler_ = std::move(scheduler); }

    TroubleshootModel* troubleshoot() const { return model_; }
    void setTroubleshoot(TroubleshootModel* model);
    QObject* troubleshootObject() const;
    void setTroubleshootObject(QObject* model);
    bool french() const { return french_; }
    void setFrench(bool french);

    VariantRowsModel* cardsModel() const { return cards_; }
    QObject* cards() const;
    QObject* commandRows() const;
    QObject* eventRows() const;
    QObject* runningApps() const;
    VariantRowsModel* commandRowsModel() const { return commandRows_; }
    VariantRowsModel* eventRowsModel() const { return eventRows_; }
    VariantRowsModel* runningAppsModel() const { return runningApps_; }
    // Every derived value of the open category under its name (see DiagnosticsScreenModel.cpp).
    const QVariantMap& view() const { return view_; }

    Q_INVOKABLE static int gridColumns(double contentWidth);
    Q_INVOKABLE static QVariantMap emblemFrame(double seconds);

    // Problem chooser and navigation.
    Q_INVOKABLE void openDiagnosticCategory(const QString& categoryId);
    Q_INVOKABLE void closeDiagnosticCategory();
    // Header start button: collapses the details, refreshes the disks of the disk category, starts.
    Q_INVOKABLE void startCategoryDiagnosis();
    // Idle view's start button: the same, the details left as they are.
    Q_INVOKABLE void startFromIdleView();
    Q_INVOKABLE void forceCategoryResolution();
    Q_INVOKABLE void cancelCategoryDiagnosis();
    Q_INVOKABLE void toggleDiagnosticDetails();
    Q_INVOKABLE void diagnosisViewShown();

    // Step card and approval card.
    Q_INVOKABLE void answerPrompt(bool yes);
    Q_INVOKABLE void choosePromptOption(const QString& choiceId);
    Q_INVOKABLE void changeProblem();
    Q_INVOKABLE void resolveRepair();
    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void requestRestart();

    // Disk chooser.
    Q_INVOKABLE void refreshDiskTargets();
    Q_INVOKABLE void selectDiskTarget(const QString& targetId);

    // Running applications.
    Q_INVOKABLE void runningAppsPanelShown();
    Q_INVOKABLE void refreshRunningApps();
    Q_INVOKABLE void performRunningAppAction(const QString& action, qint64 appId);

Q_SIGNALS:
    void troubleshootChanged();
    void frenchChanged();
    void viewChanged();

private:
    Q_SLOT void onModelChanged();
    Engine defaultEngine() const;
    void rebuildAll();
    void rebuildCards();
    void rebuildView();
    void rebuildRunningApps();
    SmartTroubleshootState stateOf(const QString& categoryId) const;
    QString pick(const QString& fr, const QString& en) const { return french_ ? fr : en; }

    QPointer<TroubleshootModel> model_;
    QList<QMetaObject::Connection> connections_;
    Engine engine_;
    Engine overrides_;
    std::shared_ptr<DelayScheduler> scheduler_;
    bool french_ = true;
    VariantRowsModel* cards_;
    VariantRowsModel* commandRows_;
    VariantRowsModel* eventRows_;
    VariantRowsModel* runningApps_;
    QVariantMap view_;
};

}  // namespace velmoras
