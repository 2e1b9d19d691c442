/*
 * Declares the object the uninstall tab's QML binds to, along with the two list models it hands to
 * the views. The state reads an uninstaller model and a rollback model, both held weakly, and
 * turns them into ready-to-show values, while user gestures come back through invokable methods.
 * Three signals carry most of the traffic: stateChanged for derived values, sheetChanged for the
 * confirmation inputs, and modelsChanged when a model is swapped. The row models point back to the
 * state, whose public queries tell whether an item is open or selected.
 */
#pragma once

#include "Velmoras/uninstall/RollbackModel.h"
#include "Velmoras/uninstall/UninstallerModel.h"
#include "Velmoras/uninstall/tab/UninstallTabRules.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmoras {

// Declared ahead because the dependency runs both ways: the row models store a pointer to the
// state, and the state stores pointers to the row models.
class UninstallTabState;

// The application list's rows, built from the filtered inventory; the views ask for the rows
// they show.
class UninstallAppRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by UninstallTabState")
public:
    // Numbering starts just above Qt::UserRole to stay clear of Qt's built-in roles, so IdRole is
    // UserRole + 1 and HighlightRole is UserRole + 11. A role added in the middle shifts the ones
    // after it. QML sees the names given by roleNames(), so a new role needs an entry there too.
    enum Role { IdRole = Qt::UserRole + 1, NameRole, PathRole, DetailRole, SizeRole, IconRole, SelectedRole,
                ProtectedRole, BadgeRole, OpenRole, HighlightRole };
    explicit UninstallAppRows(UninstallTabState* state);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Takes the list by value, so a caller that has finished with its copy can move it in. A
    // reference obtained earlier from apps() then shows the new rows, and positions remembered
    // from before may point to another application.
    void reset(QList<InstalledApp> apps);
    void refreshMarks();
    const QList<InstalledApp>& apps() const { return apps_; }

private:
    // A plain pointer that does not follow the state's lifetime: the state has to be alive
    // whenever the rows use it.
    UninstallTabState* state_;
    QList<InstalledApp> apps_;
};

// The selected application's residual rows.
class UninstallResidualRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by UninstallTabState")
public:
    // These values start at the same number as the application roles, so a role means something
    // only together with its own model: UserRole + 1 is PathRole here and IdRole there.
    enum Role { PathRole = Qt::UserRole + 1, SelectedRole, ExistsRole, BundleRole, KindSymbolRole, KindColorRole,
                BadgeRole, IndexRole };
    explicit UninstallResidualRows(UninstallTabState* state);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void reset(QList<UninstallCandidate> residuals);
    void refreshSelection();

private:
    UninstallTabState* state_;
    QList<UninstallCandidate> residuals_;
};

