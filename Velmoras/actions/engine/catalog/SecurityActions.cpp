#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildSecurityActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Audit sécurité complet"_s, u"Complete security audit"_s},
            .subtitle = {u"Vérifie l'état de toutes les protections macOS : SIP, Gatekeeper, FileVault, Firewall et version XProtect"_s,
                         u"Checks the status of all macOS protections: SIP, Gatekeeper, FileVault, Firewall and XProtect version"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"État de la protection système (SIP)"_s, u"System Protection Status (SIP)"_s}, uR"~(csrutil status)~"_s},
                    {{u"État de Gatekeeper"_s, u"Gatekeeper Status"_s}, uR"~(spctl --status)~"_s},
                    {{u"État du chiffrement FileVault"_s, u"FileVault encryption status"_s}, uR"~(fdesetup status)~"_s},
                    {{u"État du pare-feu"_s, u"Firewall Status"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --getglobalstate)~"_s},
                    {{u"Version de XProtect installée"_s, u"Version of XProtect installed"_s}, uR"~(system_profiler SPInstallHistoryDataType 2>/dev/null | grep -A2 'XProtect' | head -n 6)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Activer le Firewall"_s, u"Enable Firewall"_s},
            .subtitle = {u"Active le pare-feu intégré de macOS et le mode furtif pour bloquer les connexions entrantes non autorisées"_s,
                         u"Enables macOS's built-in firewall and stealth mode to block unauthorized incoming connections"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Activer firewall"_s, u"Enable firewall"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --setglobalstate on && echo 'Firewall activé')~"_s, asAdmin},
                    {{u"Activer mode furtif"_s, u"Enable stealth mode"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --setstealthmode on && echo 'Mode furtif activé')~"_s, asAdmin},
                    {{u"Vérifier"_s, u"Check"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --getglobalstate)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Désactiver le Firewall"_s, u"Disable Firewall"_s},
            .subtitle = {u"Désactive le pare-feu macOS — à utiliser uniquement sur des réseaux de confiance"_s,
                         u"Disables the macOS firewall — use only on trusted networks"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Désactiver firewall"_s, u"Disable firewall"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --setglobalstate off && echo 'Firewall désactivé')~"_s, asAdmin},
                },
        },
        // 4.
        {
            .title = {u"Certificats & Keychain"_s, u"Certificates & Keychain"_s},
            .subtitle = {u"Liste les keychains actifs, les certificats de signature de code et détecte les certificats expirés"_s,
                         u"Lists active keychains, code signing certificates and detects expired certificates"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Keychains actifs sur le système"_s, u"Active keychains on the system"_s}, uR"~(security list-keychains)~"_s},
                    {{u"Certificats racine expirés"_s, u"Expired root certificates"_s}, uR"~(security find-certificate -a -p /Library/Keychains/System.keychain 2>/dev/null | openssl x509 -noout -subject -dates 2>/dev/null | grep -A2 'notAfter' | head -n 30 || echo 'Accès limité')~"_s},
                    {{u"Certificats code signing"_s, u"Code signing certificates"_s}, uR"~(security find-identity -v -p codesigning 2>/dev/null | head -n 20)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Audit connexions réseau par app"_s, u"Audit network connections by app"_s},
            .subtitle = {u"Identifie quelles applications ont des connexions réseau actives vers l'extérieur pour détecter les comportements suspects"_s,
                         u"Identifies which applications have active external network connections to detect suspicious behavior"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Apps avec connexions actives"_s, u"Apps with active connections"_s}, uR"~(lsof -i -n -P 2>/dev/null | grep -v 'localhost\|127.0.0.1' | awk '{print $1, $9}' | sort -u | head -n 30)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Logs de sécurité récents"_s, u"Recent security logs"_s},
            .subtitle = {u"Affiche les derniers événements de sécurité : tentatives d'authentification et commandes sudo récentes"_s,
                         u"Shows the latest security events: recent authentication attempts and sudo commands"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Logs sudo récents"_s, u"Recent sudo logs"_s}, uR"~(log show --predicate 'process == "sudo"' --last 1d 2>/dev/null | tail -n 30 || grep 'sudo' /var/log/system.log 2>/dev/null | tail -n 20)~"_s},
                    {{u"Tentatives auth"_s, u"Auth attempts"_s}, uR"~(log show --predicate 'eventMessage contains "authentication"' --last 6h 2>/dev/null | tail -n 20 || echo 'Log show non disponible')~"_s},
                },
        },
        // 7.
        {
            .title = {u"Vérifier la signature des apps installées"_s, u"Check the signature of installed apps"_s},
            .subtitle = {u"Vérifie la signature de code de toutes les applications dans /Applications — détecte les apps altérées ou dont la signature est invalide, non accessible via les Réglages"_s,
                         u"Checks the code signing of all apps in /Applications — detects apps that are corrupted or have invalid signatures that cannot be accessed through Settings"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Vérifier signatures des apps (codesign)"_s, u"Check app signatures (codesign)"_s}, uR"~(for app in /Applications/*.app; do name=$(basename "$app"); result=$(codesign --verify --deep --strict "$app" 2>&1); if [ $? -ne 0 ]; then echo "INVALIDE: $name — $result"; else echo "OK: $name"; fi; done | head -n 40)~"_s},
                    {{u"Apps avec signature ad-hoc (non signées par Apple)"_s, u"Apps with ad-hoc signature (not signed by Apple)"_s}, uR"~(for app in /Applications/*.app; do name=$(basename "$app"); team=$(codesign -dv "$app" 2>&1 | grep -E 'TeamIdentifier|Authority' | head -1); echo "$name: $team"; done | grep -v 'TeamIdentifier=\|Authority=Apple' | head -n 20 || echo 'Toutes les apps sont signées')~"_s},
                },
        },
        // 8.
        {
            .title = {u"Vérifier une app spécifique (codesign + quarantaine)"_s, u"Check a specific app (codesign + quarantine)"_s},
            .subtitle = {u"Vérifie la signature et les attributs de quarantaine d'une application spécifique — utile après téléchargement d'une app hors App Store"_s,
                         u"Checks the signature and quarantine attributes of a specific app — useful after downloading an app from outside the App Store"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .parameters =
                {
                    {
                        .key = u"APP_PATH"_s,
                        .label = {u"Chemin de l'application"_s, u"Application path"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"/Applications/Safari.app"_s,
                    },
                },
            .steps =
                {
                    {{u"Vérification signature complète"_s, u"Complete signature verification"_s}, uR"~(codesign --verify --deep --strict --verbose=2 '{{APP_PATH}}' 2>&1 || echo 'Signature invalide ou app non signée')~"_s},
                    {{u"Attribut de quarantaine (xattr)"_s, u"Quarantine attribute (xattr)"_s}, uR"~(xattr -l '{{APP_PATH}}' | grep -E 'quarantine|signature' | head -n 5 || echo 'Aucun attribut de quarantaine détecté')~"_s},
                    {{u"Identité du signataire"_s, u"Identity of the signatory"_s}, uR"~(codesign -dv --verbose=4 '{{APP_PATH}}' 2>&1 | grep -E 'Identifier|Authority|TeamIdentifier|Format' | head -n 8)~"_s},
                },
        },
    };
    return buildActions(ActionCategory::security, rows);
}

}  // namespace velmoras
