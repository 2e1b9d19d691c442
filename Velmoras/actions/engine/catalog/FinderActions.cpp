/*
 * Supplies the Finder, desktop and file dialog tweaks offered on macOS, as rows of bilingual text
 * and shell commands that buildActions turns into actions of the finder category. Rows come in two
 * kinds: those with a toggle can be checked and switched back, while those without one only run
 * their steps. Most changes are written with defaults, and settings in the com.apple.finder domain
 * are followed by a Finder restart, because a running Finder doesn't pick them up by itself. Some
 * rows touch the same keys, notably the reset row, so a renamed key has to be followed through the
 * whole table.
 */
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// Only builds data; no command runs while the table is filled. The commands are raw strings
// delimited by ~( and )~, so the double quotes and the $(...) in the shell text need no escaping,
// but a command must not contain the sequence )~ followed by a double quote, which would end the
// literal early. Rows that leave out .toggle get that member's default value, and the remaining
// fields must still follow the declaration order.
QList<OptimizerAction> buildFinderActions() {
    using namespace catalog;
    // Showing and hiding hidden files are two separate rows writing true and false to
    // AppleShowAllFiles, so each undoes the other without a toggle. The expanded save and print
    // panels each use two keys, and both are written together in the step and in disableCommand,
    // while the check reads only the first; writing just one would let the pair drift apart.
    // Hiding desktop icons is inverted: CreateDesktop false reads as 0 and the check prints 1. The
    // reset row writes its values before its second step restarts Finder, and it also turns the
    // Quit and hidden-icons toggles back to 0.
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Afficher fichiers cachés"_s, u"Show hidden files"_s},
            .subtitle = {u"Affiche les fichiers et dossiers cachés (dotfiles, .DS_Store, etc.) dans toutes les fenêtres Finder"_s,
                         u"Shows hidden files and folders (dotfiles, .DS_Store, etc.) in all Finder windows"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Afficher les fichiers cachés dans Finder"_s, u"Show hidden files in Finder"_s}, uR"~(defaults write com.apple.finder AppleShowAllFiles -bool true; killall Finder)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Masquer fichiers cachés"_s, u"Hide hidden files"_s},
            .subtitle = {u"Masque à nouveau les fichiers système cachés dans Finder pour retrouver une vue standard"_s,
                         u"Hides hidden system files in Finder again to return to standard view"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Masquer les fichiers cachés dans Finder"_s, u"Hide hidden files in Finder"_s}, uR"~(defaults write com.apple.finder AppleShowAllFiles -bool false; killall Finder)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Afficher les extensions"_s, u"Show extensions"_s},
            .subtitle = {u"Affiche toujours les extensions de fichiers (.jpg, .pdf, .dmg…) dans Finder pour éviter les confusions"_s,
                         u"Always shows file extensions (.jpg, .pdf, .dmg…) in Finder to avoid confusion"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Afficher les extensions de fichiers"_s, u"Show file extensions"_s}, uR"~(defaults write NSGlobalDomain AppleShowAllExtensions -bool true; killall Finder)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Désactiver .DS_Store réseau"_s, u"Disable .DS_Store network"_s},
            .subtitle = {u"Empêche Finder de créer des fichiers .DS_Store parasites sur les volumes et partages réseau"_s,
                         u"Prevents Finder from creating spurious .DS_Store files on volumes and network shares"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Désactiver les fichiers .DS_Store sur les partages réseau"_s, u"Disable .DS_Store files on network shares"_s}, uR"~(defaults write com.apple.desktopservices DSDontWriteNetworkStores -bool true)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Finder: vue liste par défaut"_s, u"Finder: default list view"_s},
            .subtitle = {u"Configure Finder pour utiliser la vue liste par défaut dans toutes les fenêtres — plus adapté à la gestion de fichiers"_s,
                         u"Configure Finder to use the default list view in all windows — more suitable for file management"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Appliquer la vue liste dans Finder"_s, u"Apply list view in Finder"_s}, uR"~(defaults write com.apple.finder FXPreferredViewStyle -string 'Nlsv'; killall Finder)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Finder: afficher chemin dans la barre titre"_s, u"Finder: show path in title bar"_s},
            .subtitle = {u"Affiche le chemin complet du dossier courant dans la barre titre de Finder — utile pour naviguer en profondeur"_s,
                         u"Shows the full path of the current folder in the Finder title bar — useful for in-depth navigation"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Afficher le chemin complet dans la barre titre"_s, u"Show full path in title bar"_s}, uR"~(defaults write com.apple.finder _FXShowPosixPathInTitle -bool true; killall Finder)~"_s},
                },
        },
        // 7.
        {
            .title = {u"Dossiers en premier"_s, u"Folders first"_s},
            .subtitle = {u"Affiche les dossiers avant les fichiers dans toutes les fenêtres Finder pour une meilleure organisation"_s,
                         u"Shows folders before files in all Finder windows for better organization"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.finder _FXSortFoldersFirst 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.finder _FXSortFoldersFirst -bool false; killall Finder)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Dossiers en premier"_s, u"Folders first"_s}, uR"~(defaults write com.apple.finder _FXSortFoldersFirst -bool true; killall Finder)~"_s},
                },
        },
        // 8.
        {
            .title = {u"Barre de chemin (path bar)"_s, u"Path bar"_s},
            .subtitle = {u"Affiche le chemin complet du dossier courant en bas de chaque fenêtre Finder"_s,
                         u"Displays the full path of the current folder at the bottom of each Finder window"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.finder ShowPathbar 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.finder ShowPathbar -bool false; killall Finder)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Afficher path bar"_s, u"Show path bar"_s}, uR"~(defaults write com.apple.finder ShowPathbar -bool true; killall Finder)~"_s},
                },
        },
        // 9.
        {
            .title = {u"Barre d'état Finder"_s, u"Finder Status Bar"_s},
            .subtitle = {u"Affiche le nombre d'éléments et l'espace disponible en bas de chaque fenêtre Finder"_s,
                         u"Shows the number of items and available space at the bottom of each Finder window"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.finder ShowStatusBar 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.finder ShowStatusBar -bool false; killall Finder)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Afficher status bar"_s, u"Show status bar"_s}, uR"~(defaults write com.apple.finder ShowStatusBar -bool true; killall Finder)~"_s},
                },
        },
        // 10.
        {
            .title = {u"Pas de .DS_Store sur USB"_s, u"No .DS_Store on USB"_s},
            .subtitle = {u"Empêche Finder de créer des fichiers .DS_Store parasites sur les clés USB et disques externes"_s,
                         u"Prevents Finder from creating spurious .DS_Store files on USB drives and external drives"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.desktopservices DSDontWriteUSBStores 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.desktopservices DSDontWriteUSBStores -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver .DS_Store USB"_s, u"Disable .DS_Store USB"_s}, uR"~(defaults write com.apple.desktopservices DSDontWriteUSBStores -bool true)~"_s},
                },
        },
        // 11.
        {
            .title = {u"Panneau de sauvegarde étendu"_s, u"Extended Backup Panel"_s},
            .subtitle = {u"Affiche le panneau de dialogue de sauvegarde étendu avec toutes les options par défaut"_s,
                         u"Shows the extended save dialog panel with all options by default"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read NSGlobalDomain NSNavPanelExpandedStateForSaveMode 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSNavPanelExpandedStateForSaveMode -bool false; defaults write NSGlobalDomain NSNavPanelExpandedStateForSaveMode2 -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Panneau sauvegarde étendu"_s, u"Extended backup panel"_s}, uR"~(defaults write NSGlobalDomain NSNavPanelExpandedStateForSaveMode -bool true; defaults write NSGlobalDomain NSNavPanelExpandedStateForSaveMode2 -bool true)~"_s},
                },
        },
        // 12.
        {
            .title = {u"Panneau d'impression étendu"_s, u"Extended Print Panel"_s},
            .subtitle = {u"Affiche le panneau d'impression complet avec toutes les options par défaut au lieu du panneau réduit"_s,
                         u"Shows the full print panel with all default options instead of the collapsed panel"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read NSGlobalDomain PMPrintingExpandedStateForPrint 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain PMPrintingExpandedStateForPrint -bool false; defaults write NSGlobalDomain PMPrintingExpandedStateForPrint2 -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Panneau impression étendu"_s, u"Extended print panel"_s}, uR"~(defaults write NSGlobalDomain PMPrintingExpandedStateForPrint -bool true; defaults write NSGlobalDomain PMPrintingExpandedStateForPrint2 -bool true)~"_s},
                },
        },
        // 13.
        {
            .title = {u"Quitter Finder (Cmd+Q)"_s, u"Exit Finder (Cmd+Q)"_s},
            .subtitle = {u"Ajoute l'option Quitter dans le menu Finder pour pouvoir fermer complètement l'application"_s,
                         u"Adds the Exit option to the Finder menu so you can completely close the application"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.finder QuitMenuItem 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.finder QuitMenuItem -bool false; killall Finder)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer Quitter Finder"_s, u"Enable Exit Finder"_s}, uR"~(defaults write com.apple.finder QuitMenuItem -bool true; killall Finder)~"_s},
                },
        },
        // 14.
        {
            .title = {u"Masquer les icônes du Bureau"_s, u"Hide desktop icons"_s},
            .subtitle = {u"Cache toutes les icônes du Bureau pour un espace de travail épuré — les fichiers restent accessibles via Finder"_s,
                         u"Hides all desktop icons for a clean workspace — files remain accessible via Finder"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.finder CreateDesktop 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.finder CreateDesktop -bool true; killall Finder)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Masquer icônes bureau"_s, u"Hide desktop icons"_s}, uR"~(defaults write com.apple.finder CreateDesktop -bool false; killall Finder)~"_s},
                },
        },
        // 15.
        {
            .title = {u"Réinitialiser Finder (valeurs par défaut)"_s, u"Reset Finder (default values)"_s},
            .subtitle = {u"Restaure les réglages Finder essentiels du bureau (icônes et volumes visibles) puis relance Finder"_s,
                         u"Restores essential Finder desktop settings (icons and volumes visible) then restarts Finder"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Rétablir les préférences Finder par défaut"_s, u"Restore default Finder preferences"_s}, uR"~(defaults write com.apple.finder CreateDesktop -bool true; defaults write com.apple.finder ShowHardDrivesOnDesktop -bool true; defaults write com.apple.finder ShowExternalHardDrivesOnDesktop -bool true; defaults write com.apple.finder ShowRemovableMediaOnDesktop -bool true; defaults write com.apple.finder ShowMountedServersOnDesktop -bool true; defaults write com.apple.finder QuitMenuItem -bool false; killall cfprefsd 2>/dev/null || true; echo 'Préférences Finder réinitialisées')~"_s},
                    {{u"Relancer Finder"_s, u"Restart Finder"_s}, uR"~(killall Finder 2>/dev/null || true; echo 'Finder relancé')~"_s},
                },
        },
        // 16.
        {
            .title = {u"Relancer Finder"_s, u"Restart Finder"_s},
            .subtitle = {u"Redémarre Finder immédiatement pour débloquer l'affichage du Bureau et des volumes"_s,
                         u"Restarts Finder immediately to recover desktop and volume rendering"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Relancer le processus Finder"_s, u"Restart Finder process"_s}, uR"~(killall Finder 2>/dev/null || true; echo 'Finder relancé')~"_s},
                },
        },
    };
    // Steps reach buildActions in the order written, which matters for the reset row: restarting
    // Finder before its preferences are written would bring it back with the old ones. In both
    // restart steps "|| true" and the closing echo keep the command successful when no Finder
    // process is running to be killed. A row added above needs a restart in its step and in its
    // disableCommand if it writes to com.apple.finder; the .DS_Store rows write to
    // com.apple.desktopservices and the panel rows to the global domain, and these do without one.
    return buildActions(ActionCategory::finder, rows);
}

}  // namespace velmoras
