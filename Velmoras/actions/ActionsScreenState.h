#pragma once

#include "Velmoras/actions/ActionCardListModel.h"
#include "Velmoras/actions/CatalogModel.h"
#include "Velmoras/core/timing/DelayScheduler.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velmoras {

// The Actions screen's own state: the search field and the query it filters by (0.2 s after the
// last keystroke), the sidebar's category, the listed cards and the console width rules. The
// catalogue comes from the catalogue model's operations; the screen calls reloadActions() when
// the application publishes a new catalogue. Main thread only.
class ActionsScreenState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ActionsScreenState)
    Q_PROPERTY(CatalogModel* catalog READ catalog WRITE setCatalog NOTIFY catalogChanged)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString debouncedSearchText READ debouncedSearchText NOTIFY debouncedSearchTextChanged)
    Q_PROPERTY(bool listShown READ listShown WRITE setListShown NOTIFY listShownChanged)
    Q_PROPERTY(ActionCardListModel* cards READ cards CONSTANT)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY listedCountChanged)
    // The console column; hidden at every launch, changed by its toggle only.
    Q_PROPERTY(bool showConsole READ showConsole WRITE setShowConsole NOTIFY showConsoleChanged)

public:
    static constexpr int searchDebounceMs = 200;

    explicit ActionsScreenState(QObject* parent = nullptr);
    ~ActionsScreenState() override;

    // The timer of the search debounce (default: the system's).
    void setScheduler(std::shared_ptr<DelayScheduler> scheduler) { scheduler_ = std::move(scheduler); }
    // The scheduler every new state starts with (tests: for the states their QML creates).
    static void setSchedulerForNewStates(std::shared_ptr<DelayScheduler> scheduler);

    CatalogModel* catalog() const { return catalog_; }
    void setCatalog(CatalogModel* catalog);
    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString& code);
    int selectedCategory() const { return selectedCategory_; }
    void setSelectedCategory(int index);
    QString searchText() const { return searchText_; }
    // Each change cancels the pending debounce and starts a new one.
    void setSearchText(const QString& text);
    QString debouncedSearchText() const { return debouncedSearchText_; }
    bool listShown() const { return listShown_; }
    // Showing the list re-reads every switch state.
    void setListShown(bool shown);
    ActionCardListModel* cards() const { return cards_; }
    int listedCount() const { return cards_->count(); }
    bool showConsole() const { return showConsole_; }
    void setShowConsole(bool shown) {
        if (shown == showConsole_) return;
        showConsole_ = shown;
        Q_EMIT showConsoleChanged();
    }

    // Takes the catalogue in force again; a catalogue of new ids read while the list is shown
    // re-reads the switch states (the old states belong to the previous ids).
    Q_INVOKABLE void reloadActions();
    Q_INVOKABLE void clearSearch() { setSearchText({}); }
    Q_INVOKABLE static double consolePaneWidth(double storedWidth);
    Q_INVOKABLE static double draggedConsoleWidth(double startWidth, double translationX);

Q_SIGNALS:
    void catalogChanged();
    void languageCodeChanged();
    void selectedCategoryChanged();
    void searchTextChanged();
    void debouncedSearchTextChanged();
    void listShownChanged();
    void listedCountChanged();
    void showConsoleChanged();

private:
    void refilter();
    void cancelDebounce();

    QPointer<CatalogModel> catalog_;
    QList<QMetaObject::Connection> catalogConnections_;
    std::shared_ptr<DelayScheduler> scheduler_;
    DelayScheduler::TaskId debounceTask_ = 0;
    QString languageCode_ = QStringLiteral("en");
    int selectedCategory_ = -1;
    QString searchText_;
    QString debouncedSearchText_;
    bool listShown_ = false;
    bool showConsole_ = false;
    QList<OptimizerAction> actions_;
    ActionCardListModel* cards_;
};

}  // namespace velmoras
