/*
 * Turns the JSON printed by a metrics tool into a ThermalSnapshot. readSamplerSnapshot runs the
 * tool and passes its text to parseSamplerOutput, which gathers the JSON objects, picks one by
 * scoreSamplerObject and has snapshotOf fill the record. Scoring and filling share one temperature
 * lookup, so an object that scored for a temperature also yields it. Known key names are tried
 * first; a search through the tree by name fragments is the fallback for temperatures. The lookups
 * signal a missing value with an empty optional, and nothing is kept between calls.
 */
#include "Velmoras/monitor/engine/MacSamplerReader.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

// The order is the priority. firstNumber stops at the first key that reads as a number, so moving
// an entry changes which figure is shown when a sample carries several.
const QStringList cpuTempKeys = {u"cpu_temp_avg"_s, u"cpu_temp"_s, u"cpu_die_temp"_s, u"cpu_temp_soc_avg"_s,
                                 u"soc_cpu_temp"_s};
const QStringList gpuTempKeys = {u"gpu_temp_avg"_s, u"gpu_temp"_s, u"gpu_die_temp"_s, u"gpu0_temp"_s,
                                 u"igpu_temp"_s, u"soc_gpu_temp"_s};
const QStringList fanContainerKeys = {u"fans"_s, u"fan_metrics"_s, u"fan"_s};
const QStringList fanSpeedKeys = {u"rpm"_s, u"speed"_s, u"fan_rpm"_s, u"current_rpm"_s, u"value"_s};
const QStringList singleFanKeys = {u"fan_rpm"_s, u"fan_speed"_s, u"fan0_rpm"_s, u"fan_0_rpm"_s};
// The search matches these against the whole dotted path, not just the last key. That is why the
// exclusions matter: "soc_gpu_temp" holds "soc" and would pass for a processor reading if "gpu"
// did not rule it out.
const QStringList cpuInclude = {u"cpu"_s, u"p_core"_s, u"e_core"_s, u"performance"_s, u"efficiency"_s, u"soc"_s};
const QStringList cpuExclude = {u"gpu"_s, u"fan"_s, u"rpm"_s};
const QStringList gpuInclude = {u"gpu"_s, u"graphics"_s, u"igpu"_s};
const QStringList gpuExclude = {u"fan"_s, u"rpm"_s};
// A path must also hold one of these. Without that, "cpu_usage" at 45 would look like a believable
// processor temperature.
const QStringList temperatureHints = {u"temp"_s, u"temperature"_s, u"thermal"_s, u"die"_s,
                                      u"hotspot"_s, u"junction"_s, u"sensor"_s};
const QStringList sensorValueKeys = {u"temp"_s, u"temperature"_s, u"temp_c"_s, u"temp_celsius"_s,
                                     u"celsius"_s, u"reading"_s, u"current"_s, u"value"_s};

// Booleans, null, arrays, objects and missing keys give nothing. Strings are accepted because a
// figure may arrive quoted.
std::optional<double> number(const QJsonValue& value) {
    if (value.isDouble()) return value.toDouble();
    if (value.isString()) return parseNumber(value.toString());
    return std::nullopt;
}

// The range test has to come before the cast, since converting a double outside the qint64 range
// is undefined. The bound 9.2e18 lies just below 2^63, about 9.22e18.
std::optional<qint64> truncated(std::optional<double> value) {
    if (!value || !std::isfinite(*value) || std::abs(*value) >= 9.2e18) return std::nullopt;
    return static_cast<qint64>(std::trunc(*value));
}

// Rounds, whereas truncated cuts: 1999.7 becomes 2000 here and 1999 there. Bare numbers in the fan
// data take this route, speeds inside an object the other one.
std::optional<qint64> integer(const QJsonValue& value) {
    if (value.isDouble()) {
        const double v = value.toDouble();
        if (!std::isfinite(v) || std::abs(v) >= 9.2e18) return std::nullopt;
        return static_cast<qint64>(std::round(v));
    }
    if (value.isString()) return parseInteger(value.toString());
    return std::nullopt;
}

