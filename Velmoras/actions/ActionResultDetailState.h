#pragma once

#include "Velmoras/actions/CatalogModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace velmoras {

// The result sheet of one finished action: its rows (read live from the catalogue model), the
// one path each row offers, which of those may go to the Trash, the user's selection and the
// moves. Only paths the safe-removal rule accepts are offered; the mover checks them again.
// After a move only the rows whose path has left the disk are dropped: a failed move keeps its
// row. Main thread only.
class ActionResultDetailState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ActionResultDetailState)
    QML_UNCREATABLE("owned by the main view")
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY openChanged)
    Q_PROPERTY(QString accentColor READ accentColor NOTIFY openChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowsChanged)
    Q_PROPERTY(QStringList selectablePaths READ selectablePaths NOTIFY rowsChanged)
    Q_PROPERTY(QStringList selectedPaths READ selectedPaths NOTIFY rowsChanged)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY rowsChanged)
    // Whether the sheet offers removal at all: only when a row offers a path that may go to the
    // Trash. A read-only result (a diagnostic) shows no selection and no removal button.
    Q_PROPERTY(bool removalOffered READ removalOffered NOTIFY rowsChanged)
    // The line under the list: why a "Show" did nothing (the path is gone, no file manager
    // answered), else empty.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    // What the sheet needs of the application. Unset entries: nothing is trashable, nothing moves.
    struct Operations {
        std::function<bool(const QString& path)> isTrashableUserPath;
        // Moves each path to the Trash (checked again there) and logs the outcome.
        std::function<void(const QStringList& paths)> deleteSelectedResultFiles;
        std::function<void(const QString& path)> revealInFinder;
        // Whether something is still at the path (links included).
        std::function<bool(const QString& path)> pathExists;
        std::function<QString()> homePath;
    };

    explicit ActionResultDetailState(QObject* parent = nullptr);

    void setCatalog(CatalogModel* catalog);
    void setOperations(Operations operations) { operations_ = std::move(operations); }

    // Opens the sheet for the action with an empty selection.
    void present(const QUuid& actionId, const QString& title, const QString& accentColor);
    Q_INVOKABLE void close();
    bool isOpen() const { return actionId_.has_value(); }
    QString actionTitle() const { return title_; }
    QString accentColor() const { return accent_; }
    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString& code);

    // The rows of the action, in order, as the sheet draws them.
    QVariantList rows() const;
    int rowCount() const { return static_cast<int>(currentRows().size()); }
    QStringList selectablePaths() const;
    QStringList selectedPaths() const { return selected_; }
    bool removalOffered() const { return !selectablePaths().isEmpty(); }
    QString notice() const { return notice_; }
    // No file manager could show the path: said in the sheet, over which a toast would not show.
    void revealDidFail(const QString& path);

    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void unselectAll();
    Q_INVOKABLE void toggleSelection(const QString& path);
    Q_INVOKABLE void revealPath(const QString& path);
    Q_INVOKABLE void trashSinglePath(const QString& path);
    Q_INVOKABLE void removeSelection();
    // The selection keeps only paths still selectable (at opening, and when the rows change).
    Q_INVOKABLE void pruneSelection();

    // Texts of the sheet.
    Q_INVOKABLE QString rowCountText() const;
    Q_INVOKABLE QString selectedCountText() const;
    Q_INVOKABLE QString footerCountText() const;
    // "Résultat en lecture seule : aucun fichier à supprimer" / "Read-only result: no file to remove".
    Q_INVOKABLE QString readOnlyText() const;

    // The one path a row offers: a non-blank filePath as stored, else a trimmed value or label
    // that begins with "/" or "~/".
    static std::optional<QString> pathCandidate(const ResultRow& row);
    // The path with the home folder's beginning shown as "~".
    static QString displayPath(const QString& path, const QString& home);

Q_SIGNALS:
    void openChanged();
    void rowsChanged();
    void noticeChanged();

private:
    QList<ResultRow> currentRows() const;
    QString normalized(const QString& path) const;
    bool trashable(const QString& normalizedPath) const;
    void moveAndDropRows(const QStringList& paths);
    bool exists(const QString& path) const;
    void setNotice(const QString& notice);

    QPointer<CatalogModel> catalog_;
    Operations operations_;
    std::optional<QUuid> actionId_;
    QString title_;
    QString accent_;
    QString languageCode_ = QStringLiteral("en");
    QStringList selected_;
    QString notice_;
    qsizetype lastRowCount_ = -1;
};

}  // namespace velmoras
