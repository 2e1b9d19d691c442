/*
 * Builds the self-test's text report from a fixed head and the caller's check lines, gathered in
 * one list and joined once.
 */
#include "Velmoras/vault/engine/DocumentProtectionSelfTestReport.h"

#include "Velmoras/model/JsonCoding.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QString makeDocumentProtectionSelfTestReport(const QStringList& lines, int passed, int failed, const QDateTime& now) {
    // The verdict follows `failed` alone, so 0 passed and 0 failed gives PASS; neither count is
    // compared with `lines`.
    QStringList out{u"DocumentProtection Self-Test"_s,
                    u"Date: "_s + json::isoDateText(now),
                    u"Passed: "_s + QString::number(passed),
                    u"Failed: "_s + QString::number(failed),
                    failed != 0 ? u"Result: FAIL"_s : u"Result: PASS"_s,
                    QString()};
    out.append(lines);
    return out.join(u'\n');
}

}  // namespace velmoras