// A key that is present but unreadable, such as a null, does not end the lookup; the next key is
// tried. No range is checked, so that is left to the caller.
std::optional<double> firstNumber(const QJsonObject& object, const QStringList& keys) {
    for (const QString& key : keys) {
        if (!object.contains(key)) continue;
        if (const auto v = number(object.value(key))) return v;
    }
    return std::nullopt;
}

std::optional<double> plausible(std::optional<double> value) {
    if (value && isPlausibleTemperature(*value)) return value;
    return std::nullopt;
}

// Only an object counts. When "temp" is a plain number, "thermal" still gets its chance.
std::optional<QJsonObject> temperatureObject(const QJsonObject& root) {
    if (root.value(u"temp"_s).isObject()) return root.value(u"temp"_s).toObject();
    if (root.value(u"thermal"_s).isObject()) return root.value(u"thermal"_s).toObject();
    return std::nullopt;
}

// Expects the path and the fragments in lower case already; findTemperature lowers each name as it
// extends the path, and lowered does so for the fragments.
bool pathMatches(const QString& path, const QStringList& include, const QStringList& exclude) {
    return containsAnyFragment(path, include) && !containsAnyFragment(path, exclude) &&
           containsAnyFragment(path, temperatureHints);
}

// Depth-first, and the first plausible hit ends the search. QJsonObject iterates in key order, so
// among several matches the key names decide, not the order in the text. Example: in
// {"sensors":[{"name":"CPU die","value":52}]} the path "sensors" alone does not match, but the
// label makes it "sensors.cpu die", and 52 is returned.
std::optional<double> findTemperature(const QJsonValue& value, const QString& path, const QStringList& include,
                                      const QStringList& exclude) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QString label;
        // The first of these keys that holds a string is used, even if that string is empty, in
        // which case the label step is skipped.
        for (const QString& key : {u"name"_s, u"label"_s, u"sensor"_s}) {
            if (object.value(key).isString()) {
                label = object.value(key).toString();
                break;
            }
        }
        if (!label.isEmpty()) {
            const QString labelled = path.isEmpty() ? label.toLower() : path + u'.' + label.toLower();
            if (pathMatches(labelled, include, exclude)) {
                // The label has already identified the sensor, so these generic keys need no path
                // match of their own. An implausible value moves on to the next key.
                for (const QString& key : sensorValueKeys) {
                    if (const auto v = plausible(number(object.value(key)))) return v;
                }
            }
        }
        // Children extend the plain path, not the labelled one, so a label vouches only for the
        // value keys of its own object.
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString childPath = path.isEmpty() ? it.key().toLower() : path + u'.' + it.key().toLower();
            if (pathMatches(childPath, include, exclude)) {
                if (const auto v = plausible(number(it.value()))) return v;
            }
            if (const auto found = findTemperature(it.value(), childPath, include, exclude)) return found;
        }
        return std::nullopt;
    }
    if (value.isArray()) {
        // Elements keep the path of their array, so {"cpu_temp":[51,49]} gives 51 through the
        // scalar test at the end.
        for (const QJsonValue element : value.toArray()) {
            if (const auto found = findTemperature(element, path, include, exclude)) return found;
        }
        return std::nullopt;
    }
    if (pathMatches(path, include, exclude)) return plausible(number(value));
    return std::nullopt;
}

// Starts with an empty path, so names above the given value take no part in matching.
std::optional<double> lowered(const QJsonValue& value, const QStringList& include, const QStringList& exclude) {
    QStringList in, ex;
    for (const QString& f : include) in.append(f.toLower());
    for (const QString& f : exclude) ex.append(f.toLower());
    return findTemperature(value, QString(), in, ex);
}

