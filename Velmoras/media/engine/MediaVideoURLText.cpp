/*
 * Turns pasted text and yt-dlp output into what a video download needs: links, a file name, a
 * thumbnail address, extra arguments and the state of a queue row. The functions work on text
 * alone, without network or disk, and keep no state between calls except compiled patterns. Site
 * names arrive through VideoURLHosts, so the matching rules here hold only path and query words.
 * Input that does not fit gives an empty result or leaves the row as it was.
 */
#include "Velmoras/media/engine/MediaVideoURLText.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

// Duplicates are found by exact text, so two spellings of one address both stay in the list.
QStringList extractVideoURLs(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    static const QRegularExpression pattern(u"https?://[^\\s<>\"']+"_s, QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(trimmed); it.hasNext();) {
        const QString link = it.next().captured(0).trimmed();
        // Strict mode rejects a malformed match, where the tolerant default would repair it and
        // let it through.
        const QUrl url(link, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s)) continue;
        if (link.isEmpty() || links.contains(link)) continue;
        links << link;
    }
    return links;
}

QString sanitizedVideoURLOutputName(const QString& name) {
    QString text = name;
    const qsizetype slash = text.lastIndexOf(u'/');
    const qsizetype dot = text.lastIndexOf(u'.');
    // Cuts the extension only when the last dot has a character before it in the last path part:
    // "clip.mp4" gives "clip", while ".mp4" and "a.b/c" keep their dots at this step.
    if (dot > slash + 1) text.truncate(dot);
    text = text.trimmed();
    if (text.isEmpty()) return {};
    for (QChar& c : text)
        if (QStringView(u"/\\?%*|\"<>:").contains(c)) c = u' ';
    // Has to follow the replacement of forbidden characters, which leaves extra spaces behind: "a:
    // b" becomes "a", two spaces, "b", and then "a b".
    static const QRegularExpression spaces(u"\\s+"_s);
    text.replace(spaces, u" "_s);
    // No hidden file, no name read as an option, no way up: a run of dots becomes one dot, and
    // dots, hyphens and spaces go from the front.
    while (text.contains(u".."_s)) text.replace(u".."_s, u"."_s);
    qsizetype first = 0;
    while (first < text.size() && (text.at(first) == u'.' || text.at(first) == u'-' || text.at(first) == u' ')) ++first;
    text = text.mid(first).trimmed();
    // Reached by a name that had characters but none worth keeping: "..." loses its last dot as an
    // extension, ".." shrinks to ".", and that leading dot goes too.
    if (text.isEmpty()) text = u"video"_s;
    return text.left(120);
}

std::optional<QString> validatedVideoID(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString id = text->trimmed();
    if (id.size() < 6 || id.size() > 24) return std::nullopt;
    const bool plausible =
        std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; });
    return plausible ? std::optional<QString>(id) : std::nullopt;
}

std::optional<QString> guessedVideoThumbnailURL(const QString& link, const VideoURLHosts& hosts) {
    const QUrl url(link);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString host = url.host().toLower();
    std::optional<QString> candidate;
    if (host == hosts.videoShortLinkHost) {
        // Empty parts are kept here, so the path "/abcdef" splits into "" and "abcdef" and the id
        // sits at index 1.
        const QStringList parts = url.path().split(u'/');
        if (parts.size() >= 2 && !parts.at(1).isEmpty()) candidate = parts.at(1);
    } else if (host.contains(hosts.videoMainDomain)) {
        for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
            if (key.toLower() != u"v"_s) continue;
            // Only the first "v" counts. A value that fails the check leaves the candidate empty,
            // so the path is still tried below.
            candidate = validatedVideoID(value);
            break;
        }
        if (!candidate) {
            const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
            if (parts.size() >= 2) {
                // The word before the last path part decides: "/shorts/abcdef" has the kind
                // "shorts" and the candidate "abcdef".
                const QString kind = parts.at(parts.size() - 2).toLower();
                if (kind == u"embed"_s || kind == u"shorts"_s || kind == u"live"_s) candidate = parts.last();
            }
        }
    } else {
        return std::nullopt;
    }
    // Candidates taken from a path have not been checked yet, and an empty candidate passes
    // through as none.
    const std::optional<QString> id = validatedVideoID(candidate);
    if (!id) return std::nullopt;
    return u"https://"_s + hosts.videoThumbnailHost + u"/vi/"_s + *id + u"/mqdefault.jpg"_s;
}

QStringList videoURLSiteArguments(const QString& link, const VideoURLHosts& hosts) {
    const QUrl url(link);
    if (!url.isValid() || url.host().isEmpty()) return {};
    QString host = url.host().toLower();
    if (host.startsWith(u"www."_s)) host.remove(0, 4);
    // The dot put before the domain keeps out a host that merely ends in the same letters.
    if (host == hosts.karaokeDomain || host.endsWith(u'.' + hosts.karaokeDomain))
        return {u"--extractor-args"_s, u"generic:impersonate"_s};
    return {};
}

void applyVideoURLProgressLine(MediaQueueItemProgress& row, const QString& rawLine) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty()) return;
    const QString lower = line.toLower();
    bool describe = false;
    if (lower.contains(u"[download]"_s)) {
        static const QRegularExpression percent(u"([0-9]+(?:\\.[0-9]+)?)%"_s);
        const QRegularExpressionMatch match = percent.match(lower);
        bool ok = false;
        const double p = match.hasMatch() ? match.captured(1).toDouble(&ok) : 0;
        if (ok) {
            // Scales the percentage into the download's share of the bar: 50% gives 0.46, 0% is
            // lifted to 0.02 and 100% gives 0.92, below the 0.95 set for later steps.
            const double v = std::min(std::max(std::clamp(p, 0.0, 100.0) / 100.0 * 0.92, 0.02), 0.94);
            row.progress = std::max(row.progress, v);
            describe = true;
        }
    }
    if (!describe) {
        if (lower.contains(u"merging formats"_s) || lower.contains(u"recoding"_s) || lower.contains(u"post-process"_s) ||
            lower.contains(u"destination:"_s)) {
            row.progress = std::max(row.progress, 0.95);
            describe = true;
        } else if (lower.startsWith(u"error:"_s)) {
            // An error line is kept whole, without the shortening below, and the progress stays
            // where it was.
            row.detailText = line;
            return;
        } else {
            return;
        }
    }
    QString detail = line;
    detail.remove(u"[download]"_s).remove(u"[ffmpeg]"_s);
    detail = detail.trimmed();
    // A text of 97 characters or more ends up as 93: the first 92 and the ellipsis.
    if (detail.size() > 96) detail = detail.left(92) + u"\u2026"_s;
    row.detailText = detail;
}

}  // namespace velmoras
