/*
 * Puts together the ffmpeg command lines for video and sound, for both converting and compressing,
 * as text for a shell. The video path hands a conversion to a sound format over to the shared
 * sound line, gives WebM and AVI fixed encoders, and for other targets chooses the encoder from
 * the settings. The sound path gathers its values from the settings of the current mode, and
 * audioLine turns them into encoder options. Optional pieces bring their own leading space, so an
 * empty one leaves the line intact. Without ffmpeg the result is none.
 */
#include "Velmoras/media/engine/MediaCommandBuilder.h"

#include "Velmoras/media/engine/MediaCommandWords.h"
#include "Velmoras/model/ScanCategoryCleanup.h"
#include "Velmoras/model/media/MediaAudioCodecForVideo.h"
#include "Velmoras/model/media/MediaAudioVBRMode.h"
#include "Velmoras/model/media/MediaVideoCodec.h"
#include "Velmoras/model/media/MediaVideoEncodingPreset.h"
#include "Velmoras/model/media/MediaVideoTuning.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QStringList& audioTargets() {
    static const QStringList targets{u"mp3"_s, u"aac"_s, u"m4a"_s, u"wav"_s, u"flac"_s, u"ogg"_s};
    return targets;
}

// ffmpeg reads the "k" as thousands of bits per second.
QString kbps(qint64 rate) { return QString::number(rate) + u'k'; }

QString sampleRateArgument(std::optional<qint64> rate) {
    return rate ? u" -ar "_s + QString::number(*rate) : QString();
}

// Opus takes only these rates; anything else becomes 48 kHz.
std::optional<qint64> opusRate(std::optional<qint64> rate) {
    static constexpr qint64 allowed[] = {48000, 24000, 16000, 12000, 8000};
    // No rate stays no rate, which leaves the choice to ffmpeg; 44100 becomes 48000.
    if (!rate) return rate;
    return std::find(std::begin(allowed), std::end(allowed), *rate) != std::end(allowed) ? rate : std::optional<qint64>(48000);
}

QString audioEncoderOf(MediaAudioCodecForVideo codec) {
    switch (codec) {
        case MediaAudioCodecForVideo::aac: return u"aac"_s;
        case MediaAudioCodecForVideo::opus: return u"libopus"_s;
        case MediaAudioCodecForVideo::ac3: return u"ac3"_s;
        case MediaAudioCodecForVideo::mp3: return u"libmp3lame"_s;
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new codec is not handled.
    return u"aac"_s;
}

// The bitrate range each sound encoder accepts, in kbit/s.
qint64 clampedBitrate(const QString& encoder, qint64 rate) {
    // Out-of-range values are moved to the nearest limit: 600 becomes 320 for MP3 but stays 600
    // for AC-3.
    if (encoder == u"libmp3lame"_s || encoder == u"mp3"_s) return std::clamp<qint64>(rate, 8, 320);
    if (encoder == u"ac3"_s) return std::clamp<qint64>(rate, 32, 640);
    return std::clamp<qint64>(rate, 8, 510);
}

// The tunes each encoder knows; any other tune would make it refuse to start.
bool encoderTakesTune(const QString& encoder, const QString& tune) {
    if (encoder == u"libx264"_s) return true;
    if (encoder == u"libx265"_s)
        return tune == u"grain"_s || tune == u"animation"_s || tune == u"fastdecode"_s || tune == u"zerolatency"_s;
    return false;
}

QString videoFilterFragment(const QStringList& filters) {
    if (filters.isEmpty()) return {};
    // The double quotes keep the shell from splitting the filters or reading their parentheses;
    // the single quotes inside the scale filter are for ffmpeg, which would otherwise take its
    // commas as filter separators.
    return u" -vf \""_s + filters.join(u',') + u'"';
}

QStringList filterList(qint64 longEdge, qint64 maxFPS) {
    QStringList filters;
    if (longEdge >= 1) {
        const QString e = QString::number(std::min<qint64>(longEdge, 8192));
        // Limits the longer side and derives the other, with -2 keeping the proportions and an
        // even size. With a limit of 1280, 1920x1080 becomes 1280x720, and 640x360 stays as it is
        // because of the min. A square picture takes the second branch.
        filters << u"scale='if(gt(iw,ih),min(iw,"_s + e + u"),-2)':'if(gt(iw,ih),-2,min(ih,"_s + e + u"))'"_s;
    }
    // Zero or less adds no filter; a setting of 5 is raised to 12 and one of 240 lowered to 120.
    if (maxFPS >= 1) filters << u"fps="_s + QString::number(std::clamp<qint64>(maxFPS, 12, 120));
    return filters;
}

// The sound values of a convert run, from the convert settings.
MediaAudioValues convertAudioValues(const MediaOptimizationAdvancedSettings& s, qint64 bitrate, QString metadata) {
    MediaAudioValues values;
    values.bitrate = bitrate;
    values.variableBitrate = s.convertAudioVBRMode == MediaAudioVBRMode::vbr;
    values.vbrQuality = s.convertAudioVBRQuality;
    values.sampleRate = s.effectiveConvertAudioSampleRateHz();
    values.mono = s.convertAudioForceMono;
    values.loudness = s.convertAudioNormalizeLoudness;
    values.heAAC = s.convertAudioHEAAC;
    values.flacLevel = s.convertAudioFlacCompressionLevel;
    values.metadata = std::move(metadata);
    return values;
}

}  // namespace

