/*
 * Interprets the output of the audio, network and Bluetooth probes and returns an ok or problem
 * result with a message in the chosen language. Most rules look for a marker such as IFACE= or
 * BT_STATE= first and, if it is missing, fall back to words found in the raw output of system
 * tools. The order of the tests is part of the logic, because some markers contain others. The
 * table at the end connects each check key to its rule, and the rules share no changing state.
 */
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"
#include "Velmoras/troubleshoot/engine/OutputHelpers.h"

#include <QRegularExpression>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

using R = DiagnosticStepResult;
using L = RuleLanguage;

// Audio

R audioOutputDevice(const QString& t, const L& l) {
    // The text comes straight from a system tool and can be long, so it is cut to 80 characters.
    // The rule is informative: even an unknown device gives an ok result.
    const QString x = t.isEmpty() ? l.pick(u"Périphérique de sortie inconnu"_s, u"Unknown output device"_s)
                                  : firstCharacters(t, 80);
    return l.ok(u"Sortie : "_s + x, u"Output: "_s + x);
}

R audioSoundTest(const QString& t, const L& l) {
    if (t.contains(u"PLAYED")) return l.ok(u"Son de test joué"_s, u"Test sound played"_s);
    return l.problem(u"Impossible de jouer le son de test"_s, u"Unable to play test sound"_s);
}

R audioDaemonRunning(const QString& t, const L& l) {
    // NOT_RUNNING contains RUNNING, so the negative form has to be ruled out first. Testing for
    // RUNNING alone would report a stopped service as active.
    if (!t.contains(u"NOT_RUNNING") && t.contains(u"RUNNING")) return l.ok(u"coreaudiod actif"_s, u"coreaudiod active"_s);
    return l.problem(u"coreaudiod inactif"_s, u"coreaudiod inactive"_s);
}

R audioDevicesPresent(const QString& t, const L& l) {
    if (t.contains(u"Output") || t.contains(u"Input") || t.contains(u"Audio")) {
        return l.ok(u"Périphériques audio détectés"_s, u"Audio devices detected"_s);
    }
    return l.problem(u"Aucun périphérique audio trouvé"_s, u"No audio devices found"_s);
}

R audioVolumeNonzero(const QString& t, const L& l) {
    // Upper-casing first lets the marker be removed whatever its case. VOLUME=45 leaves 45, and
    // VOLUME=0 leads to the problem at the end.
    const auto n = firstDigitRun(t.toUpper().remove(u"VOLUME="_s));
    // An output without a readable level, such as VOLUME=missing value, has no digits. That is no
    // proof of silence, so it passes.
    if (!n) return l.ok(u"Volume non déterminé"_s, u"Volume not determined"_s);
    if (*n > 0) return l.ok(u"Volume : "_s + number(*n) + u'%', u"Volume: "_s + number(*n) + u'%');
    return l.problem(u"Volume à 0%"_s, u"Volume at 0%"_s);
}

R audioNotMuted(const QString& t, const L& l) {
    const QString lower = t.toLower();
    // A bare true or false is accepted only when it is the entire text, whereas the marked form
    // may stand anywhere in it. Lower-casing makes MUTED=false match.
    if (lower.contains(u"muted=false") || lower == u"false") return l.ok(u"Son activé"_s, u"Sound activated"_s);
    if (lower.contains(u"muted=true") || lower == u"true") return l.problem(u"Son coupé (muet)"_s, u"Sound muted (muted)"_s);
    return l.ok(u"État muet non déterminé"_s, u"Mute state not determined"_s);
}

// Network

R noDefaultRoute(const L& l) { return l.problem(u"Aucune route réseau par défaut"_s, u"No default network route"_s); }

