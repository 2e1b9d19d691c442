/*
 * Builds one health record for a disk from up to three command reports, keeping whatever each
 * yields. The status comes from the property list first and the plain text second; remaining life
 * is taken directly where a report states it, otherwise derived from wear. Collection and
 * interpretation are separate: the reading function gathers the texts, and the report function
 * works on strings alone, so it can run without a disk.
 */
#include "Velmoras/monitor/engine/MacStorageHealth.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"
#include "Velmoras/platform/PropertyList.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

// Pattern order is priority order. A match whose capture does not parse is passed over and the
// next pattern is tried.
std::optional<qint64> firstPercent(const QStringList& patterns, const QString& text) {
    for (const QString& pattern : patterns) {
        const auto capture = firstMatchCapture(pattern, text);
        if (!capture) continue;
        if (const auto value = parseDigitsInteger(*capture)) return value;
    }
    return std::nullopt;
}

qint64 clampPercent(qint64 value) { return std::clamp<qint64>(value, 0, 100); }

}  // namespace

// The map iterates in ascending key order, so when two entries qualify the lower original key
// wins, whatever the order of `keys`. An entry with no integer value does not end the search.
// `keys` must already be in reduced form: "Percentage Used" is looked up as "percentageused".
std::optional<qint64> integerForNormalizedKeys(const QVariantMap& dictionary, const QSet<QString>& keys) {
    static const QRegularExpression other(u"[^a-z0-9]"_s);
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const QString key = it.key().trimmed().toLower().remove(other);
        if (!keys.contains(key)) continue;
        if (const auto value = integerValue(it.value())) return value;
    }
    return std::nullopt;
}

StorageHealth storageHealthFromReports(const QString& infoText, const QString& infoPropertyList,
                                       const QString& nvmeText, bool french) {
    QString status;
    std::optional<qint64> usedFromList;
    std::optional<qint64> lifeFromList;
    if (const auto root = PropertyList::parse(infoPropertyList.toUtf8());
        root && root->typeId() == QMetaType::QVariantMap) {
        const QVariantMap info = root->toMap();
        // A status that is missing or not a string stays empty, which is what lets the text report
        // be tried below.
        if (info.value(u"SMARTStatus"_s).typeId() == QMetaType::QString)
            status = info.value(u"SMARTStatus"_s).toString().trimmed();
        const QVariant vendor = info.value(u"SMARTDeviceSpecificKeysMayVaryNotGuaranteed"_s);
        if (vendor.typeId() == QMetaType::QVariantMap) {
            usedFromList = integerForNormalizedKeys(vendor.toMap(), {u"percentageused"_s, u"percentused"_s});
            lifeFromList = integerForNormalizedKeys(vendor.toMap(),
                                                    {u"liferemaining"_s, u"remaininglife"_s, u"mediawearoutindicator"_s});
        }
    }
    if (status.isEmpty()) {
        if (const auto capture = firstMatchCapture(u"(?i)S\\.?M\\.?A\\.?R\\.?T\\.?\\s*(?:status)?\\s*:\\s*([^\\n]+)"_s, infoText))
            status = capture->trimmed();
    }
    const auto lifeFromText = firstPercent({u"(?i)life\\s*remaining\\s*:\\s*([0-9]{1,3})\\s*%"_s,
                                            u"(?i)remaining\\s*life\\s*:\\s*([0-9]{1,3})\\s*%"_s,
                                            u"(?i)dur[ée]e\\s*de\\s*vie\\s*restante\\s*:\\s*([0-9]{1,3})\\s*%"_s,
                                            u"(?i)vie\\s*restante\\s*:\\s*([0-9]{1,3})\\s*%"_s},
                                           nvmeText);
    const auto usedFromText = firstPercent({u"(?i)percentage\\s*used\\s*:\\s*([0-9]{1,3})\\s*%"_s,
                                            u"(?i)percent\\s*used\\s*:\\s*([0-9]{1,3})\\s*%"_s,
                                            u"(?i)pourcentage\\s*utilis[ée]\\s*:\\s*([0-9]{1,3})\\s*%"_s},
                                           nvmeText);
    std::optional<qint64> life;
    // A stated life beats a derived one, and text beats list for life, while for wear the list
    // beats the text. Wear of 7 gives 100 - 7 = 93; wear of 120 gives -20, which the clamp turns
    // into 0.
    if (lifeFromText) life = clampPercent(*lifeFromText);
    else if (lifeFromList) life = clampPercent(*lifeFromList);
    else if (const auto used = usedFromList ? usedFromList : usedFromText) life = clampPercent(100 - *used);
    return {storageHealthText(status, life, french), status, life};
}

StorageHealth readStorageHealth(const CommandRunner& run, bool french) {
    // A command without a result becomes an empty report, so one failure still leaves the other
    // two usable.
    const QString info = run(u"/usr/sbin/diskutil"_s, {u"info"_s, u"disk0"_s}, true, 5.5).value_or(QString());
    const QString list = run(u"/usr/sbin/diskutil"_s, {u"info"_s, u"-plist"_s, u"disk0"_s}, false, 5.5).value_or(QString());
    const QString nvme = run(u"/usr/sbin/system_profiler"_s, {u"SPNVMeDataType"_s}, false, 8.0).value_or(QString());
    return storageHealthFromReports(info, list, nvme, french);
}

}  // namespace velmoras::monitor::mac
