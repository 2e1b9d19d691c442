/*
 * Reads the state of a shell command from marker words in its output and, where those do not
 * settle it, from how it exited. Both functions search the same joined, upper-cased text and test
 * for failure before success.
 */
#include "Velmoras/troubleshoot/engine/CommandStateMarkers.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The newline keeps the end of one stream and the start of the other from forming a marker
// together.
QString joinedUpper(const QString& output, const QString& error) { return (output + u'\n' + error).toUpper(); }

bool containsAny(const QString& text, std::initializer_list<QStringView> markers) {
    for (QStringView marker : markers) {
        if (text.contains(marker)) return true;
    }
    return false;
}

}  // namespace

QString parseCommandStateMarker(const QString& output, const QString& error, bool exitedCleanly) {
    const QString u = joinedUpper(output, error);
    // A Spotlight store that answers but misses the sample query still counts as readable.
    if (u.contains(u"SPOTLIGHT_STORE=OK") &&
        (u.contains(u"SPOTLIGHT_QUERY_HIT=NO") || u.contains(u"SPOTLIGHT_QUERY_SAMPLE=MISS"))) {
        // Without this return, the "=NO" inside SPOTLIGHT_QUERY_HIT=NO would give KO below.
        return u"OK"_s;
    }
    // Must come before the success test, because NOT_RUNNING contains RUNNING. Matching is by
    // substring, so "=NO" also catches "=NOT_FOUND".
    if (containsAny(u, {u"REPAIR=KO", u"STATE=KO", u"CHECK=KO", u"STATUS=KO", u"WRITE_FAIL", u"TOUCH_FAIL",
                        u"NOT_RUNNING", u"=OFF", u"=FALSE", u"=NO", u"=NONE", u"=NULL", u"_KO"})) {
        return u"KO"_s;
    }
    if (containsAny(u, {u"REPAIR=OK", u"STATE=OK", u"CHECK=OK", u"STATUS=OK", u"WRITE_OK", u"TOUCH_OK", u"RUNNING",
                        u"=ON", u"=TRUE", u"=YES", u"_OK"})) {
        return u"OK"_s;
    }
    return exitedCleanly ? u"OK"_s : u"UNPARSEABLE"_s;
}

bool isCommandStateSuccess(const QString& output, const QString& error, std::int32_t exitCode, bool markerRequired) {
    const QString u = joinedUpper(output, error);
    if (containsAny(u, {u"REPAIR=KO", u"_KO", u"=KO", u"=OFF", u"=FALSE", u"=NO", u"WRITE_FAIL", u"TOUCH_FAIL",
                        u"NOT_RUNNING"})) {
        return false;
    }
    // A success marker does not outweigh a failing exit code: BT_RESET_OK with exit 1 is false.
    if (containsAny(u, {u"REPAIR=OK", u"_OK", u"=OK"})) return exitCode == 0;
    return exitCode == 0 && !markerRequired;
}

}  // namespace velmoras
