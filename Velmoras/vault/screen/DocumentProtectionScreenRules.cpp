/*
 * Turns the model's rows into items for the vault list and works out the texts, checks and names
 * the vault screen needs. Rows become items, which can be filtered by a query and then grouped by
 * folder; the groups' directories can serve as keys for the set of open folders. An item's name,
 * folder, symbol and locked state are all derived from its path and kind on demand, so they cannot
 * drift apart. The functions keep no state and return new values, leaving their arguments
 * unchanged. Where a text depends on the language, the caller passes it as a flag.
 */
#include "Velmoras/vault/screen/DocumentProtectionScreenRules.h"

#include "Velmoras/core/shell/PlatformWords.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/vault/engine/DocumentProtectionRecords.h"
#include "Velmoras/vault/engine/DocumentProtectionRecoveryQuestions.h"

#include <QCollator>
#include <QHostAddress>
#include <QLocale>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The platform's "delete last path component": the folder of "/a/b" is "/a", of "/a" is "/".
QString parentOf(const QString& path) {
    // Trailing slashes go first, but one character is kept so that "/" survives: "/a/b//" becomes
    // "/a/b", whose parent is "/a".
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    // A bare name has no folder and gives an empty string. A slash at position 0 needs its own
    // case, since left(0) would turn the root into an empty string too.
    if (slash < 0) return {};
    if (slash == 0) return u"/"_s;
    return trimmed.left(slash);
}

QString lastComponentOf(const QString& path) {
    // Trimming first makes "/a/b/" give "b" and not an empty name. The root alone has no last
    // component and gives an empty string.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    return slash < 0 ? trimmed : trimmed.mid(slash + 1);
}

// Lets names sort by the locale's rules with case ignored, so "b" falls between "A" and "C"
// instead of after all the capitals.
QCollator caseInsensitiveCollator() {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

// The path's ending decides, whatever its case, and the disk is not consulted. Despite its name,
// encryptedPath also holds the path of a decrypted item, which is recognised by lacking this
// ending.
bool DocumentProtectionScreenItem::locked() const { return encryptedPath.endsWith(u".vlmrcrypt"_s, Qt::CaseInsensitive); }
QString DocumentProtectionScreenItem::displayName() const { return lastComponentOf(encryptedPath); }
QString DocumentProtectionScreenItem::directory() const { return parentOf(encryptedPath); }
QString DocumentProtectionScreenItem::symbol() const {
    if (folder) return locked() ? u"lock.folder.fill"_s : u"folder.fill"_s;
    return locked() ? u"lock.doc.fill"_s : u"doc.fill"_s;
}

QList<DocumentProtectionScreenItem> documentProtectionScreenItems(const QVariantList& rows) {
    QList<DocumentProtectionScreenItem> out;
    out.reserve(rows.size());
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        DocumentProtectionScreenItem item;
        item.id = map.value(u"id"_s).toString();
        item.encryptedPath = map.value(u"encryptedPath"_s).toString();
        // A row without an id or a path is skipped, so the result can be shorter than the input. A
        // row that is not a map converts to an empty one and is dropped here as well.
        if (item.id.isEmpty() || item.encryptedPath.isEmpty()) continue;
        // Any kind other than exactly "folder", a missing one included, is shown as a file.
        item.folder = map.value(u"kind"_s).toString() == u"folder"_s;
        const QVariant seen = map.value(u"lastSeenAt"_s);
        // A missing key gives an invalid variant, which cannot convert, so the date stays unset. A
        // number that yields no date ends the same way, and the row is kept in both cases.
        if (seen.canConvert<double>())
            item.lastSeenAt = json::dateFromReferenceSeconds(seen.toDouble()).value_or(QDateTime());
        out.append(item);
    }
    return out;
}

QList<DocumentProtectionScreenItem> filteredDocumentProtectionItems(const QList<DocumentProtectionScreenItem>& items,
                                                                    const QString& query) {
    const QString needle = query.trimmed();
    // A blank query filters nothing. Otherwise case is ignored and the order is kept: " inv "
    // finds everything under "/docs/Invoices".
    if (needle.isEmpty()) return items;
    QList<DocumentProtectionScreenItem> out;
    for (const auto& item : items)
        if (item.displayName().contains(needle, Qt::CaseInsensitive) || item.encryptedPath.contains(needle, Qt::CaseInsensitive) ||
            item.directory().contains(needle, Qt::CaseInsensitive))
            out.append(item);
    return out;
}

