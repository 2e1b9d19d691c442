#pragma once

#include "Velmoras/smartsort/review/SmartSortResultRowsModel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QVariantList>

#include <functional>

namespace velmoras {

class SmartSortModel;
class SmartSortWizardState;

// The review of the proposed groups in the results step: keeps the flat result rows in step
// with the model's groups and with the wizard's search, category filter, marks and rename, and
// carries out the review's edits (selection, requalification single and in bulk, the folder
// rename, the subfolder editor, reveal). The transient choices themselves live in the wizard's
// state; ids cross to the screens as text. Main thread only.
class SmartSortReviewState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(SmartSortResultRowsModel* rows READ rows CONSTANT)
    // The built-in entries of the prediction menus: {prediction (raw value), title, caption}.
    Q_PROPERTY(QVariantList builtInEntries READ builtInEntries NOTIFY entriesChanged)
    // The enabled custom predictions: {id, title, icon, caption}.
    Q_PROPERTY(QVariantList customEntries READ customEntries NOTIFY entriesChanged)
    // Whether any custom prediction exists (enabled or not): the custom section shows its title.
    Q_PROPERTY(bool hasCustomPredictions READ hasCustomPredictions NOTIFY entriesChanged)

public:
    explicit SmartSortReviewState(SmartSortWizardState* wizard, QObject* parent = nullptr);

    void setModel(SmartSortModel* model);
    // The language or the home folder changed: every text is read again.
    void languageDidChange();
    void setHomePath(const QString& home);

    SmartSortResultRowsModel* rows() const { return rows_; }
    QVariantList builtInEntries() const;
    QVariantList customEntries() const;
    bool hasCustomPredictions() const;

    // Selects every file of the group unless all are selected, in which case it deselects them.
    Q_INVOKABLE void toggleGroupSelection(const QString& groupId);
    // Requalifies the marked files of one group (hidden ones too) and unmarks them; marks on
    // other groups' files stay. `kind` is "builtIn" (value: a raw value) or "custom" (an id).
    Q_INVOKABLE void requalifyMarkedFiles(const QString& groupId, const QString& kind, const QString& value);
    Q_INVOKABLE void requalifyFile(const QString& groupId, const QString& fileId, const QString& kind, const QString& value);

    // The group folder's name: starts editing this card (another card's edit ends unsaved), or
    // commits it; the commit passes the name exactly as typed.
    Q_INVOKABLE void toggleGroupRename(const QString& groupId);
    Q_INVOKABLE void commitGroupRename(const QString& groupId);

    // The subfolder editor.
    Q_INVOKABLE void openSubfolderEditor(const QString& groupId, const QString& fileId);
    Q_INVOKABLE void closeSubfolderEditor();
    Q_INVOKABLE void saveSubfolderEditor();
    Q_INVOKABLE void resetSubfolderEditorToAuto();

    // Shows the file in the file manager.
    Q_INVOKABLE void revealFile(const QString& path);

Q_SIGNALS:
    void entriesChanged();

private:
    bool french() const;
    void filterDidChange();
    const SmartSortGroup* findGroup(const QUuid& id) const;

    QPointer<SmartSortWizardState> wizard_;
    QPointer<SmartSortModel> model_;
    SmartSortResultRowsModel* rows_;
    QString home_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmoras
