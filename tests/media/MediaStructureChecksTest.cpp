// The in-process read-back checks of JPEG and ISO base media files on small hand-built files: a
// whole file passes, and every kind of damage or unknown variant leaves the decision to the tool.
#include "Velmoras/media/engine/MediaStructureChecks.h"

#include "tests/support/ByteFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using velmoras::test::bytes;

// The length field counts itself and the body but not the two marker bytes. The 9-byte frame body
// below gives length 11, written as 00 0B. Two bytes hold the length, so a body may have at most
// 65533 bytes.
QByteArray segment(int marker, const QByteArray& body) {
    const int length = int(body.size()) + 2;
    return bytes({0xFF, marker, length >> 8, length & 0xFF}) + body;
}

// The parts of a small baseline JPEG: one 8x8 grey component, one scan whose coded data holds a
// stuffed 0xFF and a restart marker.
struct JpegParts {
    QByteArray start = bytes({0xFF, 0xD8});
    // The size 14 is given because the text holds zero bytes; read as a C string it would end
    // after "JFIF".
    QByteArray app = segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    QByteArray tables = segment(0xDB, QByteArray(65, '\1')) + segment(0xC4, QByteArray(29, '\0'));
    // After precision 8 come height 8 and width 8 as two-byte big-endian numbers, then one
    // component with its id, sampling and table. With the four bytes of marker and length in
    // front, the height lies at offsets 5 and 6 of the segment; the cases below patch it there.
    QByteArray frame = segment(0xC0, bytes({8, 0, 8, 0, 8, 1, 1, 0x11, 0}));
    // One component, id 1, is coded over coefficients 0 to 63. The id has to match the one in
    // `frame`.
    QByteArray scan = segment(0xDA, bytes({1, 1, 0, 0, 63, 0}));
    QByteArray coded = bytes({0x12, 0x34, 0xFF, 0x00, 0x56, 0xFF, 0xD0, 0x78, 0x9A});
    QByteArray end = bytes({0xFF, 0xD9});

    // Joins the parts as they stand at the time of the call, so a case can damage one member and
    // still get all the others in their usual order.
    QByteArray whole() const { return start + app + tables + frame + scan + coded + end; }
};

// `make` gets the parts by reference, so it may edit them before joining them; `whole` is the
// answer expected from the check.
struct JpegCase {
    const char* name;
    std::function<QByteArray(JpegParts&)> make;
    bool whole;
};

// GoogleTest finds this overload through the namespace of the argument and prints the case name in
// a failure. Without it the raw bytes of the struct would be shown.
void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class JpegStructureTest : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegStructureTest, IsWholeOnlyWhenEveryPartIsThere) {
    // The parts are built anew for every case, so the edits made by one `make` cannot reach
    // another.
    const JpegCase& c = GetParam();
    test::FixtureTree tree;
    JpegParts parts;
    const QString path = tree.writeFile(u"out.jpg"_s, c.make(parts));
    EXPECT_EQ(jpegStructureIsWhole(path), c.whole);
}