QList<DocumentProtectionFolderGroup> vaultFolderGroups(const QList<DocumentProtectionScreenItem>& items) {
    QList<DocumentProtectionFolderGroup> groups;
    for (const auto& item : items) {
        const QString directory = item.directory();
        // Directories are matched exactly, case included, so "/Docs" and "/docs" form two groups
        // although the sort below treats them as equal.
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.directory == directory; });
        if (found == groups.end()) groups.append({directory, {item}});
        else found->items.append(item);
    }
    const QCollator collator = caseInsensitiveCollator();
    for (auto& group : groups)
        std::stable_sort(group.items.begin(), group.items.end(), [&](const auto& a, const auto& b) {
            return collator.compare(a.displayName(), b.displayName()) < 0;
        });
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.directory, b.directory) < 0; });
    return groups;
}

QSet<QString> nextExpandedDirectories(const QSet<QString>& expanded, const QStringList& keys) {
    const QSet<QString> visible(keys.begin(), keys.end());
    // An empty set opens every visible folder. Otherwise folders that are gone are dropped and new
    // ones start closed: {A, B} open with keys {B, C} leaves {B}.
    if (expanded.isEmpty()) return visible;
    return expanded & visible;
}

DocumentProtectionSelectionCounts documentProtectionSelectionCounts(const QList<DocumentProtectionScreenItem>& items,
                                                                   const QSet<QString>& selected) {
    DocumentProtectionSelectionCounts counts;
    for (const auto& item : items) {
        // Counting goes through the items, so a selected id that matches none of them adds to
        // neither count.
        if (!selected.contains(item.id)) continue;
        if (item.locked()) ++counts.encrypted;
        else ++counts.decrypted;
    }
    return counts;
}

QString documentProtectionCounterLine(double progress, qint64 current, qint64 total) {
    // NaN is tested by name because comparisons with it are false; it would otherwise pass through
    // and be printed.
    double p = std::isnan(progress) || progress <= 0 ? 0 : progress;
    // From 0.9995 up the text is a plain "100%", which avoids a rounded "100.0%". Below that one
    // decimal is shown: 0.9994 gives "99.9%" and 0.423 gives "42.3%".
    const QString percent = (p > 1 || p >= 0.9995) ? u"100%"_s : QString::asprintf("%.1f%%", p * 100);
    // The count is capped at the total, so 12 of 10 reads "10/10". The casts match the type that
    // %lld expects.
    return percent + u" \u2022 "_s + QString::asprintf("%lld/%lld", static_cast<long long>(std::min(current, total)),
                                                       static_cast<long long>(total));
}

double documentProtectionBarFraction(double progress) {
    // Keeps the bar between 0 and 1: NaN and negative values give an empty bar, and 1.2 gives a
    // full one.
    if (std::isnan(progress) || progress <= 0) return 0;
    return std::min(progress, 1.0);
}

QString documentProtectionFailedRunTitle(bool encrypt, qint64 failedItems, qint64 succeededItems, bool french) {
    // A run without failures has no title; the empty string tells the caller so.
    if (failedItems <= 0) return {};
    if (documentProtectionRunFailedWhole(failedItems, succeededItems))
        return encrypt ? pick(french, u"Échec du chiffrement"_s, u"Encryption failed"_s)
                       : pick(french, u"Échec du déchiffrement"_s, u"Decryption failed"_s);
    return encrypt ? pick(french, u"Chiffrement terminé avec des échecs"_s, u"Encryption completed with failures"_s)
                   : pick(french, u"Déchiffrement terminé avec des échecs"_s, u"Decryption completed with failures"_s);
}

QString documentProtectionFailureReasonsText(const QStringList& reasons, bool french) {
    constexpr qsizetype shown = 3;
    // Up to three reasons are listed, and one more line counts the rest: five reasons give three
    // lines and "+ 2". A shorter list is taken whole.
    QStringList lines = reasons.mid(0, shown);
    if (reasons.size() > shown) {
        const QString more = QString::number(reasons.size() - shown);
        lines.append(french ? u"+ "_s + more + u" autre(s) échec(s) : voir le journal."_s
                            : u"+ "_s + more + u" more failure(s): see the log."_s);
    }
    return lines.join(u'\n');
}