R networkDefaultRoute(const QString& t, const L& l) {
    if (t.contains(u"NO_ROUTE") || t.isEmpty()) return noDefaultRoute(l);
    const auto iface = markerValue(u"IFACE="_s, t);
    // When the marker is missing or has no value, the raw text is shown instead, so the message
    // still says something about the route.
    const QString x = iface && !iface->isEmpty() ? *iface : t;
    return l.ok(u"Interface active : "_s + x, u"Active interface: "_s + x);
}

R networkWifiPowered(const QString& t, const L& l) {
    const QString u = t.toUpper();
    // A missing route is decided first, since without an active interface the Wi-Fi tests below
    // have nothing to describe.
    if (u.contains(u"WIFI_STATE=NO_ROUTE") || t.contains(u"NO_ROUTE")) {
        return l.problem(u"Aucune interface réseau active"_s, u"No active network interface"_s);
    }
    const auto viaOther = [&](const QString& x) {
        return l.ok(u"Connexion via "_s + x + u" (Ethernet/autre)"_s, u"Connection via "_s + x + u" (Ethernet/other)"_s);
    };
    const auto state = markerValue(u"WIFI_STATE="_s, t);
    // Being connected through something other than Wi-Fi is fine. WIFI_STATE=NOT_WIFI:en5 gives
    // Connection via en5 (Ethernet/other).
    if (state && state->startsWith(u"NOT_WIFI:")) return viaOther(QString(*state).remove(u"NOT_WIFI:"_s));
    if (u.contains(u"WIFI_STATE=NOT_WIFI:") || t.startsWith(u"NOT_WIFI:")) {
        // The longer marker must be removed first. If NOT_WIFI: went first, a leftover WIFI_STATE=
        // would end up in the message.
        return viaOther(QString(t).remove(u"WIFI_STATE=NOT_WIFI:"_s).remove(u"NOT_WIFI:"_s));
    }
    // The bare word On is looked up in the original text and not in the upper-cased copy, where ON
    // would also match inside words such as CONNECTION.
    if (u.contains(u"WIFI_STATE=ON") || u.contains(u"WIFI_ON") || t.contains(u"On")) {
        return l.ok(u"Wi-Fi activé"_s, u"Wi-Fi enabled"_s);
    }
    if (u.contains(u"WIFI_STATE=OFF") || t.contains(u"Off")) return l.problem(u"Wi-Fi désactivé"_s, u"Wi-Fi disabled"_s);
    // An unknown state is passed on as ok with the raw text in the message, not treated as Wi-Fi
    // being off.
    return l.ok(u"État Wi-Fi: "_s + t, u"Wi-Fi Status: "_s + t);
}

R networkInterfaceUp(const QString& t, const L& l) {
    const auto state = markerValue(u"IFACE_STATE="_s, t);
    // The part after the verdict is the interface name, so IFACE_STATE=UP:en0 is shown as Active
    // network interface (en0).
    if (state && state->startsWith(u"UP:")) {
        const QString x = QString(*state).remove(u"UP:"_s);
        return l.ok(u"Interface réseau active ("_s + x + u')', u"Active network interface ("_s + x + u')');
    }
    if (state && state->startsWith(u"DOWN:")) {
        const QString x = QString(*state).remove(u"DOWN:"_s);
        return l.problem(u"Interface réseau inactive ("_s + x + u')', u"Inactive network interface ("_s + x + u')');
    }
    if (t.contains(u"IFACE_STATE=NO_ROUTE")) return noDefaultRoute(l);
    if (t.contains(u"active") || t.contains(u"inet ")) return l.ok(u"Interface réseau active"_s, u"Active network interface"_s);
    return l.problem(u"Interface réseau inactive ou déconnectée"_s, u"Network interface inactive or disconnected"_s);
}

