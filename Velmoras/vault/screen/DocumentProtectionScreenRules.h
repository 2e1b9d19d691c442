#pragma once

// What the document vault's screen derives from the library and its own fields, as plain
// functions: the search filter, the grouping by folder, the folders kept open, the selection
// counts, the progress counter, the conflict message, the set-up form check and question titles,
// and the address of the recovery page. Main thread, no side effects.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <optional>

namespace velmoras {

// One library entry as the screen reads it.
struct DocumentProtectionScreenItem {
    QString id;
    bool folder = false;
    QString encryptedPath;
    QDateTime lastSeenAt;

    // The path ends with ".vlmrcrypt", in any letter case.
    bool locked() const;
    QString displayName() const;
    QString directory() const;
    QString symbol() const;
};

struct DocumentProtectionFolderGroup {
    QString directory;
    QList<DocumentProtectionScreenItem> items;
};

// The model's rows (record JSON keys) as screen items; rows without an id or path are left out.
QList<DocumentProtectionScreenItem> documentProtectionScreenItems(const QVariantList& rows);

// Items whose name, path or folder contains the trimmed query (case-insensitive); all of them
// for a blank query, in library order.
QList<DocumentProtectionScreenItem> filteredDocumentProtectionItems(const QList<DocumentProtectionScreenItem>& items,
                                                                    const QString& query);
// Groups by parent folder: folders, then names inside each, ascending under a locale-aware,
// case-insensitive comparison; equal names keep their library order.
QList<DocumentProtectionFolderGroup> vaultFolderGroups(const QList<DocumentProtectionScreenItem>& items);

// The open folders after the visible folders changed to `keys`: all of them when none was open,
// else those of the open ones still visible.
QSet<QString> nextExpandedDirectories(const QSet<QString>& expanded, const QStringList& keys);

struct DocumentProtectionSelectionCounts {
    int decrypted = 0;
    int encrypted = 0;
};
DocumentProtectionSelectionCounts documentProtectionSelectionCounts(const QList<DocumentProtectionScreenItem>& items,
                                                                   const QSet<QString>& selected);

// "42.5% • 3/10": the percentage (0 below 0, "100%" from 0.9995) and min(current, total)/total.
QString documentProtectionCounterLine(double progress, qint64 current, qint64 total);
// The drawn share of a bar: progress clamped to 0...1.
double documentProtectionBarFraction(double progress);

// The title of a finished encryption or decryption whose items failed: "Encryption failed" when
// none went through, "Encryption completed with failures" when some did (and the decryption
// pair); empty when no item failed, each card saying its own success.
QString documentProtectionFailedRunTitle(bool encrypt, qint64 failedItems, qint64 succeededItems, bool french);

// A run's failed items, one a line ("« a.txt » : Conflict: …"): the first three, then how many
// more the log names; empty when none failed.
QString documentProtectionFailureReasonsText(const QStringList& reasons, bool french);

// The name-conflict alert's message for these target paths (list order).
QString documentProtectionConflictMessage(const QStringList& targetPaths, bool french);

// The set-up form holds a password, its confirmation, three answers (none blank once trimmed)
// and three question identifiers.
bool isDocumentProtectionSetupFormComplete(const QString& password, const QString& confirmation,
                                           const QStringList& questionIDs, const QStringList& answers);
// The question's label in the language, or the identifier itself when it is not a known one.
QString documentProtectionQuestionTitle(const QString& questionID, bool french);

// A new password and its confirmation match once trimmed (canonically equivalent texts match).
bool documentProtectionPasswordsMatch(const QString& password, const QString& confirmation);

// The name the vault-backup save panel suggests: "Velmoras-DocumentProtection-", the local date
// and time as yyyyMMdd-HHmmss, ".vlmrvault.json".
QString documentProtectionVaultBackupFileName(const QDateTime& localNow);

// The recovery page to open: the setting when set, else the built-in page on `defaultHost`. Only
// an https address opens (or http on the loopback interface, for tests); otherwise none.
std::optional<QUrl> documentProtectionRecoveryPageUrl(const std::optional<QString>& setting, const QString& defaultHost);

}  // namespace velmoras