// The uninstall tab's state and rules: the list pane (width, search, rows, loading and empty
// states, trace search), the detail pane (header, card, progress, residual list, actions) and
// the two confirmation sheets. It reads the uninstaller's models and calls their operations.
class UninstallTabState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UninstallerModel* uninstaller READ uninstaller WRITE setUninstaller NOTIFY modelsChanged)
    Q_PROPERTY(RollbackModel* rollback READ rollback WRITE setRollback NOTIFY modelsChanged)
    Q_PROPERTY(bool french READ french WRITE setFrench NOTIFY frenchChanged)
    // The application-wide busy flag (a catalogue action or uninstaller work runs).
    Q_PROPERTY(bool appRunning READ isRunning WRITE setAppRunning NOTIFY stateChanged)
    Q_PROPERTY(double storedListWidth READ storedListWidth WRITE setStoredListWidth NOTIFY storedListWidthChanged)
    Q_PROPERTY(double listWidth READ listWidth NOTIFY storedListWidthChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(UninstallAppRows* apps READ apps CONSTANT)
    Q_PROPERTY(UninstallResidualRows* residuals READ residuals CONSTANT)
    Q_PROPERTY(QString listContent READ listContentName NOTIFY stateChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY stateChanged)
    Q_PROPERTY(bool offerTraceSearch READ offerTraceSearch NOTIFY stateChanged)
    Q_PROPERTY(bool traceSearchEnabled READ traceSearchEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY stateChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY stateChanged)
    Q_PROPERTY(QString selectedPathText READ selectedPathText NOTIFY stateChanged)
    Q_PROPERTY(QString selectedIcon READ selectedIcon NOTIFY stateChanged)
    Q_PROPERTY(bool isSelectedAppOpen READ isSelectedAppOpen NOTIFY stateChanged)
    Q_PROPERTY(bool canUninstall READ canUninstall NOTIFY stateChanged)
    Q_PROPERTY(bool detailsEnabled READ detailsEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool optionsEnabled READ optionsEnabled NOTIFY stateChanged)
    Q_PROPERTY(QVariantList cardRows READ cardRows NOTIFY stateChanged)
    Q_PROPERTY(int residualCount READ residualCount NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)
    Q_PROPERTY(QString selectionCountText READ selectionCountText NOTIFY stateChanged)
    Q_PROPERTY(bool showNoResidualRow READ showNoResidualRow NOTIFY stateChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY stateChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY stateChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY stateChanged)
    Q_PROPERTY(QString successText READ successText NOTIFY stateChanged)
    Q_PROPERTY(bool hasSuccessMessage READ hasSuccessMessage NOTIFY stateChanged)
    // For a distribution package or a Flatpak: the package manager removes it with administrator rights.
    Q_PROPERTY(QString packageRemovalNote READ packageRemovalNote NOTIFY stateChanged)
    Q_PROPERTY(bool canOfferRollback READ canOfferRollback NOTIFY stateChanged)
    // A removal interrupted by a crash, settled at this start: what the notice says (empty: none).
    Q_PROPERTY(QString interruptedNotice READ interruptedNotice NOTIFY stateChanged)
    // The interrupted removal left targets in place: its Finish button lists them.
    Q_PROPERTY(bool canFinishInterrupted READ canFinishInterrupted NOTIFY stateChanged)
    Q_PROPERTY(int rollbackSelectedCount READ rollbackSelectedCount NOTIFY stateChanged)
    Q_PROPERTY(bool deepAck READ deepAck WRITE setDeepAck NOTIFY sheetChanged)
    Q_PROPERTY(bool rollbackAck READ rollbackAck WRITE setRollbackAck NOTIFY sheetChanged)
    Q_PROPERTY(QString rollbackToken READ rollbackToken WRITE setRollbackToken NOTIFY sheetChanged)
    Q_PROPERTY(bool canConfirmRollback READ canConfirmRollback NOTIFY sheetChanged)

public:
    // The parent is optional because QML creates a QML_ELEMENT type without constructor arguments.
    explicit UninstallTabState(QObject* parent = nullptr);

    // The removal operations of the uninstaller; unset ones call the model's operation of that
    // name when it has one, else log that nothing is wired.
    struct Operations {
        // An empty std::function counts as unset, which is what selects the fallback described
        // above.
        std::function<void()> uninstallSelectedApp;
        std::function<void()> restoreRollbackSelection;
        std::function<RunningAppIdentitySets()> runningSets;  // default: the uninstaller's
    };
    // Replaces the whole set at once. Passing a struct with just runningSets filled in therefore
    // also unsets the two removal operations given earlier.
    void setOperations(Operations operations) { operations_ = std::move(operations); }

    // The QPointer behind this turns null when the model is destroyed, so callers have to test the
    // result even after a model was set.
    UninstallerModel* uninstaller() const { return uninstaller_; }
    void setUninstaller(UninstallerModel* model);
    RollbackModel* rollback() const { return rollback_; }
    void setRollback(RollbackModel* model);
    bool french() const { return french_; }
    void setFrench(bool french);
    double storedListWidth() const { return storedListWidth_; }
    void setStoredListWidth(double width);
    // Derived on each read from the stored width and never saved itself. Both properties share
    // storedListWidthChanged, so one emission refreshes the raw and the resolved width together.
    double listWidth() const { return uninstalltab::resolvedListWidth(storedListWidth_); }
    QString search() const { return search_; }
    void setSearch(const QString& search);
    UninstallAppRows* apps() const { return apps_; }
    UninstallResidualRows* residuals() const { return residuals_; }

    QString listContentName() const;
    // Depends on the search text and on the language, yet its property listens to stateChanged. A
    // change to either therefore has to emit stateChanged beside its own signal, or QML keeps the
    // old sentence.
    QString emptyText() const { return uninstalltab::emptyStateText(search_, french_); }
    bool offerTraceSearch() const;
    bool traceSearchEnabled() const;
    bool isScanning() const;
    bool busy() const;
    // Holds a flag pushed in from outside through setAppRunning; it is not worked out from the
    // uninstaller. The property is called appRunning in QML.
    bool isRunning() const { return appRunning_; }
    void setAppRunning(bool running);
    bool hasSelection() const;
    QString selectedName() const;
    QString selectedPathText() const;
    QString selectedIcon() const;
    bool isSelectedAppOpen() const;
    bool canUninstall() const;
    bool detailsEnabled() const;
    bool optionsEnabled() const;
    QVariantList cardRows() const;
    int residualCount() const;
    int selectedCount() const;
    QString selectionCountText() const;
    bool showNoResidualRow() const;
    QString percentText() const;
    QString elapsedText() const;
    QString remainingText() const;
    QString successText() const;
    // The null test comes first because the model may be gone. Presence alone counts: a message
    // that is set but empty still answers true.
    bool hasSuccessMessage() const { return uninstaller_ && uninstaller_->uninstallSuccessMessage().has_value(); }
    bool canOfferRollback() const;
    QString interruptedNotice() const;
    Q_INVOKABLE void dismissInterruptedNotice();
    bool canFinishInterrupted() const;
    Q_INVOKABLE void finishInterrupted();
    QString packageRemovalNote() const;
    int rollbackSelectedCount() const;
    bool deepAck() const { return deepAck_; }
    void setDeepAck(bool value);
    bool rollbackAck() const { return rollbackAck_; }
    void setRollbackAck(bool value);
    QString rollbackToken() const { return rollbackToken_; }
    void setRollbackToken(const QString& value);
    // Needs both the acknowledgement and the typed token, and leaves the decision to the tab
    // rules. It shares sheetChanged with its two inputs, so the confirm button is evaluated again
    // whenever either one signals.
    bool canConfirmRollback() const { return uninstalltab::canConfirmRollback(rollbackAck_, rollbackToken_); }

    // The open marks: the running applications' identities, read again at most once a second.
    const RunningAppIdentitySets& runningSets() const;
    bool isAppOpen(const InstalledApp& app) const;
    bool isSelectedId(const QString& id) const;
    bool isResidualSelected(const QString& path) const;

    // The tab appears: lists the applications when the list is empty and no listing runs.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void refresh();
    // Applications are addressed by position and residuals by path. A position is valid just for
    // the rows currently listed, so it must not be kept across a rebuild.
    Q_INVOKABLE void tapRow(int row);
    Q_INVOKABLE void startTraceSearch();
    Q_INVOKABLE void dragChanged(double translation);
    Q_INVOKABLE void dragEnded();
    Q_INVOKABLE void toggleResidual(const QString& path);
    Q_INVOKABLE void selectAllResiduals();
    Q_INVOKABLE void selectNoResiduals();
    Q_INVOKABLE void showResidualDetails();
    Q_INVOKABLE void openUninstallConfirm();
    Q_INVOKABLE void confirmUninstall();
    Q_INVOKABLE void dismissUninstallConfirm();
    // Selects every rollback entry and opens the restore confirmation.
    Q_INVOKABLE void openRollbackConfirm();
    Q_INVOKABLE void confirmRollback();
    Q_INVOKABLE void dismissRollbackConfirm();
    Q_INVOKABLE void stop();
    // Marks of the rows again (the open state), without rebuilding them.
    Q_INVOKABLE void refreshRunningMarks();

Q_SIGNALS:
    // Shared by both model properties: replacing one model makes QML read the other again as well,
    // which costs little and changes nothing.
    void modelsChanged();
    void frenchChanged();
    void storedListWidthChanged();
    void searchChanged();
    // One emission makes QML read again every bound property that names this signal, card rows and
    // texts included. Getters behind it should stay cheap and must not emit it themselves, or they
    // would loop.
    void stateChanged();
    void sheetChanged();

private:
    void rebuildApps();
    void rebuildResiduals();
    // The method is named by a string, so renaming the model's operation still compiles and shows
    // up only at run time, when the call ends in the log.
    void callOrLog(QObject* target, const char* method, const std::function<void()>& injected);
    QPointer<UninstallerModel> uninstaller_;
    QPointer<RollbackModel> rollback_;
    // Keeps the connection handles, which are what Qt needs to disconnect a lambda, so links to a
    // model can be undone one by one when another replaces it.
    QList<QMetaObject::Connection> connections_;
    Operations operations_;
    bool french_ = false;
    bool appRunning_ = false;
    double storedListWidth_ = uninstalltab::listWidthDefault;
    // Optional, so the absence of a start width needs no reserved number such as 0 or -1.
    std::optional<double> dragStartWidth_;
    QString search_;
    // Neither pointer has a default value, so the constructor has to set both. Their properties
    // are CONSTANT: QML reads them once, and the objects must stay the same for the life of the
    // state.
    UninstallAppRows* apps_;
    UninstallResidualRows* residuals_;
    bool deepAck_ = false;
    bool rollbackAck_ = false;
    QString rollbackToken_;
    // Mutable because runningSets() is const but refreshes this cache when it has aged. A
    // QElapsedTimer that was never started is invalid, which tells a cache never filled from a
    // recent one.
    mutable RunningAppIdentitySets runningSets_;
    mutable QElapsedTimer runningSetsAge_;
    // Held by value, so it stops with the state and cannot fire into a destroyed object.
    QTimer runningTimer_;
};

}  // namespace velmoras