R networkHasIp(const QString& t, const L& l) {
    const auto noIp = [&] { return l.problem(u"Pas d'adresse IP attribuée"_s, u"No IP address assigned"_s); };
    // Once the marker is found it decides alone: NONE or an empty value means no address, and the
    // raw text is not consulted.
    if (const auto ip = markerValue(u"IP="_s, t)) {
        if (*ip != u"NONE" && !ip->isEmpty()) return l.ok(u"IP : "_s + *ip, u"IP: "_s + *ip);
        return noIp();
    }
    // Without the marker, non-empty text that lacks NO_IP is shown as the address itself.
    if (!t.contains(u"NO_IP") && !t.isEmpty()) return l.ok(u"IP : "_s + t, u"IP: "_s + t);
    return noIp();
}

R networkPingOk(const QString& t, const L& l) {
    const auto ok = [&] { return l.ok(u"Connexion internet OK"_s, u"Internet connection OK"_s); };
    const auto fail = [&] {
        return l.problem(u"Pas de réponse ping — pas d'accès internet"_s, u"No ping response — no internet access"_s);
    };
    // The explicit tokens take precedence over the raw ping wording tested below. Anything
    // unrecognised, including empty output, counts as no internet access.
    if (t.contains(u"PING_OK")) return ok();
    if (t.contains(u"PING_FAIL")) return fail();
    if (t.contains(u"bytes from") || t.contains(u"round-trip")) return ok();
    return fail();
}

R networkDnsResolves(const QString& t, const L& l) {
    const auto ok = [&] { return l.ok(u"Résolution DNS fonctionnelle"_s, u"Working DNS resolution"_s); };
    const auto fail = [&] { return l.problem(u"Échec de résolution DNS"_s, u"DNS resolution failure"_s); };
    if (t.contains(u"DNS_OK")) return ok();
    if (t.contains(u"DNS_FAIL")) return fail();
    // nslookup also prints an Address line for the server it asked, even if the lookup fails, so
    // the word counts only when the error text is absent.
    if (t.contains(u"Address") && !t.contains(u"server can't find")) return ok();
    return fail();
}

R networkHasDns(const QString& t, const L& l) {
    const auto none = [&] { return l.problem(u"Aucun serveur DNS configuré"_s, u"No DNS server configured"_s); };
    if (t.contains(u"DNS_SERVERS=")) {
        // Only the line with the marker is parsed, so other output around it does no harm.
        // DNS_SERVERS=2 is reported as 2 configured servers, while 0 or an unreadable count means
        // none.
        const QString line = firstLineContaining(t.split(u'\n'), u"DNS_SERVERS="_s).value_or(QString());
        const auto n = strictInteger(QString(line).remove(u"DNS_SERVERS="_s));
        if (n && *n > 0) {
            return l.ok(u"Serveurs DNS configurés ("_s + number(*n) + u')', u"DNS servers configured ("_s + number(*n) + u')');
        }
        return none();
    }
    if (t.contains(u"nameserver")) return l.ok(u"Serveurs DNS configurés"_s, u"Configured DNS servers"_s);
    return none();
}

// Works on the whole match, for example dl_throughput": 250000000. The piece after the last colon
// is trimmed, parsed and divided by one million, which gives 250.
double megabits(const QRegularExpressionMatch& match) {
    const QStringList pieces = match.captured(0).split(u':');
    QString last = pieces.last();
    // Trimmed of blanks only, not of line breaks.
    while (!last.isEmpty() && (last.front() == u' ' || last.front() == u'\t')) last.remove(0, 1);
    while (!last.isEmpty() && (last.back() == u' ' || last.back() == u'\t')) last.chop(1);
    // A number that cannot be parsed counts as 0, which the caller then sees as a very low rate.
    return decimalNumber(last).value_or(0.0) / 1000000.0;
}

