/*
 * Finds the media tools and remembers which encoders ffmpeg offers. The functions in the setup do
 * the outside work, and the first call for the encoders runs the probe and keeps its result for
 * the toolbox's lifetime. A listing that is missing or unreadable leaves the set unknown, and
 * questions are then answered from an assumed list.
 */
#include "Velmoras/media/engine/MediaToolbox.h"

#include "Velmoras/core/shell/ShellExecutor.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// What a build of ffmpeg without a listing is taken to have: the free encoders every
// distribution ships. The vendor-specific ones (libfdk_aac, the hardware encoders) are never
// assumed.
const QSet<QString>& assumedEncoders() {
    static const QSet<QString> names{u"libx264"_s, u"libx265"_s, u"libaom-av1"_s, u"libvpx-vp9"_s, u"mpeg4"_s,
                                     u"libwebp"_s, u"aac"_s, u"libopus"_s, u"ac3"_s, u"libmp3lame"_s,
                                     u"libvorbis"_s, u"flac"_s, u"pcm_s16le"_s};
    return names;
}

}  // namespace

MediaEncoderSet MediaEncoderSet::fromNames(QSet<QString> names) {
    MediaEncoderSet set;
    set.known_ = true;
    set.names_ = std::move(names);
    return set;
}

MediaEncoderSet MediaEncoderSet::fromEncoderListing(const QString& listing) {
    // " V....D libx264              libx264 H.264 ..." : six flag characters, then the name.
    static const QRegularExpression line(u"^\\s*[VAS][F.][S.][X.][B.][D.]\\s+(\\S+)"_s);
    QSet<QString> names;
    for (const QString& text : listing.split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text);
        // The legend above the list has lines such as " V..... = Video" that fit the pattern too,
        // with "=" in the name's place.
        if (match.hasMatch() && match.captured(1) != u"="_s) names.insert(match.captured(1));
    }
    // Nothing recognised means unknown, not "no encoders": a known empty set would answer false to
    // every question.
    if (names.isEmpty()) return {};
    return fromNames(std::move(names));
}

bool MediaEncoderSet::has(const QString& encoder) const {
    return known_ ? names_.contains(encoder) : assumedEncoders().contains(encoder);
}

MediaToolbox::MediaToolbox(Setup setup) : setup_(std::move(setup)) {}

std::shared_ptr<MediaToolbox> MediaToolbox::standard(ShellExecutor& executor, Log log) {
    Setup setup;
    // Holds the executor by reference, so it must outlive the toolbox.
    setup.resolveTool = [&executor](const QString& name) { return executor.resolveToolPath(name); };
    setup.probeEncoders = [](const QString& ffmpeg) -> std::optional<QString> {
        const auto result = ShellExecutor::runWithTimeout(ffmpeg, {u"-hide_banner"_s, u"-encoders"_s}, 15);
        if (!result || result->status != 0) return std::nullopt;
        return result->output;
    };
    const QFileInfo sips(u"/usr/bin/sips"_s);
    if (sips.isFile() && sips.isExecutable()) setup.systemImageConverter = sips.filePath();
    setup.log = std::move(log);
    return std::make_shared<MediaToolbox>(std::move(setup));
}

std::optional<QString> MediaToolbox::toolPath(const QString& name) const {
    if (!setup_.resolveTool) return std::nullopt;
    return setup_.resolveTool(name);
}

const MediaEncoderSet& MediaToolbox::encoders() const {
    // Callers that arrive during the probe wait for it. A probe that ends without a listing is not
    // repeated, and nothing writes the set afterwards, so the returned reference can be read
    // without a lock.
    std::call_once(probeOnce_, [this] {
        if (!setup_.probeEncoders) return;
        const std::optional<QString> ffmpeg = toolPath(u"ffmpeg"_s);
        if (!ffmpeg) return;
        if (const std::optional<QString> listing = setup_.probeEncoders(*ffmpeg))
            encoders_ = MediaEncoderSet::fromEncoderListing(*listing);
    });
    return encoders_;
}

void MediaToolbox::noteOnce(const QString& key, const QString& line) const {
    {
        // The lock is released before the log is called, so a log function may itself note
        // something without blocking on it.
        const std::lock_guard lock(notesLock_);
        if (notes_.contains(key)) return;
        notes_.insert(key);
    }
    if (setup_.log) setup_.log(line, false);
}

}  // namespace velmoras