// The lambda at the end turns `name` into the test's suffix, so names have to be unique and made
// of letters and digits. Among the short cases, `chopped(4)` drops the end marker and the last two
// coded bytes, which leaves the file ending on the restart marker, while `chopped(2)` drops the
// end marker alone. The overlong segment claims 0x7FFF bytes, 32767, with 40 behind it.
INSTANTIATE_TEST_SUITE_P(
    Files, JpegStructureTest,
    ::testing::Values(
        JpegCase{"Whole", [](JpegParts& p) -> QByteArray { return p.whole(); }, true},
        JpegCase{"FillBytesBeforeMarkers",
                 [](JpegParts& p) -> QByteArray { return p.start + bytes({0xFF}) + p.app + p.tables + p.frame + p.scan + p.coded + bytes({0xFF}) + p.end; },
                 true},
        JpegCase{"ProgressiveWithTwoScans",
                 [](JpegParts& p) -> QByteArray {
                     // Byte 1 of the segment is the marker code: 0xC0 is a baseline frame, 0xC2 a
                     // progressive one. This file also leaves out the JFIF segment, so a pass
                     // shows that the check does not insist on it.
                     p.frame[1] = char(0xC2);
                     return p.start + p.tables + p.frame + p.scan + p.coded + p.scan + p.coded + p.end;
                 },
                 true},
        JpegCase{"Empty", [](JpegParts&) -> QByteArray { return QByteArray(); }, false},
        JpegCase{"NoStartMarker", [](JpegParts& p) -> QByteArray { return p.whole().mid(2); }, false},
        JpegCase{"CutInTheScan", [](JpegParts& p) -> QByteArray { return p.whole().chopped(4); }, false},
        JpegCase{"CutBeforeTheEndMarker", [](JpegParts& p) -> QByteArray { return p.whole().chopped(2); }, false},
        JpegCase{"BytesAfterTheEnd", [](JpegParts& p) -> QByteArray { return p.whole() + "tail"; }, false},
        JpegCase{"NoFrameHeader", [](JpegParts& p) -> QByteArray { return p.start + p.tables + p.scan + p.coded + p.end; }, false},
        JpegCase{"NoScan", [](JpegParts& p) -> QByteArray { return p.start + p.tables + p.frame + p.end; }, false},
        JpegCase{"ZeroHeight",
                 [](JpegParts& p) -> QByteArray {
                     // Both height bytes are cleared and the segment length stays right, so the
                     // zero height is the one thing left to refuse.
                     p.frame[5] = 0;
                     p.frame[6] = 0;
                     return p.whole();
                 },
                 false},
        JpegCase{"FiveComponents",
                 [](JpegParts& p) -> QByteArray {
                     // Built through `segment` again so that the length follows the body: 6 fixed
                     // bytes and 5 times 3 for the components make 21, stored as 23. The segment
                     // is consistent in itself and differs in its component count.
                     p.frame = segment(0xC0, bytes({8, 0, 8, 0, 8, 5, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0, 4, 0x11, 0, 5, 0x11, 0}));
                     return p.whole();
                 },
                 false},
        JpegCase{"ScanOfMoreComponentsThanTheFrame",
                 [](JpegParts& p) -> QByteArray {
                     // The scan header is well formed for two components, 8 bytes of body, but the
                     // frame declares one. The fault shows only when the two headers are compared.
                     p.scan = segment(0xDA, bytes({2, 1, 0, 2, 0, 0, 63, 0}));
                     return p.whole();
                 },
                 false},
        JpegCase{"SegmentLongerThanTheFile",
                 [](JpegParts& p) -> QByteArray { return p.start + bytes({0xFF, 0xE1, 0x7F, 0xFF}) + QByteArray(40, 'x'); }, false},
        JpegCase{"GarbageBetweenSegments", [](JpegParts& p) -> QByteArray { return p.start + p.app + "x" + p.tables + p.frame + p.scan + p.coded + p.end; },
                 false}),
    [](const ::testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

// --- ISO base media ---------------------------------------------------------------------------

QByteArray be32(quint32 v) { return bytes({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)}); }

// The size counts the 8 bytes of size and type as well, so the 64-byte media payload gives a box
// of 72. The type has to be four characters, or everything after it shifts.
QByteArray box(const char* type, const QByteArray& payload) { return be32(quint32(payload.size() + 8)) + type + payload; }

// The four zero bytes are the version and flags, which puts the payload 12 bytes after the start
// of the box.
QByteArray fullBox(const char* type, const QByteArray& payload) { return box(type, be32(0) + payload); }

// A file type box, a movie of one track, then its media data; the track's one chunk starts at the
// first byte of the media data unless `chunkShift` moves it.
struct IsoParts {
    // Handler and codec are checked as a pair. Replacements need to stay four characters long so
    // that the boxes keep their layout.
    QByteArray handler = "vide";
    QByteArray codec = "avc1";
    // The size table in `movie` writes one entry of 64 bytes whatever this count says. One sample
    // therefore fills `mediaPayload` exactly, and a count above 1 would promise entries that are
    // not there.
    quint32 samples = 1;
    qint64 chunkShift = 0;
    QByteArray mediaPayload = QByteArray(64, 'm');

    QByteArray fileType() const { return box("ftyp", QByteArray("isom") + be32(512) + "isomavc1"); }
    QByteArray movie(quint32 chunk) const {
        // The 78 bytes are the fixed fields of a picture sample entry. A sound codec gets the same
        // filler, so the movie has the same size for both.
        const QByteArray entry = box(codec.constData(), QByteArray(78, '\0'));
        // The leading zero in the size box means that the samples have no common size and that a
        // list of sizes follows the count. The chunk box holds a single offset, counted from the
        // start of the file and not from the media data.
        const QByteArray table = box("stbl", fullBox("stsd", be32(1) + entry) + fullBox("stsz", be32(0) + be32(samples) + be32(64)) +
                                                 fullBox("stco", be32(1) + be32(chunk)));
        // The handler type comes after a zero word; the 13 zeros behind it are 12 reserved bytes
        // and the end of an empty name.
        const QByteArray media = box("mdia", fullBox("hdlr", be32(0) + handler + QByteArray(13, '\0')) + box("minf", table));
        // The track header uses `box` and not `fullBox` because its 84 bytes already include the
        // version and flags. The movie header gets them from `fullBox`, on top of its 96.
        return box("moov", fullBox("mvhd", QByteArray(96, '\0')) + box("trak", box("tkhd", QByteArray(84, '\0')) + media));
    }
    // The movie's size does not depend on the chunk offset: the offset is known before it is written.
    qint64 mediaStart() const { return fileType().size() + movie(0).size() + 8; }
    // With the default parts the file type takes 24 bytes and the movie 419, so the media box
    // starts at 443 and its payload at 451. The chunk offset is then 451 plus `chunkShift`, and
    // the file is 515 bytes long.
    QByteArray whole() const { return fileType() + movie(quint32(mediaStart() + chunkShift)) + box("mdat", mediaPayload); }
};

struct IsoCase {
    const char* name;
    std::function<QByteArray(IsoParts&)> make;
    bool whole;
};

void PrintTo(const IsoCase& c, std::ostream* os) { *os << c.name; }

class IsoMediaStructureTest : public ::testing::TestWithParam<IsoCase> {};

// The parts are fresh for each case here too, and `make` runs before the check, so the file on
// disk already holds the damage.
TEST_P(IsoMediaStructureTest, IsWholeOnlyWithAKnownTrackInsideTheFile) {
    const IsoCase& c = GetParam();
    test::FixtureTree tree;
    IsoParts parts;
    const QString path = tree.writeFile(u"out.mp4"_s, c.make(parts));
    EXPECT_EQ(isoMediaStructureIsWhole(path), c.whole);
}

// `NoMediaData` keeps the first 443 bytes and so stops exactly before the media box: every
// remaining box is complete, but the chunk points past the end. `Fragmented` appends a fragment
// box to a file that would pass without it.
INSTANTIATE_TEST_SUITE_P(
    Files, IsoMediaStructureTest,
    ::testing::Values(
        IsoCase{"WholeVideo", [](IsoParts& p) -> QByteArray { return p.whole(); }, true},
        IsoCase{"WholeSound",
                [](IsoParts& p) -> QByteArray {
                    // Handler and codec change together; changing one alone is a failing case
                    // further down.
                    p.handler = "soun";
                    p.codec = "mp4a";
                    return p.whole();
                },
                true},
        IsoCase{"MediaDataOfSizeZeroRunsToTheEnd",
                [](IsoParts& p) -> QByteArray {
                    QByteArray file = p.whole();
                    // The size field of the media box starts 8 bytes before its payload, at 443.
                    // Size 0 means that the box runs to the end of the file, and the replacement
                    // has the same length, so the chunk offset stays right.
                    file.replace(p.mediaStart() - 8, 4, be32(0));
                    return file;
                },
                true},
        IsoCase{"MediaDataWithALargeSize",
                [](IsoParts& p) -> QByteArray {
                    // A size of 1 announces a 64-bit size after the type, so this header takes 16
                    // bytes instead of 8 and the payload starts at 459, not 451. The chunk offset
                    // has to move by the same 8.
                    const QByteArray head = p.fileType() + p.movie(quint32(p.mediaStart() + 8));
                    // The 64-bit size is written as a zero high word and a low word of 64 + 16 =
                    // 80, header included.
                    return head + be32(1) + "mdat" + be32(0) + be32(quint32(p.mediaPayload.size() + 16)) + p.mediaPayload;
                },
                true},
        IsoCase{"Empty", [](IsoParts&) -> QByteArray { return QByteArray(); }, false},
        IsoCase{"CutInTheMediaData", [](IsoParts& p) -> QByteArray { return p.whole().chopped(1); }, false},
        IsoCase{"BytesAfterTheLastBox", [](IsoParts& p) -> QByteArray { return p.whole() + "tail"; }, false},
        IsoCase{"NoFileType", [](IsoParts& p) -> QByteArray { return p.whole().mid(p.fileType().size()); }, false},
        IsoCase{"NoMediaData", [](IsoParts& p) -> QByteArray { return p.whole().left(p.mediaStart() - 8); }, false},
        IsoCase{"TwoMovies",
                [](IsoParts& p) -> QByteArray { return p.fileType() + p.movie(0) + p.movie(0) + box("mdat", p.mediaPayload); }, false},
        IsoCase{"ChunkOutsideTheMediaData",
                [](IsoParts& p) -> QByteArray {
                    // The offset becomes 451 + 64 = 515, the length of the file: the first
                    // position after the payload.
                    p.chunkShift = 64;
                    return p.whole();
                },
                false},
        IsoCase{"ChunkInTheMovie",
                [](IsoParts& p) -> QByteArray {
                    // The offset becomes 451 - 40 = 411, which is inside the file but within the
                    // movie box, bytes 24 to 442. A test against the file size alone would let it
                    // through.
                    p.chunkShift = -40;
                    return p.whole();
                },
                false},
        IsoCase{"NoSamples",
                [](IsoParts& p) -> QByteArray {
                    p.samples = 0;
                    return p.whole();
                },
                false},
        IsoCase{"UnknownCodec",
                [](IsoParts& p) -> QByteArray {
                    p.codec = "zzzz";
                    return p.whole();
                },
                false},
        IsoCase{"SoundCodecInAPictureTrack",
                [](IsoParts& p) -> QByteArray {
                    // The handler stays "vide", so both names are known on their own and the pair
                    // is what fails.
                    p.codec = "mp4a";
                    return p.whole();
                },
                false},
        IsoCase{"TextTrackOnly",
                [](IsoParts& p) -> QByteArray {
                    // The chunk still lies in the media data; the kind of track is what gets the
                    // file refused.
                    p.handler = "text";
                    return p.whole();
                },
                false},
        IsoCase{"Fragmented", [](IsoParts& p) -> QByteArray { return p.whole() + box("moof", QByteArray(16, '\0')); }, false},
        IsoCase{"BoxSmallerThanItsHeader",
                [](IsoParts& p) -> QByteArray {
                    QByteArray file = p.whole();
                    // A size of 4 is less than the 8 bytes of the header that carries it, so a
                    // reader stepping by it would land inside the same header.
                    file.replace(0, 4, be32(4));
                    return file;
                },
                false},
        IsoCase{"NotAnIsoFile", [](IsoParts&) -> QByteArray { return QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) + QByteArray(64, '\0'); }, false}),
    [](const ::testing::TestParamInfo<IsoCase>& info) { return std::string(info.param.name); });