R networkSpeedTest(const QString& t, const L& l) {
    if (t.contains(u"SPEED_TEST_UNAVAILABLE")) {
        return l.ok(u"networkQuality indisponible sur cette version"_s, u"networkQuality not available on this version"_s);
    }
    // The patterns are static so that they are compiled once, on the first call. They capture
    // whole digits and allow blanks on either side of the colon.
    static const QRegularExpression download(u"dl_throughput\"\\s*:\\s*(\\d+)"_s);
    static const QRegularExpression upload(u"ul_throughput\"\\s*:\\s*(\\d+)"_s);
    const QRegularExpressionMatch d = download.match(t);
    const QRegularExpressionMatch u = upload.match(t);
    // Both directions are needed for a verdict. If either is missing, the start of the raw text is
    // returned as ok.
    if (!d.hasMatch() || !u.hasMatch()) return R::ok(firstCharacters(t, 80));
    const double down = megabits(d);
    const double up = megabits(u);
    char buffer[96];
    // The escapes are UTF-8 bytes, which is why the buffer goes through fromUtf8. The rates are
    // rounded for display only, so 0.9 is shown as 1 but still counts as below 1.0 in the next
    // test.
    std::snprintf(buffer, sizeof buffer, "\xE2\x86\x93 %.0f Mbps \xE2\x86\x91 %.0f Mbps", down, up);
    const QString f = QString::fromUtf8(buffer);
    // Both rates have to be low. A download of 0.5 with an upload of 5 is still ok.
    if (down < 1.0 && up < 1.0) return l.problem(u"Débit très faible — "_s + f, u"Very low throughput — "_s + f);
    return R::ok(f);
}

R networkListeningPorts(const QString& t, const L& l) {
    const auto line = firstListeningPortsLine(t.split(u'\n'));
    if (!line) return R::ok(firstCharacters(t, 80));
    QString value = QString(*line).remove(u"LISTENING_PORTS="_s);
    while (!value.isEmpty() && (value.front() == u' ' || value.front() == u'\t')) value.remove(0, 1);
    while (!value.isEmpty() && (value.back() == u' ' || value.back() == u'\t')) value.chop(1);
    // An unreadable count becomes 0 and therefore passes the limit below.
    const std::int64_t n = strictInteger(value).value_or(0);
    const QString d = l.pick(number(n) + u" port"_s + pluralS(n) + u" en écoute"_s,
                             number(n) + u" listening port"_s + pluralS(n));
    // Fifty ports still pass; 51 gives a problem with the same text plus the remark about a high
    // number.
    if (n <= 50) return R::ok(d);
    return R::problem(l.pick(d + u" — nombre élevé"_s, d + u" — high number"_s));
}

// Bluetooth

R bluetoothPoweredOn(const QString& t, const L& l) {
    const auto on = [&] { return l.ok(u"Module Bluetooth activé"_s, u"Bluetooth module activated"_s); };
    const auto off = [&] { return l.problem(u"Module Bluetooth désactivé"_s, u"Bluetooth module disabled"_s); };
    const auto state = markerValue(u"BT_STATE="_s, t);
    // An exact marker value settles the matter before the looser searches in the upper-cased text.
    if (state == u"ON"_s) return on();
    if (state == u"OFF"_s) return off();
    const QString u = t.toUpper();
    // The digits 1 and 0 must be the entire text, because a digit inside a longer report would say
    // nothing about the power state.
    if (u.contains(u"BT_STATE=ON") || u.contains(u"BT_ON") || u == u"1" || u.contains(u"STATE: ON")) return on();
    if (u.contains(u"BT_STATE=OFF") || u.contains(u"BT_OFF") || u == u"0" || u.contains(u"STATE: OFF")) return off();
    return l.ok(u"État Bluetooth non déterminé"_s, u"Bluetooth status not determined"_s);
}

R bluetoothDaemonRunning(const QString& t, const L& l) {
    const auto active = [&] { return l.ok(u"bluetoothd actif"_s, u"bluetoothd active"_s); };
    const auto inactive = [&] { return l.problem(u"bluetoothd inactif"_s, u"bluetoothd inactive"_s); };
    // If the marker is present, any value other than RUNNING means inactive, and the searches
    // below are skipped.
    if (const auto daemon = markerValue(u"BT_DAEMON="_s, t)) return *daemon == u"RUNNING" ? active() : inactive();
    // This test has to precede the one for RUNNING, which would match the negative form as well.
    if (t.contains(u"NOT_RUNNING")) return inactive();
    if (t.contains(u"RUNNING")) return active();
    return inactive();
}

