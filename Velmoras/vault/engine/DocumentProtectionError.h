#pragma once

#include <QString>

namespace velmoras {

// A failure of the vault engine. Its own failures have the domain "DocumentProtection" and the
// codes below; file-system failures carry the domain "POSIX" and errno; cipher failures the
// domain "Cipher"; cancellation the domain "Cancellation". `message` is already in the user's
// language.
struct DocumentProtectionError {
    QString domain;
    int code = 0;
    QString message;

    bool isCancellation() const { return domain == cancellationDomain; }
    bool is(int vaultCode) const { return domain == vaultDomain && code == vaultCode; }

    static inline const QString vaultDomain = QStringLiteral("DocumentProtection");
    static inline const QString posixDomain = QStringLiteral("POSIX");
    static inline const QString cipherDomain = QStringLiteral("Cipher");
    static inline const QString cancellationDomain = QStringLiteral("Cancellation");
};

namespace documentProtectionCode {
inline constexpr int plainFileMissing = 1001;
inline constexpr int encryptedFileMissing = 1002;
inline constexpr int decryptedTargetExists = 1003;
inline constexpr int encryptOpenFailed = 1004;
inline constexpr int chunkSealFailed = 1005;
inline constexpr int decryptOpenFailed = 1006;
inline constexpr int chunkLengthCorrupt = 1007;
inline constexpr int chunkPayloadCorrupt = 1008;
inline constexpr int headerOpenFailed = 1009;
inline constexpr int badMagic = 1010;
inline constexpr int badVersion = 1011;
inline constexpr int headerSalt = 1012;
inline constexpr int headerIterations = 1013;
inline constexpr int headerChunk = 1014;
inline constexpr int headerName = 1015;
inline constexpr int headerSaltPayload = 1016;
inline constexpr int headerNamePayload = 1017;
inline constexpr int folderMissing = 1020;
inline constexpr int fileUnreadable = 1021;
inline constexpr int parentNotWritable = 1022;
inline constexpr int notEnoughSpace = 1023;
inline constexpr int encryptedTargetExists = 1024;
inline constexpr int injectedFailure = 1025;
// Added here: data after the end marker, and a decrypted file whose length or digest differs
// from what the library recorded when it was encrypted.
inline constexpr int trailingData = 1030;
inline constexpr int plaintextMismatch = 1031;
// An input that is a symbolic link, a file with other hard links, a file changed while it was
// being staged, and a transaction whose roll-back could not finish.
inline constexpr int linkRefused = 1032;
inline constexpr int otherHardLinks = 1033;
inline constexpr int changedDuringOperation = 1034;
inline constexpr int rollbackIncomplete = 1035;
}  // namespace documentProtectionCode

namespace cipherCode {
inline constexpr int authenticationFailure = 1;
inline constexpr int incorrectParameterSize = 2;
}  // namespace cipherCode

// The localized text of one of the vault's own codes (French or English by the language rule).
QString documentProtectionErrorText(int code);
DocumentProtectionError documentProtectionError(int code);
// A file's refusal as a whole folder's reason: the file named first, then why.
QString documentProtectionBlockingFileText(const QString& file, const QString& reason);
// A file-system failure (errno): the common ones in the user's language, the system's text else.
QString documentProtectionFileSystemErrorText(int errorNumber);
DocumentProtectionError posixError(int errorNumber);
DocumentProtectionError cipherError(int code);
DocumentProtectionError cancellationError();

}  // namespace velmoras
