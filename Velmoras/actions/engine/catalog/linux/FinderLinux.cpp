#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

const QString chooser = u"org.gtk.gtk4.Settings.FileChooser"_s;
const QString nautilus = u"org.gnome.nautilus.preferences"_s;

}  // namespace

std::vector<LinuxSide> finderLinuxSides() {
    const std::vector<Condition> gnome = {needs(Requirement::gnome)};
    const std::vector<Condition> files = {needs(Requirement::gnome), needs(u"nautilus"_s)};
    const std::vector<Condition> extensions = {needs(Requirement::gnome), needs(u"gnome-extensions"_s, u"gnome-shell"_s)};
    const QString desktopIcons = u"ding@rastersoft.com"_s;
    return spokenSides({
        // 1.
        {.steps = {{{u"Afficher les fichiers cachés"_s, u"Show hidden files"_s}, u"gsettings set "_s + chooser + u" show-hidden true && echo '⟦Fichiers cachés affichés|Hidden files shown⟧'"_s}},
         .conditions = gnome},
        // 2.
        {.steps = {{{u"Masquer les fichiers cachés"_s, u"Hide hidden files"_s}, u"gsettings set "_s + chooser + u" show-hidden false && echo '⟦Fichiers cachés masqués|Hidden files not shown⟧'"_s}},
         .conditions = gnome},
        // 3.-4.
        macOSOnly(),
        macOSOnly(),
        // 5.
        {.steps = {{{u"Vue en liste par défaut"_s, u"List view by default"_s}, u"gsettings set "_s + nautilus + u" default-folder-viewer 'list-view' && echo '⟦Vue en liste par défaut|List view by default⟧'"_s}},
         .conditions = files},
        // 6.
        {.steps = {{{u"Chemin complet dans la barre d'adresse"_s, u"Full path in the location bar"_s}, u"gsettings set "_s + chooser + u" location-mode 'filename-entry' && echo '⟦Chemin complet affiché|Full path shown⟧'"_s}},
         .conditions = gnome},
        // 7.
        {.steps = {{{u"Dossiers en premier"_s, u"Folders first"_s}, u"gsettings set "_s + chooser + u" sort-directories-first true"_s}},
         .toggle = ToggleRow{
             .checkCommand = gsettingsCheck(chooser, u"sort-directories-first"_s, u"true"_s),
             .disableCommand = u"gsettings set "_s + chooser + u" sort-directories-first false"_s,
         },
         .conditions = gnome},
        // 8.-13.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 14.
        {.steps = {{{u"Masquer les icônes du bureau"_s, u"Hide desktop icons"_s}, u"gnome-extensions disable "_s + desktopIcons + u" && echo '⟦Icônes du bureau masquées|Desktop icons hidden⟧'"_s}},
         .toggle = ToggleRow{
             .checkCommand = u"s=$(gnome-extensions info "_s + desktopIcons +
                             uR"~( 2>/dev/null | awk '/State:/ {print $2}') && [ -n "$s" ] && { [ "$s" = ENABLED ] && echo 0 || echo 1; })~"_s,
             .disableCommand = u"gnome-extensions enable "_s + desktopIcons + u" && echo '⟦Icônes du bureau affichées|Desktop icons shown⟧'"_s,
         },
         .conditions = extensions},
        // 15.
        {.steps = {{{u"Réglages du gestionnaire de fichiers par défaut"_s, u"Default file manager settings"_s}, u"gsettings reset-recursively "_s + nautilus + u" && { nautilus -q 2>/dev/null; echo '⟦Nautilus réinitialisé|Nautilus back to its defaults⟧'; }"_s}},
         .conditions = files},
        // 16.
        {.steps = {{{u"Relancer le gestionnaire de fichiers"_s, u"Restart the file manager"_s}, uR"~(nautilus -q 2>/dev/null; echo '⟦Nautilus relancé au prochain usage|Nautilus starts again on next use⟧')~"_s}},
         .conditions = {needs(u"nautilus"_s)},
         // Closes the file manager's windows.
         .analyzeOnly = false},
    });
}

}  // namespace velmoras::catalog