R bluetoothDiscoverableState(const QString& t, const L& l) {
    const auto visible = [&] {
        return l.ok(u"Mac visible pour l'appairage Bluetooth"_s, u"Mac visible for Bluetooth pairing"_s);
    };
    const auto hidden = [&] {
        return l.problem(u"Mac non visible pour l'appairage Bluetooth"_s, u"Mac not visible for Bluetooth pairing"_s);
    };
    const auto unknown = [&] { return l.ok(u"Visibilité Bluetooth: inconnue"_s, u"Bluetooth visibility: unknown"_s); };
    // A marker with a value other than ON or OFF gives the unknown result, which is ok, and the
    // raw text is not examined further. Only a clear OFF is a problem.
    if (const auto value = markerValue(u"BT_DISCOVERABLE="_s, t)) {
        if (*value == u"ON") return visible();
        if (*value == u"OFF") return hidden();
        return unknown();
    }
    if (t == u"1" || t.toLower() == u"true") return visible();
    if (t == u"0" || t.toLower() == u"false") return hidden();
    return unknown();
}

// Both outcomes are ok, since a Mac without Bluetooth accessories is normal. BT_DEVICES=YES:3 puts
// the 3 in the message, and a NO: verdict ends the search before the general words are tried.
R bluetoothHasDevices(const QString& t, const L& l) {
    const auto none = [&] {
        return l.ok(u"Aucun appareil jumelé (normal si aucun accessoire BT)"_s, u"No paired device (normal if no BT accessory)"_s);
    };
    const auto value = markerValue(u"BT_DEVICES="_s, t);
    if (value && value->startsWith(u"YES:")) {
        const QString x = QString(*value).remove(u"YES:"_s);
        return l.ok(u"Appareils Bluetooth détectés ("_s + x + u')', u"Bluetooth devices detected ("_s + x + u')');
    }
    if (value && value->startsWith(u"NO:")) return none();
    if (t.contains(u"Connected") || t.contains(u"Paired") || t.contains(u"Address")) {
        return l.ok(u"Appareils Bluetooth détectés"_s, u"Bluetooth devices detected"_s);
    }
    return none();
}

}  // namespace

// The audio keys here are the ones that the audio category gives to its steps. A key must be
// spelled the same in both places for a step to find its rule.
EvaluationRuleTable audioNetworkBluetoothRules() {
    return {
        {u"audio.output_device"_s, audioOutputDevice},
        {u"audio.sound_test"_s, audioSoundTest},
        {u"audio.daemon_running"_s, audioDaemonRunning},
        {u"audio.devices_present"_s, audioDevicesPresent},
        {u"audio.volume_nonzero"_s, audioVolumeNonzero},
        {u"audio.not_muted"_s, audioNotMuted},
        {u"network.default_route"_s, networkDefaultRoute},
        {u"network.wifi_powered"_s, networkWifiPowered},
        {u"network.interface_up"_s, networkInterfaceUp},
        {u"network.has_ip"_s, networkHasIp},
        {u"network.ping_ok"_s, networkPingOk},
        {u"network.dns_resolves"_s, networkDnsResolves},
        {u"network.has_dns"_s, networkHasDns},
        {u"network.speed_test"_s, networkSpeedTest},
        {u"network.listening_ports"_s, networkListeningPorts},
        {u"bluetooth.powered_on"_s, bluetoothPoweredOn},
        {u"bluetooth.daemon_running"_s, bluetoothDaemonRunning},
        {u"bluetooth.discoverable_state"_s, bluetoothDiscoverableState},
        {u"bluetooth.has_devices"_s, bluetoothHasDevices},
    };
}

}  // namespace velmoras::troubleshoot