QString documentProtectionConflictMessage(const QStringList& targetPaths, bool french) {
    // An empty list still gets a general sentence, and this return also protects the front() call
    // below.
    if (targetPaths.isEmpty()) return french ? u"Une cible existe déjà."_s : u"A target already exists."_s;
    const QString first = targetPaths.front();
    // Only the name of the file manager is this system's.
    const bool finder = textsNameMacOS();
    const QString inFrench = finder ? u"dans Finder"_s : u"dans le gestionnaire de fichiers"_s;
    const QString inEnglish = finder ? u"in Finder"_s : u"in the file manager"_s;
    if (targetPaths.size() == 1)
        return french ? u"Le fichier cible existe déjà:\n"_s + first + u"\n\nCorrigez le conflit "_s + inFrench + u" puis relancez."_s
                      : u"Target file already exists:\n"_s + first + u"\n\nResolve "_s + inEnglish + u" then retry."_s;
    const QString n = QString::number(targetPaths.size());
    return french ? n + u" conflits détectés. Premier conflit:\n"_s + first + u"\n\nCorrigez "_s + inFrench + u" puis relancez."_s
                  : n + u" conflicts detected. First conflict:\n"_s + first + u"\n\nResolve "_s + inEnglish + u" then retry."_s;
}

bool isDocumentProtectionSetupFormComplete(const QString& password, const QString& confirmation,
                                           const QStringList& questionIDs, const QStringList& answers) {
    // Covers completeness alone: fields of nothing but spaces count as empty, and whether the two
    // passwords agree is left to documentProtectionPasswordsMatch.
    if (password.trimmed().isEmpty() || confirmation.trimmed().isEmpty()) return false;
    // Exactly three questions and three answers are expected; a shorter or longer list makes the
    // form incomplete before any entry is looked at.
    if (answers.size() != 3 || questionIDs.size() != 3) return false;
    for (const QString& answer : answers)
        if (answer.trimmed().isEmpty()) return false;
    return std::none_of(questionIDs.begin(), questionIDs.end(), [](const QString& id) { return id.isEmpty(); });
}

QString documentProtectionQuestionTitle(const QString& questionID, bool french) {
    const auto question = documentProtectionRecoveryQuestion(questionID);
    // An unknown id is shown as it stands, so the question's line is not left blank.
    if (!question) return questionID;
    return french ? question->labelFR : question->labelEN;
}

bool documentProtectionPasswordsMatch(const QString& password, const QString& confirmation) {
    // Outer spaces are ignored, and composed and decomposed accents are made equal: "é" typed as
    // one character matches "e" followed by a combining accent. Case still counts.
    return password.trimmed().normalized(QString::NormalizationForm_C) ==
           confirmation.trimmed().normalized(QString::NormalizationForm_C);
}

std::optional<QUrl> documentProtectionRecoveryPageUrl(const std::optional<QString>& setting, const QString& defaultHost) {
    // Any stored setting replaces the default, even an empty one, which then fails the validity
    // check and gives no page.
    const QString text = setting ? *setting : u"https://"_s + defaultHost + u"/recover-document-protection.html"_s;
    // Strict mode rejects a malformed address instead of repairing it, and the host test then
    // turns away relative ones.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s) return url;
    // Plain http is accepted for a loopback IP address alone. QHostAddress parses numeric
    // addresses and does not look names up, so "localhost" is refused here.
    if (scheme == u"http"_s && QHostAddress(url.host()).isLoopback()) return url;
    return std::nullopt;
}

// The stamp runs from year to second, so names sort by time; a backup made at 14:07:09 has
// "-140709" before its extension. The ending is the one the export filter and the import message
// name.
QString documentProtectionVaultBackupFileName(const QDateTime& localNow) {
    // Western digits whatever the locale, in the computer's time zone.
    return u"Velmoras-DocumentProtection-"_s + QLocale::c().toString(localNow.toLocalTime(), u"yyyyMMdd-HHmmss"_s) +
           u".vlmrvault.json"_s;
}

}  // namespace velmoras
