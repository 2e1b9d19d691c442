#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"
#include "Velmoras/actions/ActionsKeys.h"
#include "Velmoras/model/ScanCategoryCleanup.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Finds the Wi-Fi device (en0 when none is named) and the network service bound to it ("Wi-Fi"
// when none is), in WIFI_IF and WIFI_SERVICE.
const QString& prelude() {
    static const QString text =
        uR"~(WIFI_IF=$(networksetup -listallhardwareports 2>/dev/null | awk '/Hardware Port: Wi-Fi|Hardware Port: AirPort/{getline; if ($1=="Device:") print $2}' | head -n1); [ -n "$WIFI_IF" ] || WIFI_IF=en0; WIFI_SERVICE=$(networksetup -listnetworkserviceorder 2>/dev/null | awk -v dev="$WIFI_IF" '/^\([0-9*]+\) /{svc=$0; sub(/^\([0-9*]+\) /,"",svc)} /Device: /{line=$0; sub(/^.*Device: /,"",line); sub(/\).*/,"",line); if (line == dev) print svc}' | head -n1); [ -n "$WIFI_SERVICE" ] || WIFI_SERVICE='Wi-Fi';)~"_s;
    return text;
}

// The prelude, one blank, then the command that uses $WIFI_SERVICE.
QString withWifiService(const QString& suffix) { return prelude() + u' ' + suffix; }

}  // namespace

QString wifiServicePrelude() { return prelude(); }