// A temperature by its keys in T, else at the top level (plausible only), else by the fragment
// search in T, else in the root.
std::optional<double> temperature(const QJsonObject& root, const std::optional<QJsonObject>& t,
                                  const QStringList& keys, const QStringList& include, const QStringList& exclude) {
    std::optional<double> keyed;
    if (t) keyed = firstNumber(*t, keys);
    if (!keyed) keyed = firstNumber(root, keys);
    // Plausibility is tested once, after a number has been chosen. An implausible figure in T
    // therefore leads to the fragment search, not to the same keys at the top level.
    if (const auto v = plausible(keyed)) return v;
    if (t) {
        if (const auto v = lowered(*t, include, exclude)) return v;
    }
    // Not a mere repeat of the search in T, because here the path includes the parent's name. With
    // {"temp":{"cpu":55}} the search in T sees only "cpu", which has no temperature hint, while
    // this one sees "temp.cpu" and returns 55.
    return lowered(root, include, exclude);
}

// Gathers fans in the order found; the earliest accepted speed becomes the snapshot's fanRPM.
// Empty and negative speeds are dropped in append, so callers need not check them, while 0 is
// kept. Only an equal name with an equal speed counts as a duplicate.
struct FanCollector {
    std::optional<qint64> first;
    FanList fans;
    void append(const QString& name, std::optional<qint64> speed) {
        if (!speed || *speed < 0) return;
        if (!first) first = speed;
        for (const FanSpeed& fan : fans)
            if (fan.name == name && fan.rpm == *speed) return;
        fans.append({name, *speed});
    }
};

// Works from the most structured source to the least: the known containers, then top-level keys
// that mention a fan or rpm, then the single-fan keys if nothing has been accepted so far.
void collectFans(const QJsonObject& root, const std::optional<QJsonObject>& t, FanCollector& out) {
    for (const QString& key : fanContainerKeys) {
        if (!root.contains(key)) continue;
        const QJsonValue container = root.value(key);
        if (container.isArray()) {
            const QJsonArray array = container.toArray();
            for (qsizetype k = 0; k < array.size(); ++k) {
                const QJsonValue element = array.at(k);
                // The number is the position in the array, counting unreadable elements too:
                // [null, 1800] yields one entry, "Fan 1" at 1800.
                const QString indexName = u"Fan "_s + QString::number(k);
                if (element.isObject()) {
                    const QJsonObject fan = element.toObject();
                    QString name = indexName;
                    if (fan.value(u"name"_s).isString()) name = fan.value(u"name"_s).toString();
                    else if (fan.value(u"label"_s).isString()) name = fan.value(u"label"_s).toString();
                    out.append(name, truncated(firstNumber(fan, fanSpeedKeys)));
                } else if (!element.isBool()) {
                    out.append(indexName, integer(element));
                }
            }
        } else if (container.isObject()) {
            const QJsonObject object = container.toObject();
            // An object with a speed key of its own is one fan. Otherwise its members are the
            // fans, named by key: {"left":{"rpm":1800},"right":1900} gives "left" at 1800 and
            // "right" at 1900.
            if (const auto speed = firstNumber(object, fanSpeedKeys)) {
                out.append(u"Fan"_s, truncated(speed));
            } else {
                for (auto it = object.begin(); it != object.end(); ++it) {
                    if (it.value().isObject()) out.append(it.key(), truncated(firstNumber(it.value().toObject(), fanSpeedKeys)));
                    else out.append(it.key(), integer(it.value()));
                }
            }
        }
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString lower = it.key().toLower();
        if (!lower.contains(u"fan"_s) && !lower.contains(u"rpm"_s)) continue;
        std::optional<qint64> speed = integer(it.value());
        if (!speed && it.value().isObject()) speed = truncated(firstNumber(it.value().toObject(), fanSpeedKeys));
        out.append(it.key(), speed);
    }
    if (out.first) return;
    // The sweep above has already covered top-level keys with these names, so what this step adds
    // is T: {"temp":{"fan_rpm":1500}} gives "Fan" at 1500.
    for (const QString& key : singleFanKeys) {
        std::optional<qint64> speed;
        if (root.contains(key)) speed = integer(root.value(key));
        if (!speed && t && t->contains(key)) speed = integer(t->value(key));
        if (speed) {
            out.append(u"Fan"_s, speed);
            return;
        }
    }
}

