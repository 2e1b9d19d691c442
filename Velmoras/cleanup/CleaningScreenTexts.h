#pragma once

#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/model/ScanCategoryResult.h"
#include "Velmoras/model/ScanItem.h"
#include "Velmoras/model/ScanState.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

namespace velmoras {

// The colours of the cleaning screen's rules, by their theme names.
enum class CleaningColor { blue, secondary, orange, green, red, primary };
QString cleaningColorName(CleaningColor color);

// The figures of one category card, computed once per change of the scan results.
struct CleaningCardFigures {
    ScanCategory category = ScanCategory::userCaches;
    int index = 0;             // position in the scan results
    qint64 totalBytes = 0;     // all items, saturating at the 64-bit bounds
    qint64 selectedBytes = 0;  // selected items, saturating
    int itemCount = 0;
    int selectedCount = 0;
    int snapshotCount = 0;             // items under "snapshot://" (Time Machine snapshots only)
    bool hasSelectedSnapshot = false;  // a selected one of them
    bool allMaintenanceItems = false;  // maintenance card whose items are all "maintenance://" (or none)
    bool isMaintenanceCategory = false;
    bool isSelected = false;
    bool isStandard = false;
};

struct CleaningFigures {
    QList<CleaningCardFigures> cards;  // in the results' order
    qint64 largestTotalBytes = 0;
    qint64 totalReclaimableBytes = 0;  // every item of every result, saturating
};

// The pure rules of the smart-cleaning screen: which group a category belongs to, the texts
// and figures of its sections, in either language. Sizes use the file-style byte formatter.
class CleaningScreenTexts final {
public:
    CleaningScreenTexts() = delete;

    // --- Category sets -------------------------------------------------------------------------
    static bool isStandardCategory(ScanCategory category);
    static bool isRestartWorthyCategory(ScanCategory category);
    static bool isMaintenanceCategory(ScanCategory category);  // of the advanced group
    static bool isTimeMachineCategory(ScanCategory category);
    // The folder whose icon the card shows ("~" is `home`).
    static QString scanCategoryIconPath(ScanCategory category, const QString& home);
    // The title of a category by language (the display-name table).
    static QString categoryTitle(ScanCategory category, bool french);
    // The inline row's and summary's name: the title of the category whose raw value is `text`
    // (trimmed), else the trimmed text.
    static QString categoryNameForText(const QString& text, bool french);

