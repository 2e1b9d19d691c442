/*
 * Prepares a run of the carving tool and interprets what comes back. A device path is checked,
 * then the quoted tool, folder and device paths are joined into one shell line. Output is cleaned
 * into plain lines, a throttle limits how often they are shown, and the progress value follows the
 * number of carved files. The exit code and the text together decide whether an attempt failed,
 * and the same cleaning feeds the search for the one message to show. Apart from the throttle's
 * last time, no state is kept.
 */
#include "Velmoras/recovery/engine/RecoveryToolRun.h"

#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

std::optional<QString> checkedRecoveryDevice(const QString& device, bool allowRegularFiles) {
    const QString path = device.trimmed();
    // The path must already be in its clean form and is not rewritten: "/dev/../tmp/x" is refused
    // here, so the "/dev/" prefix test below cannot be met by a path that leads elsewhere.
    if (path.isEmpty() || !path.startsWith(u'/') || path != QDir::cleanPath(path)) return std::nullopt;
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return std::nullopt;
    for (const QString& component : path.split(u'/', Qt::SkipEmptyParts))
        if (component.startsWith(u'-')) return std::nullopt;
    struct stat st {};
    // stat follows links, so a link to a device is judged as the device it names.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // A device that vanished still goes to the tool, which says so in its own words; only a
        // path under /dev may name one.
        return path.startsWith(u"/dev/") ? std::optional<QString>(path) : std::nullopt;
    }
    // Character devices count as well as block devices, since macOS offers raw disks such as
    // "/dev/rdisk2" in that form.
    if (S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode)) return path;
    if (allowRegularFiles && S_ISREG(st.st_mode)) return path;
    // Folders, pipes and sockets end here, as do regular files when they are not allowed.
    return std::nullopt;
}

QString recoveryToolCommandLine(const QString& toolPath, const QString& devicePath, const QString& scanFolderPath,
                                bool wholeSpace) {
    const QString parent = QFileInfo(scanFolderPath).path();
    // The tool runs from the folder that holds the scan folder, so its log lands there, and "&&"
    // keeps it from starting elsewhere if cd fails. For "/m/s/run" the line changes to "/m/s" and
    // passes "/m/s/run" after /d.
    return u"cd "_s + shellQuoted(parent) + u" && "_s + shellQuoted(toolPath) + u" /log /d "_s +
           shellQuoted(scanFolderPath) + u" /cmd "_s + shellQuoted(devicePath) + u" partition_none,options,"_s +
           (wholeSpace ? u"wholespace"_s : u"freespace"_s) + u",search"_s;
}