// Each label appears at most once, and the first source to give a plausible value keeps it. The
// scalar pairs run before the arrays, so a ready-made average is preferred to one computed here.
ClusterTemperatureList clusters(const std::optional<QJsonObject>& t) {
    ClusterTemperatureList list;
    if (!t) return list;
    const auto has = [&](const QString& label) {
        for (const ClusterTemperature& c : list)
            if (c.label == label) return true;
        return false;
    };
    static const QList<QPair<QString, QString>> scalar = {
        {u"cpu_temp_p_cores_avg"_s, u"P-cores"_s}, {u"cpu_temp_e_cores_avg"_s, u"E-cores"_s},
        {u"cpu_temp_p_cluster"_s, u"P-cores"_s},   {u"cpu_temp_e_cluster"_s, u"E-cores"_s},
        {u"cpu_temp_0"_s, u"Cluster 0"_s},         {u"cpu_temp_1"_s, u"Cluster 1"_s}};
    for (const auto& [key, label] : scalar) {
        if (!t->contains(key) || has(label)) continue;
        // An implausible value leaves the label free, so a later key or array can still supply it.
        if (const auto v = plausible(number(t->value(key)))) list.append({label, *v});
    }
    static const QList<QPair<QString, QString>> arrays = {{u"cpu_temp_p_cores"_s, u"P-cores"_s},
                                                          {u"cpu_temp_e_cores"_s, u"E-cores"_s}};
    for (const auto& [key, label] : arrays) {
        if (!t->value(key).isArray() || has(label)) continue;
        QList<double> values;
        for (const QJsonValue element : t->value(key).toArray())
            if (const auto v = number(element)) values.append(*v);
        const QList<double> kept = filterPlausibleTemperatures(values);
        // Skipping an empty list also avoids dividing by zero. Otherwise the mean covers just the
        // kept values: 50 and 54 give 52.
        if (kept.isEmpty()) continue;
        double sum = 0;
        for (const double v : kept) sum += v;
        list.append({label, sum / static_cast<double>(kept.size())});
    }
    return list;
}

// Short names such as "cpu" are accepted only inside the power object; at the top level they could
// mean something else, hence the separate, stricter list. Values get no range check.
std::optional<double> power(const QJsonObject& root, const std::optional<QJsonObject>& p, const QStringList& keys,
                            const QStringList& topLevel) {
    if (p) {
        if (const auto v = firstNumber(*p, keys)) return v;
    }
    return firstNumber(root, topLevel);
}

// Thermal pressure and cluster temperatures do not set answered, so an object offering only a
// pressure text is treated as no sample.
ThermalSnapshot snapshotOf(const QJsonObject& root, bool* answered) {
    ThermalSnapshot s;
    s.source = samplerSourceLabel;
    const std::optional<QJsonObject> t = temperatureObject(root);
    s.cpuTemp = temperature(root, t, cpuTempKeys, cpuInclude, cpuExclude);
    s.gpuTemp = temperature(root, t, gpuTempKeys, gpuInclude, gpuExclude);
    s.cpuClusterTemps = clusters(t);
    FanCollector fans;
    collectFans(root, t, fans);
    s.fanRPM = fans.first;
    s.allFans = fans.fans;
    std::optional<QJsonObject> p;
    if (root.value(u"power"_s).isObject()) p = root.value(u"power"_s).toObject();
    s.cpuPowerW = power(root, p, {u"cpu_w"_s, u"cpu"_s, u"cpu_power"_s}, {u"cpu_power"_s});
    s.gpuPowerW = power(root, p, {u"gpu_w"_s, u"gpu"_s, u"gpu_power"_s}, {u"gpu_power"_s});
    s.anePowerW = power(root, p, {u"ane_w"_s, u"ane"_s, u"ane_power"_s}, {u"ane_power"_s});
    s.packagePowerW = power(root, p, {u"package_w"_s, u"total"_s, u"all_power"_s, u"sys_power"_s},
                            {u"all_power"_s, u"sys_power"_s});
    if (root.value(u"thermal_pressure"_s).isString()) {
        const QString pressure = root.value(u"thermal_pressure"_s).toString().trimmed();
        if (!pressure.isEmpty()) s.thermalPressure = pressure;
    }
    *answered = s.cpuTemp || s.gpuTemp || s.fanRPM || s.cpuPowerW || s.gpuPowerW || s.anePowerW || s.packagePowerW;
    return s;
}

}  // namespace

