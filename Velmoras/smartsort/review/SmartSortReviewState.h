#pragma once

#include "Velmoras/smartsort/review/SmartSortResultRowsModel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QVariantList>

#include <functional>
#include <optional>

namespace velmoras {

class SmartSortModel;

// The review of the proposed groups, as the results step keeps it while the main view lives:
// the search and the category filter, the files marked for a bulk requalification, the group
// whose folder name is being edited, and the one open subfolder editor. It hands the edits to
// the smart-sort model and keeps the flat result rows in step with the model's groups.
// Ids cross to the screens as text. Main thread only.
class SmartSortReviewState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(SmartSortResultRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool french READ french NOTIFY languageChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The raw value of the filtered category; empty: every category.
    Q_PROPERTY(QString categoryFilter READ categoryFilter WRITE setCategoryFilter NOTIFY categoryFilterChanged)
    Q_PROPERTY(int markCount READ markCount NOTIFY marksChanged)
    Q_PROPERTY(QString editingGroupId READ editingGroupId NOTIFY editingChanged)
    Q_PROPERTY(QString editingGroupName READ editingGroupName WRITE setEditingGroupName NOTIFY editingChanged)
    Q_PROPERTY(QString subfolderEditorItemId READ subfolderEditorItemId NOTIFY subfolderEditorChanged)
    Q_PROPERTY(QString subfolderEditorText READ subfolderEditorText WRITE setSubfolderEditorText NOTIFY subfolderEditorChanged)
    // The built-in entries of the prediction menus: {prediction (raw value), title, caption}.
    Q_PROPERTY(QVariantList builtInEntries READ builtInEntries NOTIFY entriesChanged)
    // The enabled custom predictions: {id, title, icon, caption}.
    Q_PROPERTY(QVariantList customEntries READ customEntries NOTIFY entriesChanged)
    // Whether any custom prediction exists (enabled or not): the custom section shows its title.
    Q_PROPERTY(bool hasCustomPredictions READ hasCustomPredictions NOTIFY entriesChanged)

public:
    explicit SmartSortReviewState(QObject* parent = nullptr);

    void setModel(SmartSortModel* model);
    SmartSortModel* model() const { return model_; }
    // "fr" or "en" (default: the model's language).
    void setLanguageSource(std::function<QString()> languageCode);
    // The language changed: every text is read again.
    Q_INVOKABLE void languageDidChange();
    void setHomePath(const QString& home);

    SmartSortResultRowsModel* rows() const { return rows_; }
    bool french() const;
    const QString& searchText() const { return search_; }
    void setSearchText(const QString& text);
    QString categoryFilter() const;
    void setCategoryFilter(const QString& raw);
    int markCount() const { return static_cast<int>(marks_.size()); }
    const QSet<QUuid>& requalifySelection() const { return marks_; }
    QString editingGroupId() const;
    const QString& editingGroupName() const { return editingName_; }
    void setEditingGroupName(const QString& name);
    QString subfolderEditorItemId() const;
    std::optional<QUuid> subfolderEditorGroupId() const { return editorGroup_; }
    const QString& subfolderEditorText() const { return editorText_; }
    void setSubfolderEditorText(const QString& text);
    QVariantList builtInEntries() const;
    QVariantList customEntries() const;
    bool hasCustomPredictions() const;

    // Selection.
    Q_INVOKABLE void toggleFileSelection(const QString& groupId, const QString& fileId);
    // Selects every file of the group unless all are selected, in which case it deselects them.
    Q_INVOKABLE void toggleGroupSelection(const QString& groupId);

    // Marks and requalification.
    Q_INVOKABLE void toggleRequalifyMark(const QString& fileId);
    Q_INVOKABLE bool isMarked(const QString& fileId) const;
    // Requalifies the marked files of one group (hidden ones too) and unmarks them; marks on
    // other groups' files stay. `kind` is "builtIn" (value: a raw value) or "custom" (an id).
    Q_INVOKABLE void requalifyMarkedFiles(const QString& groupId, const QString& kind, const QString& value);
    Q_INVOKABLE void requalifyFile(const QString& groupId, const QString& fileId, const QString& kind, const QString& value);
    // The results step's Back and Organise.
    Q_INVOKABLE void clearRequalifyMarks();

    // The group folder's name.
    Q_INVOKABLE void toggleGroupRename(const QString& groupId);
    Q_INVOKABLE void commitGroupRename(const QString& groupId);

    // The subfolder editor.
    Q_INVOKABLE void openSubfolderEditor(const QString& groupId, const QString& fileId);
    Q_INVOKABLE void closeSubfolderEditor();
    Q_INVOKABLE void saveSubfolderEditor();
    Q_INVOKABLE void resetSubfolderEditorToAuto();

    // Shows the file in the file manager.
    Q_INVOKABLE void revealFile(const QString& path);
    void setRevealer(std::function<void(const QString&)> reveal) { reveal_ = std::move(reveal); }

Q_SIGNALS:
    void languageChanged();
    void searchTextChanged();
    void categoryFilterChanged();
    void marksChanged();
    void editingChanged();
    void subfolderEditorChanged();
    void entriesChanged();

private:
    void groupsDidChange();
    void setMarks(QSet<QUuid> marks);
    const SmartSortGroup* findGroup(const QUuid& id) const;

    QPointer<SmartSortModel> model_;
    SmartSortResultRowsModel* rows_;
    std::function<QString()> languageCode_;
    std::function<void(const QString&)> reveal_;
    QString search_;
    std::optional<SmartSortFileCategory> category_;
    QSet<QUuid> marks_;
    std::optional<QUuid> editingGroup_;
    QString editingName_;
    std::optional<QUuid> editorGroup_;
    std::optional<QUuid> editorItem_;
    QString editorText_;
    QString home_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmoras
