#pragma once

#include "Velmoras/model/AccentColor.h"
#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

namespace velmoras {

// The tools of the main window, one tab each, in declaration (and iteration) order.
enum class AppTab {
    scan,
    system,
    diagnostics,
    actions,
    uninstall,
    duplicates,
    smartSort,
    mediaOptimize,
    recovery,
    ramManager,
    antimalware,
    documentProtection,
    catalog,
    logs,
};

template <>
struct RawValues<AppTab> {
    static constexpr std::array cases{
        RawCase{AppTab::scan, u"scan"},
        RawCase{AppTab::system, u"system"},
        RawCase{AppTab::diagnostics, u"diagnostics"},
        RawCase{AppTab::actions, u"actions"},
        RawCase{AppTab::uninstall, u"uninstall"},
        RawCase{AppTab::duplicates, u"duplicates"},
        RawCase{AppTab::smartSort, u"smartSort"},
        RawCase{AppTab::mediaOptimize, u"mediaOptimize"},
        RawCase{AppTab::recovery, u"recovery"},
        RawCase{AppTab::ramManager, u"ramManager"},
        RawCase{AppTab::antimalware, u"antimalware"},
        RawCase{AppTab::documentProtection, u"documentProtection"},
        RawCase{AppTab::catalog, u"catalog"},
        RawCase{AppTab::logs, u"logs"},
    };
};
static_assert(rawCasesInDeclarationOrder<AppTab>());
static_assert(caseCount<AppTab>() == 14);

inline size_t qHash(AppTab tab, size_t seed = 0) noexcept { return qHash(rawValue(tab), seed); }

// The symbol the tab wants, before resolution against the icon set.
QString appTabWantedSymbol(AppTab tab);
// The symbol drawn for the tab: the wanted one resolved with the fallback "square.grid.2x2.fill".
QString appTabIcon(AppTab tab);
AccentColor appTabAccentColor(AppTab tab);
// Title and one-line description; French when `languageCode` is "fr", English otherwise.
QString appTabTitle(AppTab tab, const QString& languageCode);
QString appTabSubtitle(AppTab tab, const QString& languageCode);

// The tabs listed in the sidebar's Navigation section, in order (the command catalogue has no
// entry of its own).
const QList<AppTab>& sidebarTabs();

}  // namespace velmoras
