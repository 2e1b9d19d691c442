/*
 * Turns an errno value into a short reason in the language pickLocalized() chooses. Codes with the
 * same meaning for the user share one text, and any code without a case gets the system's
 * description behind a localized prefix. The texts start in lower case and have no full stop.
 */
#include "Velmoras/core/files/FileErrorText.h"

#include "Velmoras/model/Localized.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace velmoras {

QString fileErrorText(int code) {
    switch (code) {
    case EACCES:
    case EPERM:
        return pickLocalized(u"permission refusée"_s, u"permission denied"_s);
    case ENOENT:
        return pickLocalized(u"l'élément n'existe plus"_s, u"the item no longer exists"_s);
    case ENOTDIR:
        return pickLocalized(u"un dossier du chemin n'est pas un dossier"_s, u"a folder on the path is not a folder"_s);
    case ELOOP:
        // FileMover also reports this code when it opens folders without following links and gets
        // ENOTDIR.
        return pickLocalized(u"un lien symbolique se trouve sur le chemin"_s, u"a symbolic link lies on the path"_s);
    case ENOTEMPTY:
        return pickLocalized(u"le dossier n'est pas vide"_s, u"the folder is not empty"_s);
    case EEXIST:
        return pickLocalized(u"un élément de ce nom s'y trouve déjà"_s, u"an item with this name is already there"_s);
    case EBUSY:
        return pickLocalized(u"l'élément est en cours d'utilisation ou est un point de montage"_s,
                             u"the item is in use or is a mount point"_s);
    case EROFS:
        return pickLocalized(u"le volume est en lecture seule"_s, u"the volume is read-only"_s);
    case EXDEV:
        return pickLocalized(u"l'élément se trouve sur un autre volume"_s, u"the item is on another volume"_s);
    case ENAMETOOLONG:
        return pickLocalized(u"le chemin est trop long"_s, u"the path is too long"_s);
    case EMFILE:
    case ENFILE:
        return pickLocalized(u"trop de fichiers ouverts"_s, u"too many open files"_s);
    case ENOMEM:
        return pickLocalized(u"mémoire insuffisante"_s, u"not enough memory"_s);
    case EIO:
        // FileMover sets this code itself when a copy read back differs from its source.
        return pickLocalized(u"erreur d'entrée-sortie du disque"_s, u"disk input/output error"_s);
    case ENOSPC:
        return pickLocalized(u"le disque est plein"_s, u"the disk is full"_s);
    case ESTALE:
        // FileMover gives this code when the source changed before its removal.
        return pickLocalized(u"l'élément a changé pendant l'opération"_s, u"the item changed during the operation"_s);
    default:
        break;
    }
    // Null for a code the C library does not know, so the number is shown instead: 9999 gives
    // "system error: error 9999". The description is not translated, so the French text ends in
    // English too.
    const char* description = ::strerrordesc_np(code);
    const QString system = description ? QString::fromUtf8(description) : u"error "_s + QString::number(code);
    return pickLocalized(u"erreur système : "_s + system, u"system error: "_s + system);
}

}  // namespace velmoras
