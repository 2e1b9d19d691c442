/*
 * Builds the network troubleshooting category: the checks to run, the repairs on offer and the
 * links between related problems. Nothing is executed here; the code assembles macOS shell
 * commands as text and attaches each to a step or repair. The checks print markers such as PING_OK
 * or IFACE_STATE=UP, and string keys such as network.has_ip tie steps, answers, repairs and
 * fallbacks together, so a key must be spelled the same in each place. The resolver addresses and
 * probe host are first filtered by checkedNetworkResolverSettings, then handed to
 * makeNetworkCategory, which writes them into the commands.
 */
#include "Velmoras/troubleshoot/engine/CatalogBuilding.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

#include <QHostAddress>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace building;

namespace {

// Accepts an IPv4 or IPv6 address that QHostAddress can parse. The limit of 45 characters is the
// longest written IPv6 form, one with an embedded IPv4 part.
bool isAddressLiteral(const QString& text) {
    QHostAddress address;
    // QHostAddress also parses an IPv6 address with a scope, such as fe80::1%en0, so the percent
    // sign is refused separately. The text is kept as typed and not normalised, and it is this
    // text that later goes into the ping, nslookup and networksetup commands.
    return !text.isEmpty() && text.size() <= 45 && address.setAddress(text) && !text.contains(u'%');
}

bool isHostName(const QString& text) {
    // RFC 1123: dot-separated labels of letters, digits and inner hyphens, 63 at most each.
    static const QRegularExpression label(u"^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"_s);
    // 253 characters is the limit for a whole name in dotted form, on top of the limit per label.
    // In the pattern above, one first character, up to 61 inner ones and one last character make
    // the 63; the optional group lets a label of a single character pass.
    if (text.isEmpty() || text.size() > 253) return false;
    // split keeps empty parts, and an empty part fails the pattern. So "a..b" and a name with a
    // final dot, such as "example.com.", are both refused, as is "-a.example" for its leading
    // hyphen.
    for (const QString& part : text.split(u'.')) {
        if (!label.match(part).hasMatch()) return false;
    }
    return true;
}

// The default route's interface, empty without a default route.
const QString defaultInterface = u"$(route -n get default 2>/dev/null | awk '/interface:/{print $2}' | head -n 1)"_s;
// The device of the first hardware port named Wi-Fi; en0 when the pipeline fails.
const QString wifiInterface =
    u"$(networksetup -listallhardwareports 2>/dev/null | awk '/Wi-Fi/{getline; print $2}' | head -n 1 || echo en0)"_s;
// Sets WIFI_SERVICE to the network service whose device is $WIFI_IF (empty when none) and
// ORDER to the service order text.
const QString wifiServiceLookup =
    uR"(ORDER=$(networksetup -listnetworkserviceorder 2>/dev/null || true); WIFI_SERVICE=""; CUR=""; while IFS= read -r L; do case "$L" in \([0-9*]*\)\ *) CUR="${L#*) }" ;; *"Device: "*) DEV="${L##*Device: }"; DEV="${DEV%%\)*}"; if [ -z "$WIFI_SERVICE" ] && [ -n "$WIFI_IF" ] && [ "$DEV" = "$WIFI_IF" ]; then WIFI_SERVICE="$CUR"; fi ;; esac; done <<< "$ORDER"; )"_s;
// Waits up to 90 s for the Wi-Fi power to read ON (exits 0 when it does).
const QString wifiPowerWait =
    uR"(N=0; while [ "$N" -lt 90 ]; do P=$(networksetup -getairportpower "$WIFI_IF" 2>/dev/null | awk '{print toupper($NF)}'); if [ "$P" = "ON" ]; then echo 'WIFI_STATE=ON'; exit 0; fi; sleep 5; N=$((N+5)); done; )"_s;

// Builds the script that turns Wi-Fi on, used both as the fix of the Wi-Fi step and as a repair.
// It finds the wireless device, then the network service that owns it, enables that service and
// sets it to DHCP, which replaces a manual address setup. Then it powers the device on and polls.
// Failures of the networksetup calls are ignored through "|| true", since the power state read at
// the end decides the result: exit 0 for ON, stillOffCode when the wait runs out, noInterfaceCode
// when no device was found.
QString enableWifiScript(int noInterfaceCode, int stillOffCode) {
    // WIFI_IF has to be set before wifiServiceLookup, which compares each listed device with it.
    // The lookup feeds its loop with a here-string, a bash and zsh feature that POSIX sh does not
    // define. The wait reads the power at 0, 5 and so on up to 85 seconds, 18 readings in all, and
    // leaves the script itself on success, so the OFF line after it is reached only when none of
    // them said ON.
    return u"WIFI_IF="_s + wifiInterface + uR"(; if [ -z "$WIFI_IF" ]; then echo 'WIFI_STATE=UNKNOWN'; exit )"_s +
           QString::number(noInterfaceCode) + u"; fi; "_s + wifiServiceLookup +
           uR"(if [ -n "$WIFI_SERVICE" ]; then echo "WIFI_SERVICE_TRY=$WIFI_SERVICE"; sudo networksetup -setnetworkserviceenabled "$WIFI_SERVICE" on >/dev/null 2>&1 || true; sudo networksetup -setdhcp "$WIFI_SERVICE" >/dev/null 2>&1 || true; echo "WIFI_SERVICE_DONE=$WIFI_SERVICE"; fi; sudo networksetup -setairportpower "$WIFI_IF" on >/dev/null 2>&1 || true; )"_s +
           wifiPowerWait + u"echo 'WIFI_STATE=OFF'; exit "_s + QString::number(stillOffCode);
}

// Builds the script that asks for a new DHCP lease on the interface of the default route. It ends
// with noRouteCode when there is no such interface and with noAddressCode when no address can be
// read afterwards; both cases print IP=NONE, so only the exit code tells them apart. The
// two-second pause gives the lease time to arrive before the address is read.
QString renewLeaseScript(int noRouteCode, int noAddressCode) {
    // The raw strings end in "exit " with the space kept, so the number joins on directly: a
    // noRouteCode of 43 gives "exit 43; fi; sudo ipconfig set". Dropping that space or the leading
    // semicolon of the next piece would break the shell syntax.
    return u"IFACE="_s + defaultInterface + uR"(; if [ -z "$IFACE" ]; then echo 'IP=NONE'; exit )"_s +
           QString::number(noRouteCode) +
           uR"(; fi; sudo ipconfig set "$IFACE" DHCP && sleep 2; IP=$(ipconfig getifaddr "$IFACE" 2>/dev/null); if [ -n "$IP" ]; then echo "IP=$IP"; else echo 'IP=NONE'; exit )"_s +
           QString::number(noAddressCode) + u"; fi"_s;
}

}  // namespace

// Each value is judged on its own, and a refused or empty one leaves that field as a
// default-constructed NetworkResolverSettings has it. With a primary of "abc" and a probe host of
// "example.com", only the probe host is taken over.
NetworkResolverSettings checkedNetworkResolverSettings(const QString& primary, const QString& secondary,
                                                       const QString& probeHost) {
    NetworkResolverSettings settings;
    if (isAddressLiteral(primary)) settings.primary = primary;
    if (isAddressLiteral(secondary)) settings.secondary = secondary;
    if (isHostName(probeHost)) settings.probeHost = probeHost;
    return settings;
}

// The resolver values go unquoted into the command text without another check here, so they are
// expected to come from checkedNetworkResolverSettings. They are fixed at build time: a change of
// resolver needs the category to be built again.
DiagnosticCategory makeNetworkCategory(const NetworkResolverSettings& resolver) {
    // The primary address serves the ping test, the name lookup and the DNS repair, while the
    // secondary is used only when that repair sets the servers. The ping and lookup steps run
    // their command twice: the first run is piped through tail or head for readable output, and a
    // pipeline normally returns the status of its last command, so a second silent run is needed
    // to choose between the OK and FAIL markers.
    const QString& dns1 = resolver.primary;
    const QString& dns2 = resolver.secondary;
    // The steps go from the local link outwards: route, Wi-Fi power, interface, address, ping,
    // then DNS. The Wi-Fi step reads the power only if the default route uses the wireless device;
    // a route over en5 with Wi-Fi on en0 prints WIFI_STATE=NOT_WIFI:en5. The interface counts as
    // up with either an IPv4 address or an active link, and the space in 'inet ' keeps inet6 lines
    // from matching. The closing question covers trouble the checks did not show: apart from
    // "other", which counts as resolved, its answers lead to a problem key.
    QList<DiagnosticStep> steps{
        probe(u"Détection de l'interface réseau active"_s, u"Detecting active network interface"_s,
              u"IFACE="_s + defaultInterface + u"; WIFI_IF="_s + wifiInterface +
                  uR"(; if [ -n "$IFACE" ]; then echo "IFACE=$IFACE"; else echo 'NO_ROUTE'; fi; echo "NET_DEFAULT_IFACE=${IFACE:-NONE}"; echo "NET_WIFI_IFACE=${WIFI_IF:-NONE}")"_s,
              u"network.default_route"_s),
        probeWithFix(
            u"Vérification du Wi-Fi (si utilisé)"_s, u"Checking Wi-Fi power (if used)"_s,
            u"DEFIF="_s + defaultInterface + u"; WIFI_IF="_s + wifiInterface +
                uR"(; PWR=NA; if [ -z "$DEFIF" ]; then echo 'WIFI_STATE=NO_ROUTE'; elif [ "$DEFIF" = "$WIFI_IF" ]; then PWR=$(networksetup -getairportpower "$WIFI_IF" 2>/dev/null | awk '{print toupper($NF)}'); if [ "$PWR" = "ON" ]; then echo 'WIFI_STATE=ON'; elif [ "$PWR" = "OFF" ]; then echo 'WIFI_STATE=OFF'; else echo 'WIFI_STATE=UNKNOWN'; fi; else echo "WIFI_STATE=NOT_WIFI:$DEFIF"; fi; echo "NET_DEFIF=${DEFIF:-NONE}"; echo "NET_WIFI_IFACE=${WIFI_IF:-NONE}"; echo "NET_WIFI_POWER=${PWR:-UNKNOWN}")"_s,
            u"network.wifi_powered"_s, AutoFix(enableWifiScript(41, 42), true, u"Activation du Wi-Fi"_s, u"Enable Wi-Fi"_s)),
        probe(u"Vérification de l'interface réseau"_s, u"Checking active interface status"_s,
              u"IFACE="_s + defaultInterface +
                  uR"(; HAS_INET=0; LINK_ACTIVE=0; if [ -z "$IFACE" ]; then echo 'IFACE_STATE=NO_ROUTE'; else INFO=$(ifconfig "$IFACE" 2>/dev/null || true); printf '%s\n' "$INFO" | grep -q 'inet ' && HAS_INET=1; printf '%s\n' "$INFO" | grep -q 'status: active' && LINK_ACTIVE=1; if [ "$HAS_INET" = 1 ] || [ "$LINK_ACTIVE" = 1 ]; then echo "IFACE_STATE=UP:$IFACE"; else echo "IFACE_STATE=DOWN:$IFACE"; fi; fi; echo "NET_IFACE=${IFACE:-NONE}"; echo "NET_IFACE_HAS_INET=$HAS_INET"; echo "NET_IFACE_LINK_ACTIVE=$LINK_ACTIVE")"_s,
              u"network.interface_up"_s),
        probeWithFix(
            u"Vérification de l'adresse IP"_s, u"Checking IP address"_s,
            u"IFACE="_s + defaultInterface +
                uR"(; if [ -z "$IFACE" ]; then echo 'IP=NONE'; echo 'NET_IFACE=NONE'; echo 'NET_IP_VALUE=NONE'; else IP=$(ipconfig getifaddr "$IFACE" 2>/dev/null); if [ -n "$IP" ]; then echo "IP=$IP"; else echo 'IP=NONE'; fi; echo "NET_IFACE=$IFACE"; echo "NET_IP_VALUE=${IP:-NONE}"; fi)"_s,
            u"network.has_ip"_s, AutoFix(renewLeaseScript(43, 44), true, u"Renouveler le bail DHCP"_s, u"Renew DHCP lease"_s)),
        probe(u"Test de connectivité internet"_s, u"Testing internet connectivity"_s,
              u"ping -c 2 "_s + dns1 + u" 2>&1 | tail -n 4; ping -c 1 -t 2 "_s + dns1 +
                  u" >/dev/null 2>&1 && echo 'PING_OK' || echo 'PING_FAIL'"_s,
              u"network.ping_ok"_s),
        probeWithFix(u"Test de résolution DNS"_s, u"Testing DNS resolution"_s,
                     u"nslookup "_s + resolver.probeHost + u' ' + dns1 + u" 2>&1 | head -n 8; nslookup "_s + resolver.probeHost +
                         u' ' + dns1 + u" >/dev/null 2>&1 && echo 'DNS_OK' || echo 'DNS_FAIL'"_s,
                     u"network.dns_resolves"_s,
                     AutoFix(u"sudo dscacheutil -flushcache && sudo killall -HUP mDNSResponder && echo 'Cache DNS vidé'"_s, true,
                             u"Vider le cache DNS"_s, u"Flush DNS cache"_s)),
        probe(u"Vérification des serveurs DNS"_s, u"Checking DNS servers"_s,
              uR"(COUNT=$(scutil --dns 2>/dev/null | grep -c 'nameserver'); echo "DNS_SERVERS=${COUNT:-0}"; scutil --dns 2>/dev/null | grep 'nameserver' | sort -u | head -n 5)"_s,
              u"network.has_dns"_s),
        probe(u"Test de débit réseau"_s, u"Network speed test"_s, u"networkQuality -c 2>/dev/null || echo 'SPEED_TEST_UNAVAILABLE'"_s,
              u"network.speed_test"_s),
        probe(u"Ports en écoute sur ce Mac"_s, u"Listening ports on this Mac"_s,
              uR"(COUNT=$(lsof -iTCP -sTCP:LISTEN -n -P 2>/dev/null | tail -n +2 | wc -l | tr -d ' '); echo "LISTENING_PORTS=${COUNT:-0}"; lsof -iTCP -sTCP:LISTEN -n -P 2>/dev/null | tail -n +2 | awk '{print $1, $9}' | sort -u | head -n 15)"_s,
              u"network.listening_ports"_s),
        question(u"Tout semble opérationnel côté réseau"_s, u"Network seems operational"_s, u"echo 'USER_NETWORK_ISSUE_TYPE'"_s,
                 u"network.issue_type_user"_s,
                 choices(u"Quelle est votre problématique ?"_s, u"What issue are you experiencing?"_s,
                         {
                             choice(u"no_internet"_s, u"Aucun internet sur le Mac"_s, u"No internet on the Mac"_s,
                                    Outcome::problemKey(u"network.user_no_internet"_s)),
                             choice(u"wifi_connection"_s, u"Le Wi-Fi ne se connecte pas"_s, u"Wi-Fi won't connect"_s,
                                    Outcome::problemKey(u"network.wifi_powered"_s)),
                             choice(u"browser_only"_s,
                                    u"Vous n'arrivez pas à accéder à internet uniquement depuis Safari/Chrome et les autres apps fonctionnent"_s,
                                    u"Only Safari/Chrome cannot access internet while other apps work"_s,
                                    Outcome::problemKey(u"network.scope_app_only"_s)),
                             choice(u"dns_issue"_s, u"Les sites ne se résolvent pas (DNS)"_s, u"Websites do not resolve (DNS)"_s,
                                    Outcome::problemKey(u"network.user_dns_issue"_s)),
                             choice(u"other"_s, u"Autre / je ne sais pas"_s, u"Other / not sure"_s, Outcome::resolved()),
                         })),
    };

    // Brings back Wi-Fi first, then wired devices, then waits for a default route. It reuses ORDER
    // from wifiServiceLookup, so the lookup must run before it. A service line "(2) USB LAN"
    // followed by a line with "Device: en5)" becomes the pair "USB LAN|en5"; the wireless device
    // is left out. If there are no pairs, the en devices listed by ifconfig are brought up
    // directly. ETH_DONE or ETH_PENDING reports each device, but the result depends on the route
    // alone: exit 0 once one appears, 61 after 90 seconds without one.
    const QString reenableInterfaces =
        u"WIFI_IF="_s + wifiInterface + u"; "_s + wifiServiceLookup +
        uR"(if [ -n "$WIFI_SERVICE" ]; then echo "WIFI_SERVICE_TRY=$WIFI_SERVICE"; sudo networksetup -setnetworkserviceenabled "$WIFI_SERVICE" on >/dev/null 2>&1 || true; sudo networksetup -setdhcp "$WIFI_SERVICE" >/dev/null 2>&1 || true; echo "WIFI_SERVICE_DONE=$WIFI_SERVICE"; fi; if [ -n "$WIFI_IF" ]; then sudo networksetup -setairportpower "$WIFI_IF" on >/dev/null 2>&1 || true; sudo ifconfig "$WIFI_IF" up >/dev/null 2>&1 || true; sudo ipconfig set "$WIFI_IF" DHCP >/dev/null 2>&1 || true; fi; echo 'ETH_SERVICE_TRY=Ethernet'; sudo networksetup -setnetworkserviceenabled Ethernet on >/dev/null 2>&1 || true; sudo networksetup -setdhcp Ethernet >/dev/null 2>&1 || true; echo 'ETH_SERVICE_DONE=Ethernet'; PAIRS=""; CUR=""; while IFS= read -r L; do case "$L" in \([0-9*]*\)\ *) CUR="${L#*) }" ;; *"Device: "*) DEV="${L##*Device: }"; DEV="${DEV%%\)*}"; case "$DEV" in en[0-9]*) if [ "$DEV" != "$WIFI_IF" ]; then PAIRS="$PAIRS$CUR|$DEV"$'\n'; fi ;; esac ;; esac; done <<< "$ORDER"; if [ -z "$PAIRS" ]; then echo 'ETH_NONE_FOUND'; for I in $(ifconfig -l 2>/dev/null); do case "$I" in en[0-9]*) if [ "$I" != "$WIFI_IF" ]; then echo "ETH_TRY=$I"; sudo ifconfig "$I" up >/dev/null 2>&1 || true; sudo ipconfig set "$I" DHCP >/dev/null 2>&1 || true; fi ;; esac; done; else while IFS='|' read -r S D; do [ -z "$D" ] && continue; echo "ETH_SERVICE_TRY=$S DEV=$D"; sudo networksetup -setnetworkserviceenabled "$S" on >/dev/null 2>&1 || true; sudo networksetup -setdhcp "$S" >/dev/null 2>&1 || true; sudo ifconfig "$D" up >/dev/null 2>&1 || true; sudo ipconfig set "$D" DHCP >/dev/null 2>&1 || true; echo "ETH_SERVICE_DONE=$S DEV=$D"; done <<< "$PAIRS"; fi; for I in $(ifconfig -l 2>/dev/null); do case "$I" in en[0-9]*) if [ "$I" != "$WIFI_IF" ]; then if ifconfig "$I" 2>/dev/null | grep -qE 'status: active|inet '; then echo "ETH_DONE=$I"; else echo "ETH_PENDING=$I"; fi; fi ;; esac; done; N=0; while [ "$N" -lt 90 ]; do IFACE=)"_s +
        defaultInterface +
        uR"(; if [ -n "$IFACE" ]; then echo "IFACE=$IFACE"; exit 0; fi; sleep 5; N=$((N+5)); done; echo 'NO_ROUTE'; exit 61)"_s;

    // The keys closing each repair name the problems it applies to, and one problem can have
    // several: network.has_ip is served by the interface restart, the DHCP renewal and the full
    // reset. Failure codes are not reused: the step fixes above take 41 to 44 and the repairs 51
    // to 61, so a new script needs a number of its own to stay recognisable. The DNS repair reads
    // the server list back and reports DNS_SET_OK only if the primary address is in it, otherwise
    // it exits with 58. Only the reset, which deletes configuration files, is marked aggressive.
    QList<DiagnosticRepair> repairs{
        repair(u"Activer le Wi-Fi"_s, u"Enable Wi-Fi"_s, u"Active le Wi-Fi sur l'interface sans fil principale."_s,
               u"Enable Wi-Fi on the main wireless interface."_s, ActionRisk::safe,
               {adminStep(u"Enable Wi-Fi"_s, enableWifiScript(51, 52))}, {u"network.wifi_powered"_s}),
        repair(u"Réactiver les interfaces réseau"_s, u"Re-enable network interfaces"_s,
               u"Relance le Wi-Fi et remonte les interfaces Ethernet disponibles, puis vérifie la route par défaut."_s,
               u"Restart Wi-Fi and bring up available Ethernet interfaces, then verify default route."_s, ActionRisk::advanced,
               {adminStep(u"Re-enable Wi-Fi and Ethernet"_s, reenableInterfaces)}, {u"network.default_route"_s}),
        repair(u"Soft reset Wi-Fi"_s, u"Soft reset Wi-Fi"_s, u"Redémarre proprement l'interface Wi-Fi (OFF/ON) puis vérifie son état"_s,
               u"Cleanly restart Wi-Fi interface (OFF/ON) and verify final state"_s, ActionRisk::advanced,
               {adminStep(u"Toggle Wi-Fi"_s,
                          u"WIFI_IF="_s + wifiInterface +
                              uR"(; if [ -z "$WIFI_IF" ]; then echo 'WIFI_STATE=UNKNOWN'; exit 59; fi; sudo networksetup -setairportpower "$WIFI_IF" off && sleep 2; sudo networksetup -setairportpower "$WIFI_IF" on; )"_s +
                              wifiPowerWait + u"echo 'WIFI_STATE=OFF'; exit 60"_s)},
               {u"network.user_wifi_connection"_s, u"network.wifi_powered"_s}),
        repair(u"Redémarrer l'interface réseau active"_s, u"Restart active network interface"_s,
               u"Désactive puis réactive l'interface active (Wi-Fi/Ethernet)"_s,
               u"Turn off then on the active interface (Wi-Fi/Ethernet)"_s, ActionRisk::advanced,
               {adminStep(u"Reset active interface"_s,
                          u"IFACE="_s + defaultInterface +
                              uR"(; if [ -z "$IFACE" ]; then echo 'IFACE_STATE=NO_ROUTE'; exit 53; fi; sudo ifconfig "$IFACE" down && { sleep 2; sudo ifconfig "$IFACE" up; }; if ifconfig "$IFACE" 2>/dev/null | grep -qE 'status: active|inet '; then echo "IFACE_STATE=UP:$IFACE"; else echo "IFACE_STATE=DOWN:$IFACE"; exit 54; fi)"_s)},
               {u"network.interface_up"_s, u"network.has_ip"_s, u"network.ping_ok"_s, u"network.user_no_internet"_s}),
        repair(u"Renouveler le bail DHCP"_s, u"Renew DHCP lease"_s, u"Demande une nouvelle adresse IP à l'interface active"_s,
               u"Request a fresh IP lease for the active interface"_s, ActionRisk::advanced,
               {adminStep(u"Renew DHCP"_s, renewLeaseScript(55, 56))}, {u"network.has_ip"_s, u"network.user_no_internet"_s}),
        repair(u"Corriger DNS/Proxy navigateur"_s, u"Fix browser DNS/proxy path"_s,
               u"Vider DNS et désactiver les proxys système web"_s, u"Flush DNS and disable system web proxies"_s,
               ActionRisk::advanced,
               {adminStep(u"Flush DNS"_s,
                          u"sudo dscacheutil -flushcache && sudo killall -HUP mDNSResponder && echo 'DNS_CACHE_FLUSHED' || { echo 'DNS_CACHE_FLUSH_FAILED'; exit 57; }"_s),
                adminStep(u"Disable web proxies"_s,
                          u"WIFI_IF="_s + wifiInterface + u"; "_s + wifiServiceLookup +
                              uR"(sudo networksetup -setwebproxystate "$WIFI_SERVICE" off >/dev/null 2>&1 || true; sudo networksetup -setsecurewebproxystate "$WIFI_SERVICE" off >/dev/null 2>&1 || true; sudo networksetup -setsocksfirewallproxystate "$WIFI_SERVICE" off >/dev/null 2>&1 || true; echo 'PROXY_DISABLED')"_s)},
               {u"network.scope_app_only"_s, u"network.dns_resolves"_s, u"network.has_dns"_s, u"network.user_dns_issue"_s}),
        repair(u"Utiliser DNS Cloudflare ("_s + dns1 + u')', u"Use Cloudflare DNS ("_s + dns1 + u')',
               u"Configure les DNS Cloudflare rapides et sécurisés"_s, u"Configure fast and secure Cloudflare DNS"_s,
               ActionRisk::advanced,
               {adminStep(u"Set Cloudflare DNS"_s,
                          u"WIFI_IF="_s + wifiInterface + u"; "_s + wifiServiceLookup +
                              uR"(sudo networksetup -setdnsservers "$WIFI_SERVICE" )"_s + dns1 + u' ' + dns2 +
                              uR"( && sudo dscacheutil -flushcache && sudo killall -HUP mDNSResponder; CURRENT=$(networksetup -getdnsservers "$WIFI_SERVICE" 2>/dev/null | tr '\n' ' '); case "$CURRENT" in *)"_s +
                              dns1 + uR"(*) echo 'DNS_SET_OK' ;; *) echo 'DNS_SET_KO'; exit 58 ;; esac)"_s)},
               {u"network.dns_resolves"_s, u"network.has_dns"_s, u"network.user_dns_issue"_s, u"network.scope_app_only"_s}),
        DiagnosticRepair(
            u"Réinitialiser la configuration réseau"_s, u"Reset network configuration"_s,
            u"Supprime les fichiers de config réseau (redémarrage nécessaire)"_s, u"Delete network config files (restart required)"_s,
            ActionRisk::aggressive,
            {adminStep(u"Reset network config"_s,
                       u"sudo rm -f /Library/Preferences/SystemConfiguration/com.apple.airport.preferences.plist /Library/Preferences/SystemConfiguration/com.apple.network.identification.plist /Library/Preferences/SystemConfiguration/NetworkInterfaces.plist && echo 'Config réseau réinitialisée — redémarrage requis'"_s),
             userStep(u"Invite restart"_s,
                      uR"(osascript -e 'display dialog "La configuration réseau a été réinitialisée. Redémarrez votre Mac pour finaliser." buttons {"OK"} default button "OK" with icon caution' >/dev/null 2>&1 || true)"_s)},
            {u"network.default_route"_s, u"network.wifi_powered"_s, u"network.interface_up"_s, u"network.has_ip"_s,
             u"network.ping_ok"_s, u"network.dns_resolves"_s, u"network.has_dns"_s, u"network.scope_app_only"_s,
             u"network.user_no_internet"_s, u"network.user_wifi_connection"_s, u"network.user_dns_issue"_s},
            u"Un redémarrage du Mac sera nécessaire après cette opération."_s,
            u"A Mac restart will be required after this operation."_s),
    };
    // Maps a problem key to related keys, in order. For a failed ping these are the route, the
    // interface, the address and then name resolution. The links contain no loop: followed far
    // enough they end at default_route, interface_up, has_ip or has_dns, which have no entry of
    // their own; for example scope_app_only leads to user_dns_issue, then dns_resolves, then
    // has_dns. Keep it so when adding an entry. Every key used here is also listed by at least one
    // repair, the full reset.
    QMap<QString, QStringList> fallbacks{
        {u"network.ping_ok"_s,
         {u"network.default_route"_s, u"network.interface_up"_s, u"network.has_ip"_s, u"network.dns_resolves"_s}},
        {u"network.wifi_powered"_s,
         {u"network.user_wifi_connection"_s, u"network.interface_up"_s, u"network.has_ip"_s, u"network.ping_ok"_s}},
        {u"network.scope_app_only"_s, {u"network.user_dns_issue"_s, u"network.dns_resolves"_s, u"network.has_dns"_s}},
        {u"network.dns_resolves"_s, {u"network.has_dns"_s}},
        {u"network.user_wifi_connection"_s,
         {u"network.user_no_internet"_s, u"network.scope_app_only"_s, u"network.user_dns_issue"_s}},
        {u"network.user_no_internet"_s, {u"network.scope_app_only"_s, u"network.user_dns_issue"_s}},
        {u"network.user_dns_issue"_s, {u"network.dns_resolves"_s, u"network.has_dns"_s}},
    };
    // The three containers are moved into the category, so they must not be read after this point.
    // The identifier "network" is also the prefix of every key above.
    return DiagnosticCategory(u"network"_s, u"wifi"_s, AccentColor::system(SystemColor::indigo), u"Réseau / Wi-Fi"_s,
                              u"Network / Wi-Fi"_s, u"Pas d'internet, Wi-Fi, DNS, connectivité"_s,
                              u"No internet, Wi-Fi, DNS, connectivity"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
