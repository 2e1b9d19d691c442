#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildTweaksActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Dock: animations rapides"_s, u"Dock: quick animations"_s},
            .subtitle = {u"Rend le Dock plus réactif en supprimant le délai d'apparition et en accélérant l'animation d'autohide"_s,
                         u"Makes the Dock more responsive by removing spawn delay and speeding up the autohide animation"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.dock autohide-time-modifier 2>/dev/null); [ "$v" = "0.2" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults delete com.apple.dock autohide-time-modifier 2>/dev/null; defaults delete com.apple.dock autohide-delay 2>/dev/null; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Dock animations rapides"_s, u"Dock quick animations"_s}, uR"~(defaults write com.apple.dock autohide-time-modifier -float 0.2; defaults write com.apple.dock autohide-delay -float 0; killall Dock)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Screenshots: ombre désactivée"_s, u"Screenshots: shadow disabled"_s},
            .subtitle = {u"Désactive l'ombre automatique autour des fenêtres dans les captures d'écran pour un résultat plus propre"_s,
                         u"Disables automatic shadowing around windows in screenshots for a cleaner result"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.screencapture disable-shadow 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.screencapture disable-shadow -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver ombre screenshots"_s, u"Disable shadow screenshots"_s}, uR"~(defaults write com.apple.screencapture disable-shadow -bool true)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Horloge: afficher les secondes"_s, u"Clock: show seconds"_s},
            .subtitle = {u"Ajoute l'affichage des secondes dans l'horloge de la barre de menu système"_s,
                         u"Add seconds display to system menu bar clock"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.menuextra.clock ShowSeconds 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.menuextra.clock ShowSeconds -bool false; killall SystemUIServer)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Afficher secondes"_s, u"Show seconds"_s}, uR"~(defaults write com.apple.menuextra.clock ShowSeconds -bool true; killall SystemUIServer)~"_s},
                },
        },
        // 4.
        {
            .title = both(u"Tap-to-click trackpad"_s),
            .subtitle = {u"Active le tap-to-click sur le trackpad : un simple tapotement équivaut à un clic sans pression physique"_s,
                         u"Enables tap-to-click on the trackpad: a single tap equals a click without physical pressure"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.driver.AppleBluetoothMultitouch.trackpad Clicking 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.driver.AppleBluetoothMultitouch.trackpad Clicking -bool false; defaults -currentHost write NSGlobalDomain com.apple.mouse.tapBehavior -int 0)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer le tap-to-click"_s, u"Enable tap-to-click"_s}, uR"~(defaults write com.apple.driver.AppleBluetoothMultitouch.trackpad Clicking -bool true; defaults -currentHost write NSGlobalDomain com.apple.mouse.tapBehavior -int 1)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Finder: fichiers cachés visibles"_s, u"Finder: hidden files visible"_s},
            .subtitle = {u"Toggle pour afficher ou masquer les fichiers cachés (dotfiles) dans Finder"_s,
                         u"Toggle to show or hide hidden files (dotfiles) in Finder"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.finder AppleShowAllFiles 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.finder AppleShowAllFiles -bool false; killall Finder)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Afficher fichiers cachés"_s, u"Show hidden files"_s}, uR"~(defaults write com.apple.finder AppleShowAllFiles -bool true; killall Finder)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Finder: extensions toujours visibles"_s, u"Finder: extensions always visible"_s},
            .subtitle = {u"Toggle pour toujours afficher les extensions de fichiers dans Finder"_s,
                         u"Toggle to always show file extensions in Finder"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read NSGlobalDomain AppleShowAllExtensions 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain AppleShowAllExtensions -bool false; killall Finder)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Afficher extensions"_s, u"Show extensions"_s}, uR"~(defaults write NSGlobalDomain AppleShowAllExtensions -bool true; killall Finder)~"_s},
                },
        },
        // 7.
        {
            .title = {u"Pas de .DS_Store sur réseau"_s, u"No .DS_Store on network"_s},
            .subtitle = {u"Toggle pour empêcher la création de fichiers .DS_Store parasites sur les partages réseau"_s,
                         u"Toggle to prevent creation of spurious .DS_Store files on network shares"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.desktopservices DSDontWriteNetworkStores 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.desktopservices DSDontWriteNetworkStores -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver .DS_Store réseau"_s, u"Disable .DS_Store network"_s}, uR"~(defaults write com.apple.desktopservices DSDontWriteNetworkStores -bool true)~"_s},
                },
        },
        // 8.
        {
            .title = both(u"Gatekeeper"_s),
            .subtitle = {u"Active ou désactive Gatekeeper — la protection qui vérifie la signature des applications avant leur lancement"_s,
                         u"Enables or disables Gatekeeper — the protection that checks the signature of applications before launching them"_s},
            .risk = ActionRisk::aggressive,
            .toggle = ToggleRow{
                .checkCommand = uR"~(spctl --status 2>&1 | grep -q 'enabled' && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(spctl --master-disable && echo 'Gatekeeper désactivé')~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer Gatekeeper"_s, u"Enable Gatekeeper"_s}, uR"~(spctl --master-enable && echo 'Gatekeeper activé')~"_s, asAdmin},
                },
        },
        // 9.
        {
            .title = {u"Spotlight (indexation)"_s, u"Spotlight (indexing)"_s},
            .subtitle = {u"Active ou désactive l'indexation Spotlight — utile pour économiser des ressources ou résoudre des problèmes d'indexation"_s,
                         u"Enables or disables Spotlight indexing — useful for saving resources or troubleshooting indexing issues"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(mdutil -s / 2>/dev/null | grep -q 'enabled' && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(mdutil -i off / && echo 'Spotlight désactivé')~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer l'indexation Spotlight"_s, u"Enable Spotlight indexing"_s}, uR"~(mdutil -i on / && echo 'Spotlight réactivé')~"_s, asAdmin},
                },
        },
        // 10.
        {
            .title = {u"Mission Control: animations rapides"_s, u"Mission Control: quick animations"_s},
            .subtitle = {u"Accélère les animations de Mission Control pour une navigation entre espaces de travail plus fluide"_s,
                         u"Speeds up Mission Control animations for smoother workspace navigation"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"MC animations rapides"_s, u"MC quick animations"_s}, uR"~(defaults write com.apple.dock expose-animation-duration -float 0.1; killall Dock)~"_s},
                },
        },
        // 11.
        {
            .title = {u"Screenshots: format WebP"_s, u"Screenshots: WebP format"_s},
            .subtitle = {u"Passe les captures d'écran au format WebP — fichiers 25 à 35% plus légers qu'en PNG"_s,
                         u"Passes screenshots in WebP format — files 25 to 35% lighter than PNG"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Format WebP"_s, u"WebP format"_s}, uR"~(defaults write com.apple.screencapture type webp && echo 'Screenshots → WebP')~"_s},
                },
        },
        // 12.
        {
            .title = {u"Screenshots: format PNG (défaut)"_s, u"Screenshots: PNG format (default)"_s},
            .subtitle = {u"Restaure le format PNG par défaut pour les captures d'écran — compatible avec tous les logiciels"_s,
                         u"Restores default PNG format for screenshots — compatible with all software"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Format PNG"_s, u"PNG format"_s}, uR"~(defaults write com.apple.screencapture type png && echo 'Screenshots → PNG')~"_s},
                },
        },
        // 13.
        {
            .title = {u"Réinitialiser quarantaine d'une app"_s, u"Reset app quarantine"_s},
            .subtitle = {u"Supprime l'attribut de quarantaine d'une application pour contourner le message 'impossible de vérifier le développeur'"_s,
                         u"Remove an app's quarantine attribute to bypass 'unable to verify developer' message"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Afficher la commande pour retirer la quarantaine"_s, u"Show command to remove quarantine"_s}, uR"~(echo 'Remplace le chemin:'; echo 'xattr -rd com.apple.quarantine /Applications/MonApp.app')~"_s},
                },
        },
        // 14.
        {
            .title = {u"Dock: apps masquées semi-transparentes"_s, u"Dock: semi-transparent hidden apps"_s},
            .subtitle = {u"Affiche les applications masquées (Cmd+H) en semi-transparent dans le Dock pour les distinguer facilement"_s,
                         u"Shows hidden applications (Cmd+H) semi-transparently in the Dock to easily distinguish them"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.dock showhidden 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock showhidden -bool false; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Apps masquées semi-transparentes"_s, u"Semi-transparent hidden apps"_s}, uR"~(defaults write com.apple.dock showhidden -bool true; killall Dock)~"_s},
                },
        },
        // 15.
        {
            .title = {u"Dock: masquer les apps récentes"_s, u"Dock: hide recent apps"_s},
            .subtitle = {u"Supprime la section 'Applications récentes' du Dock pour un Dock plus propre"_s,
                         u"Removes the 'Recent Apps' section from the Dock for a cleaner Dock"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.dock show-recents 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock show-recents -bool true; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Masquer apps récentes"_s, u"Hide recent apps"_s}, uR"~(defaults write com.apple.dock show-recents -bool false; killall Dock)~"_s},
                },
        },
        // 16.
        {
            .title = {u"Dock: minimiser dans l'icône"_s, u"Dock: minimize in icon"_s},
            .subtitle = {u"Minimise les fenêtres directement dans l'icône de l'app dans le Dock au lieu d'un élément séparé"_s,
                         u"Minimizes windows directly to the app icon in the Dock instead of a separate item"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.dock minimize-to-application 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock minimize-to-application -bool false; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Minimiser dans l'icône"_s, u"Minimize in icon"_s}, uR"~(defaults write com.apple.dock minimize-to-application -bool true; killall Dock)~"_s},
                },
        },
        // 17.
        {
            .title = {u"Dock: masquage automatique"_s, u"Dock: auto-hide"_s},
            .subtitle = {u"Masque automatiquement le Dock et le fait réapparaître au survol pour gagner de l'espace écran"_s,
                         u"Automatically hides the Dock and reappears on hover to save screen space"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.dock autohide 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock autohide -bool false; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {both(u"Autohide Dock"_s), uR"~(defaults write com.apple.dock autohide -bool true; killall Dock)~"_s},
                },
        },
        // 18.
        {
            .title = {u"Dock: désactiver l'animation de rebond"_s, u"Dock: disable bounce animation"_s},
            .subtitle = {u"Désactive l'animation de rebond des icônes dans le Dock quand une app attend votre attention"_s,
                         u"Disables the bounce animation of icons in the Dock when an app is waiting for your attention"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.dock launchanim 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock launchanim -bool true; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver rebond"_s, u"Disable bounce"_s}, uR"~(defaults write com.apple.dock launchanim -bool false; killall Dock)~"_s},
                },
        },
        // 19.
        {
            .title = {u"Dock: agrandissement au survol"_s, u"Dock: enlargement on hover"_s},
            .subtitle = {u"Active l'effet de grossissement des icônes du Dock quand on les survole avec la souris"_s,
                         u"Enables the magnification effect of Dock icons when hovering over them with the mouse"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.dock magnification 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock magnification -bool false; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer magnification"_s, u"Enable magnification"_s}, uR"~(defaults write com.apple.dock magnification -bool true; killall Dock)~"_s},
                },
        },
        // 20.
        {
            .title = {u"Dock: animation minimisation 'échelle'"_s, u"Dock: 'scale' minimization animation"_s},
            .subtitle = {u"Utilise l'animation 'échelle' (scale) pour minimiser les fenêtres au lieu de l'effet 'génie' par défaut"_s,
                         u"Uses the 'scale' animation to minimize windows instead of the default 'genie' effect"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.dock mineffect 2>/dev/null); [ "$v" = "scale" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock mineffect -string "genie"; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Minimisation scale"_s, u"Scale minimization"_s}, uR"~(defaults write com.apple.dock mineffect -string "scale"; killall Dock)~"_s},
                },
        },
        // 21.
        {
            .title = {u"Dock: indicateurs sous les apps ouvertes"_s, u"Dock: indicators under open apps"_s},
            .subtitle = {u"Affiche un point lumineux sous les icônes des applications actuellement ouvertes dans le Dock"_s,
                         u"Displays a bright dot below the icons of currently open applications in the Dock"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.dock show-process-indicators 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.dock show-process-indicators -bool false; killall Dock)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Indicateurs apps ouvertes"_s, u"Open apps indicators"_s}, uR"~(defaults write com.apple.dock show-process-indicators -bool true; killall Dock)~"_s},
                },
        },
        // 22.
        {
            .title = {u"Screenshots: masquer la miniature"_s, u"Screenshots: hide thumbnail"_s},
            .subtitle = {u"Désactive la miniature flottante qui apparaît en bas à droite après une capture d'écran"_s,
                         u"Disables the floating thumbnail that appears at the bottom right after a screenshot"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.screencapture show-thumbnail 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.screencapture show-thumbnail -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver miniature screenshot"_s, u"Disable thumbnail screenshot"_s}, uR"~(defaults write com.apple.screencapture show-thumbnail -bool false)~"_s},
                },
        },
        // 23.
        {
            .title = {u"Screenshots: dossier dédié"_s, u"Screenshots: dedicated folder"_s},
            .subtitle = {u"Enregistre les captures d'écran dans ~/Desktop/Screenshots au lieu du Bureau pour garder celui-ci propre"_s,
                         u"Save screenshots to ~/Desktop/Screenshots instead of the Desktop to keep the Desktop clean"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.screencapture location 2>/dev/null); [[ "$v" == *Screenshots* ]] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.screencapture location ~/Desktop; killall SystemUIServer)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Dossier Screenshots"_s, u"Screenshots folder"_s}, uR"~(mkdir -p ~/Desktop/Screenshots; defaults write com.apple.screencapture location ~/Desktop/Screenshots; killall SystemUIServer)~"_s},
                },
        },
        // 24.
        {
            .title = {u"Désactiver restauration des fenêtres"_s, u"Disable Windows Restoration"_s},
            .subtitle = {u"Empêche macOS de rouvrir les documents et fenêtres de la session précédente au redémarrage d'une app"_s,
                         u"Prevents macOS from reopening documents and windows from the previous session when restarting an app"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSQuitAlwaysKeepsWindows 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSQuitAlwaysKeepsWindows -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver restauration fenêtres"_s, u"Disable Windows Restoration"_s}, uR"~(defaults write NSGlobalDomain NSQuitAlwaysKeepsWindows -bool false)~"_s},
                },
        },
        // 25.
        {
            .title = {u"Désactiver le dialogue de crash"_s, u"Disable crash dialog"_s},
            .subtitle = {u"Masque le dialogue de rapport de crash affiché après le plantage d'une application"_s,
                         u"Hides the crash report dialog displayed after an application crashes"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.CrashReporter DialogType 2>/dev/null); [ "$v" = "none" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.CrashReporter DialogType -string "prompt")~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver crash reporter dialog"_s, u"Disable crash reporter dialog"_s}, uR"~(defaults write com.apple.CrashReporter DialogType -string "none")~"_s},
                },
        },
        // 26.
        {
            .title = {u"Sauvegardes locales par défaut"_s, u"Default local backups"_s},
            .subtitle = {u"Force la sauvegarde des nouveaux documents en local (Mac) plutôt que sur iCloud Drive par défaut"_s,
                         u"Forces new documents to be saved locally (Mac) rather than to iCloud Drive by default"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSDocumentSaveNewDocumentsToCloud 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSDocumentSaveNewDocumentsToCloud -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Sauvegardes locales"_s, u"Local backups"_s}, uR"~(defaults write NSGlobalDomain NSDocumentSaveNewDocumentsToCloud -bool false)~"_s},
                },
        },
        // 27.
        {
            .title = {u"Son de démarrage (boot chime)"_s, u"Boot chime"_s},
            .subtitle = {u"Active ou désactive le son de démarrage du Mac (bip/chime) au démarrage — macOS Ventura+ requis"_s,
                         u"Enables or disables the Mac startup sound (beep/chime) during startup — macOS Ventura+ required"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(nvram StartupMute 2>/dev/null | awk '{print $2}'); [ "$v" = "%00" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(nvram StartupMute=%01)~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer le son de démarrage"_s, u"Enable startup sound"_s}, uR"~(nvram StartupMute=%00)~"_s, asAdmin},
                },
        },
        // 28.
        {
            .title = {u"Réduire les animations (accessibilité)"_s, u"Reduce animations (accessibility)"_s},
            .subtitle = {u"Active l'option d'accessibilité 'Réduire les animations' : supprime les effets parallaxe et transitions — fluidifie l'UI sur Mac lents"_s,
                         u"Enables the 'Reduce Animations' accessibility option: removes parallax effects and transitions — makes the UI smoother on slow Macs"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.universalaccess reduceMotion 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.universalaccess reduceMotion -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer Réduire les animations"_s, u"Enable Reduce animations"_s}, uR"~(defaults write com.apple.universalaccess reduceMotion -bool true)~"_s},
                },
        },
        // 29.
        {
            .title = {u"Centre de notifications: désactiver temporairement"_s, u"Notification Center: temporarily disable"_s},
            .subtitle = {u"Désactive le Centre de notifications pour une session sans interruption — idéal pour les présentations ou le travail focalisé"_s,
                         u"Turns off Notification Center for an uninterrupted session — ideal for presentations or focused work"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pgrep -x NotificationCenter >/dev/null && echo 0 || echo 1)~"_s,
                .disableCommand = uR"~(launchctl load -w /System/Library/LaunchAgents/com.apple.notificationcenterui.plist 2>/dev/null; echo 'Centre de notifications réactivé')~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver Centre de notifications"_s, u"Disable Notification Center"_s}, uR"~(launchctl unload -w /System/Library/LaunchAgents/com.apple.notificationcenterui.plist 2>/dev/null && killall NotificationCenter 2>/dev/null; echo 'Centre de notifications désactivé')~"_s},
                },
        },
        // 30.
        {
            .title = {u"Réparer les icônes (cache icônes)"_s, u"Repair icons (icon cache)"_s},
            .subtitle = {u"Reconstruit le cache des icônes système pour corriger les icônes manquantes ou erronées dans Finder et Dock"_s,
                         u"Rebuilt the system icon cache to fix missing or incorrect icons in Finder and Dock"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Vider le dossier com.apple.dock.iconcache"_s, u"Empty the com.apple.dock.icacache folder"_s}, uR"~(rm -rf ~/Library/Application\ Support/Dock/*.db 2>/dev/null; echo 'Cache Dock vidé')~"_s},
                    // Runs as root over folders other users own: the names travel NUL-separated, at most ten,
                    // each one argument of rm.
                    {{u"Vider le cache d'icônes système"_s, u"Clear the system icon cache"_s}, uR"~(n=0; find /private/var/folders/ -name com.apple.iconservices -prune -print0 2>/dev/null | while IFS= read -r -d '' p && [ "$n" -lt 10 ]; do rm -rf -- "$p" 2>/dev/null; n=$((n+1)); done; echo 'Cache iconservices vidé')~"_s, asAdmin},
                    {{u"Relancer Dock et Finder"_s, u"Relaunch Dock and Finder"_s}, uR"~(killall Dock; killall Finder)~"_s},
                },
        },
        // 31.
        {
            .title = {u"Bluetooth: qualité audio A2DP améliorée"_s, u"Bluetooth: Improved A2DP audio quality"_s},
            .subtitle = {u"Force le codec A2DP à utiliser un bitpool plus élevé pour améliorer la qualité audio Bluetooth — non accessible dans les Réglages"_s,
                         u"Forces the A2DP codec to use a higher bitpool to improve Bluetooth audio quality — not accessible in Settings"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.BluetoothAudioAgent 'Apple Bitpool Max (editable)' 2>/dev/null); [ "$v" = "80" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults delete com.apple.BluetoothAudioAgent 'Apple Bitpool Max (editable)' 2>/dev/null; defaults delete com.apple.BluetoothAudioAgent 'Apple Bitpool Min (editable)' 2>/dev/null; defaults delete com.apple.BluetoothAudioAgent 'Apple Initial Bitpool (editable)' 2>/dev/null; echo 'Bitpool A2DP réinitialisé (valeurs Apple par défaut)')~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Augmenter le bitpool A2DP"_s, u"Increase A2DP bitpool"_s}, uR"~(defaults write com.apple.BluetoothAudioAgent "Apple Bitpool Max (editable)" -int 80; defaults write com.apple.BluetoothAudioAgent "Apple Bitpool Min (editable)" -int 53; defaults write com.apple.BluetoothAudioAgent "Apple Initial Bitpool (editable)" -int 53; echo 'Bitpool A2DP configuré — redémarrez Bluetooth pour appliquer')~"_s},
                },
        },
        // 32.
        {
            .title = {u"Désactiver App Nap globalement"_s, u"Disable App Nap globally"_s},
            .subtitle = {u"App Nap réduit automatiquement les ressources des apps en arrière-plan. Désactiver peut améliorer la réactivité de certaines apps — non accessible dans les Réglages"_s,
                         u"App Nap automatically reduces the resources of background apps. Disabling may improve the responsiveness of some apps — not accessible in Settings"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSAppSleepDisabled 2>/dev/null); [ "$v" = "1" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults delete NSGlobalDomain NSAppSleepDisabled 2>/dev/null; echo 'App Nap réactivé (comportement macOS par défaut)')~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver App Nap"_s, u"Disable App Nap"_s}, uR"~(defaults write NSGlobalDomain NSAppSleepDisabled -bool true; echo 'App Nap désactivé globalement — redémarrez les apps concernées')~"_s},
                },
        },
        // 33.
        {
            .title = {u"Désactiver App Nap pour une app spécifique"_s, u"Disable App Nap for a specific app"_s},
            .subtitle = {u"Désactive App Nap uniquement pour l'application choisie, sans affecter les autres — utile pour les apps de streaming ou de communication"_s,
                         u"Disables App Nap only for the chosen app, without affecting others — useful for streaming or communication apps"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"APP_BUNDLE_ID"_s,
                        .label = {u"Bundle ID de l'application"_s, u"Bundle app ID"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"com.spotify.client"_s,
                    },
                },
            .steps =
                {
                    {{u"Désactiver App Nap pour cette app"_s, u"Disable App Nap for this app"_s}, uR"~(defaults write '{{APP_BUNDLE_ID}}' NSAppSleepDisabled -bool true && echo 'App Nap désactivé pour {{APP_BUNDLE_ID}}')~"_s},
                    {{u"Vérifier"_s, u"Check"_s}, uR"~(defaults read '{{APP_BUNDLE_ID}}' NSAppSleepDisabled 2>/dev/null || echo 'Paramètre non trouvé')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::tweaks, rows);
}

}  // namespace velmoras