// --- MP3 -----------------------------------------------------------------------------------

// MPEG-1 Layer III frames at 128 kb/s and 44.1 kHz (417 bytes, 418 with padding), behind an
// ID3v2 tag as ffmpeg writes one.
QByteArray mp3Frame(bool padded = false, int version = 3, int bitrateIndex = 9, int rateIndex = 0, int layer = 1) {
    // Version 3 is MPEG-1, 2 is MPEG-2, 0 is MPEG-2.5 and 1 is reserved; layer 1 stands for Layer
    // III and 2 for Layer II. The lowest bit says that there is no checksum. The defaults give
    // 0xFB.
    const int second = 0xE0 | (version << 3) | (layer << 1) | 1;
    const int third = (bitrateIndex << 4) | (rateIndex << 2) | (padded ? 2 : 0);
    // Index 0 means free format and has no bitrate, hence the 0. Index 15 is not a valid bitrate
    // and is folded onto 0 below, so the tables are not read past their end.
    static constexpr int mpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int mpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    // MPEG-2 halves the MPEG-1 rates and the other versions quarter them: index 2 with version 0
    // gives 32000 >> 2 = 8000. The fourth entry keeps the reserved index 3 from reading outside
    // the array.
    const int rate = std::array{44100, 48000, 32000, 44100}[size_t(rateIndex)] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int kbps = version == 3 ? mpeg1Kbps[bitrateIndex % 15] : mpeg2Kbps[bitrateIndex % 15];
    // The division drops the remainder: 144 * 128000 / 44100 is 417, and 72 * 64000 / 22050 is
    // 208. Free format gives 0, and the lower bound of 4 keeps the filler size below from going
    // negative. The layer has no part in the length.
    const int length = std::max(4, (version == 3 ? 144 : 72) * kbps * 1000 / rate + (padded ? 1 : 0));
    // The filler 0x55 can never be taken for the 0xFF that starts a frame.
    return bytes({0xFF, second, third, 0x64}) + QByteArray(length - 4, '\x55');
}

