/*
 * Checks when a sidebar that is too narrow is pushed back to its minimum width.
 * enforceMinimumWidth decides and returns whether it corrects, and correctionRequested carries the
 * width that the receiver has to apply, as the QML source in the last test does. The tests run the
 * event loop after a request, which also ends the applying state that blocks further corrections.
 * Since corrections are spaced in time, the tests set the clock themselves.
 */
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/ui/SidebarMinimumWidthEnforcer.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

struct EnforcementCase {
    const char* name;
    double width;
    double minWidth;
    bool force;
    bool interacting;
    bool corrects;
};

class SidebarEnforcementTest : public ::testing::TestWithParam<EnforcementCase> {};

TEST_P(SidebarEnforcementTest, CorrectsOnlyTooNarrowWidths) {
    const EnforcementCase& c = GetParam();
    SidebarMinimumWidthEnforcer enforcer;
    enforcer.setClock([] { return 100.0; });
    enforcer.setMinWidth(c.minWidth);
    enforcer.setSidebarWidth(c.width);
    enforcer.setInteracting(c.interacting);
    QList<double> requested;
    QObject::connect(&enforcer, &SidebarMinimumWidthEnforcer::correctionRequested, [&requested](double w) { requested.append(w); });
    EXPECT_EQ(enforcer.enforceMinimumWidth(c.force), c.corrects);
    QmlTestHelper::processEvents();
    // The return value and the signal must tell the same story: one request when it corrects, none
    // when it does not.
    ASSERT_EQ(requested.size(), c.corrects ? 1 : 0);
    if (c.corrects) {
        EXPECT_EQ(requested.first(), c.minWidth);
    }
}

// For a minimum of 298 there are 12 points of slack: 285.9 is corrected and 286 is not. A narrow
// width also needs force or a drag, so 200 with neither is left alone. With a minimum of 100, a
// width of 110 is still under the floor of 120 and is corrected, and the width requested is 100.
// 100.4 against 100.2 is close enough to leave.
INSTANTIATE_TEST_SUITE_P(
    Widths, SidebarEnforcementTest,
    ::testing::Values(EnforcementCase{"tooNarrowForced", 200, 298, true, false, true},
                      EnforcementCase{"tooNarrowWhileDragging", 285.9, 298, false, true, true},
                      EnforcementCase{"tooNarrowWithoutMouse", 200, 298, false, false, false},
                      EnforcementCase{"withinTheSlack", 286, 298, true, false, false},
                      EnforcementCase{"atTheMinimum", 298, 298, true, false, false},
                      EnforcementCase{"smallMinimumStillFloorsAt120", 110, 100, true, false, true},
                      EnforcementCase{"smallMinimumWithinHalfAPoint", 100.4, 100.2, true, false, false}),
    [](const ::testing::TestParamInfo<EnforcementCase>& info) { return std::string(info.param.name); });

TEST(SidebarMinimumWidthEnforcerTest, SpacesCorrectionsAndWaitsForTheLastOneToApply) {
    double now = 10.0;
    SidebarMinimumWidthEnforcer enforcer;
    enforcer.setClock([&now] { return now; });
    enforcer.setSidebarWidth(200);
    EXPECT_TRUE(enforcer.enforceMinimumWidth(true));
    EXPECT_TRUE(enforcer.isApplyingEnforcement());
    EXPECT_EQ(enforcer.lastEnforceAt(), 10.0);
    // A full second has passed, so the spacing rule cannot be what refuses the next call; only the
    // unfinished correction can.
    now = 11.0;
    EXPECT_FALSE(enforcer.enforceMinimumWidth(true)) << "still applying";
    QmlTestHelper::processEvents();
    EXPECT_FALSE(enforcer.isApplyingEnforcement());
    now = 10.0 + 0.18;
    EXPECT_FALSE(enforcer.enforceMinimumWidth(true)) << "0.18 s or less since the last one";
    // 0.2 s after the correction at 10.0. The refused calls must not have moved that time, or this
    // one would be refused as well.
    now = 10.2;
    EXPECT_TRUE(enforcer.enforceMinimumWidth(true));
}

TEST(SidebarMinimumWidthEnforcerTest, MainWindowColumnIsPushedBackToItsMinimum) {
    QmlTestHelper qml;
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Ui
Item {
    id: root
    property real sidebarWidth: 150
    property bool dragging: false
    SidebarMinimumWidthEnforcer {
        objectName: "enforcer"
        minWidth: 298
        sidebarWidth: root.sidebarWidth
        interacting: root.dragging
        onCorrectionRequested: function(width) { root.sidebarWidth = width }
    }
}
)");
    ASSERT_NE(root, nullptr);
    // Created too narrow: corrected at once.
    QmlTestHelper::processEvents();
    EXPECT_EQ(root->property("sidebarWidth").toDouble(), 298);
    // Past the spacing between two corrections, without waiting for it.
    auto* enforcer = qobject_cast<SidebarMinimumWidthEnforcer*>(findByObjectName(root.get(), u"enforcer"_s));
    ASSERT_NE(enforcer, nullptr);
    const double later = enforcer->lastEnforceAt() + 1.0;
    enforcer->setClock([later] { return later; });
    // Narrowed without the mouse: left alone; narrowed while dragging: corrected.
    root->setProperty("sidebarWidth", 250);
    QmlTestHelper::processEvents();
    EXPECT_EQ(root->property("sidebarWidth").toDouble(), 250);
    // 250 and 240 are both under 298 - 12 = 286, so the drag is what makes the difference.
    root->setProperty("dragging", true);
    root->setProperty("sidebarWidth", 240);
    QmlTestHelper::processEvents();
    EXPECT_EQ(root->property("sidebarWidth").toDouble(), 298);
    qml.expectNoWarnings();
}

}  // namespace
