#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

const QString interface = u"org.gnome.desktop.interface"_s;
const QString screenshots = u"org.gnome.gnome-screenshot"_s;
const QString dock = u"org.gnome.shell.extensions.dash-to-dock"_s;
const QString trackerUnit = u"tracker-miner-fs-3.service"_s;
const QString a2dpFile = u"\"$HOME/.config/wireplumber/bluetooth.lua.d/51-velmoras-a2dp.lua\""_s;


}  // namespace

std::vector<LinuxSide> tweaksLinuxSides() {
    const std::vector<Condition> gnome = {needs(Requirement::gnome)};
    return spokenSides({
        // 1.-2.
        macOSOnly(),
        macOSOnly(),
        // 3.
        gsettingsSwitch({u"Afficher secondes"_s, u"Show seconds"_s}, interface, u"clock-show-seconds"_s, u"true"_s, u"false"_s, gnome),
        // 4.
        gsettingsSwitch({u"Toucher pour cliquer"_s, u"Tap to click"_s}, u"org.gnome.desktop.peripherals.touchpad"_s,
                        u"tap-to-click"_s, u"true"_s, u"false"_s, gnome),
        // 5.
        gsettingsSwitch({u"Afficher les fichiers cachés"_s, u"Show hidden files"_s}, u"org.gtk.gtk4.Settings.FileChooser"_s,
                        u"show-hidden"_s, u"true"_s, u"false"_s, gnome),
        // 6.-8.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 9.
        {.steps = {{{u"Activer l'indexation des fichiers"_s, u"Enable file indexing"_s},
                    u"systemctl --user unmask "_s + trackerUnit + u" && systemctl --user start "_s + trackerUnit + u" && echo '⟦Indexation réactivée|Indexing turned back on⟧'"_s}},
         .toggle = ToggleRow{
             .checkCommand = u"s=$(systemctl --user is-active "_s + trackerUnit +
                             uR"~( 2>/dev/null); [ -n "$s" ] && { [ "$s" = active ] && echo 1 || echo 0; })~"_s,
             .disableCommand = u"systemctl --user stop "_s + trackerUnit + u" && systemctl --user mask "_s + trackerUnit + u" && echo '⟦Indexation désactivée|Indexing turned off⟧'"_s,
         },
         .conditions = {needs(Requirement::systemd), needsSchema(u"org.freedesktop.Tracker3.Miner.Files"_s, u"tracker-miner-fs"_s)}},
        // 10.-16.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 17.
        // The dock hides always and shows on hover: not fixed, auto-hide on, and "intelligent"
        // hiding (shown until a window overlaps it, the extension's default) off. Off keeps it
        // always visible, as the Dock is with auto-hide off.
        {.steps = {{{u"Masquer automatiquement le dock"_s, u"Autohide the dock"_s},
                    u"gsettings set "_s + dock + u" dock-fixed false && gsettings set "_s + dock + u" autohide true && gsettings set "_s +
                        dock + u" intellihide false"_s}},
         .toggle = ToggleRow{
             .checkCommand = u"f=$(gsettings get "_s + dock + u" dock-fixed 2>/dev/null) && a=$(gsettings get "_s + dock +
                             u" autohide) && i=$(gsettings get "_s + dock +
                             uR"~( intellihide) && { [ "$f$a$i" = falsetruefalse ] && echo 1 || echo 0; })~"_s,
             .disableCommand = u"gsettings reset "_s + dock + u" autohide && gsettings reset "_s + dock + u" intellihide && gsettings set "_s +
                               dock + u" dock-fixed true"_s,
         },
         .conditions = {needs(Requirement::gnome), needsSchema(dock, u"gnome-shell-extension-dashtodock"_s)}},
        // 18.-22.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 23.
        {.steps = {{{u"Dossier des captures d'écran"_s, u"Screenshots folder"_s},
                    u"mkdir -p \"$HOME/Desktop/Screenshots\" && gsettings set "_s + screenshots + u" auto-save-directory \"file://$HOME/Desktop/Screenshots\""_s}},
         .toggle = ToggleRow{
             .checkCommand = u"v=$(gsettings get "_s + screenshots + uR"~( auto-save-directory 2>/dev/null) && { case $v in *Screenshots*) echo 1;; *) echo 0;; esac; })~"_s,
             .disableCommand = u"gsettings reset "_s + screenshots + u" auto-save-directory"_s,
         },
         .conditions = {needsSchema(screenshots, u"gnome-screenshot"_s), gsettingsTool()}},
        // 24.
        macOSOnly(),
        // 25.
        {.steps = {{{u"Désactiver les rapports de plantage (apport)"_s, u"Disable crash reports (apport)"_s},
                    uR"~(sed -i 's/^enabled=1/enabled=0/' /etc/default/apport && echo '⟦Rapports de plantage désactivés|Crash reports turned off⟧')~"_s, asAdmin}},
         .toggle = ToggleRow{
             .checkCommand = uR"~([ -r /etc/default/apport ] && { grep -q '^enabled=0' /etc/default/apport && echo 1 || echo 0; })~"_s,
             .disableCommand = uR"~(sed -i 's/^enabled=0/enabled=1/' /etc/default/apport && echo '⟦Rapports de plantage réactivés|Crash reports turned back on⟧')~"_s,
             .requiresAdmin = true,
         },
         .conditions = {needs(u"apport-cli"_s, u"apport"_s)}},
        // 26.-27.
        macOSOnly(),
        macOSOnly(),
        // 28.
        gsettingsSwitch({u"Réduire les animations"_s, u"Reduce animations"_s}, interface, u"enable-animations"_s, u"false"_s, u"true"_s, gnome),
        // 29.
        gsettingsSwitch({u"Ne pas déranger"_s, u"Do not disturb"_s}, u"org.gnome.desktop.notifications"_s, u"show-banners"_s,
                        u"false"_s, u"true"_s, gnome),
        // 30.
        {.steps = {
             {{u"Reconstruire le cache d'icônes"_s, u"Rebuild the icon cache"_s}, uR"~(gtk-update-icon-cache -f /usr/share/icons/hicolor && echo '⟦Cache d icônes reconstruit|Icon cache rebuilt⟧')~"_s, asAdmin},
             {{u"Vider le cache des miniatures"_s, u"Empty the thumbnail cache"_s}, thumbnailCacheClearing()},
         },
         .conditions = {needs(u"gtk-update-icon-cache"_s)}},
        // 31.
        {.steps = {{{u"Codecs Bluetooth haute qualité (SBC-XQ, LDAC)"_s, u"High-quality Bluetooth codecs (SBC-XQ, LDAC)"_s},
                    u"mkdir -p \"$HOME/.config/wireplumber/bluetooth.lua.d\" && printf '%s\\n' 'bluez_monitor.properties[\"bluez5.enable-sbc-xq\"] = true' 'bluez_monitor.properties[\"bluez5.a2dp.ldac.quality\"] = \"hq\"' > "_s +
                        a2dpFile + u" && systemctl --user restart wireplumber.service && echo '⟦Qualité A2DP améliorée|A2DP quality raised⟧'"_s}},
         .toggle = ToggleRow{
             .checkCommand = u"[ -f "_s + a2dpFile + u" ] && echo 1 || echo 0"_s,
             .disableCommand = u"rm -f "_s + a2dpFile + u" && systemctl --user restart wireplumber.service && echo '⟦Qualité A2DP par défaut|A2DP quality back to default⟧'"_s,
         },
         .conditions = {needs(Requirement::systemd), needs(Requirement::soundServer), needs(u"wireplumber"_s)}},
        // 32.-33.
        macOSOnly(),
        macOSOnly(),
    });
}

}  // namespace velmoras::catalog
