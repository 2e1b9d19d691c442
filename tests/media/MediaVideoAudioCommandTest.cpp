/*
 * Pins the exact ffmpeg command text that MediaCommandBuilder gives for video and audio requests.
 * Each AvCase row describes a request and the line it should yield; the parameterised test turns
 * the row into a MediaCommandRequest, builds against a fake toolbox and compares the whole string,
 * so flag order and quoting count as much as values. Settings start from their defaults, pass
 * through base() and are then changed by the row's adjust function. Three plain tests at the end
 * cover what a row can't express: no ffmpeg at all, a log entry written once over repeated calls,
 * and the date-copying suffix.
 */
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "tests/media/MediaTestTools.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;
using Settings = MediaOptimizationAdvancedSettings;

namespace {

const MediaOperationMode compress = MediaOperationMode::compress;
const MediaOperationMode convert = MediaOperationMode::convert;

// Rows are filled by position, so a row that needs its own encoder set must also spell out
// sourceRate before it, as the libfdk rows do with std::nullopt.
struct AvCase {
    const char* name;
    MediaAssetType kind;
    MediaOperationMode mode;
    MediaQualityPreset preset;
    QString input;
    F target;
    std::function<void(Settings&)> adjust;
    // An empty optional means the builder must refuse the request, which differs from expecting an
    // empty string.
    std::optional<QString> expected;
    std::optional<qint64> sourceRate = std::nullopt;
    // The default set has neither h264_videotoolbox nor libfdk_aac. The fallback rows depend on
    // that gap, so adding either name here would change what they test.
    QSet<QString> encoders = {u"libx264"_s, u"libx265"_s, u"libaom-av1"_s, u"libvpx-vp9"_s, u"aac"_s, u"libopus"_s,
                              u"libmp3lame"_s, u"libvorbis"_s, u"flac"_s, u"pcm_s16le"_s, u"mpeg4"_s, u"ac3"_s};
};

// With file dates preserved the command gains a trailing touch call, as DateSuffixEndsEveryLine
// shows. Switching that off lets every expected line end at the output path.
void base(Settings& s) { s.preserveFileDates = false; }

class VideoAudioCommandTest : public ::testing::TestWithParam<AvCase> {};

TEST_P(VideoAudioCommandTest, BuildsTheExactLine) {
    const AvCase& c = GetParam();
    auto tools = test::fakeMediaToolbox({u"ffmpeg"_s}, c.encoders);
    MediaCommandRequest r;
    r.inputPath = c.input;
    // The raw value of the target doubles as the file extension, so F::webm gives /o/out.webm.
    r.outputPath = u"/o/out."_s + rawValue(c.target);
    r.kind = c.kind;
    r.mode = c.mode;
    r.preset = c.preset;
    r.target = c.target;
    r.sourceSampleRateHz = c.sourceRate;
    base(r.settings);
    // Rows without changes pass nullptr, which makes an empty std::function; calling that would
    // throw, hence the test. It runs after base(), so a row has the last word on any setting.
    if (c.adjust) c.adjust(r.settings);
    EXPECT_EQ(MediaCommandBuilder(*tools).mediaConversionCommand(r), c.expected);
}

// The quoted path has to match the input field of the rows that use this prefix; changing one
// without the other fails them all.
const QString head = u"'/t/ffmpeg' -y -i '/p/in.mp4' "_s;
const QString audioHead = u"'/t/ffmpeg' -y -i '/p/in.wav' "_s;
const MediaAssetType video = MediaAssetType::video;
const MediaAssetType audio = MediaAssetType::audio;
const MediaQualityPreset balanced = MediaQualityPreset::balanced;

// The row name becomes part of the test name, so it must be unique within the suite and hold only
// letters, digits and underscores. Balanced compression writes CRF 24 for the x264, x265 and AV1
// rows but 31 for WebM, seven higher. Removing the sound replaces the whole audio part with -an,
// and a sound-only target made from a video takes -vn and no video flags.
INSTANTIATE_TEST_SUITE_P(
    Video, VideoAudioCommandTest,
    ::testing::Values(
        AvCase{"H264CompressBalanced", video, compress, balanced, u"/p/in.mp4"_s, F::mp4, nullptr,
               head + u"-map_metadata -1 -c:v libx264 -crf 24 -preset medium -pix_fmt yuv420p -movflags +faststart "
                      "-c:a aac -b:a 128k '/o/out.mp4'"_s},
        AvCase{"H265HasNoFastStartAndDropsFilmTune", video, compress, balanced, u"/p/in.mp4"_s, F::mp4,
               [](Settings& s) {
                   // The codec decides on -movflags +faststart here, not the container: this mp4
                   // line lacks it, while the libx264 line for mkv in OpusSoundKeepsAnOpusRate has
                   // it.
                   s.videoCodec = MediaVideoCodec::h265;
                   // x265 has no film tune, so passing it on would make the encoder fail to open.
                   // The option is dropped without affecting the rest of the line.
                   s.videoTuning = MediaVideoTuning::film;
               },
               head + u"-map_metadata -1 -c:v libx265 -crf 24 -preset medium -pix_fmt yuv420p -c:a aac -b:a 128k "
                      "'/o/out.mp4'"_s},
        AvCase{"H265KeepsGrainTune", video, compress, balanced, u"/p/in.mp4"_s, F::mkv,
               [](Settings& s) {
                   s.videoCodec = MediaVideoCodec::h265;
                   // Grain is a tune x265 does know, so it survives where film did not.
                   s.videoTuning = MediaVideoTuning::grain;
                   // Turning this off removes -pix_fmt yuv420p, leaving the pixel format to
                   // ffmpeg.
                   s.videoForceYUV420 = false;
               },
               head + u"-map_metadata -1 -c:v libx265 -crf 24 -preset medium -tune grain -c:a aac -b:a 128k '/o/out.mkv'"_s},
        AvCase{"Av1TakesNoTuneNorPreset", video, compress, balanced, u"/p/in.mp4"_s, F::mkv,
               [](Settings& s) {
                   // libaom takes -cpu-used where x264 and x265 take -preset. The -b:v 0 beside
                   // -crf asks for constant quality without a bitrate ceiling.
                   s.videoCodec = MediaVideoCodec::av1;
                   s.videoTuning = MediaVideoTuning::animation;
               },
               head + u"-map_metadata -1 -c:v libaom-av1 -crf 24 -b:v 0 -cpu-used 4 -pix_fmt yuv420p -c:a aac -b:a 128k "
                      "'/o/out.mkv'"_s},
        AvCase{"X264TakesEveryTune", video, compress, MediaQualityPreset::aggressive, u"/p/in.mp4"_s, F::mp4,
               [](Settings& s) {
                   s.videoTuning = MediaVideoTuning::stillimage;
                   // The boost changes several values together. With the aggressive preset, the
                   // fast encoding preset set below comes out as veryfast, whereas the high-preset
                   // row that follows keeps medium under the same boost.
                   s.compressionBoost = MediaCompressionBoostLevel::maximum;
                   s.videoEncodingPreset = MediaVideoEncodingPreset::fast;
               },
               head + u"-map_metadata -1 -c:v libx264 -crf 34 -preset veryfast -tune stillimage -pix_fmt yuv420p "
                      "-movflags +faststart -c:a aac -b:a 80k '/o/out.mp4'"_s},
        AvCase{"HardwareSwitchWithoutHardwareEncoder", video, compress, MediaQualityPreset::high, u"/p/in.mp4"_s, F::mp4,
               [](Settings& s) {
                   // The default encoder set has no hardware encoder, so the request falls back to
                   // libx264 instead of failing. The next row lists h264_videotoolbox and gets it
                   // in -c:v.
                   s.videoUseHardwareEncoder = true;
                   // An override is not final: together with the maximum boost, 44 is written as
                   // 45.
                   s.videoCRFOverride = 44;
                   s.compressionBoost = MediaCompressionBoostLevel::maximum;
                   // The boost lowers the sound bitrate as well: 320 becomes 272, which is 85
                   // percent of it.
                   s.audioBitrateKbps = 320;
               },
               head + u"-map_metadata -1 -c:v libx264 -crf 45 -preset medium -pix_fmt yuv420p -movflags +faststart "
                      "-c:a aac -b:a 272k '/o/out.mp4'"_s},
        AvCase{"HardwareEncoderWhenFFmpegHasIt", video, compress, balanced, u"/p/in.mp4"_s, F::mp4,
               [](Settings& s) { s.videoUseHardwareEncoder = true; },
               head + u"-map_metadata -1 -c:v h264_videotoolbox -crf 24 -preset medium -pix_fmt yuv420p "
                      "-movflags +faststart -c:a aac -b:a 128k '/o/out.mp4'"_s,
               std::nullopt, QSet<QString>{u"h264_videotoolbox"_s, u"libx264"_s, u"aac"_s}},
        AvCase{"FiltersClampedAndCompressSound", video, compress, balanced, u"/p/in.mp4"_s, F::mp4,
               [](Settings& s) {
                   // Clamped to 8192. The scale expression limits only the longer side and uses
                   // min(), so smaller input is never enlarged. The -2 lets ffmpeg work out the
                   // other side from the aspect ratio, rounded to an even number as yuv420p needs.
                   s.videoMaxLongEdge = 10000;
                   // Raised to the lower bound of 12. Both filters share one -vf argument, joined
                   // by a comma, because ffmpeg would use only the last of two -vf options.
                   s.videoMaxFPS = 5;
                   s.audioSampleRateHz = 44100;
                   s.audioForceMono = true;
                   // Keeping metadata changes the argument from -1, which drops it, to 0, which
                   // copies it from the first input.
                   s.stripMetadata = false;
               },
               head + u"-map_metadata 0 -vf \"scale='if(gt(iw,ih),min(iw,8192),-2)':'if(gt(iw,ih),-2,min(ih,8192))',fps=12\" "
                      "-c:v libx264 -crf 24 -preset medium -pix_fmt yuv420p -movflags +faststart -c:a aac -b:a 128k -ar 44100 "
                      "-ac 1 '/o/out.mp4'"_s},
        AvCase{"OpusSoundKeepsAnOpusRate", video, compress, balanced, u"/p/in.mp4"_s, F::mkv,
               [](Settings& s) {
                   s.videoAudioCodec = MediaAudioCodecForVideo::opus;
                   // Opus has no 44.1 kHz mode, so the rate is moved to 48000. The WebM compress
                   // row gets the same treatment, while the AAC row above keeps 44100.
                   s.audioSampleRateHz = 44100;
                   // Capped at 120, the upper end of the range whose lower end is 12. Without a
                   // size limit the filter holds fps alone.
                   s.videoMaxFPS = 240;
               },
               head + u"-map_metadata -1 -vf \"fps=120\" -c:v libx264 -crf 24 -preset medium -pix_fmt yuv420p "
                      "-movflags +faststart -c:a libopus -b:a 128k -ar 48000 '/o/out.mkv'"_s},
        AvCase{"MovCarriesAacInPlaceOfOpus", video, convert, balanced, u"/p/in.mp4"_s, F::mov,
               [](Settings& s) {
                   // The mov line is written with AAC although Opus was chosen, so the container
                   // overrules the codec setting.
                   s.convertVideoAudioCodec = MediaAudioCodecForVideo::opus;
                   // This rate does not reach the mov line, which has no -ar, yet the AVI convert
                   // row does carry its 22050.
                   s.audioSampleRateHz = 44100;
                   // Limited to 51, the top of the usual x264 CRF scale.
                   s.convertVideoCRF = 80;
               },
               head + u"-map_metadata -1 -c:v libx264 -crf 51 -preset medium -pix_fmt yuv420p -movflags +faststart "
                      "-c:a aac -b:a 192k '/o/out.mov'"_s},
        AvCase{"WebmCompressCrfPlusSeven", video, compress, balanced, u"/p/in.mp4"_s, F::webm,
               [](Settings& s) { s.audioSampleRateHz = 44100; },
               head + u"-map_metadata -1 -c:v libvpx-vp9 -b:v 0 -crf 31 -deadline good -c:a libopus -b:a 128k -ar 48000 "
                      "'/o/out.webm'"_s},
        AvCase{"AviConvertCarriesCompressRate", video, convert, balanced, u"/p/in.mp4"_s, F::avi,
               [](Settings& s) { s.audioSampleRateHz = 22050; },
               head + u"-map_metadata -1 -c:v mpeg4 -q:v 5 -c:a mp3 -b:a 192k -ar 22050 '/o/out.avi'"_s},
        AvCase{"RemoveAudioInEveryVideoLine", video, convert, balanced, u"/p/in.mp4"_s, F::webm,
               [](Settings& s) { s.convertVideoRemoveAudio = true; },
               head + u"-map_metadata -1 -c:v libvpx-vp9 -b:v 0 -crf 23 -deadline good -an '/o/out.webm'"_s},
        AvCase{"RemoveAudioInTheEncoderLine", video, compress, balanced, u"/p/in.mp4"_s, F::mp4,
               [](Settings& s) { s.removeAudioTrackForVideo = true; },
               head + u"-map_metadata -1 -c:v libx264 -crf 24 -preset medium -pix_fmt yuv420p -movflags +faststart -an "
                      "'/o/out.mp4'"_s},
        AvCase{"SoundOfAVideoClampsItsBitrate", video, convert, balanced, u"/p/in.mp4"_s, F::mp3,
               [](Settings& s) { s.convertAudioBitrateKbps = 500; },
               head + u"-map_metadata -1 -vn -c:a libmp3lame -b:a 320k '/o/out.mp3'"_s}),
    [](const ::testing::TestParamInfo<AvCase>& info) { return std::string(info.param.name); });

// Converting audio copies the metadata and compressing strips it, unlike the video convert rows,
// which strip it too. The 320k ceiling belongs to MP3: the same stored 500 is written unchanged
// for Vorbis. An audio source with a video target yields no command.
INSTANTIATE_TEST_SUITE_P(
    Audio, VideoAudioCommandTest,
    ::testing::Values(
        AvCase{"ConvertWritesTheStoredBitrate", audio, convert, balanced, u"/p/in.wav"_s, F::ogg,
               [](Settings& s) { s.convertAudioBitrateKbps = 500; },
               audioHead + u"-map_metadata 0 -vn -c:a libvorbis -b:a 500k '/o/out.ogg'"_s},
        AvCase{"Mp3ConvertCapsAt320", audio, convert, balanced, u"/p/in.wav"_s, F::mp3,
               [](Settings& s) { s.convertAudioBitrateKbps = 500; },
               audioHead + u"-map_metadata 0 -vn -c:a libmp3lame -b:a 320k '/o/out.mp3'"_s},
        AvCase{"CompressStripsMetadata", audio, compress, MediaQualityPreset::high, u"/p/in.wav"_s, F::mp3,
               [](Settings& s) { s.audioBitrateKbps = 128; },
               audioHead + u"-map_metadata -1 -vn -c:a libmp3lame -b:a 192k '/o/out.mp3'"_s},
        AvCase{"Mp3VariableQualityClamped", audio, convert, balanced, u"/p/in.wav"_s, F::mp3,
               [](Settings& s) {
                   // Variable mode writes -q:a in place of -b:a, so the line never asks for both
                   // kinds of rate control.
                   s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
                   // The LAME quality scale ends at 9, so 14 becomes 9.
                   s.convertAudioVBRQuality = 14;
                   // MP3 goes no higher than 48 kHz, so 96000 is reduced to that.
                   s.convertAudioSampleRateHz = 96000;
               },
               audioHead + u"-map_metadata 0 -vn -c:a libmp3lame -q:a 9 -ar 48000 '/o/out.mp3'"_s},
        AvCase{"AacVariableWithoutLibfdkUsesNativeQuality", audio, convert, balanced, u"/p/in.wav"_s, F::m4a,
               [](Settings& s) {
                   s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
                   // The native encoder has its own quality scale; a setting of 9 is translated to
                   // 1.6 instead of being passed through.
                   s.convertAudioVBRQuality = 9;
                   // The HE-AAC profile needs libfdk_aac. Without it the line uses plain aac and
                   // leaves out -profile:a.
                   s.convertAudioHEAAC = true;
               },
               audioHead + u"-map_metadata 0 -vn -c:a aac -q:a 1.6 '/o/out.m4a'"_s},
        AvCase{"HeAacWithLibfdk", audio, convert, balanced, u"/p/in.wav"_s, F::aac,
               [](Settings& s) {
                   s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
                   // libfdk_aac has VBR modes 1 to 5, so 12 ends at 5.
                   s.convertAudioVBRQuality = 12;
                   s.convertAudioHEAAC = true;
               },
               audioHead + u"-map_metadata 0 -vn -c:a libfdk_aac -profile:a aac_he -vbr 5 '/o/out.aac'"_s, std::nullopt,
               QSet<QString>{u"libfdk_aac"_s, u"aac"_s}},
        AvCase{"HeAacWithLibfdkLowQuality", audio, convert, balanced, u"/p/in.wav"_s, F::aac,
               [](Settings& s) {
                   s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
                   // The lower end of the same mapping: 1 stays 1. It must not reach 0, which
                   // would switch the encoder's VBR mode off.
                   s.convertAudioVBRQuality = 1;
                   s.convertAudioHEAAC = true;
               },
               audioHead + u"-map_metadata 0 -vn -c:a libfdk_aac -profile:a aac_he -vbr 1 '/o/out.aac'"_s, std::nullopt,
               QSet<QString>{u"libfdk_aac"_s, u"aac"_s}},
        AvCase{"WavLoudnessKeepsTheSourceRate", audio, convert, balanced, u"/p/in.wav"_s, F::wav,
               [](Settings& s) { s.convertAudioNormalizeLoudness = true; },
               audioHead + u"-map_metadata 0 -vn -c:a pcm_s16le -ar 44100 -af loudnorm=I=-16:TP=-1.5:LRA=11 '/o/out.wav'"_s,
               qint64(44100)},
        AvCase{"LoudnessWithUnknownRateUses48k", audio, compress, balanced, u"/p/in.wav"_s, F::ogg,
               [](Settings& s) {
                   // loudnorm can raise the sample rate to 192 kHz internally, so an explicit -ar
                   // has to accompany it. The WAV row takes it from the known source rate of
                   // 44100; here no source rate is given and 48000 is used.
                   s.audioNormalizeLoudness = true;
                   s.audioForceMono = true;
               },
               audioHead + u"-map_metadata -1 -vn -c:a libvorbis -b:a 128k -ar 48000 -ac 1 "
                           "-af loudnorm=I=-16:TP=-1.5:LRA=11 '/o/out.ogg'"_s},
        AvCase{"FlacNeverCarriesLoudness", audio, convert, balanced, u"/p/in.wav"_s, F::flac,
               [](Settings& s) {
                   s.convertAudioNormalizeLoudness = true;
                   // ffmpeg's FLAC levels stop at 12, so 13 is lowered. Loudness is requested as
                   // well, but neither -af nor -ar appears for this target.
                   s.convertAudioFlacCompressionLevel = 13;
               },
               audioHead + u"-map_metadata 0 -vn -c:a flac -compression_level 12 '/o/out.flac'"_s},
        AvCase{"AudioToVideoTargetIsNothing", audio, convert, balanced, u"/p/in.wav"_s, F::mp4, nullptr, std::nullopt}),
    [](const ::testing::TestParamInfo<AvCase>& info) { return std::string(info.param.name); });

TEST(VideoAudioCommandTest, NoFFmpegNoLine) {
    auto tools = test::fakeMediaToolbox({u"magick"_s});
    MediaCommandRequest r{u"/p/in.mp4"_s, u"/o/out.mp4"_s, MediaAssetType::video, compress, balanced, F::mp4, {}, {}};
    EXPECT_EQ(MediaCommandBuilder(*tools).mediaConversionCommand(r), std::nullopt);
    // Reusing the request as audio checks the other branch too. The output path still ends in
    // .mp4, which has no effect since no line is built.
    r.kind = MediaAssetType::audio;
    r.target = F::mp3;
    EXPECT_EQ(MediaCommandBuilder(*tools).mediaConversionCommand(r), std::nullopt);
}

TEST(VideoAudioCommandTest, MissingHeAacEncoderIsLoggedOnce) {
    // Declared before the toolbox that receives its address, so it is destroyed after it.
    QStringList log;
    auto tools = test::fakeMediaToolbox({u"ffmpeg"_s}, QSet<QString>{u"aac"_s}, false, &log);
    MediaCommandRequest r{u"/p/in.wav"_s, u"/o/out.m4a"_s, MediaAssetType::audio, convert, balanced, F::m4a, {}, {}};
    r.settings.convertAudioHEAAC = true;
    // One builder serves both calls; with a new toolbox for each call the test could not show that
    // the message is held back the second time.
    const MediaCommandBuilder builder(*tools);
    ASSERT_TRUE(builder.mediaConversionCommand(r));
    ASSERT_TRUE(builder.mediaConversionCommand(r));
    // Stops the test on an empty list, where calling first() would be invalid.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(u"libfdk_aac"_s));
}

TEST(VideoAudioCommandTest, DateSuffixEndsEveryLine) {
    auto tools = test::fakeMediaToolbox({u"ffmpeg"_s});
    MediaCommandRequest r{u"/p/in.mp4"_s, u"/o/out.mkv"_s, MediaAssetType::video, compress, balanced, F::mkv, {}, {}};
    r.settings.preserveFileDates = true;
    const auto line = MediaCommandBuilder(*tools).mediaConversionCommand(r);
    ASSERT_TRUE(line);
    // The && makes touch run only after ffmpeg succeeds, and -r copies the timestamps of the input
    // to the finished output.
    EXPECT_TRUE(line->endsWith(u"'/o/out.mkv' && /usr/bin/touch -r '/p/in.mp4' '/o/out.mkv'"_s)) << line->toStdString();
}

}  // namespace
