/*
 * Assembles the disk troubleshooting category: an opening question, a series of read-only checks
 * and a write test, then the repairs and a map between problem keys. Most commands work on a
 * target named by markers in double braces, which are still plain text in this table and have to
 * be replaced before a shell runs them. Steps, repairs and fallbacks are linked by key text, as in
 * the other categories.
 */
#include "Velmoras/troubleshoot/engine/CatalogBuilding.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace building;

DiagnosticCategory makeDiskCategory() {
    // The first two answers raise keys that no probe has, disk.user_needs_space and
    // disk.user_write_errors, while the other two simply continue to the probes. "tail -n 1" drops
    // the header line of df. The snapshot probe prints a bare count and gives 0 for a mount other
    // than "/". The write test puts the shell's process id in the file name to avoid clashing with
    // another run, and says WRITE_OK only if both creating and deleting the file worked.
    // WRITE_FAIL still exits 0, so the marker is what carries the result.
    QList<DiagnosticStep> steps{
        question(u"Choix de votre problématique disque"_s, u"Choose your disk issue"_s, u"echo 'USER_DISK_ISSUE_TYPE'"_s,
                 u"disk.issue_type_user"_s,
                 choices(u"Quel souci rencontrez-vous avec le disque ?"_s, u"Which disk issue are you experiencing?"_s,
                         {
                             choice(u"low_space"_s, u"Je manque d'espace disque"_s, u"I am running out of disk space"_s,
                                    Outcome::problemKey(u"disk.user_needs_space"_s)),
                             choice(u"write_errors"_s, u"Je ne peux pas enregistrer/ouvrir un fichier"_s,
                                    u"I can't save/open a file"_s, Outcome::problemKey(u"disk.user_write_errors"_s)),
                             choice(u"slow_or_errors"_s, u"Mon Mac est lent / erreurs disque"_s, u"My Mac is slow / disk errors"_s,
                                    Outcome::continueFlow()),
                             choice(u"other"_s, u"Autre / je ne sais pas"_s, u"Other / not sure"_s, Outcome::continueFlow()),
                         })),
        probe(u"Vérification de l'espace disque"_s, u"Checking disk space"_s, u"df -h '{{DISK_TARGET_MOUNT}}' | tail -n 1"_s,
              u"disk.space_ok"_s),
        probe(u"Vérification des snapshots locaux"_s, u"Checking local snapshots"_s,
              uR"(MOUNT='{{DISK_TARGET_MOUNT}}'; if [ "$MOUNT" = "/" ]; then tmutil listlocalsnapshots / 2>/dev/null | wc -l | tr -d ' '; else echo 0; fi)"_s,
              u"disk.snapshots_reasonable"_s),
        probe(u"Vérification de la santé du disque (SMART)"_s, u"Checking disk health (SMART)"_s,
              u"diskutil info {{DISK_TARGET_ROOT_DEVICE}} | grep -E 'SMART|Media Name|Total Size'"_s, u"disk.smart_ok"_s),
        probe(u"Vérification de l'intégrité du volume"_s, u"Checking volume integrity"_s,
              u"diskutil verifyVolume '{{DISK_TARGET_MOUNT}}' 2>&1 | tail -n 5"_s, u"disk.volume_ok"_s),
        probe(u"Test d'écriture local"_s, u"Local write test"_s,
              uR"(TARGET='{{DISK_TARGET_WRITE_DIR}}'; echo "WRITE_TARGET=$TARGET"; F="$TARGET/.velmora-write-test.$$"; if echo 'write-test' > "$F" 2>/dev/null && rm -f "$F"; then echo 'WRITE_OK'; else echo 'WRITE_FAIL'; fi)"_s,
              u"disk.write_ok"_s),
        probe(u"Vérification du système de fichiers APFS"_s, u"Checking APFS file system"_s,
              u"diskutil apfs list {{DISK_TARGET_ROOT_DEVICE}} 2>/dev/null | head -n 20 || diskutil apfs list 2>/dev/null | head -n 20"_s,
              u"disk.apfs_ok"_s),
    };
    // Built with the constructor into a named object because a field is set on it below. The
    // middle step runs with admin rights, so it takes the user from the owner of /dev/console,
    // since its own identity may be root; the group is then looked up for that user. In u+rwX the
    // capital X adds execute only to directories and to files that already have it. chown runs
    // only after chmod succeeded, and a failure of either exits 12. The retest is a user step
    // because root could write regardless; it exits 13 on failure.
    DiagnosticRepair permissions(
        u"Analyser permissions du dossier ciblé"_s, u"Analyze target folder permissions"_s,
        u"Analyse d'abord les droits du dossier choisi, puis corrige automatiquement lecture/écriture si nécessaire."_s,
        u"First analyze selected folder permissions, then automatically fix read/write access if needed."_s, ActionRisk::safe,
        {userStep(u"Inspect folder permissions"_s,
                  uR"(TARGET='{{TARGET_FOLDER_PATH}}'; echo "=== Analyse permissions: $TARGET ==="; ls -ldeO@ "$TARGET" 2>/dev/null || stat -f '%Sp %Su:%Sg %N' "$TARGET" 2>/dev/null || echo 'PERM_INFO_UNAVAILABLE'; [ -r "$TARGET" ] && echo 'READ_OK' || echo 'READ_FAIL'; [ -w "$TARGET" ] && echo 'WRITE_OK' || echo 'WRITE_FAIL')"_s),
         adminStep(u"Fix rights when needed"_s,
                   uR"(TARGET='{{TARGET_FOLDER_PATH}}'; CONSOLE_USER=$(stat -f '%Su' /dev/console 2>/dev/null || id -un); CONSOLE_GROUP=$(id -gn "$CONSOLE_USER" 2>/dev/null || stat -f '%Sg' "$TARGET"); echo 'PERMISSIONS_FIX_ATTEMPT'; if /bin/chmod -R u+rwX "$TARGET" && /usr/sbin/chown -R "$CONSOLE_USER:$CONSOLE_GROUP" "$TARGET"; then echo 'PERMISSIONS_FIXED'; else echo 'PERMISSIONS_FIX_FAILED'; exit 12; fi)"_s),
         userStep(u"Retest write access"_s,
                  uR"(TARGET='{{TARGET_FOLDER_PATH}}'; F="$TARGET/.velmora_perm_test_$$"; if echo 'velmora-test' > "$F" 2>/dev/null && rm -f "$F"; then echo 'TOUCH_OK'; exit 0; else echo 'TOUCH_FAIL'; exit 13; fi)"_s)},
        {u"disk.user_write_errors"_s, u"disk.write_ok"_s});
    // Has to be set before the list below copies the object; a later change would touch only this
    // local. The steps need a chosen folder for {{TARGET_FOLDER_PATH}}.
    permissions.requiresFolderSelection = true;
    // None of these repairs is aggressive, so each one counts in isCovered, and together they
    // cover the disk keys that are not exempt. The storage command is a raw literal so that the
    // backslash before the space reaches the shell. The command that resets user permissions is an
    // ordinary escaped literal instead: it contains a closing parenthesis followed by a double
    // quote, which would end a raw one early. It passes the id of the console owner, so the reset
    // applies to the person logged in and not to the account running the step.
    QList<DiagnosticRepair> repairs{
        permissions,
        repair(u"Ouvrir la gestion du stockage"_s, u"Open storage management"_s,
               u"Ouvre l'assistant Apple de stockage pour nettoyer les gros fichiers"_s,
               u"Open Apple storage assistant to clean large files"_s, ActionRisk::safe,
               {userStep(u"Open Storage Management"_s,
                         uR"(open /System/Library/CoreServices/Applications/Storage\ Management.app)"_s)},
               {u"disk.user_needs_space"_s, u"disk.space_ok"_s}),
        repair(u"Purger l'espace purgeable"_s, u"Purge purgeable space"_s, u"Libère l'espace de mémoire virtuelle inactive"_s,
               u"Free inactive virtual memory space"_s, ActionRisk::safe,
               {adminStep(u"Purge"_s, u"sudo purge && echo 'Espace purgeable récupéré'"_s)},
               {u"disk.space_ok"_s, u"disk.user_needs_space"_s}),
        repair(u"Réduire les snapshots Time Machine"_s, u"Thin Time Machine snapshots"_s,
               u"Supprime les anciens snapshots locaux pour libérer de l'espace"_s,
               u"Delete old local snapshots to free space"_s, ActionRisk::advanced,
               {adminStep(u"Thin snapshots"_s,
                          uR"(MOUNT='{{DISK_TARGET_MOUNT}}'; if [ "$MOUNT" = "/" ] && sudo tmutil thinlocalsnapshots / 10000000000 4 2>&1; then :; else echo 'Snapshots locaux non applicables hors disque système'; fi)"_s)},
               {u"disk.space_ok"_s, u"disk.snapshots_reasonable"_s, u"disk.user_needs_space"_s}),
        repair(u"Réparer le volume (First Aid)"_s, u"Repair volume (First Aid)"_s,
               u"Exécute la réparation du volume système via diskutil"_s, u"Run system volume repair via diskutil"_s,
               ActionRisk::advanced,
               {adminStep(u"Repair volume"_s, u"sudo diskutil repairVolume '{{DISK_TARGET_MOUNT}}' 2>&1"_s)},
               {u"disk.volume_ok"_s, u"disk.user_write_errors"_s, u"disk.write_ok"_s}),
        repair(u"Réinitialiser les permissions utilisateur"_s, u"Reset user permissions"_s,
               u"Réinitialise les permissions du dossier utilisateur pour corriger les erreurs d'écriture"_s,
               u"Reset user home permissions to fix write errors"_s, ActionRisk::advanced,
               {adminStep(u"Reset user permissions"_s,
                          u"sudo diskutil resetUserPermissions '{{DISK_TARGET_MOUNT}}' $(id -u \"$(stat -f '%Su' /dev/console)\") 2>&1"_s)},
               {u"disk.user_write_errors"_s, u"disk.write_ok"_s}),
        repair(u"Ouvrir Utilitaire de disque"_s, u"Open Disk Utility"_s,
               u"Ouvre Utilitaire de disque pour lancer First Aid manuellement sur un volume précis"_s,
               u"Open Disk Utility to run First Aid manually on a specific volume"_s, ActionRisk::safe,
               {userStep(u"Open Disk Utility"_s, u"open -a 'Disk Utility'"_s)},
               {u"disk.user_write_errors"_s, u"disk.volume_ok"_s}),
    };
    // Leads from the keys raised by answers to keys that the probes evaluate. There are two
    // separate chains: write trouble ends at disk.volume_ok and lack of space ends at
    // disk.snapshots_reasonable. For example, disk.user_needs_space lists disk.space_ok, which in
    // turn lists disk.snapshots_reasonable. Neither end has an entry, so following the map always
    // stops.
    QMap<QString, QStringList> fallbacks{
        {u"disk.user_write_errors"_s, {u"disk.write_ok"_s, u"disk.volume_ok"_s}},
        {u"disk.write_ok"_s, {u"disk.volume_ok"_s}},
        {u"disk.user_needs_space"_s, {u"disk.space_ok"_s, u"disk.snapshots_reasonable"_s}},
        {u"disk.space_ok"_s, {u"disk.snapshots_reasonable"_s}},
    };
    // Steps, repairs and fallbacks are moved into the result, so nothing may use them after this.
    return DiagnosticCategory(u"disk"_s, u"internaldrive.fill"_s, AccentColor::srgb(0.9, 0.55, 0.1, 1.0), u"Disques"_s,
                              u"Disks"_s, u"Espace disque, santé SMART, intégrité volume"_s,
                              u"Disk space, SMART health, volume integrity"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
