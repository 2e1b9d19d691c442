/*
 * Gathers one hardware summary by running macOS command-line tools through the supplied runner and
 * picking values out of their output. The profiler's hardware report is the main source; sysctl,
 * sw_vers and uname add to it or stand in for fields it lacks, and small stateless helpers turn
 * raw output into the graphics, FileVault and version values. The check that the Mac could be
 * identified comes before the FileVault and storage reads, so those run only when a summary will
 * be returned.
 */
#include "Velmoras/monitor/engine/MacHardwareSummaryReader.h"

#include "Velmoras/monitor/engine/MacStorageHealth.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

// Accepts the text only when all of it, outer spaces aside, is one signed integer: " 8 " gives 8,
// while "8 cores" and empty text give nothing. A number too large for qint64 passes the pattern
// but fails the conversion, so it gives nothing too.
std::optional<qint64> decimal(const QString& text) {
    static const QRegularExpression whole(u"^[+-]?[0-9]+$"_s);
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

QString graphicsModelText(const QString& displaysText, const QString& displaysJSON) {
    QStringList names;
    QSet<QString> taken;
    const auto add = [&](const QString& raw) {
        const QString name = raw.trimmed();
        // The lower-case form is only the comparison key; the first spelling met is the one shown.
        // Two identical cards therefore appear as a single name.
        if (name.isEmpty() || taken.contains(name.toLower())) return;
        taken.insert(name.toLower());
        names.append(name);
    };
    // Empty or malformed JSON gives a document that is not an object, so the block below is
    // skipped and the text patterns take over.
    const QJsonDocument document = QJsonDocument::fromJson(displaysJSON.toUtf8());
    if (document.isObject() && document.object().value(u"SPDisplaysDataType"_s).isArray()) {
        for (const QJsonValue entry : document.object().value(u"SPDisplaysDataType"_s).toArray()) {
            if (!entry.isObject()) continue;
            const QJsonObject display = entry.toObject();
            // The display's own name stands in only when the model is not a string. A model that
            // is present but blank is dropped by add, and that entry then adds no name.
            if (display.value(u"sppci_model"_s).isString()) add(display.value(u"sppci_model"_s).toString());
            else if (display.value(u"_name"_s).isString()) add(display.value(u"_name"_s).toString());
        }
    }
    if (names.isEmpty()) {
        // These are not alternatives: the loop goes through the whole list, and each pattern adds
        // at most one name. The (?m) flag lets ^ match at the start of any line in the report, not
        // just at its beginning.
        for (const QString& pattern : {u"(?m)^\\s*Chipset Model:\\s*([^\\n]+)"_s, u"(?m)^\\s*GPU:\\s*([^\\n]+)"_s,
                                       u"(?m)^\\s*Graphics:\\s*([^\\n]+)"_s,
                                       u"(?m)^\\s*Mod[èe]le du chipset\\s*:\\s*([^\\n]+)"_s,
                                       u"(?m)^\\s*Carte graphique\\s*:\\s*([^\\n]+)"_s}) {
            if (const auto capture = firstMatchCapture(pattern, displaysText)) add(*capture);
        }
    }
    return names.join(u" + "_s);
}

std::optional<bool> fileVaultEnabledFrom(const QString& fdesetupStatus) {
    const QString text = fdesetupStatus.trimmed().toLower();
    if (text.isEmpty()) return std::nullopt;
    const auto any = [&](std::initializer_list<QStringView> words) {
        for (const QStringView w : words)
            if (text.contains(w)) return true;
        return false;
    };
    // The "on" phrases must be tested first. A status that says both "FileVault is Off." and
    // "Deferred enablement" counts as being turned on, which the next test would otherwise report
    // as false.
    if (any({u"filevault is on", u"encryption in progress", u"deferred enablement", u"est activé"})) return true;
    // This has to come before the bare "activé" test below, because "désactivé" contains "activé"
    // and would be read as on.
    if (any({u"filevault is off", u"off.", u"est désactivé", u"desactiv", u"désactiv"})) return false;
    if (text.contains(u"activé"_s)) return true;
    return std::nullopt;
}

// The version is tested first, so a build number without a version is dropped and the text is
// plain "macOS".
QString macOSVersionText(const QString& productVersion, const QString& build) {
    if (productVersion.isEmpty()) return u"macOS"_s;
    if (build.isEmpty()) return u"macOS "_s + productVersion;
    return u"macOS "_s + productVersion + u" ("_s + build + u')';
}

std::optional<HardwareSummary> readMacHardwareSummary(const CommandRunner& run, bool french) {
    // A command that fails becomes an empty string, so the parsers below need no separate failure
    // path. Trimming is for the commands that print one bare value; the longer reports keep their
    // layout for the label searches.
    const auto text = [&](const QString& program, const QStringList& arguments, double timeout, bool trim) {
        const QString out = run(program, arguments, false, timeout).value_or(QString());
        return trim ? out.trimmed() : out;
    };
    const QString profiler = u"/usr/sbin/system_profiler"_s, sysctl = u"/usr/sbin/sysctl"_s;
    const QString hardware = text(profiler, {u"SPHardwareDataType"_s}, 4, false);
    const QString displays = text(profiler, {u"SPDisplaysDataType"_s}, 6, false);
    const QString displaysJSON = text(profiler, {u"SPDisplaysDataType"_s, u"-json"_s}, 6, false);
    const QString version = text(u"/usr/bin/sw_vers"_s, {u"-productVersion"_s}, 4, true);
    const QString build = text(u"/usr/bin/sw_vers"_s, {u"-buildVersion"_s}, 4, true);
    const QString machine = text(u"/usr/bin/uname"_s, {u"-m"_s}, 4, true);
    const QString physical = text(sysctl, {u"-n"_s, u"hw.physicalcpu"_s}, 4, true);
    const QString logical = text(sysctl, {u"-n"_s, u"hw.logicalcpu"_s}, 4, true);
    const QString packages = text(sysctl, {u"-n"_s, u"hw.packages"_s}, 4, true);
    // Looks labels up in the hardware report already fetched, so a further field costs no further
    // command.
    const auto field = [&](const char* label) { return profilerValue(QLatin1StringView(label), hardware); };
    const QString modelName = field("Model Name");
    const QString identifier = field("Model Identifier");
    const QString chipField = field("Chip");
    const QString processorName = field("Processor Name");
    const QString speed = field("Processor Speed");
    const QString processors = field("Number of Processors");
    const QString cores = field("Total Number of Cores");
    const QString firmware = field("System Firmware Version");
    const QString brand = text(sysctl, {u"-n"_s, u"machdep.cpu.brand_string"_s}, 4, true);

    HardwareSummary s;
    s.modelName = modelName.isEmpty() ? u"Mac"_s : modelName;
    s.modelIdentifier = identifier;
    s.chip = chipDescription(chipField, processorName, speed, brand);
    s.graphicsModel = graphicsModelText(displays, displaysJSON);
    s.osVersion = macOSVersionText(version, build);
    s.memory = field("Memory");
    s.serial = field("Serial Number (system)");
    // Tests the local modelName because s.modelName has already been given "Mac" as its default
    // and is never empty here. The chip text counts as well, so a processor brand from sysctl can
    // be enough when the profiler gave nothing.
    if (modelName.isEmpty() && identifier.isEmpty() && s.chip.isEmpty()) return std::nullopt;

    s.architecture = machine.toUpper();
    // The report's figures can carry words after the number, as in "8 (4 performance and 4
    // efficiency)", which decimal would refuse. The bare sysctl number is used only when the
    // report gives no integer.
    s.processorCount = firstInteger(processors);
    if (!s.processorCount) s.processorCount = decimal(packages);
    s.physicalCoreCount = firstInteger(cores);
    if (!s.physicalCoreCount) s.physicalCoreCount = decimal(physical);
    s.logicalCoreCount = decimal(logical);
    s.firmwareVersion = firmware;
    s.fileVaultEnabled = fileVaultEnabledFrom(text(u"/usr/bin/fdesetup"_s, {u"status"_s}, 6, false));
    // The language flag matters only to the storage reading; the other fields come out the same
    // for either value.
    const StorageHealth health = readStorageHealth(run, french);
    s.storageHealth = health.text;
    s.storageSmartStatus = health.status;
    s.storageLifeRemainingPercent = health.lifeRemainingPercent;
    return s;
}

}  // namespace velmoras::monitor::mac