QString publicIPEchoURL() {
    const QString fallback = defaultPublicIPEchoURL();
    const std::optional<QString> stored = SettingsStore::standard().stringValue(publicIPEchoURLDefaultsKey);
    if (!stored) return fallback;
    const QUrl url(*stored, QUrl::StrictMode);
    const bool blank = std::any_of(stored->cbegin(), stored->cend(), [](QChar c) { return c.isSpace(); });
    if (blank || stored->isEmpty() || !url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return fallback;
    return *stored;
}

QString publicIPCommand(const QString& url) { return publicIPCommand(url, u"Pas de connexion internet"_s); }

QString publicIPCommand(const QString& url, const QString& offline) {
    return u"curl -s --max-time 5 "_s + shellQuoted(url) + u" || echo '"_s + offline + u"'"_s;
}

QList<OptimizerAction> buildNetworkActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Diagnostic réseau complet"_s, u"Complete network diagnostics"_s},
            .subtitle = {u"Diagnostic réseau complet : interfaces actives, IP publique, table de routage, DNS configurés et test de connectivité"_s,
                         u"Complete network diagnostic: active interfaces, public IP, routing table, DNS configured and connectivity test"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Interfaces réseau"_s, u"Network interfaces"_s}, uR"~(ifconfig | grep -E '^[a-z]|inet ' | head -n 40)~"_s},
                    {{u"IP publique"_s, u"Public IP"_s}, publicIPCommand(publicIPEchoURL())},
                    {{u"Table de routage"_s, u"Routing table"_s}, uR"~(netstat -rn | head -n 20)~"_s},
                    {{u"DNS actuel"_s, u"Current DNS"_s}, uR"~(scutil --dns | grep 'nameserver' | sort -u | head -n 10)~"_s},
                    {both(u"Ping test"_s), uR"~(ping -c 4 8.8.8.8)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Connexions actives"_s, u"Active connections"_s},
            .subtitle = {u"Affiche les connexions réseau actives, les ports en écoute et les statistiques de paquets par protocole"_s,
                         u"Shows active network connections, listening ports, and packet statistics by protocol"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Connexions ESTABLISHED"_s, u"ESTABLISHED connections"_s}, uR"~(lsof -i -n -P 2>/dev/null | grep ESTABLISHED | head -n 30)~"_s},
                    {{u"Ports en écoute (LISTEN)"_s, u"Listening ports (LISTEN)"_s}, uR"~(lsof -i -n -P 2>/dev/null | grep LISTEN | head -n 20)~"_s},
                    {{u"Stats réseau"_s, u"Network Stats"_s}, uR"~(netstat -s | grep -E 'packets|errors' | head -n 15)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Interfaces Wi-Fi"_s, u"Wi-Fi interfaces"_s},
            .subtitle = {u"Affiche les informations Wi-Fi détaillées : SSID, qualité du signal, canal, débit et réseaux à portée"_s,
                         u"Shows detailed Wi-Fi information: SSID, signal quality, channel, speed and networks in range"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Info Wi-Fi actuel"_s, u"Current Wi-Fi info"_s}, uR"~(/System/Library/PrivateFrameworks/Apple80211.framework/Versions/Current/Resources/airport -I)~"_s},
                    {{u"Réseaux Wi-Fi proches"_s, u"Nearby Wi-Fi networks"_s}, uR"~(/System/Library/PrivateFrameworks/Apple80211.framework/Versions/Current/Resources/airport -s 2>/dev/null | head -n 20)~"_s},
                    {{u"Lister tous les services réseau"_s, u"List all network services"_s}, uR"~(networksetup -listallnetworkservices)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Vider cache ARP"_s, u"Clear ARP cache"_s},
            .subtitle = {u"Vide le cache de résolution ARP pour résoudre les conflits d'adresses IP sur le réseau local"_s,
                         u"Clears the ARP resolution cache to resolve IP address conflicts on the local network"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Table ARP actuelle"_s, u"Current ARP table"_s}, uR"~(arp -a | head -n 15)~"_s},
                    {{u"Vider le cache ARP"_s, u"Clear ARP cache"_s}, uR"~(arp -a -d 2>/dev/null || true; echo 'Cache ARP vidé')~"_s, asAdmin},
                },
        },
        // 5.
        {
            .title = {u"Configuration DNS personnalisée"_s, u"Custom DNS configuration"_s},
            .subtitle = {u"Configure les DNS Cloudflare (1.1.1.1) sur Wi-Fi pour une navigation plus rapide et plus privée"_s,
                         u"Configure Cloudflare DNS (1.1.1.1) over Wi-Fi for faster, more private browsing"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"DNS actuels"_s, u"Current DNS"_s}, withWifiService(uR"~(networksetup -getdnsservers "$WIFI_SERVICE" 2>/dev/null || echo "Service Wi-Fi non trouvé: $WIFI_SERVICE")~"_s)},
                    {{u"Appliquer DNS 1.1.1.1 + 8.8.8.8"_s, u"Apply DNS 1.1.1.1 + 8.8.8.8"_s}, withWifiService(uR"~(networksetup -setdnsservers "$WIFI_SERVICE" 1.1.1.1 8.8.8.8 && echo "DNS mis à jour sur $WIFI_SERVICE")~"_s), asAdmin},
                    {{u"Vider le cache DNS"_s, u"Clear DNS cache"_s}, uR"~(dscacheutil -flushcache; killall -HUP mDNSResponder)~"_s, asAdmin},
                },
        },
        // 6.
        {
            .title = {u"Réinitialiser DNS (DHCP)"_s, u"Reset DNS (DHCP)"_s},
            .subtitle = {u"Retire les DNS manuels et remet les DNS automatiques fournis par le routeur via DHCP"_s,
                         u"Removes manual DNS and puts back automatic DNS provided by the router via DHCP"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Remettre les DNS automatiques (DHCP)"_s, u"Reset automatic DNS (DHCP)"_s}, withWifiService(uR"~(networksetup -setdnsservers "$WIFI_SERVICE" Empty && echo "DNS réinitialisés (DHCP) sur $WIFI_SERVICE")~"_s), asAdmin},
                    {{u"Vider le cache DNS"_s, u"Clear DNS cache"_s}, uR"~(dscacheutil -flushcache; killall -HUP mDNSResponder)~"_s, asAdmin},
                },
        },
        // 7.
        {
            .title = {u"Diagnostic réseau local Bonjour"_s, u"Hello local network diagnostics"_s},
            .subtitle = {u"Diagnostique le service Bonjour et la résolution de noms locaux (.local) pour identifier les problèmes de découverte réseau"_s,
                         u"Diagnoses Bonjour service and local name resolution (.local) to identify network discovery issues"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Scanner les services Bonjour locaux"_s, u"Scan local Bonjour services"_s}, uR"~(dns-sd -B _services._dns-sd._udp local. & sleep 3; kill $! 2>/dev/null; echo 'Scan terminé')~"_s},
                    {{u"Configuration des interfaces réseau"_s, u"Configuring network interfaces"_s}, uR"~(scutil --nwi)~"_s},
                },
        },
        // 8.
        {
            .title = {u"Changer les DNS (fournisseur)"_s, u"Change DNS (provider)"_s},
            .subtitle = {u"Configure un serveur DNS au choix sur l'interface Wi-Fi — Cloudflare 1.1.1.1, Google 8.8.8.8, Quad9 9.9.9.9 ou personnalisé"_s,
                         u"Configures a DNS server of your choice on the Wi-Fi interface — Cloudflare 1.1.1.1, Google 8.8.8.8, Quad9 9.9.9.9 or custom"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"DNS_PRIMARY"_s,
                        .label = {u"DNS Primaire"_s, u"Primary DNS"_s},
                        .kind = ParameterKind::picker,
                        .options =
                            {
                                {both(u"Cloudflare 1.1.1.1"_s), u"1.1.1.1"_s},
                                {both(u"Google 8.8.8.8"_s), u"8.8.8.8"_s},
                                {both(u"Quad9 9.9.9.9"_s), u"9.9.9.9"_s},
                                {both(u"OpenDNS 208.67.222.222"_s), u"208.67.222.222"_s},
                            },
                        .defaultValue = u"1.1.1.1"_s,
                    },
                    {
                        .key = u"DNS_SECONDARY"_s,
                        .label = {u"DNS Secondaire"_s, u"Secondary DNS"_s},
                        .kind = ParameterKind::picker,
                        .options =
                            {
                                {both(u"Cloudflare 1.0.0.1"_s), u"1.0.0.1"_s},
                                {both(u"Google 8.8.4.4"_s), u"8.8.4.4"_s},
                                {both(u"Quad9 149.112.112.112"_s), u"149.112.112.112"_s},
                                {both(u"OpenDNS 208.67.220.220"_s), u"208.67.220.220"_s},
                            },
                        .defaultValue = u"1.0.0.1"_s,
                    },
                },
            .steps =
                {
                    {{u"Appliquer les DNS"_s, u"Apply DNS"_s}, withWifiService(uR"~(networksetup -setdnsservers "$WIFI_SERVICE" {{DNS_PRIMARY}} {{DNS_SECONDARY}} && echo "DNS appliqués sur $WIFI_SERVICE: {{DNS_PRIMARY}} / {{DNS_SECONDARY}}")~"_s), asAdmin},
                    {{u"Vider le cache DNS"_s, u"Clear DNS cache"_s}, uR"~(dscacheutil -flushcache; killall -HUP mDNSResponder && echo 'Cache DNS vidé')~"_s, asAdmin},
                    {{u"Vérifier les DNS actifs"_s, u"Check active DNS"_s}, uR"~(scutil --dns | grep nameserver | sort -u | head -n 6)~"_s},
                },
        },
        // 9.
        {
            .title = {u"Interfaces réseau détaillées"_s, u"Detailed network interfaces"_s},
            .subtitle = {u"Affiche toutes les interfaces réseau matérielles avec leur adresse MAC, statut et débit Wi-Fi actuel"_s,
                         u"Shows all hardware network interfaces with their MAC address, status and current Wi-Fi speed"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Ports matériels réseau"_s, u"Network hardware ports"_s}, uR"~(networksetup -listallhardwareports)~"_s},
                    {{u"Statut des interfaces actives"_s, u"Status of active interfaces"_s}, uR"~(ifconfig | grep -E '^[a-z]|status|inet |media' | head -n 40)~"_s},
                    {{u"Débit actuel Wi-Fi"_s, u"Current Wi-Fi speed"_s}, uR"~(/System/Library/PrivateFrameworks/Apple80211.framework/Versions/Current/Resources/airport -I 2>/dev/null | grep -E 'lastTxRate|maxRate|SSID' || echo 'Wi-Fi non disponible')~"_s},
                },
        },
        // 10.
        {
            .title = {u"Wi-Fi (activer/désactiver)"_s, u"Wi-Fi (enable/disable)"_s},
            .subtitle = {u"Active ou désactive l'interface Wi-Fi du Mac — utile pour forcer une reconnexion ou économiser la batterie"_s,
                         u"Turns the Mac's Wi-Fi interface on or off — useful for forcing a reconnection or saving battery power"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(networksetup -getairportpower en0 2>/dev/null | grep -q 'On' && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(networksetup -setairportpower en0 off && echo 'Wi-Fi désactivé')~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer Wi-Fi"_s, u"Enable WiFi"_s}, uR"~(networksetup -setairportpower en0 on && echo 'Wi-Fi activé')~"_s},
                },
        },
        // 11.
        {
            .title = {u"Statut des proxies réseau"_s, u"Status of network proxies"_s},
            .subtitle = {u"Vérifie la configuration des proxies HTTP, HTTPS et SOCKS sur l'interface Wi-Fi active"_s,
                         u"Checks the configuration of HTTP, HTTPS and SOCKS proxies on the active Wi-Fi interface"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Proxy HTTP"_s, u"HTTP Proxy"_s}, uR"~(networksetup -getwebproxy Wi-Fi 2>/dev/null || echo 'Service Wi-Fi non trouvé')~"_s},
                    {{u"Proxy HTTPS"_s, u"HTTPS Proxy"_s}, uR"~(networksetup -getsecurewebproxy Wi-Fi 2>/dev/null || echo 'Non configuré')~"_s},
                    {both(u"Proxy SOCKS"_s), uR"~(networksetup -getsocksfirewallproxy Wi-Fi 2>/dev/null || echo 'Non configuré')~"_s},
                    {{u"Proxy auto (PAC)"_s, u"Auto Proxy (PAC)"_s}, uR"~(networksetup -getautoproxyurl Wi-Fi 2>/dev/null || echo 'Non configuré')~"_s},
                },
        },
        // 12.
        {
            .title = {u"Statut des connexions VPN"_s, u"Status of VPN connections"_s},
            .subtitle = {u"Liste toutes les configurations VPN et leur état de connexion actuel"_s,
                         u"Lists all VPN configurations and their current connection status"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Connexions VPN configurées"_s, u"Configured VPN Connections"_s}, uR"~(scutil --nc list 2>/dev/null || echo 'Aucune configuration VPN trouvée')~"_s},
                    {{u"Tunnels réseau actifs"_s, u"Active network tunnels"_s}, uR"~(ifconfig 2>/dev/null | grep -A2 -E 'utun|ipsec|ppp' | head -n 20 || echo 'Aucun tunnel actif')~"_s},
                },
        },
        // 13.
        {
            .title = {u"Test qualité réseau (networkQuality)"_s, u"Network quality test (networkQuality)"_s},
            .subtitle = {u"Mesure la bande passante et la latence de la connexion internet avec l'outil Apple intégré (macOS 12+)"_s,
                         u"Measures internet connection bandwidth and latency with built-in Apple tool (macOS 12+)"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Test de qualité réseau"_s, u"Network quality test"_s}, uR"~(networkQuality -s 2>/dev/null || echo 'Commande networkQuality non disponible (macOS 12+ requis)')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::network, rows);
}

}  // namespace velmoras
