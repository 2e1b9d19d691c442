#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

#include "Velmoras/model/Localized.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

constexpr char16_t pairOpen = u'\u27E6';   // ⟦
constexpr char16_t pairClose = u'\u27E7';  // ⟧

QString spokenIn(const QString& line, bool french) {
    if (!line.contains(pairOpen)) return line;
    QString out;
    out.reserve(line.size());
    qsizetype from = 0;
    while (from < line.size()) {
        const qsizetype open = line.indexOf(pairOpen, from);
        const qsizetype close = open < 0 ? -1 : line.indexOf(pairClose, open + 1);
        const qsizetype bar = close < 0 ? -1 : line.indexOf(u'|', open + 1);
        if (open < 0 || close < 0 || bar < 0 || bar > close) {
            out += QStringView(line).mid(from);
            break;
        }
        out += QStringView(line).mid(from, open - from);
        out += french ? QStringView(line).mid(open + 1, bar - open - 1) : QStringView(line).mid(bar + 1, close - bar - 1);
        from = close + 1;
    }
    return out;
}

bool windowIsFrench() { return pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s; }

}  // namespace

QString spokenLine(const QString& line) { return spokenIn(line, windowIsFrench()); }

std::vector<LinuxSide> spokenSides(std::vector<LinuxSide> sides) {
    const bool french = windowIsFrench();
    for (LinuxSide& side : sides) {
        for (StepRow& step : side.steps) step.command = spokenIn(step.command, french);
        if (side.toggle) {
            side.toggle->checkCommand = spokenIn(side.toggle->checkCommand, french);
            side.toggle->disableCommand = spokenIn(side.toggle->disableCommand, french);
        }
    }
    return sides;
}

QString said(const Text& text) { return QChar(pairOpen) + text.french + u'|' + text.english + QChar(pairClose); }

const QString& systemDiskPrelude() {
    // lsblk -s lists a device, then what it lies on, down to its disk: a partition, a LUKS
    // mapping or an LVM volume each lead to the disk under them. zram (compressed swap), loop and
    // RAM devices are disks to lsblk too, and never the one to read.
    static const QString text = uR"~(DISK=$(lsblk -slno NAME,TYPE "$(findmnt -nvo SOURCE / 2>/dev/null)" 2>/dev/null | awk '$2 == "disk" && $1 !~ /^(zram|loop|ram)[0-9]/ {print "/dev/" $1; exit}'); [ -n "$DISK" ] || DISK=$(lsblk -dno NAME,TYPE 2>/dev/null | awk '$2 == "disk" && $1 !~ /^(zram|loop|ram)[0-9]/ {print "/dev/" $1; exit}'); [ -n "$DISK" ] || { echo '⟦Aucun disque trouvé|No disk found⟧'; exit 0; }; echo "⟦Disque examiné|Disk examined⟧: $DISK";)~"_s;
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
    static const QString text = uR"~(t="$HOME/.cache/thumbnails"; [ -d "$t" ] && [ ! -L "$t" ] && find "$t" -mindepth 1 -delete 2>/dev/null; echo '⟦Cache des miniatures vidé|Thumbnail cache emptied⟧')~"_s;
    return text;
}

const QString& userCacheEmptying() {
    static const QString text = uR"~([ -d "$HOME/.cache" ] && [ ! -L "$HOME/.cache" ] && find "$HOME/.cache" -mindepth 1 -maxdepth 1 ! -type l -exec rm -rf --one-file-system -- {} + 2>/dev/null; echo '⟦Caches utilisateur vidés|User caches emptied⟧')~"_s;
    return text;
}

const QString& secureBootState() {
    static const QString text = uR"~(mokutil --sb-state 2>/dev/null || { [ -d /sys/firmware/efi ] && echo '⟦UEFI (état Secure Boot illisible sans mokutil)|UEFI (Secure Boot state unreadable without mokutil)⟧' || echo '⟦Démarrage BIOS|BIOS boot⟧'; })~"_s;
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