std::optional<double> searchTemperature(const QJsonValue& value, const QStringList& include, const QStringList& exclude) {
    if (value.isUndefined()) return std::nullopt;
    return lowered(value, include, exclude);
}

// One temperature outweighs fans and power together, 16 against 4 + 3 = 7; the maximum is 39. Fans
// and power score by the presence of a key alone, without reading its value.
int scoreSamplerObject(const QJsonObject& object) {
    const std::optional<QJsonObject> t = temperatureObject(object);
    int score = 0;
    if (temperature(object, t, cpuTempKeys, cpuInclude, cpuExclude)) score += 16;
    if (temperature(object, t, gpuTempKeys, gpuInclude, gpuExclude)) score += 16;
    for (const QString& key : fanContainerKeys) {
        if (object.contains(key)) {
            score += 4;
            break;
        }
    }
    for (const QString& key : {u"power"_s, u"cpu_power"_s, u"gpu_power"_s, u"all_power"_s}) {
        if (object.contains(key)) {
            score += 3;
            break;
        }
    }
    return score;
}

std::optional<ThermalSnapshot> parseSamplerOutput(const QString& output) {
    QList<QJsonObject> candidates;
    for (const QString& line : nonEmptyTrimmedLines(output)) {
        if (!line.startsWith(u'{') || !line.endsWith(u'}')) continue;
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8());
        if (document.isObject()) candidates.append(document.object());
    }
    // Reached when no single line was a whole object, as with indented JSON. The entire text must
    // then parse as one object, so a banner in front of it leads to no result.
    if (candidates.isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(output.trimmed().toUtf8());
        if (!document.isObject()) return std::nullopt;
        candidates.append(document.object());
    }
    qsizetype best = 0;
    int bestScore = -1;
    if (candidates.size() > 1) {
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const int score = scoreSamplerObject(candidates[i]);
            // With >=, a tie goes to the later line, so of two equally complete samples the last
            // one printed is used. A lone candidate skips the scoring and stays at index 0.
            if (score >= bestScore) {
                bestScore = score;
                best = i;
            }
        }
    }
    bool answered = false;
    ThermalSnapshot snapshot = snapshotOf(candidates[best], &answered);
    // Only the chosen candidate is read; the others are not tried when it answers nothing.
    if (!answered) return std::nullopt;
    return snapshot;
}

std::optional<ThermalSnapshot> readSamplerSnapshot(const std::function<std::optional<QString>()>& resolveTool,
                                                   const CommandRunner& run) {
    const std::optional<QString> tool = resolveTool ? resolveTool() : std::nullopt;
    if (!tool || tool->isEmpty()) return std::nullopt;
    const std::optional<QString> output =
        run(*tool, {u"pipe"_s, u"-s"_s, u"1"_s, u"-i"_s, u"500"_s}, false, 7.0);
    if (!output || output->isEmpty()) return std::nullopt;
    return parseSamplerOutput(*output);
}

}  // namespace velmoras::monitor::mac
