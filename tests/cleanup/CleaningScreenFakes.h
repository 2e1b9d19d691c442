/*
 * Gives the cleaning screen's QML the object tree it binds to, without the real application
 * object. FakeContentView leads to the view model, which leads to the cleanup model, the reminder
 * form and two small state objects. The state fields are public, so a test writes them straight
 * from C++; such a write emits nothing, because a MEMBER property emits its NOTIFY signal only
 * when written through Qt's property system, so the test must emit the signal itself before QML
 * sees the change. Calls from QML are recorded for the test to check.
 */
#pragma once

#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/core/services/CleaningReminderForm.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

namespace velmoras::test {

// The parts of the application object the cleaning screen reads, with recorded previews.
class FakeGeneralState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dryRun MEMBER dryRun NOTIFY dryRunChanged)
public:
    bool dryRun = true;
Q_SIGNALS:
    void dryRunChanged();
};

class FakeAdminState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool adminSessionActive MEMBER adminSessionActive NOTIFY adminSessionActiveChanged)
    Q_PROPERTY(QDateTime adminSessionLastRefresh MEMBER adminSessionLastRefresh NOTIFY adminSessionLastRefreshChanged)
public:
    bool adminSessionActive = false;
    QDateTime adminSessionLastRefresh;
    int activations = 0;
    // Counts the request and opens no session; a test that wants one open sets adminSessionActive
    // itself.
    Q_INVOKABLE void activateAdminSession() { ++activations; }
Q_SIGNALS:
    void adminSessionActiveChanged();
    void adminSessionLastRefreshChanged();
};

class FakeCleaningViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(CleanupModel* cleanup READ cleanup CONSTANT)
    Q_PROPERTY(QObject* admin READ admin CONSTANT)
    Q_PROPERTY(QObject* general READ general CONSTANT)
    Q_PROPERTY(CleaningReminderForm* cleaningReminderForm READ cleaningReminderForm CONSTANT)
public:
    // Both pointers are borrowed: the caller keeps the two objects alive longer than this one.
    FakeCleaningViewModel(CleanupModel* cleanup, CleaningReminderForm* form) : cleanup_(cleanup), form_(form) {}
    CleanupModel* cleanup() const { return cleanup_; }
    QObject* admin() { return &admin_; }
    QObject* general() { return &general_; }
    CleaningReminderForm* cleaningReminderForm() const { return form_; }
    Q_INVOKABLE bool openResultFile(const QString& path) {
        previews.append(path);
        return true;
    }
    QStringList previews;
    FakeAdminState admin_;
    FakeGeneralState general_;

private:
    CleanupModel* cleanup_;
    CleaningReminderForm* form_;
};

class FakeContentView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* vm READ vm CONSTANT)
    Q_PROPERTY(bool french MEMBER french NOTIFY frenchChanged)
public:
    explicit FakeContentView(QObject* vm) : vm_(vm) {}
    QObject* vm() const { return vm_; }
    bool french = false;
Q_SIGNALS:
    void frenchChanged();

private:
    QObject* vm_;
};

}  // namespace velmoras::test