QByteArray id3v2(int bodySize) {
    // Tag sizes carry seven bits a byte and leave out the 10-byte header. Only the two low bytes
    // are filled, so `bodySize` must stay below 16384.
    return QByteArray("ID3\4\0\0", 6) + bytes({0, 0, (bodySize >> 7) & 0x7F, bodySize & 0x7F}) + QByteArray(bodySize, '\0');
}

// Unlike the cases above, `make` takes no parts: the MP3 and WAV files are put together from the
// free functions.
struct BytesCase {
    const char* name;
    std::function<QByteArray()> make;
    bool whole;
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

// What `isWhole` says of the case's bytes written to a file named `name`.
bool checkedAsWritten(const BytesCase& c, const QString& name, bool (*isWhole)(const QString&)) {
    test::FixtureTree tree;
    return isWhole(tree.writeFile(name, c.make()));
}

class Mp3StructureTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(Mp3StructureTest, IsWholeOnlyWhenFramesRunToTheEnd) {
    EXPECT_EQ(checkedAsWritten(GetParam(), u"out.mp3"_s, mpegAudioStructureIsWhole), GetParam().whole);
}

// The closing ID3v1 tag is 3 + 125 = 128 bytes, its fixed size. `RateChangesMidway` has two frames
// that are valid on their own, 417 bytes at 44.1 kHz and 384 at 48 kHz, so the refusal has to come
// from comparing them.
INSTANTIATE_TEST_SUITE_P(
    Files, Mp3StructureTest,
    ::testing::Values(
        BytesCase{"TagAndFrames", []() -> QByteArray { return id3v2(30) + mp3Frame() + mp3Frame(true) + mp3Frame(); }, true},
        BytesCase{"FramesOnly", []() -> QByteArray { return mp3Frame() + mp3Frame(); }, true},
        BytesCase{"EndedByAnId3v1Tag", []() -> QByteArray { return id3v2(12) + mp3Frame() + "TAG" + QByteArray(125, ' '); }, true},
        BytesCase{"Mpeg2At22kHz", []() -> QByteArray { return mp3Frame(false, 2, 8) + mp3Frame(true, 2, 8); }, true},
        BytesCase{"Mpeg25At8kHz", []() -> QByteArray { return mp3Frame(false, 0, 8, 2) + mp3Frame(false, 0, 8, 2); }, true},
        BytesCase{"Empty", []() -> QByteArray { return QByteArray(); }, false},
        BytesCase{"TagOnly", []() -> QByteArray { return id3v2(30); }, false},
        BytesCase{"CutInTheLastFrame", []() -> QByteArray { return QByteArray(id3v2(30) + mp3Frame() + mp3Frame()).chopped(1); }, false},
        BytesCase{"BytesAfterTheLastFrame", []() -> QByteArray { return mp3Frame() + mp3Frame() + "tail"; }, false},
        BytesCase{"FreeFormatBitrate", []() -> QByteArray { return mp3Frame() + mp3Frame(false, 3, 0); }, false},
        BytesCase{"LayerTwoFrame", []() -> QByteArray { return mp3Frame(false, 3, 9, 0, 2); }, false},
        BytesCase{"ReservedVersion", []() -> QByteArray { return mp3Frame(false, 1, 8); }, false},
        BytesCase{"RateChangesMidway", []() -> QByteArray { return mp3Frame() + mp3Frame(false, 3, 9, 1); }, false},
        BytesCase{"TagSizeNotSyncSafe",
                  []() -> QByteArray {
                      QByteArray file = id3v2(30) + mp3Frame();
                      // Byte 9 is the last size byte. 0x9E is 30 with the top bit set, which a tag
                      // size may not have. A reader that masked the bit away would still get 30
                      // and find the frame.
                      file[9] = char(0x9E);
                      return file;
                  },
                  false},
        BytesCase{"AWaveFile", []() -> QByteArray { return QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) + QByteArray(64, '\0'); }, false}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

// --- WAV -----------------------------------------------------------------------------------

QByteArray le16(int v) { return bytes({v & 0xFF, (v >> 8) & 0xFF}); }
QByteArray le32(quint32 v) { return bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }
// The size field leaves out both the 8-byte header and the zero that pads an odd body: 9 bytes of
// body are recorded as 9 but take 18 in the file.
QByteArray chunk(const char* id, const QByteArray& body) {
    return QByteArray(id, 4) + le32(quint32(body.size())) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}
// 16-bit samples, `channels` of them a block, at 8 kHz.
QByteArray waveFormat(int format = 1, int channels = 1) {
    // Bytes per second and bytes per block follow from the channels: mono gives 16000 and 2,
    // stereo 32000 and 4. The body is 16 bytes, the chunk 24.
    return chunk("fmt ", le16(format) + le16(channels) + le32(8000) + le32(quint32(16000 * channels)) + le16(2 * channels) + le16(16));
}
// The outer size counts "WAVE" and the chunks but not the first 8 bytes. A mono format chunk and
// 64 bytes of data give 24 + 72 + 4 = 100 in a file of 108.
QByteArray riff(const QByteArray& chunks) { return "RIFF" + le32(quint32(chunks.size() + 4)) + "WAVE" + chunks; }

class WaveStructureTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(WaveStructureTest, IsWholeOnlyWhenChunksCoverTheFile) {
    EXPECT_EQ(checkedAsWritten(GetParam(), u"out.wav"_s, waveStructureIsWhole), GetParam().whole);
}

// In `HalfABlock` a stereo block is 4 bytes, so 6 bytes of data make one block and a half. The cut
// and "tail" cases change the file after its sizes were written, so the outer size no longer
// agrees with the length on disk.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveStructureTest,
    ::testing::Values(
        BytesCase{"FormatAndData", []() -> QByteArray { return riff(waveFormat() + chunk("data", QByteArray(64, '\1'))); }, true},
        BytesCase{"InfoChunkOfOddSize",
                  []() -> QByteArray { return riff(waveFormat() + chunk("LIST", "INFOISFT\3\0\0\0ab") + chunk("data", QByteArray(8, '\1'))); }, true},
        BytesCase{"FloatStereo", []() -> QByteArray { return riff(waveFormat(3, 2) + chunk("data", QByteArray(32, '\1'))); }, true},
        BytesCase{"Empty", []() -> QByteArray { return QByteArray(); }, false},
        BytesCase{"CutInTheData", []() -> QByteArray { return riff(waveFormat() + chunk("data", QByteArray(64, '\1'))).chopped(2); }, false},
        BytesCase{"BytesAfterTheRiff", []() -> QByteArray { return riff(waveFormat() + chunk("data", QByteArray(64, '\1'))) + "tail"; }, false},
        BytesCase{"DataLongerThanTheFile",
                  []() -> QByteArray {
                      QByteArray file = riff(waveFormat() + chunk("data", QByteArray(64, '\1')));
                      // The data size stands just before the 64 bytes of data, 68 from the end. It
                      // now claims 4096 bytes while the outer size still fits the file, so the
                      // chunk's own size has to be checked.
                      file.replace(file.size() - 68, 4, le32(4096));
                      return file;
                  },
                  false},
        BytesCase{"NoFormat", []() -> QByteArray { return riff(chunk("data", QByteArray(64, '\1'))); }, false},
        BytesCase{"DataBeforeFormat", []() -> QByteArray { return riff(chunk("data", QByteArray(64, '\1')) + waveFormat()); }, false},
        BytesCase{"HalfABlock", []() -> QByteArray { return riff(waveFormat(1, 2) + chunk("data", QByteArray(6, '\1'))); }, false},
        BytesCase{"CompressedFormat", []() -> QByteArray { return riff(waveFormat(0x55) + chunk("data", QByteArray(64, '\1'))); }, false},
        BytesCase{"NoData", []() -> QByteArray { return riff(waveFormat()); }, false},
        BytesCase{"Rf64", []() -> QByteArray {
                      QByteArray file = riff(waveFormat() + chunk("data", QByteArray(64, '\1')));
                      // Only the four-letter id changes; all sizes and chunks remain those of the
                      // file that passes.
                      file.replace(0, 4, "RF64");
                      return file;
                  },
                  false}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

}  // namespace
