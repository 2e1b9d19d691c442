#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

const QString& firstDiskPrelude() {
    static const QString text = uR"~(DISK=$(lsblk -dno NAME,TYPE 2>/dev/null | awk '$2 == "disk" {print "/dev/" $1; exit}'); [ -n "$DISK" ] || { echo 'Aucun disque trouvé'; exit 0; };)~"_s;
    return text;
}

const QString& wifiInterfacePrelude() {
    static const QString text = uR"~(WIFI_IF=$(ls /sys/class/net | while read -r i; do [ -d "/sys/class/net/$i/wireless" ] && echo "$i"; done | head -n 1);)~"_s;
    return text;
}

const QString& autostartListing() {
    static const QString text = uR"~(for d in "$HOME/.config/autostart" /etc/xdg/autostart; do [ -d "$d" ] && { echo "== $d"; ls -1 "$d"; }; done; true)~"_s;
    return text;
}

const QString& thumbnailCacheClearing() {
    static const QString text = uR"~(t="$HOME/.cache/thumbnails"; [ -d "$t" ] && [ ! -L "$t" ] && find "$t" -mindepth 1 -delete 2>/dev/null; echo 'Cache des miniatures vidé')~"_s;
    return text;
}

const QString& userCacheEmptying() {
    static const QString text = uR"~([ -d "$HOME/.cache" ] && [ ! -L "$HOME/.cache" ] && find "$HOME/.cache" -mindepth 1 -maxdepth 1 ! -type l -exec rm -rf --one-file-system -- {} + 2>/dev/null; echo 'Caches utilisateur vidés')~"_s;
    return text;
}

const QString& secureBootState() {
    static const QString text = uR"~(mokutil --sb-state 2>/dev/null || { [ -d /sys/firmware/efi ] && echo 'UEFI (état Secure Boot illisible sans mokutil)' || echo 'Démarrage BIOS'; })~"_s;
    return text;
}

QString gsettingsCheck(const QString& schema, const QString& key, const QString& onValue) {
    return u"v=$(gsettings get "_s + schema + u' ' + key + u" 2>/dev/null) && { [ \"$v\" = \""_s + onValue +
           u"\" ] && echo 1 || echo 0; }"_s;
}

LinuxSide gsettingsSwitch(const Text& title, const QString& schema, const QString& key, const QString& on,
                          const QString& off, std::vector<Condition> conditions) {
    return {.steps = {{title, u"gsettings set "_s + schema + u' ' + key + u' ' + on}},
            .toggle = ToggleRow{.checkCommand = gsettingsCheck(schema, key, on),
                                .disableCommand = u"gsettings set "_s + schema + u' ' + key + u' ' + off},
            .conditions = std::move(conditions)};
}

}  // namespace velmoras::catalog
