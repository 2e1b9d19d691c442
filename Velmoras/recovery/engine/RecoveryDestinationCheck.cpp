/*
 * Decides whether a chosen folder can receive recovered files, and words the refusal in French or
 * English when it cannot. The validation goes through the state in a fixed order, volume, file
 * system, folder, then disk, and stops at the first obstacle, so an empty string means that
 * nothing was found against the choice. Paths are compared in one normal form, and the disk
 * comparison is left to the query the caller passes in. Nothing is kept between calls apart from
 * the constant lists of file system names.
 */
#include "Velmoras/recovery/engine/RecoveryDestinationCheck.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

// Works on the text alone, so the path need not exist. Runs of slashes shrink in passes: "///"
// gives "//", then "/". An empty path stays empty, which isPathInside relies on to refuse it.
QString normalizedRecoveryPath(const QString& path) {
    QString out = path;
    // Only a bare "~" or "~/…" stands for the home folder; "~name/x" is left as it is.
    if (out.startsWith(u'~') && (out.size() == 1 || out.at(1) == u'/')) out = QDir::homePath() + out.mid(1);
    while (out.contains(u"//"_s)) out.replace(u"//"_s, u"/"_s);
    out = out.trimmed();
    if (out.isEmpty()) return out;
    // Resolves "." and ".." too: "/media/usb/../other" becomes "/media/other", so it does not pass
    // for a folder of "/media/usb".
    return QDir::cleanPath(out);
}

bool isPathInside(const QString& path, const QString& root) {
    const QString p = normalizedRecoveryPath(path);
    const QString r = normalizedRecoveryPath(root);
    if (p.isEmpty() || r.isEmpty()) return false;
    if (p == r) return true;
    // The separator is added so that "/media/usb2" does not count as inside "/media/usb". The root
    // "/" already ends with one, and "//" would match no normalised path.
    return p.startsWith(r == u"/" ? r : r + u'/');
}

namespace {

// The file systems a destination may use, as the check takes them and the messages name them: the
// macOS ones on every system (found anywhere in the label, "APFS (Encrypted)" included), then on
// Linux its own journaled ones, matched as the whole label.
const QStringList& sharedFileSystems() {
    static const QStringList names{u"APFS"_s, u"ExFAT"_s, u"HFS+"_s};
    return names;
}
const QStringList& linuxFileSystems() {
    static const QStringList names{u"ext2"_s, u"ext3"_s, u"ext4"_s, u"Btrfs"_s, u"XFS"_s};
    return names;
}

// "ext4, Btrfs, APFS ou HFS+" / "ext4, Btrfs, APFS, or HFS+".
QString formats(bool french, System system) {
    // The shared list goes in last and is never empty, so takeLast has a name to give on either
    // system. On macOS the English result is "APFS, ExFAT, or HFS+".
    QStringList names = system == System::macOS ? QStringList() : linuxFileSystems();
    names.append(sharedFileSystems());
    const QString last = names.takeLast();
    return names.join(u", "_s) + (french ? u" ou "_s : u", or "_s) + last;
}

}  // namespace

bool isSupportedRecoveryFileSystem(const QString& label, System system) {
    const QString upper = label.toUpper();
    // Looking for "HFS" without the plus sign also takes a label such as "hfsplus".
    if (upper.contains(u"APFS") || upper.contains(u"EXFAT") || upper.contains(u"HFS")) return true;
    if (system == System::macOS) return false;
    // Only spaces around the label and its case are forgiven: "EXT4 " passes, "ext4 (encrypted)"
    // does not.
    return linuxFileSystems().contains(label.trimmed(), Qt::CaseInsensitive);
}

QString recoveryDestinationValidationMessage(const RecoveryDestinationState& state, const SameDiskQuery& sameDisk,
                                             bool french, System system) {
    const auto pick = [french](const QString& fr, const QString& en) { return french ? fr : en; };
    if (state.volumes.isEmpty()) {
        return pick(u"Aucun support externe détecté. Merci de connecter un disque amovible (disque dur externe, clé USB) au format "_s +
                        formats(true, system) + u". Note : les systèmes NTFS (Windows) et FAT32 ne sont pas pris en charge."_s,
                    u"No external drive detected. Please connect a removable drive (external disk or USB key) formatted as "_s +
                        formats(false, system) + u". Note: NTFS (Windows) and FAT32 filesystems are not supported."_s);
    }
    const auto volume = std::find_if(state.volumes.begin(), state.volumes.end(),
                                     [&](const RecoveryDestinationVolume& v) { return v.id == state.selectedVolumeId; });
    // An empty selection is refused even if a volume had an empty id itself. Past this test
    // `volume` points at a real entry and can be dereferenced.
    if (state.selectedVolumeId.isEmpty() || volume == state.volumes.end())
        return pick(u"Veuillez sélectionner un support externe de destination."_s, u"Please select an external destination drive."_s);
    if (!isSupportedRecoveryFileSystem(volume->filesystem, system)) {
        return pick(u"Le support sélectionné est au format "_s + volume->filesystem + u". Merci d'utiliser un disque "_s +
                        formats(true, system) + u". Note : les systèmes NTFS (Windows) et FAT32 ne sont pas pris en charge."_s,
                    u"The selected drive uses "_s + volume->filesystem + u". Please use an "_s + formats(false, system) +
                        u" drive. Note: NTFS (Windows) and FAT32 are not supported."_s);
    }
    if (state.destinationPath.isEmpty())
        return pick(u"Veuillez sélectionner un dossier de destination sur le support externe choisi."_s,
                    u"Please select a destination folder on the selected external drive."_s);
    if (!isPathInside(state.destinationPath, volume->mountPoint))
        return pick(u"La destination doit être un dossier situé sur le support externe sélectionné."_s,
                    u"Destination must be a folder located on the selected external drive."_s);
    const auto source = std::find_if(state.sources.begin(), state.sources.end(),
                                     [&](const RecoverySource& s) { return s.id == state.selectedSourceId; });
    // Without a known source there is no disk to compare with, so the checks above decide alone.
    if (state.selectedSourceId.isEmpty() || source == state.sources.end()) return {};
    // A missing query gives no value, just like a query that cannot tell, so both end in the
    // refusal below.
    const std::optional<bool> same = sameDisk ? sameDisk(*source, state.destinationPath) : std::nullopt;
    if (!same) {
        return pick(u"Impossible de vérifier que la destination est sur un autre disque physique que la source. Merci de choisir un disque externe/USB."_s,
                    u"Unable to verify that the destination is on another physical disk than the source. Please choose an external/USB drive."_s);
    }
    if (*same)
        return pick(u"La destination est située sur le même disque physique que la source. Merci de choisir un disque externe/USB."_s,
                    u"Destination is on the same physical disk as the source. Please choose an external/USB drive."_s);
    return {};
}

QString recoveryFolderOutsideVolumeMessage(bool french) {
    return french ? u"Le dossier choisi doit être situé sur le support externe sélectionné."_s
                  : u"Selected folder must be located on the selected external drive."_s;
}

}  // namespace velmoras::recovery