QStringList MediaCommandBuilder::videoFilterList(const MediaOptimizationAdvancedSettings& s) {
    return filterList(s.videoMaxLongEdge, s.videoMaxFPS);
}

QStringList MediaCommandBuilder::convertVideoFilterList(const MediaOptimizationAdvancedSettings& s) {
    return filterList(s.convertVideoMaxLongEdge, s.convertVideoMaxFPS);
}

QString MediaCommandBuilder::videoEncoderName(bool convert, const MediaOptimizationAdvancedSettings& s) const {
    const MediaVideoCodec codec = convert ? s.convertVideoCodec : s.videoCodec;
    const bool hardware = convert ? s.convertVideoUseHardwareEncoder : s.videoUseHardwareEncoder;
    switch (codec) {
        case MediaVideoCodec::h264:
            // The encoder list is consulted only when hardware is wanted. If the listing is
            // unknown, the hardware name is not among the assumed encoders and the software one is
            // used.
            return hardware && tools_.encoders().has(u"h264_videotoolbox"_s) ? u"h264_videotoolbox"_s : u"libx264"_s;
        case MediaVideoCodec::h265:
            return hardware && tools_.encoders().has(u"hevc_videotoolbox"_s) ? u"hevc_videotoolbox"_s : u"libx265"_s;
        case MediaVideoCodec::av1: return u"libaom-av1"_s;
        case MediaVideoCodec::vp9: return u"libvpx-vp9"_s;
    }
    return u"libx264"_s;
}

