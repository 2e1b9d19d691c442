#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// The active Wi-Fi connection of NetworkManager, in CON; stops when there is none.
const QString wifiConnection =
    uR"~(CON=$(nmcli -t -f TYPE,NAME connection show --active | awk -F: '$1 == "802-11-wireless" {sub(/^[^:]*:/, ""); gsub(/\\:/, ":"); print; exit}'); [ -n "$CON" ] || { echo '⟦Aucune connexion Wi-Fi active|No active Wi-Fi connection⟧' >&2; exit 1; };)~"_s;

QString setDns(const QString& servers, const QString& message) {
    return wifiConnection + u" nmcli connection modify \"$CON\" ipv4.dns \""_s + servers +
           u"\" ipv4.ignore-auto-dns yes && nmcli connection up \"$CON\" >/dev/null && echo \""_s + message + u"\""_s;
}

const QString activeDns = uR"~(resolvectl dns 2>/dev/null || grep -E '^nameserver' /etc/resolv.conf)~"_s;

}  // namespace

std::vector<LinuxSide> networkLinuxSides() {
    const std::vector<Condition> wifi = {needs(Requirement::networkManager), needs(Requirement::wifi)};
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Interfaces réseau"_s, u"Network interfaces"_s}, uR"~(ip -brief addr)~"_s},
             {{u"IP publique"_s, u"Public IP"_s}, publicIPCommand(publicIPEchoURL(), said({u"Pas de connexion internet"_s, u"No internet connection"_s}))},
             {{u"Table de routage"_s, u"Routing table"_s}, uR"~(ip route | head -n 20)~"_s},
             {{u"DNS actuel"_s, u"Current DNS"_s}, activeDns},
             {{u"Test ping"_s, u"Ping test"_s}, uR"~(ping -c 4 -W 2 8.8.8.8)~"_s},
         },
         .conditions = {iproute(), needs(u"ping"_s, u"iputils-ping"_s)}},
        // 2.
        {.steps = {
             {{u"Connexions ESTABLISHED"_s, u"ESTABLISHED connections"_s}, uR"~(ss -tnp state established | head -n 30)~"_s},
             {{u"Ports en écoute (LISTEN)"_s, u"Listening ports (LISTEN)"_s}, uR"~(ss -tlnp | head -n 20)~"_s},
             {{u"Statistiques réseau"_s, u"Network Stats"_s}, uR"~(nstat -az 2>/dev/null | grep -Ei 'err|retrans' | head -n 15)~"_s},
         },
         .conditions = {iproute()}},
        // 3.
        {.steps = {
             {{u"Réseaux Wi-Fi à portée"_s, u"Wi-Fi networks in range"_s}, uR"~(nmcli -f IN-USE,SSID,SIGNAL,CHAN,RATE dev wifi list | head -n 20)~"_s},
             {{u"Liaison Wi-Fi actuelle"_s, u"Current Wi-Fi link"_s}, wifiInterfacePrelude() + uR"~( iw dev "$WIFI_IF" link)~"_s},
             {{u"Connexions configurées"_s, u"Configured connections"_s}, uR"~(nmcli connection show)~"_s},
         },
         .conditions = {needs(Requirement::networkManager), needs(Requirement::wifi), needs(u"iw"_s)}},
        // 4.
        {.steps = {
             {{u"Table ARP actuelle"_s, u"Current ARP table"_s}, uR"~(ip neigh show | head -n 15)~"_s},
             {{u"Vider le cache ARP"_s, u"Clear ARP cache"_s}, uR"~(ip neigh flush all && echo '⟦Cache ARP vidé|ARP cache cleared⟧')~"_s, asAdmin},
         },
         .conditions = {iproute()}},
        // 5.
        {.steps = {
             {{u"DNS Cloudflare et Google sur le Wi-Fi"_s, u"Cloudflare and Google DNS on Wi-Fi"_s}, setDns(u"1.1.1.1 8.8.8.8"_s, u"DNS: 1.1.1.1 8.8.8.8"_s)},
             {{u"Vérifier les DNS actifs"_s, u"Check active DNS"_s}, activeDns},
         },
         .conditions = wifi,
         // Changes the Wi-Fi connection's DNS servers.
         .analyzeOnly = false},
        // 6.
        {.steps = {
             {{u"DNS automatiques (DHCP) sur le Wi-Fi"_s, u"Automatic DNS (DHCP) on Wi-Fi"_s}, wifiConnection + uR"~( nmcli connection modify "$CON" ipv4.dns '' ipv4.ignore-auto-dns no && nmcli connection up "$CON" >/dev/null && echo '⟦DNS automatiques rétablis|Automatic DNS restored⟧')~"_s},
             {{u"Vérifier les DNS actifs"_s, u"Check active DNS"_s}, activeDns},
         },
         .conditions = wifi,
         // Changes the Wi-Fi connection's DNS servers.
         .analyzeOnly = false},
        // 7.
        {.steps = {
             {{u"Scanner les services du réseau local (mDNS)"_s, u"Scan local network services (mDNS)"_s}, uR"~(timeout 10 avahi-browse -a -t -r -p 2>/dev/null | head -n 40; echo '⟦Scan terminé|Scan finished⟧')~"_s},
             {{u"Configuration des interfaces"_s, u"Interface configuration"_s}, uR"~(resolvectl mdns 2>/dev/null || ip -brief link)~"_s},
         },
         .conditions = {needs(u"avahi-browse"_s, u"avahi-utils"_s), iproute()},
         // The network diagnostic reader reads interfaces and resolvers, not mDNS services.
         .resultParser = ResultParser::generic},
        // 8.
        {.steps = {
             {{u"Appliquer les DNS choisis sur le Wi-Fi"_s, u"Apply the chosen DNS on Wi-Fi"_s}, setDns(u"{{DNS_PRIMARY}} {{DNS_SECONDARY}}"_s, u"DNS: {{DNS_PRIMARY}} {{DNS_SECONDARY}}"_s)},
             {{u"Vérifier les DNS actifs"_s, u"Check active DNS"_s}, activeDns},
         },
         .conditions = wifi,
         // Changes the Wi-Fi connection's DNS servers.
         .analyzeOnly = false},
        // 9.
        {.steps = {
             {{u"Ports matériels réseau"_s, u"Network hardware ports"_s}, uR"~(ip -brief link)~"_s},
             {{u"État détaillé des interfaces"_s, u"Detailed interface status"_s}, uR"~(for i in $(ls /sys/class/net); do echo "$i: $(cat /sys/class/net/$i/operstate 2>/dev/null), $(cat /sys/class/net/$i/speed 2>/dev/null || echo '?') Mb/s, $(cat /sys/class/net/$i/address 2>/dev/null)"; done)~"_s},
             {{u"Débit Wi-Fi actuel"_s, u"Current Wi-Fi speed"_s}, wifiInterfacePrelude() + uR"~( [ -n "$WIFI_IF" ] && /usr/sbin/iw dev "$WIFI_IF" link 2>/dev/null || echo '⟦Wi-Fi non disponible|Wi-Fi not available⟧')~"_s},
         },
         .conditions = {iproute()}},
        // 10.
        {.steps = {
             {{u"Activer le Wi-Fi"_s, u"Enable Wi-Fi"_s}, uR"~(nmcli radio wifi on && echo '⟦Wi-Fi activé|Wi-Fi on⟧')~"_s},
         },
         .toggle = ToggleRow{
             .checkCommand = uR"~(s=$(nmcli radio wifi 2>/dev/null) && { [ "$s" = enabled ] && echo 1 || echo 0; })~"_s,
             .disableCommand = uR"~(nmcli radio wifi off && echo '⟦Wi-Fi désactivé|Wi-Fi off⟧')~"_s,
             .requiresAdmin = false,
         },
         .conditions = wifi},
        // 11.
        {.steps = {
             {{u"Mode de proxy du bureau"_s, u"Desktop proxy mode"_s}, uR"~(gsettings get org.gnome.system.proxy mode 2>/dev/null || echo '⟦Réglages de proxy GNOME indisponibles|GNOME proxy preferences unavailable⟧')~"_s},
             {{u"Proxy HTTP et HTTPS"_s, u"HTTP and HTTPS proxy"_s}, uR"~(gsettings list-recursively org.gnome.system.proxy.http 2>/dev/null || echo '⟦Proxy HTTP non configuré|HTTP proxy not configured⟧'; gsettings list-recursively org.gnome.system.proxy.https 2>/dev/null || echo '⟦Proxy HTTPS non configuré|HTTPS proxy not configured⟧')~"_s},
             {{u"Proxy automatique (PAC)"_s, u"Auto Proxy (PAC)"_s}, uR"~(gsettings get org.gnome.system.proxy autoconfig-url 2>/dev/null || echo '⟦Non configuré|Not configured⟧')~"_s},
             {{u"Proxy SOCKS et variables d'environnement"_s, u"SOCKS proxy and environment variables"_s}, uR"~(gsettings list-recursively org.gnome.system.proxy.socks 2>/dev/null || echo '⟦Proxy SOCKS non configuré|SOCKS proxy not configured⟧'; env | grep -i '_proxy=' || echo '⟦Aucune variable de proxy|No proxy variable⟧')~"_s},
         },
         // Reads only ("set" is in "gsettings get").
         .analyzeOnly = true},
        // 12.
        {.steps = {
             {{u"Connexions VPN configurées"_s, u"Configured VPN Connections"_s}, uR"~(nmcli -f NAME,TYPE,DEVICE connection show 2>/dev/null | grep -Ei 'vpn|wireguard' || echo '⟦Aucune configuration VPN trouvée|No VPN configuration found⟧')~"_s},
             {{u"Tunnels réseau actifs"_s, u"Active network tunnels"_s}, uR"~(ip -brief link | grep -E '^(tun|tap|wg|ppp)' || echo '⟦Aucun tunnel actif|No active tunnel⟧')~"_s},
         },
         .conditions = {iproute()}},
        // 13.
        {.steps = {
             {{u"Test de qualité réseau"_s, u"Network quality test"_s}, uR"~(speedtest-cli --simple)~"_s},
         },
         .conditions = {needs(u"speedtest-cli"_s)}},
    });
}

}  // namespace velmoras::catalog
