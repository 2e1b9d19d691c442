#pragma once

#include "Velmoras/uninstall/UninstallerModel.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmoras {

// The residual detail sheet's own state: the ticked paths (normalised), the rows it draws, and
// the moves to the Trash of one row or of the selection. Lives as long as the sheet is open.
class ResidualDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UninstallerModel* uninstaller READ uninstaller WRITE setUninstaller NOTIFY changed)
    // The object that offers trashResultFile, deleteSelectedResultFiles, revealInFinder and
    // isTrashableUserPath (the application's view model).
    Q_PROPERTY(QObject* files READ files WRITE setFiles NOTIFY changed)
    Q_PROPERTY(bool french READ french WRITE setFrench NOTIFY changed)
    Q_PROPERTY(QString appName READ appName WRITE setAppName NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QStringList selectedPaths READ selectedPaths NOTIFY changed)
    Q_PROPERTY(QStringList selectableResidualPaths READ selectableResidualPaths NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY changed)
    Q_PROPERTY(QString footerCountText READ footerCountText NOTIFY changed)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)

public:
    explicit ResidualDetailState(QObject* parent = nullptr);

    // Unset entries call the `files` object's operation of that name.
    struct Operations {
        std::function<bool(const QString&)> isTrashableUserPath;
        std::function<bool(const QString&)> trashResultFile;
        std::function<void(const QStringList&)> deleteSelectedResultFiles;
        std::function<void(const QString&)> revealInFinder;
        std::function<QString()> home;
    };
    void setOperations(Operations operations);

    UninstallerModel* uninstaller() const { return uninstaller_; }
    void setUninstaller(UninstallerModel* model);
    QObject* files() const { return files_; }
    void setFiles(QObject* files);
    bool french() const { return french_; }
    void setFrench(bool french);
    QString appName() const { return appName_; }
    void setAppName(const QString& name);

    QVariantList rows() const;
    QStringList selectedPaths() const;
    QStringList selectableResidualPaths() const;
    QString subtitle() const;
    QString selectedText() const;
    QString footerCountText() const;
    bool canSelectAll() const { return !selectableResidualPaths().isEmpty(); }
    bool hasSelection() const { return !selected_.isEmpty(); }
    bool isEmpty() const { return !uninstaller_ || uninstaller_->appResiduals().isEmpty(); }

    // The sheet is shown: ticks start empty and follow the residual list.
    Q_INVOKABLE void begin();
    Q_INVOKABLE void toggle(const QString& normalizedPath);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void unselectAll();
    Q_INVOKABLE void reveal(const QString& normalizedPath);
    // Moves one row's item to the Trash; the row leaves the lists only when it went there.
    Q_INVOKABLE void trashOne(const QString& normalizedPath);
    // Moves the ticked items to the Trash; only those that left their place leave the lists.
    Q_INVOKABLE void removeSelection();

    // Drops paths from the uninstaller's residual and candidate lists and selections.
    static void removeUninstallResidualPaths(UninstallerModel& model, const QStringList& paths);

Q_SIGNALS:
    void changed();

private:
    bool trashable(const QString& path) const;
    void prune();
    QPointer<UninstallerModel> uninstaller_;
    QPointer<QObject> files_;
    QMetaObject::Connection residualsConnection_;
    Operations operations_;
    bool french_ = false;
    QString appName_;
    QSet<QString> selected_;
    qsizetype lastCount_ = -1;
};

}  // namespace velmoras
