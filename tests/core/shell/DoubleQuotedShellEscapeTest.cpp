/*
 * Checks that escapeForDoubleQuotedShell puts a backslash before dollar, double quote, backquote
 * and backslash, and leaves other text, such as an exclamation mark or a line feed, as it is.
 */
#include "Velmoras/core/shell/DoubleQuotedShellEscape.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

TEST(DoubleQuotedShellEscapeTest, EscapesTheFourActiveCharactersOnly) {
    EXPECT_EQ(escapeForDoubleQuotedShell(u"a$b"_s), u"a\\$b"_s);
    EXPECT_EQ(escapeForDoubleQuotedShell(u"\"`\\$"_s), u"\\\"\\`\\\\\\$"_s);
    EXPECT_EQ(escapeForDoubleQuotedShell(u"it's !{x} é\n"_s), u"it's !{x} é\n"_s);
    EXPECT_EQ(escapeForDoubleQuotedShell(QString()), QString());
}

}  // namespace
}  // namespace velmoras
