/*
 * Lists the Linux security actions by position: a protection summary, firewall on and off, keys
 * and certificates, connections, recent authentications, and package integrity. Only the two
 * firewall rows change the system; the others read. Steps marked asAdmin are those that ufw, nft
 * or the system journal would refuse or cut short for a normal user. Where a tool or file may be
 * absent, a step hides the error and prints a bilingual message.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

// Row 8 starts each of its three steps with `p={{APP_PATH}}`, as a variable set in one step isn't
// carried to the next. The placeholder has no quotes around it, so the value put in must already
// be quoted for the shell, or a path with a space would split the command. The `--` before `$p`
// keeps a path that begins with a dash from being read as an option.
std::vector<LinuxSide> securityLinuxSides() {
    // Shared by rows 2 and 3, which can do nothing without ufw. Row 1 leaves it out because its
    // other checks are still useful on a system that lacks ufw.
    const std::vector<Condition> ufw = {needs(u"ufw"_s)};
    // Several pipes end in `grep .`, which fails on empty output and so triggers the message after
    // `||`; without it, an empty `head` would count as success and show nothing. Row 2 uses
    // `--force` so that ufw doesn't wait for a confirmation. In row 4 the loop isn't fed by a
    // pipe, so `n` still holds its count for the last echo. In row 8, `dpkg -S` answers
    // "coreutils: /usr/bin/ls" and `cut` keeps "coreutils"; an empty result means that no package
    // owns the path.
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Verrouillage du noyau"_s, u"Kernel lockdown"_s}, uR"~(cat /sys/kernel/security/lockdown 2>/dev/null || echo '⟦Verrouillage du noyau indisponible|Kernel lockdown unavailable⟧')~"_s},
             {{u"État d'AppArmor"_s, u"AppArmor status"_s}, uR"~([ "$(cat /sys/module/apparmor/parameters/enabled 2>/dev/null)" = Y ] && echo '⟦AppArmor actif|AppArmor active⟧' || echo '⟦AppArmor inactif|AppArmor inactive⟧')~"_s},
             {{u"Chiffrement des disques (LUKS)"_s, u"Disk encryption (LUKS)"_s}, uR"~(lsblk -o NAME,TYPE,FSTYPE,MOUNTPOINTS | grep -E 'crypt' || echo '⟦Aucun volume chiffré (LUKS)|No encrypted volume (LUKS)⟧')~"_s},
             {{u"État du pare-feu"_s, u"Firewall Status"_s}, uR"~(ufw status 2>/dev/null || nft list ruleset 2>/dev/null | head -n 20 || echo '⟦Aucun pare-feu lisible|No readable firewall⟧')~"_s, asAdmin},
             {{u"Démarrage sécurisé"_s, u"Secure Boot"_s}, secureBootState()},
         },
         // Reads only; ufw needs the administrator to tell its state.
         .analyzeOnly = true},
        // 2.
        {.steps = {
             {{u"Activer le pare-feu"_s, u"Enable the firewall"_s}, uR"~(ufw --force enable)~"_s, asAdmin},
             {{u"Vérifier l'état"_s, u"Check status"_s}, uR"~(ufw status verbose)~"_s, asAdmin},
         },
         .conditions = ufw},
        // 3.
        {.steps = {
             {{u"Désactiver le pare-feu"_s, u"Disable the firewall"_s}, uR"~(ufw disable)~"_s, asAdmin},
         },
         .conditions = ufw},
        // 4.
        {.steps = {
             {{u"Trousseaux de l'utilisateur"_s, u"User keyrings"_s}, uR"~(find "$HOME/.local/share/keyrings" -maxdepth 1 -type f 2>/dev/null | grep . || echo '⟦Aucun trousseau GNOME|No GNOME keyring⟧')~"_s},
             {{u"Certificats racine expirés"_s, u"Expired root certificates"_s}, uR"~(n=0; for f in $(find /etc/ssl/certs -maxdepth 1 -name '*.pem' 2>/dev/null); do openssl x509 -checkend 0 -noout -in "$f" >/dev/null 2>&1 || { echo "⟦Expiré:|Expired:⟧ $f"; n=$((n + 1)); }; done; echo "⟦Certificats expirés:|Expired certificates:⟧ $n")~"_s},
             {{u"Clés de signature (GnuPG)"_s, u"Signing keys (GnuPG)"_s}, uR"~(gpg --list-secret-keys 2>/dev/null | head -n 20 | grep . || echo '⟦Aucune clé secrète|No secret key⟧')~"_s},
         },
         .conditions = {needs(u"openssl"_s)}},
        // 5.
        {.steps = {
             {{u"Connexions sortantes par application"_s, u"Outgoing connections by application"_s}, uR"~(ss -tnp state established '( not dst 127.0.0.1 and not dst [::1] )' | head -n 30)~"_s},
         },
         .conditions = {iproute()}},
        // 6.
        {.steps = {
             {{u"Usages récents de sudo"_s, u"Recent uses of sudo"_s}, uR"~(journalctl _COMM=sudo --since '1 day ago' --no-pager | tail -n 30)~"_s, asAdmin},
             {{u"Authentifications récentes"_s, u"Recent authentications"_s}, uR"~(journalctl SYSLOG_FACILITY=10 --since '6 hours ago' --no-pager | tail -n 20)~"_s, asAdmin},
         },
         .conditions = {needs(Requirement::systemd)},
         // Reads only; the journal needs the administrator.
         .analyzeOnly = true},
        // 7.
        {.steps = {
             {{u"Fichiers de paquets modifiés (dpkg --verify)"_s, u"Modified package files (dpkg --verify)"_s}, uR"~(out=$(dpkg --verify 2>/dev/null | head -n 40); [ -n "$out" ] && print -r -- "$out" || echo '⟦OK: aucun fichier de paquet modifié|OK: no package file changed⟧')~"_s},
             {{u"Paquets installés hors dépôt"_s, u"Packages installed outside any repository"_s}, uR"~(apt list --installed 2>/dev/null | grep ',local\]' | head -n 30 || echo '⟦Aucun paquet local|No local package⟧')~"_s},
         }},
        // 8.
        {.steps = {
             {{u"Paquet propriétaire et intégrité"_s, u"Owning package and integrity"_s}, uR"~(p={{APP_PATH}}; pkg=$(dpkg -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1); if [ -n "$pkg" ]; then dpkg --verify "$pkg" && echo "⟦Intégrité OK:|Integrity OK:⟧ $pkg"; else echo "⟦Hors paquet Debian:|Not from a Debian package:⟧ $p"; fi)~"_s},
             {{u"Attributs étendus"_s, u"Extended attributes"_s}, uR"~(p={{APP_PATH}}; getfattr -d -m - -- "$p" 2>/dev/null | grep . || echo '⟦Aucun attribut étendu|No extended attributes⟧')~"_s},
             {{u"Propriétaire et droits"_s, u"Owner and permissions"_s}, uR"~(p={{APP_PATH}}; stat -c '%U:%G %A %n' -- "$p")~"_s},
         }},
    });
}

}  // namespace velmoras::catalog