QStringList sanitizedRecoveryToolLines(const QString& chunk) {
    // CSI (ESC [ … final), OSC (ESC ] … BEL or ESC \), two-byte escapes (charset, keypad, …).
    static const QRegularExpression escapes(
        u"\\x1B\\[[0-?]*[ -/]*[@-~]|\\x1B\\][^\\x07\\x1B]*(?:\\x07|\\x1B\\\\)?|\\x1B[()*+][0-9A-Za-z]|\\x1B[@-Z\\\\-_=>78]"_s);
    QString text = chunk;
    // Whole sequences go before the character filter, which would drop only the escape character
    // and leave text such as "[2K" behind.
    text.remove(escapes);
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : std::as_const(text)) {
        // A terminal program redraws a line after a carriage return. Taken as a break, it keeps
        // "Pass 1" and its redraw "Pass 2" as two lines instead of one run together.
        if (c == u'\n' || c == u'\r') cleaned.append(u'\n');
        else if (c == u'\t') cleaned.append(u' ');
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !(c.unicode() >= 0x80 && c.unicode() < 0xa0)) cleaned.append(c);
    }
    QStringList lines;
    for (const QString& piece : cleaned.split(u'\n')) {
        const QString line = piece.simplified();
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

bool RecoveryOutputThrottle::admit(bool fromStandardError, double nowSeconds) {
    // Error output passes at once. Ordinary output must wait 0.15 s after the last line shown:
    // after one at 10.00, 10.10 is dropped and 10.20 passes. A dropped line leaves the clock
    // alone, so a steady stream still gets through at intervals.
    if (!fromStandardError && nowSeconds - lastShown_ < 0.15) return false;
    lastShown_ = nowSeconds;
    return true;
}

bool recoveryAttemptFailed(const CommandResult& result) {
    if (result.exitCode != 0) return true;
    // An exit code of zero does not settle it: both streams are searched for phrases that tell of
    // a failure.
    const QString text = (result.output + u'\n' + result.error).toLower();
    if (text.contains(u"unable to open file or device") || text.contains(u"operation not permitted") ||
        text.contains(u"no such file or directory"))
        return true;
    if (text.contains(u"invalid") && text.contains(u"command")) return true;
    // A denied permission alone is ambiguous. If the text also speaks of partitions or found
    // files, the tool got some way and the attempt is not counted as failed.
    if (text.contains(u"permission denied")) {
        for (const char16_t* sign : {u"partition", u"filesystem", u"recovered", u"file found", u"analyse"})
            if (text.contains(QStringView(sign))) return false;
        return true;
    }
    return false;
}

// Banner prefixes are tested first, so such a line is rejected even when it holds one of the words
// below. Password prompts count in French and in English.
bool isInformativeRecoveryErrorLine(const QString& line) {
    const QString lower = line.toLower();
    // The tool's banner: "PhotoRec 7.1, …", its author's credit line, its web address, its version.
    for (const char16_t* prefix : {u"photorec ", u"christophe ", u"https://", u"version:"})
        if (lower.startsWith(QStringView(prefix))) return false;
    for (const char16_t* word : {u"unable", u"permission", u"error", u"failed", u"mot de passe", u"password", u"sudo"})
        if (lower.contains(QStringView(word))) return true;
    return false;
}

QString recoveryFailureMessage(const std::optional<CommandResult>& result, bool french, CommandPolicy::System system) {
    if (!result) return u"unknown error"_s;
    QStringList lines;
    // Error output is put first, so its lines win over ordinary output when one is picked below.
    for (const QString& piece : QString(result->error + u'\n' + result->output).split(u'\n')) {
        for (const QString& line : sanitizedRecoveryToolLines(piece)) lines.append(line);
    }
    // Joined with spaces so that a phrase broken over two lines is still found.
    const QString joined = lines.join(u' ').toLower();
    if (joined.contains(u"operation not permitted") || joined.contains(u"permission denied")) {
        if (system == CommandPolicy::System::macOS)
            return french ? u"Permission refusée sur le périphérique brut. Active 'Accès complet au disque' pour Velmoras et Xcode (si lancé depuis Xcode), puis réessaie."_s
                          : u"Permission denied on raw device. Enable 'Full Disk Access' for Velmoras and Xcode (if launched from Xcode), then retry."_s;
        return french ? u"Permission refusée sur le périphérique brut. La lecture d'un disque brut demande les droits administrateur sur ce système : ouvre la session administrateur, puis réessaie."_s
                      : u"Permission denied on raw device. Reading a raw disk needs administrator rights on this system: open the administrator session, then retry."_s;
    }
    for (const QString& line : std::as_const(lines))
        if (isInformativeRecoveryErrorLine(line)) return line;
    // No line stood out, so the first one is shown, even if it is a banner.
    if (!lines.isEmpty()) return lines.first();
    return u"unknown error"_s;
}

QString recoveryToolMissingText(bool french, CommandPolicy::System system) {
    if (system == CommandPolicy::System::macOS)
        return french ? u"PhotoRec embarqué introuvable. Exécute Scripts/prepare_embedded_tools.sh puis rebuild."_s
                      : u"Bundled PhotoRec not found. Run Scripts/prepare_embedded_tools.sh then rebuild."_s;
    return french ? u"PhotoRec introuvable. Installe le paquet testdisk (sudo apt install testdisk), puis réessaie."_s
                  : u"PhotoRec not found. Install the testdisk package (sudo apt install testdisk), then retry."_s;
}

double recoveryProgressAfterTick(double current, qint64 carvedFiles) {
    // With nothing carved yet the value creeps up by small steps, from 0 to 0.9 in about 180
    // ticks.
    if (carvedFiles < 1) return std::min(current + 0.005, 0.9);
    // Each tenfold rise in the count adds about 0.2: 99 files give 0.4 and 999 give 0.6. The cap
    // of 0.97 keeps the target short of full.
    const double target = std::min(std::log10(double(carvedFiles) + 1.0) / 5.0, 0.97);
    // Carved files never pull the value back: at 0.5 with 99 files, the target is 0.4 and the
    // value stays 0.5.
    return std::max(current, target);
}

}  // namespace velmoras::recovery