std::optional<QString> MediaCommandBuilder::videoCommand(const MediaCommandWords& w) const {
    const std::optional<QString> ffmpeg = tools_.toolPath(u"ffmpeg"_s);
    if (!ffmpeg) return std::nullopt;
    const MediaOptimizationAdvancedSettings& s = w.settings();
    const bool convert = w.convert();
    const QString& target = w.targetExtension;

    // Covers a video converted to a sound file. The bitrate is held to 64...320 here, on top of
    // the encoder's own range applied in audioLine, and the metadata choice comes from the video
    // settings.
    if (convert && audioTargets().contains(target)) {
        return audioLine(w, convertAudioValues(s, std::clamp<qint64>(s.convertAudioBitrateKbps, 64, 320),
                                               ffmpegMetadataPiece(s.convertVideoStripMetadata)));
    }

    // "-y" overwrites without a question, which would otherwise hold up the run. Metadata and
    // filters stand after the input, so they act on the output.
    const QString head = shellQuoted(*ffmpeg) + u" -y -i "_s + w.quotedInput + u' ' +
                         ffmpegMetadataPiece(convert ? s.convertVideoStripMetadata : s.stripMetadata) +
                         videoFilterFragment(convert ? convertVideoFilterList(s) : videoFilterList(s));
    const bool removeAudio = convert ? s.convertVideoRemoveAudio : s.removeAudioTrackForVideo;
    const qint64 bitrate = convert ? s.convertVideoAudioBitrateKbps : compressionAudioBitrate(w.request.preset, s);
    // The sound settings of the compression apply to the WebM and AVI lines in both modes.
    const std::optional<qint64> compressRate = s.effectiveAudioSampleRateHz();
    const QString mono = s.audioForceMono ? u" -ac 1"_s : QString();
    // The CRF of a convert run as stored, within what the encoders take.
    const qint64 convertCRF = std::clamp<qint64>(s.convertVideoCRF, 0, 51);
    const int compressCRF = compressionVideoCRF(w.request.preset, s);

    if (target == u"webm"_s) {
        const QString sound = removeAudio ? u"-an"_s
                                          : u"-c:a libopus -b:a "_s + kbps(clampedBitrate(u"libopus"_s, bitrate)) +
                                                sampleRateArgument(opusRate(compressRate)) + mono;
        // "-b:v 0" makes the VP9 encoder work to constant quality instead of treating the CRF as a
        // limit under a bitrate. Its scale is longer than that of x264, so a compression CRF of 23
        // is sent as 30; a convert CRF goes out unchanged.
        return head + u" -c:v libvpx-vp9 -b:v 0 -crf "_s + QString::number(convert ? convertCRF : compressCRF + 7) +
               u" -deadline good "_s + sound + u' ' + w.quotedOutput + w.dateSuffix;
    }
    if (target == u"avi"_s) {
        const QString sound = removeAudio ? u"-an"_s
                                          : u"-c:a mp3 -b:a "_s + kbps(clampedBitrate(u"mp3"_s, bitrate)) +
                                                sampleRateArgument(compressRate) + mono;
        // This line has a fixed quality and does not use the CRF, speed, tune or pixel format
        // settings.
        return head + u" -c:v mpeg4 -q:v 5 "_s + sound + u' ' + w.quotedOutput + w.dateSuffix;
    }

    const QString encoder = videoEncoderName(convert, s);
    const qint64 crf = convert ? convertCRF : compressCRF;
    QString rate;
    QString speed;
    QString fastStart;
    if (encoder.contains(u"av1"_s) || encoder.contains(u"libaom"_s)) {
        rate = u"-crf "_s + QString::number(crf) + u" -b:v 0"_s;
        // The libaom encoder takes its speed from -cpu-used, not from a named preset.
        speed = u"-cpu-used 4"_s;
    } else {
        rate = u"-crf "_s + QString::number(crf);
        speed = u"-preset "_s + ffmpegPreset(convert ? s.convertVideoEncodingPreset : s.videoEncodingPreset);
        // Moves the index of an MP4 or MOV file to the front, so that playback can start before
        // the whole file has arrived.
        if (!encoder.contains(u"265"_s) && !encoder.contains(u"hevc"_s)) fastStart = u" -movflags +faststart"_s;
    }
    QString tune;
    // A tune the encoder does not know is dropped without a note: "film" with libx265 adds
    // nothing.
    if (const std::optional<QString> word = ffmpegTune(convert ? s.convertVideoTuning : s.videoTuning))
        if (encoderTakesTune(encoder, *word)) tune = u" -tune "_s + *word;
    const QString yuv = (convert ? s.convertVideoForceYUV420 : s.videoForceYUV420) ? u" -pix_fmt yuv420p"_s : QString();

    QString sound = u"-an"_s;
    if (!removeAudio) {
        QString audioEncoder = audioEncoderOf(convert ? s.convertVideoAudioCodec : s.videoAudioCodec);
        // QuickTime files cannot carry Opus.
        if (target == u"mov"_s && audioEncoder == u"libopus"_s) audioEncoder = u"aac"_s;
        // Clamped after the QuickTime substitution above, so the range belongs to the encoder that
        // really runs.
        sound = u"-c:a "_s + audioEncoder + u" -b:a "_s + kbps(clampedBitrate(audioEncoder, bitrate));
        // A convert run adds neither rate nor mono here, unlike on the WebM and AVI lines, which
        // take both from the compression settings in either mode.
        if (!convert) {
            const std::optional<qint64> rateHz = audioEncoder == u"libopus"_s ? opusRate(compressRate) : compressRate;
            sound += sampleRateArgument(rateHz) + mono;
        }
    }
    return head + u" -c:v "_s + encoder + u' ' + rate + u' ' + speed + tune + yuv + fastStart + u' ' + sound + u' ' +
           w.quotedOutput + w.dateSuffix;
}

std::optional<QString> MediaCommandBuilder::audioFileCommand(const MediaCommandWords& w) const {
    if (!tools_.toolPath(u"ffmpeg"_s)) return std::nullopt;
    const MediaOptimizationAdvancedSettings& s = w.settings();
    // The bitrate goes on as stored, since audioLine clamps it for the encoder it picks. Metadata
    // stripping is not requested for a converted sound file.
    if (w.convert()) return audioLine(w, convertAudioValues(s, s.convertAudioBitrateKbps, ffmpegMetadataPiece(false)));
    MediaAudioValues values;
    values.bitrate = compressionAudioBitrate(w.request.preset, s);
    values.variableBitrate = s.audioVBRMode == MediaAudioVBRMode::vbr;
    values.vbrQuality = s.audioVBRQuality;
    values.sampleRate = s.effectiveAudioSampleRateHz();
    values.mono = s.audioForceMono;
    values.loudness = s.audioNormalizeLoudness;
    values.heAAC = s.audioHEAAC;
    values.flacLevel = s.audioFlacCompressionLevel;
    values.metadata = ffmpegMetadataPiece(s.stripMetadata);
    return audioLine(w, values);
}