    // --- Figures -------------------------------------------------------------------------------
    static CleaningFigures computeFigures(const QList<ScanCategoryResult>& results);
    static qint64 saturatingAdd(qint64 a, qint64 b) {
        qint64 out = 0;
        if (!__builtin_add_overflow(a, b, &out)) [[likely]]
            return out;
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    // The card's bar: 0 when zeroed or when the largest total is 0 or less.
    static double barFraction(qint64 totalBytes, qint64 largestTotalBytes, bool isZeroed);
    // Integer part of fraction x 100 and "%"; a value that is not finite shows 0 %.
    static QString percentText(double fraction);
    static double clampUnit(double value);  // 0 to 1; not finite gives 0

    // --- Header (summary line) -----------------------------------------------------------------
    // Whether cleaning the category runs through the administrator session on this system (the
    // scripts of macOS; the package cache, rotated logs, crash dumps and journal of Linux).
    static bool cleaningNeedsAdministratorSession(ScanCategory category);
    static QString administratorSessionNote(bool french);
    static QString smartCleaningSubtitle(const ScanState& state, bool french, int notCleaned = 0);

    // --- Gauge ---------------------------------------------------------------------------------
    struct GaugeInputs {
        ScanState state;
        bool hasStartedScanOnce = false;
        qint64 totalReclaimableBytes = 0;
        qint64 selectedBytes = 0;
        double diskUsedFraction = 0;
    };
    static double scanGaugeFraction(const GaugeInputs& in);
    static CleaningColor scanGaugeColor(const GaugeInputs& in);
    // The centre's big text (percentage or selected size), its caption and the colour of the big text.
    static QString gaugeValueText(const GaugeInputs& in, bool french);
    static QString gaugeCaption(const GaugeInputs& in, bool french);
    static CleaningColor gaugeValueColor(const GaugeInputs& in);
    static bool gaugeAnimates(const GaugeInputs& in);

    // --- Overview cards -----------------------------------------------------------------------
    struct OverviewInputs {
        qint64 diskTotalBytes = 0, diskUsedBytes = 0, diskFreeBytes = 0;
        double diskUsedFraction = 0;
        int installedAppCount = 0, applicationsFolderCount = 0, userFolderCount = 0;
        bool adminSessionActive = false;
        std::optional<QDateTime> adminSessionLastRefresh;
        bool dryRun = false;
        QDateTime now;
        QString home;
    };
    struct OverviewRow {
        QString label, value;
    };
    struct OverviewCard {
        QString id, title, value, iconPath, fallbackSymbol;
        CleaningColor accent = CleaningColor::blue;
        QString accentName;  // "purple" for the applications card
        QList<OverviewRow> rows;
    };
    static QList<OverviewCard> overviewCards(const OverviewInputs& in, bool french);
    // Installed applications under "/Applications/" and under the home folder.
    static int countPathsWithPrefix(const QStringList& paths, const QString& prefix);

    // --- Confirmation sheet -------------------------------------------------------------------
    static QString cleanConfirmationSummary(int itemCount, qint64 bytes, bool french);
    static bool showsTimeMachineWarning(const QList<ScanCategoryResult>& results);
    // The confirmation's word on selected categories that need the administrator session while
    // it is not open (their titles, in list order): they are left out unless it is opened first.
    static QString cleanConfirmationAdminNote(const QStringList& titles, bool french);
    // The log line of a run started without them.
    static QString leftOutForAdministratorSessionLine(const QStringList& titles, bool french);
    static QString cleanButtonText(qint64 selectedBytes, bool french);

    // --- A run that stopped before its end ----------------------------------------------------
    // What it freed, and the items it left in the Trash that finishing it empties.
    static QString interruptedCleaningText(qint64 freedBytes, int trashCount, qint64 trashBytes, bool french);
    // What finishing it did, under the freed figure: the items emptied from the Trash and their
    // size (and those it could not empty).
    static QString interruptedCleaningFinishedText(int emptiedCount, qint64 emptiedBytes, int notEmptied, bool french);

    // --- Cards --------------------------------------------------------------------------------
    static QString maintenanceItemDetailText(bool isZeroed, const QString& sizeText, ScanCategory category,
                                             qint64 totalBytes, int snapshotCount, bool french);
    static QString maintenanceItemSizeCaption(ScanCategory category, qint64 totalBytes, int snapshotCount, bool french);
    static QString maintenanceSelectionLabel(bool isZeroed, bool isActiveCleaning, bool isSelected, bool french);
    // The line under a card's title.
    static QString cardCaption(const CleaningCardFigures& card, bool french);
    // Whether the amount line shows the size (true) or the maintenance detail text (false).
    static bool cardShowsSizeAmount(const CleaningCardFigures& card);
    struct CardLook {
        double opacity = 1;
        double scale = 1;
    };
    static CardLook cardLook(bool isHidden, bool isCleaning, bool isActiveCleaning, bool isZeroed, bool isSelected);
    static QString cardNote(ScanCategory category, bool french);

    // --- Detail sheet -------------------------------------------------------------------------
    static QString selectedWord(int itemCount, bool french);
    static QString detailSelectedSizeText(ScanCategory category, const QList<ScanItem>& items, bool french);
    static QString detailSelectedSizeText(ScanCategory category, qint64 selectedBytes, int selectedCount,
                                          bool hasSelectedSnapshot, bool french);
    static QString itemSymbolName(const ScanItem& item, bool french);
    static QString itemPathText(const QString& path, const QString& home, bool french);
    static QString itemSizeText(const ScanItem& item, ScanCategory category, bool french);
    static QString itemDisplayName(const ScanItem& item, bool french);
    static bool showsMovWarning(ScanCategory category, const QString& displayName);
    static QString detailFooterCount(int selectedCount, bool french);
    static QString detailNote(ScanCategory category, bool french);
};

}  // namespace velmoras
