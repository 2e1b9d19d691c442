/*
 * Builds the error values of the vault engine: a domain, a number and a message already picked in
 * French or English. Each of the four factories fixes one domain and takes its text from a lookup
 * or from a literal pair. The text is chosen when the error is made, so a stored error keeps the
 * language it was created in. Code that has to tell failures apart compares domain and number,
 * because several numbers share one text. The functions keep no state between calls.
 */
#include "Velmoras/vault/engine/DocumentProtectionError.h"

#include "Velmoras/model/Localized.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace velmoras {

// Maps a vault code to its text and has an answer for every int, so callers need not check the
// code first. The French text comes first in each pair; swapping the two would show the wrong
// language without any compile error.
QString documentProtectionErrorText(int code) {
    namespace c = documentProtectionCode;
    // The switch is over a plain int, so the compiler cannot warn about a constant that has no
    // case. A code added to the header without a line here still compiles and gets the general
    // text at the end.
    switch (code) {
    case c::plainFileMissing: return pickLocalized(u"Fichier source introuvable."_s, u"Source file not found."_s);
    case c::encryptedFileMissing:
        return pickLocalized(u"Fichier chiffré introuvable."_s, u"Encrypted file not found."_s);
    case c::decryptedTargetExists:
        return pickLocalized(u"Conflit: le fichier cible existe déjà."_s, u"Conflict: target file already exists."_s);
    // Encryption and decryption share this sentence; only the code, 1004 or 1006, tells which of
    // the two could not open its file.
    case c::encryptOpenFailed:
    case c::decryptOpenFailed: return pickLocalized(u"Ouverture fichier impossible."_s, u"Unable to open file."_s);
    case c::chunkSealFailed: return pickLocalized(u"Échec chiffrement chunk."_s, u"Failed to encrypt chunk."_s);
    case c::chunkLengthCorrupt:
        return pickLocalized(u"Fichier chiffré corrompu (taille chunk)."_s, u"Corrupted encrypted file (chunk length)."_s);
    case c::chunkPayloadCorrupt:
        return pickLocalized(u"Fichier chiffré corrompu (payload)."_s, u"Corrupted encrypted file (payload)."_s);
    case c::headerOpenFailed:
        return pickLocalized(u"Ouverture en lecture impossible."_s, u"Unable to open file for reading."_s);
    case c::badMagic: return pickLocalized(u"Format chiffré invalide."_s, u"Invalid encrypted format."_s);
    case c::badVersion: return pickLocalized(u"Version de format non supportée."_s, u"Unsupported format version."_s);
    case c::headerSalt: return pickLocalized(u"Header invalide (salt)."_s, u"Invalid header (salt)."_s);
    case c::headerIterations:
        return pickLocalized(u"Header invalide (iterations)."_s, u"Invalid header (iterations)."_s);
    case c::headerChunk: return pickLocalized(u"Header invalide (chunk)."_s, u"Invalid header (chunk)."_s);
    case c::headerName: return pickLocalized(u"Header invalide (nom)."_s, u"Invalid header (name)."_s);
    case c::headerSaltPayload:
        return pickLocalized(u"Header invalide (salt payload)."_s, u"Invalid header (salt payload)."_s);
    case c::headerNamePayload:
        return pickLocalized(u"Header invalide (name payload)."_s, u"Invalid header (name payload)."_s);
    case c::folderMissing: return pickLocalized(u"Dossier introuvable."_s, u"Folder not found."_s);
    case c::fileUnreadable:
        return pickLocalized(u"Lecture impossible sur un fichier du dossier."_s, u"Unable to read one file in folder."_s);
    case c::parentNotWritable:
        return pickLocalized(u"Écriture impossible dans un dossier parent."_s, u"Unable to write in parent folder."_s);
    case c::notEnoughSpace:
        return pickLocalized(u"Espace disque insuffisant pour le chiffrement transactionnel."_s,
                             u"Insufficient disk space for transactional encryption."_s);
    case c::encryptedTargetExists:
        return pickLocalized(u"Conflit: un fichier chiffré cible existe déjà."_s,
                             u"Conflict: target encrypted file already exists."_s);
    case c::injectedFailure:
        return pickLocalized(u"Erreur injectée (self-test) pendant commit dossier."_s,
                             u"Injected self-test error during folder commit."_s);
    case c::trailingData:
        return pickLocalized(u"Fichier chiffré corrompu (données après la fin)."_s,
                             u"Corrupted encrypted file (data after the end marker)."_s);
    case c::plaintextMismatch:
        return pickLocalized(u"Le contenu déchiffré ne correspond pas au fichier d'origine."_s,
                             u"Decrypted content does not match the original file."_s);
    case c::linkRefused:
        return pickLocalized(u"Les liens symboliques ne sont pas chiffrés : choisissez le fichier lui-même."_s,
                             u"Symbolic links are not encrypted: choose the file itself."_s);
    case c::otherHardLinks:
        return pickLocalized(u"Ce fichier a d'autres noms (liens physiques) : sa copie en clair resterait lisible sous ces noms."_s,
                             u"This file has other names (hard links): its plain copy would stay readable under them."_s);
    case c::changedDuringOperation:
        return pickLocalized(u"Le fichier a été modifié pendant l'opération ; rien n'a été remplacé."_s,
                             u"The file changed during the operation; nothing was replaced."_s);
    case c::rollbackIncomplete:
        return pickLocalized(u"Annulation incomplète : la copie d'origine est conservée dans le dossier de transaction."_s,
                             u"Roll-back incomplete: the original copy is kept in the transaction folder."_s);
    // Reached by any number without a case: 1018, for instance, lies in the gap between the header
    // codes and the folder codes and ends here.
    default: return pickLocalized(u"Erreur de protection des documents."_s, u"Document protection error."_s);
    }
}