std::optional<QString> MediaCommandBuilder::audioLine(const MediaCommandWords& w, const MediaAudioValues& v) const {
    const QString& target = w.targetExtension;
    // Also what lets the last branch below stand for "ogg" alone.
    if (!audioTargets().contains(target)) return std::nullopt;
    const std::optional<QString> ffmpeg = tools_.toolPath(u"ffmpeg"_s);
    if (!ffmpeg) return std::nullopt;

    // Loudness normalisation resamples to 192 kHz unless a rate is given: it keeps the
    // source's rate (48 kHz when unknown).
    std::optional<qint64> rate = v.sampleRate;
    // FLAC is left out because its line below carries no loudness filter, so nothing would
    // resample it.
    if (!rate && v.loudness && target != u"flac"_s) rate = w.request.sourceSampleRateHz.value_or(48000);
    // A 96000 Hz source is brought down to 48000; lower rates stay.
    if (rate && target == u"mp3"_s) rate = std::min<qint64>(*rate, 48000);  // MP3 stops at 48 kHz
    const QString tail = sampleRateArgument(rate) + (v.mono ? u" -ac 1"_s : QString()) +
                         (v.loudness ? u" -af loudnorm=I=-16:TP=-1.5:LRA=11"_s : QString());

    QString codec;
    if (target == u"mp3"_s) {
        // "-vn" leaves out pictures such as cover art. In variable mode LAME's scale runs from 0,
        // the best, to 9.
        codec = u" -vn -c:a libmp3lame "_s + (v.variableBitrate ? u"-q:a "_s + QString::number(std::clamp<qint64>(v.vbrQuality, 0, 9))
                                                                 : u"-b:a "_s + kbps(clampedBitrate(u"libmp3lame"_s, v.bitrate))) +
                tail;
    } else if (target == u"aac"_s || target == u"m4a"_s) {
        // The assumed encoder list lacks libfdk_aac, so it is used only when ffmpeg's own listing
        // showed it.
        const bool fdk = v.heAAC && tools_.encoders().has(u"libfdk_aac"_s);
        if (v.heAAC && !fdk)
            tools_.noteOnce(u"libfdk_aac"_s, u"HE-AAC encoder (libfdk_aac) not installed: AAC files use the native encoder."_s);
        QString rateText;
        if (!v.variableBitrate) {
            rateText = u"-b:a "_s + kbps(clampedBitrate(u"aac"_s, v.bitrate));
        } else if (fdk) {
            // Halves the stored quality into the encoder's 1...5: 0 becomes 1, 5 becomes 2 and 9
            // becomes 4.
            rateText = u"-vbr "_s + QString::number(std::clamp<qint64>(v.vbrQuality / 2, 1, 5));
        } else {
            // The native encoder's own quality scale (0.1...2); it ignores -vbr.
            const qint64 level = std::clamp<qint64>(v.vbrQuality / 2, 1, 5);
            // Levels 1...5 become 0.4...2.0, so a stored quality of 5 gives level 2 and "0.8".
            // QString::number writes a decimal point whatever the locale.
            rateText = u"-q:a "_s + QString::number(double(level) * 0.4, 'f', 1);
        }
        codec = u" -vn -c:a "_s + (fdk ? u"libfdk_aac -profile:a aac_he"_s : u"aac"_s) + u' ' + rateText + tail;
    } else if (target == u"wav"_s) {
        // Uncompressed 16-bit samples: bitrate and quality have no part here, but rate, mono and
        // loudness apply through the tail.
        codec = u" -vn -c:a pcm_s16le"_s + tail;
    } else if (target == u"flac"_s) {
        // Builds its own ending instead of the shared tail, which would bring in the loudness
        // filter. The level sets effort and size, not quality, because FLAC is lossless.
        codec = u" -vn -c:a flac -compression_level "_s + QString::number(std::clamp<qint64>(v.flacLevel, 0, 12)) +
                sampleRateArgument(rate) + (v.mono ? u" -ac 1"_s : QString());
    } else {
        // Vorbis quality runs from -1 to 10 with higher being better, the reverse of the MP3
        // scale.
        codec = u" -vn -c:a libvorbis "_s +
                (v.variableBitrate ? u"-q:a "_s + QString::number(std::clamp<qint64>(v.vbrQuality, -1, 10))
                                   : u"-b:a "_s + kbps(clampedBitrate(u"libvorbis"_s, v.bitrate))) +
                tail;
    }
    return shellQuoted(*ffmpeg) + u" -y -i "_s + w.quotedInput + u' ' + v.metadata + codec + u' ' + w.quotedOutput +
           w.dateSuffix;
}

}  // namespace velmoras
