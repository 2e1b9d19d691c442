// The network builder's computed commands: the Wi-Fi service prelude and the public IP query
// with its address from the settings.
#include "Velmoras/actions/ActionsKeys.h"
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/actions/ShellTemplateChecks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

TEST(NetworkCommandsTest, PreludeIsOneShellTextEndingWithASemicolon) {
    const QString prelude = wifiServicePrelude();
    // The size is counted in UTF-8 bytes, so a change of even one character in the prelude that
    // alters its length shows up here.
    EXPECT_EQ(prelude.toUtf8().size(), 497);
    EXPECT_TRUE(prelude.startsWith(u"WIFI_IF=$(networksetup -listallhardwareports"_s));
    // The last part is the fallback: when the lookup leaves WIFI_SERVICE empty, the name becomes
    // 'Wi-Fi', so the commands after the prelude have a service to work on.
    EXPECT_TRUE(prelude.endsWith(u"[ -n \"$WIFI_SERVICE\" ] || WIFI_SERVICE='Wi-Fi';"_s));
    // The condition asks whether zshParses gave a value at all, not whether it gave true. Without
    // zsh it returns nullopt and the syntax check is left out instead of failing.
    if (test::zshParses(u"true"_s)) {
        EXPECT_EQ(test::zshParses(prelude), true);
    }
}

TEST(NetworkCommandsTest, FourCommandsJoinThePreludeOneBlankAndTheirSuffix) {
    const QList<OptimizerAction> actions = buildNetworkActions();
    const QString prelude = wifiServicePrelude() + u' ';
    // Positions count from 1, hence the subtractions below: {5, 1} is read from
    // actions[4].steps[0].
    struct Expected {
        int action;
        int step;
        QString suffix;
    };
    const Expected expected[] = {
        {5, 1, uR"~(networksetup -getdnsservers "$WIFI_SERVICE" 2>/dev/null || echo "Service Wi-Fi non trouvé: $WIFI_SERVICE")~"_s},
        {5, 2, uR"~(networksetup -setdnsservers "$WIFI_SERVICE" 1.1.1.1 8.8.8.8 && echo "DNS mis à jour sur $WIFI_SERVICE")~"_s},
        {6, 1, uR"~(networksetup -setdnsservers "$WIFI_SERVICE" Empty && echo "DNS réinitialisés (DHCP) sur $WIFI_SERVICE")~"_s},
        {8, 1, uR"~(networksetup -setdnsservers "$WIFI_SERVICE" {{DNS_PRIMARY}} {{DNS_SECONDARY}} && echo "DNS appliqués sur $WIFI_SERVICE: {{DNS_PRIMARY}} / {{DNS_SECONDARY}}")~"_s},
    };
    int withPrelude = 0;
    for (const OptimizerAction& action : actions)
        for (const CommandStep& step : action.steps) withPrelude += step.command.startsWith(prelude) ? 1 : 0;
    // Counting over the whole catalogue section shows that no step beyond the four in the table
    // carries the prelude. The loop after it then compares those four in full, placeholders of the
    // DNS step still unfilled.
    EXPECT_EQ(withPrelude, 4);
    for (const Expected& e : expected)
        EXPECT_EQ(actions[e.action - 1].steps[e.step - 1].command, prelude + e.suffix) << e.action << "." << e.step;
    // The Wi-Fi switch and the proxy report name their interface and service directly.
    EXPECT_EQ(actions[9].steps[0].command, u"networksetup -setairportpower en0 on && echo 'Wi-Fi activé'"_s);
    EXPECT_FALSE(actions[10].steps[0].command.contains(u"WIFI_SERVICE"_s));
}

// An absent value and an empty one are separate cases: nullopt writes nothing to the settings,
// u""_s stores an empty text.
struct EchoAddressCase {
    const char* name;
    std::optional<QString> stored;
    QString used;
};

// GoogleTest picks this overload up by argument type and prints the case's name in a failure, not
// the raw bytes of the struct.
void PrintTo(const EchoAddressCase& c, std::ostream* os) { *os << c.name; }

class PublicIPAddressTest : public testing::TestWithParam<EchoAddressCase> {};

TEST_P(PublicIPAddressTest, StoredAddressIsTakenOnlyWhenHttpsWithoutBlanks) {
    const EchoAddressCase& c = GetParam();
    // Stored before the builder is called, since the command is expected to hold the address in
    // force at that moment. The "unset" case writes nothing and so relies on the key being absent
    // when it starts.
    if (c.stored) SettingsStore::standard().setValue(publicIPEchoURLDefaultsKey, *c.stored);
    EXPECT_EQ(publicIPEchoURL(), c.used);
    const QString command = buildNetworkActions()[0].steps[1].command;
    EXPECT_EQ(command, publicIPCommand(c.used));
}

// Expected wherever the stored address is refused, and when there is none.
const QString fallbackAddress = u"https://api.ipify.org"_s;

INSTANTIATE_TEST_SUITE_P(
    Addresses, PublicIPAddressTest,
    testing::Values(EchoAddressCase{"unset", std::nullopt, fallbackAddress},
                    EchoAddressCase{"https", u"https://ifconfig.me/ip"_s, u"https://ifconfig.me/ip"_s},
                    EchoAddressCase{"plainHttp", u"http://ifconfig.me/ip"_s, fallbackAddress},
                    EchoAddressCase{"empty", u""_s, fallbackAddress},
                    EchoAddressCase{"blank", u"https://example.org/ip; rm -rf ~"_s, fallbackAddress},
                    EchoAddressCase{"lineBreak", u"https://example.org/ip\nreboot"_s, fallbackAddress},
                    EchoAddressCase{"noHost", u"https:///ip"_s, fallbackAddress},
                    EchoAddressCase{"fileScheme", u"file:///etc/passwd"_s, fallbackAddress},
                    EchoAddressCase{"notAnAddress", u"api.ipify.org"_s, fallbackAddress}),
    [](const testing::TestParamInfo<EchoAddressCase>& info) { return std::string(info.param.name); });

TEST(NetworkCommandsTest, PublicIPCommandQuotesItsAddressAsOneWord) {
    EXPECT_EQ(publicIPCommand(u"https://api.ipify.org"_s),
              u"curl -s --max-time 5 'https://api.ipify.org' || echo 'Pas de connexion internet'"_s);
    // An address that holds a quote (taken: it is https and has no blank) stays one word.
    SettingsStore::standard().setValue(publicIPEchoURLDefaultsKey, u"https://example.org/a'$(id)"_s);
    const QString command = buildNetworkActions()[0].steps[1].command;
    // The quote in the address turns into '"'"': close the single quotes, add a quote held in
    // double quotes, open them again. The $(id) after it thus stands in single quotes again, where
    // the shell takes it as text and runs nothing.
    EXPECT_EQ(command, uR"(curl -s --max-time 5 'https://example.org/a'"'"'$(id)' || echo 'Pas de connexion internet')"_s);
    if (test::zshParses(u"true"_s)) {
        EXPECT_EQ(test::zshParses(command), true);
    }
}

}  // namespace
}  // namespace velmoras