// The code is stored as given even when it has no text of its own, so `is(code)` matches on the
// result for any value. The braces fill the struct in declaration order: domain, code, message.
DocumentProtectionError documentProtectionError(int code) {
    return {DocumentProtectionError::vaultDomain, code, documentProtectionErrorText(code)};
}

// Both values go into one `arg` call, which replaces the markers in a single pass. With two
// chained calls, a file named `a%2.txt` would have the reason inserted into its own name.
QString documentProtectionBlockingFileText(const QString& file, const QString& reason) {
    return pickLocalized(u"« %1 » : %2"_s, u"\"%1\": %2"_s).arg(file, reason);
}

// Takes the errno value as a parameter, so the caller's copy is made before any text is built and
// later library calls cannot change it.
QString documentProtectionFileSystemErrorText(int errorNumber) {
    // The faults a disk gives a user most often, in the user's language; the system's own text
    // for the rest.
    switch (errorNumber) {
    // A used-up quota reads as a full disk here; the number in the error still separates the two.
    case ENOSPC:
    case EDQUOT: return pickLocalized(u"Plus d'espace libre sur le disque."_s, u"No space left on the disk."_s);
    case EROFS: return pickLocalized(u"Le volume est en lecture seule."_s, u"The volume is read-only."_s);
    case EACCES:
    case EPERM: return pickLocalized(u"Permission refusée."_s, u"Permission denied."_s);
    case EIO: return pickLocalized(u"Erreur d'entrée-sortie sur le disque."_s, u"Input/output error on the disk."_s);
    // This text follows the C library's locale, not the language choice used above, so it may be
    // in a third language. It arrives as bytes in the local encoding, hence the conversion.
    default: return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

// The code is the errno itself. `is()` also compares the domain, so an errno can never be mistaken
// for a vault code.
DocumentProtectionError posixError(int errorNumber) {
    return {DocumentProtectionError::posixDomain, errorNumber, documentProtectionFileSystemErrorText(errorNumber)};
}

// Only the size code has its own sentence; any other number, not just `authenticationFailure`, is
// worded as a failed authentication. That sentence names two causes because a GCM tag mismatch
// does not reveal whether the key or the data was wrong.
DocumentProtectionError cipherError(int code) {
    if (code == cipherCode::incorrectParameterSize)
        return {DocumentProtectionError::cipherDomain, code,
                pickLocalized(u"Bloc chiffré de taille incorrecte."_s, u"Encrypted block has an incorrect size."_s)};
    return {DocumentProtectionError::cipherDomain, code,
            pickLocalized(u"Authentification impossible : clé incorrecte ou données modifiées."_s,
                          u"Authentication failed: wrong key or altered data."_s)};
}

// The 0 carries no meaning: `isCancellation()` looks at the domain alone, so callers must not read
// code 0 as success.
DocumentProtectionError cancellationError() {
    return {DocumentProtectionError::cancellationDomain, 0, pickLocalized(u"Opération annulée."_s, u"Operation cancelled."_s)};
}

}  // namespace velmoras
