/*
 * Pins the self-test report's text: header, UTC date, counts, verdict, then the given lines after
 * one blank line.
 */
#include "Velmoras/vault/engine/DocumentProtectionSelfTestReport.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

TEST(DocumentProtectionSelfTestReportTest, HeaderCountsVerdictThenTheLinesUnchanged) {
    // The 700 milliseconds must not show: the date ends at 30Z.
    const QDateTime when(QDate(2026, 3, 4), QTime(9, 15, 30, 700), Qt::UTC);
    EXPECT_EQ(makeDocumentProtectionSelfTestReport({}, 0, 0, when),
              u"DocumentProtection Self-Test\nDate: 2026-03-04T09:15:30Z\nPassed: 0\nFailed: 0\nResult: PASS\n"_s);
    EXPECT_EQ(makeDocumentProtectionSelfTestReport({u"[PASS] a"_s, u"[FAIL] b\nmore"_s}, 11, 1, when),
              u"DocumentProtection Self-Test\nDate: 2026-03-04T09:15:30Z\nPassed: 11\nFailed: 1\nResult: FAIL\n\n"
              u"[PASS] a\n[FAIL] b\nmore"_s);
}
