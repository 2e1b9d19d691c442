/*
 * Judges whether a finished JPEG, MP3, WAVE or ISO media file is complete by walking its structure
 * from the first byte, without decoding picture or sound. The first three are mapped into memory
 * and each handed to a walker of its own, while an ISO file is read box header by box header and
 * has just its movie box loaded. A walker moves a position forward by lengths taken from the file
 * and gives up with false at the first thing that does not fit. For ISO files the box layout comes
 * first and the tracks second, because a track's chunk offsets can be judged only once the media
 * data ranges are known.
 */
#include "Velmoras/media/engine/MediaStructureChecks.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace velmoras {

namespace {

quint16 be16(const uchar* p) { return quint16((p[0] << 8) | p[1]); }
// Each byte is widened before it is shifted: a plain uchar becomes a signed int, and a first byte
// of 0x80 or more would reach the sign bit.
quint32 be32(const uchar* p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]); }
quint64 be64(const uchar* p) { return (quint64(be32(p)) << 32) | be32(p + 4); }

// Packs the letters in the order be32 reads them, so a box type compares directly: "ftyp" is
// 0x66747970. The array of five takes four letters and the terminator, and a literal of another
// length does not compile.
constexpr quint32 fourcc(const char (&s)[5]) {
    return (quint32(uchar(s[0])) << 24) | (quint32(uchar(s[1])) << 16) | (quint32(uchar(s[2])) << 8) | quint32(uchar(s[3]));
}

// --- JPEG ---------------------------------------------------------------------------------

bool isFrameMarker(uchar marker) {
    // The three gaps in the range are not frame headers: C4 defines Huffman tables, C8 is reserved
    // and CC sets arithmetic coding conditions.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool jpegIsWhole(const uchar* data, qint64 size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    qint64 pos = 2;
    int frameComponents = 0;  // 0: no frame header yet
    bool scanned = false;
    while (pos < size) {
        // Each turn must start on a marker. After a scan the inner loop leaves `pos` on the 0xFF
        // that ended it, so this holds there too.
        if (data[pos] != 0xFF) return false;
        while (pos < size && data[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= size) return false;
        const uchar marker = data[pos++];
        // The end marker counts only after a scan and as the very last bytes; anything that trails
        // it gives false.
        if (marker == 0xD9) return scanned && pos == size;
        if (marker == 0x00 || marker == 0xD8) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a segment
        if (size - pos < 2) return false;
        const qint64 length = be16(data + pos);
        // The length includes its own two bytes, so less than 2 is impossible. The check also
        // keeps `body` from going negative and `pos` from passing the end.
        if (length < 2 || length > size - pos) return false;
        const uchar* segment = data + pos + 2;
        const qint64 body = length - 2;
        // Advanced before the segment is examined, so that for a scan `pos` already stands on the
        // first coded byte.
        pos += length;
        if (isFrameMarker(marker)) {
            // One frame (a hierarchical file has several: its tool decides).
            if (frameComponents != 0 || body < 6) return false;
            // The frame header holds the precision at 0, the height at 1, the width at 3 and the
            // component count at 5, then three bytes for each component. Three components make a
            // body of 6 + 9 = 15 bytes.
            const int components = segment[5];
            if (be16(segment + 1) == 0 || be16(segment + 3) == 0 || components < 1 || components > 4 ||
                body != 6 + 3 * components)
                return false;
            frameComponents = components;
        } else if (marker == 0xDA) {
            if (frameComponents == 0 || body < 1) return false;
            const int components = segment[0];
            // One count byte, two bytes for each component and three closing bytes: a scan of
            // three components has a body of 10.
            if (components < 1 || components > frameComponents || body != 4 + 2 * components) return false;
            scanned = true;
            // The scan's coded data runs to the next marker: 0xFF is followed by 0x00 (a stuffed
            // byte), a restart marker, a fill byte, or the marker that ends the scan.
            for (;;) {
                // With `pos` at the end this searches zero bytes and finds nothing. Coded data
                // that reaches the end of the file without a marker is a cut-off picture.
                const void* found = std::memchr(data + pos, 0xFF, size_t(size - pos));
                if (!found) return false;
                pos = static_cast<const uchar*>(found) - data;
                if (pos + 1 >= size) return false;
                const uchar next = data[pos + 1];
                if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                    pos += 2;
                    continue;
                }
                if (next == 0xFF) {
                    // Moves one byte, not two, because the second 0xFF may itself begin the
                    // marker: in FF FF D9 the next turn sees FF D9.
                    ++pos;
                    continue;
                }
                break;
            }
        }
    }
    // Reached when the segments end exactly at the end of the file but no end marker came.
    return false;
}

// --- ISO base media -------------------------------------------------------------------------

// Calls visit(type, payload, payloadSize) for each box of data[0, size); false when a box does
// not fit or `visit` says the content is wrong.
template <class Visit>
bool eachBox(const uchar* data, qint64 size, Visit visit) {
    // An empty range succeeds without a single visit, so callers must check for themselves that
    // they met the boxes they need.
    qint64 pos = 0;
    while (pos < size) {
        if (size - pos < 8) return false;
        quint64 boxSize = be32(data + pos);
        const quint32 type = be32(data + pos + 4);
        qint64 header = 8;
        // A size of 1 says that the real size follows the type as 64 bits; a size of 0 says that
        // the box runs to the end of its range.
        if (boxSize == 1) {
            if (size - pos < 16) return false;
            boxSize = be64(data + pos + 8);
            header = 16;
        } else if (boxSize == 0) {
            boxSize = quint64(size - pos);
        }
        // The lower bound guarantees that `pos` advances, which ends the loop. Comparing unsigned,
        // before the conversion to qint64, keeps a huge 64-bit size from turning negative and
        // slipping through.
        if (boxSize < quint64(header) || boxSize > quint64(size - pos)) return false;
        if (!visit(type, data + pos + header, qint64(boxSize) - header)) return false;
        pos += qint64(boxSize);
    }
    return true;
}

// An unlisted codec does not fail a file: its track is passed over and does not count as the media
// that must be found.
bool isVideoCodec(quint32 c) {
    static constexpr quint32 known[] = {fourcc("avc1"), fourcc("avc3"), fourcc("hvc1"), fourcc("hev1"), fourcc("mp4v"),
                                        fourcc("av01"), fourcc("vp09"), fourcc("vp08"), fourcc("apcn"), fourcc("apch"),
                                        fourcc("apcs"), fourcc("apco"), fourcc("ap4h"), fourcc("mjpa"), fourcc("jpeg")};
    return std::find(std::begin(known), std::end(known), c) != std::end(known);
}

bool isAudioCodec(quint32 c) {
    static constexpr quint32 known[] = {fourcc("mp4a"), fourcc("Opus"), fourcc("fLaC"), fourcc("ac-3"), fourcc("ec-3"),
                                        fourcc("alac"), fourcc(".mp3"), fourcc("lpcm"), fourcc("sowt"), fourcc("twos"),
                                        fourcc("in24"), fourcc("in32"), fourcc("fl32"), fourcc("fl64")};
    return std::find(std::begin(known), std::end(known), c) != std::end(known);
}

// What readTrack collects from one track. Zeros and an empty list mean that the box in question
// was absent or empty; `chunks` holds offsets from the start of the file, not from the media data.
struct Track {
    quint32 handler = 0;
    quint32 codec = 0;
    quint64 samples = 0;
    std::vector<quint64> chunks;
};

bool readSampleTable(const uchar* data, qint64 size, Track& track) {
    return eachBox(data, size, [&](quint32 type, const uchar* p, qint64 n) {
        if (type == fourcc("stsd")) {
            // version/flags, entry count, then the first entry: its size and its codec.
            if (n < 16 || be32(p + 4) < 1) return false;
            // The first entry starts at 8 with its size, its codec at 12. The 16 bytes demanded
            // above cover both reads.
            const quint32 entry = be32(p + 8);
            if (entry < 8 || qint64(entry) > n - 8) return false;
            track.codec = be32(p + 12);
        } else if (type == fourcc("stsz") || type == fourcc("stz2")) {
            // Both size tables keep the sample count at offset 8, after the version and flags and
            // one more four-byte field.
            if (n < 12) return false;
            track.samples = be32(p + 8);
        } else if (type == fourcc("stco") || type == fourcc("co64")) {
            if (n < 8) return false;
            const qint64 count = be32(p + 4);
            const qint64 width = type == fourcc("stco") ? 4 : 8;
            // Compared with the room in the box before memory is reserved, so a false count cannot
            // ask for gigabytes. A 28-byte "stco" payload has room for (28 - 8) / 4 = 5 offsets.
            if (count > (n - 8) / width) return false;
            track.chunks.reserve(size_t(count));
            for (qint64 i = 0; i < count; ++i) {
                const uchar* at = p + 8 + i * width;
                track.chunks.push_back(width == 4 ? be32(at) : be64(at));
            }
        }
        return true;
    });
}

// Descends mdia, minf, stbl. Boxes off that path return true and are skipped, while a false at any
// depth stops every enclosing walk and becomes the result.
bool readTrack(const uchar* data, qint64 size, Track& track) {
    return eachBox(data, size, [&](quint32 type, const uchar* p, qint64 n) {
        if (type != fourcc("mdia")) return true;
        return eachBox(p, n, [&](quint32 mediaType, const uchar* m, qint64 mn) {
            if (mediaType == fourcc("hdlr")) {
                // The handler type follows the version and flags and one four-byte field, so it
                // ends at byte 12.
                if (mn < 12) return false;
                track.handler = be32(m + 8);
                return true;
            }
            if (mediaType != fourcc("minf")) return true;
            return eachBox(m, mn, [&](quint32 infoType, const uchar* i, qint64 in) {
                return infoType != fourcc("stbl") || readSampleTable(i, in, track);
            });
        });
    });
}

// --- MPEG audio -----------------------------------------------------------------------------

quint16 le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

// The length in bytes of the Layer III frame whose header is at `p`, with the header's version
// and sample rate bits in `kind`; 0 when the four bytes are not such a header.
qint64 layer3FrameLength(const uchar* p, int& kind) {
    // A frame starts with eleven set bits: the whole first byte and the top three bits of the
    // second.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
    const int version = (p[1] >> 3) & 3;  // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
    const int layer = (p[1] >> 1) & 3;    // 1: Layer III
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    // Refuses the reserved version, other layers, free-format and invalid bitrates, the reserved
    // sample rate and the reserved emphasis. The table look-ups below depend on it for their index
    // ranges.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 || (p[3] & 3) == 2)
        return 0;
    static constexpr int mpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int mpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr int mpeg1Rates[3] = {44100, 48000, 32000};
    // MPEG 2 halves the MPEG 1 rate and MPEG 2.5 quarters it: 44100, 22050, 11025.
    const int rate = mpeg1Rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const qint64 bitrate = qint64(version == 3 ? mpeg1Kbps[bitrateIndex] : mpeg2Kbps[bitrateIndex]) * 1000;
    // Leaves the bitrate out, so frames of a variable-bitrate file still agree.
    kind = (version << 2) | rateIndex;
    // The division drops the fraction, as the format does: 128 kbit/s at 44100 Hz gives 144 *
    // 128000 / 44100 = 417 bytes, or 418 with padding.
    return (version == 3 ? 144 : 72) * bitrate / rate + padding;
}

bool mpegAudioIsWhole(const uchar* data, qint64 size) {
    qint64 pos = 0;
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
        if (data[3] < 2 || data[3] > 4 || data[4] == 0xFF) return false;
        quint32 tag = 0;
        for (int i = 6; i < 10; ++i) {
            // The tag size has seven bits in each byte, with the top bit clear: 00 00 02 01 means
            // 2 * 128 + 1 = 257.
            if (data[i] & 0x80) return false;
            tag = (tag << 7) | data[i];
        }
        // The size leaves out the ten-byte header and, in version 4, the optional ten-byte footer.
        // A tag longer than the file puts `pos` past the end; no frame is then counted and the
        // result is false.
        pos = 10 + qint64(tag) + ((data[3] == 4 && (data[5] & 0x10)) ? 10 : 0);
    }
    // An ID3v1 tag is the last 128 bytes. Requiring that many after `pos` keeps the look-back
    // inside the file and clear of the leading tag.
    const qint64 end = size - pos >= 128 && std::memcmp(data + size - 128, "TAG", 3) == 0 ? size - 128 : size;
    int firstKind = -1;
    qint64 frames = 0;
    while (pos < end) {
        if (end - pos < 4) return false;
        int kind = 0;
        const qint64 length = layer3FrameLength(data + pos, kind);
        // A length of 0 means no valid header. A frame that would run past `end` is a cut-off one.
        if (length < 4 || length > end - pos || (firstKind >= 0 && kind != firstKind)) return false;
        firstKind = kind;
        pos += length;
        ++frames;
    }
    return frames > 0 && pos == end;
}

// --- RIFF WAVE ----------------------------------------------------------------------------------

bool waveIsWhole(const uchar* data, qint64 size) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    // The RIFF size leaves out the first 8 bytes: a file of 1044 bytes must say 1036.
    if (qint64(le32(data + 4)) + 8 != size) return false;
    qint64 pos = 12;
    int blockAlign = 0;
    bool audio = false;
    while (pos < size) {
        if (size - pos < 8) return false;
        const uchar* id = data + pos;
        const qint64 length = le32(data + pos + 4);
        // Chunks are padded to an even size that their length does not show: a length of 5
        // occupies 6 bytes.
        const qint64 padded = length + (length & 1);
        if (padded > size - pos - 8) return false;
        const uchar* body = data + pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // `blockAlign` also records that the format chunk was seen, since a zero is refused
            // before it is stored. A second format chunk therefore gives false.
            if (blockAlign != 0 || length < 16) return false;
            const int format = le16(body);
            if (format != 1 && format != 3 && format != 0xFFFE) return false;
            if (le16(body + 2) == 0 || le32(body + 4) == 0 || le16(body + 12) == 0) return false;
            blockAlign = le16(body + 12);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The format must come first because its block size is the divisor here. With blocks
            // of 4 bytes, 1002 bytes leave half a block and give false.
            if (blockAlign == 0 || audio || length % blockAlign != 0) return false;
            audio = true;
        }
        pos += 8 + padded;
    }
    return audio && pos == size;
}

// The movie box is read whole; one larger than this is left to the tool.
constexpr qint64 movieLimit = 256 * 1024 * 1024;

// Maps the file and asks `whole` of its bytes; false when it cannot be read or is under `least`.
template <class Whole>
bool mappedIsWhole(const QString& path, qint64 least, Whole whole) {
    // The mapping lasts as long as this object, so `whole` has to finish with the bytes before the
    // return.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    // `least` lets a walker read its opening bytes, and being above zero it also keeps an empty
    // file from being mapped.
    if (size < least) return false;
    const uchar* data = file.map(0, size);
    return data && whole(data, size);
}

}  // namespace

bool jpegStructureIsWhole(const QString& path) { return mappedIsWhole(path, 4, jpegIsWhole); }

bool mpegAudioStructureIsWhole(const QString& path) { return mappedIsWhole(path, 4, mpegAudioIsWhole); }

bool waveStructureIsWhole(const QString& path) { return mappedIsWhole(path, 12, waveIsWhole); }

bool isoMediaStructureIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    bool fileType = false;
    QByteArray movie;
    int movies = 0;
    std::vector<std::pair<qint64, qint64>> mediaData;  // payload [from, to)
    qint64 pos = 0;
    while (pos < size) {
        uchar header[16];
        // Reads 8 bytes only; when a 64-bit size follows, the second read simply continues from
        // there.
        if (size - pos < 8 || !file.seek(pos) || file.read(reinterpret_cast<char*>(header), 8) != 8) return false;
        quint64 boxSize = be32(header);
        const quint32 type = be32(header + 4);
        qint64 headerSize = 8;
        if (boxSize == 1) {
            if (size - pos < 16 || file.read(reinterpret_cast<char*>(header + 8), 8) != 8) return false;
            boxSize = be64(header + 8);
            headerSize = 16;
        } else if (boxSize == 0) {
            boxSize = quint64(size - pos);
        }
        if (boxSize < quint64(headerSize) || boxSize > quint64(size - pos)) return false;
        const qint64 payload = qint64(boxSize) - headerSize;
        if (type == fourcc("ftyp")) {
            fileType = true;
        } else if (type == fourcc("moov")) {
            // The limit is tested before the read, because the whole payload goes into memory.
            if (++movies > 1 || payload > movieLimit || !file.seek(pos + headerSize)) return false;
            movie = file.read(payload);
            if (movie.size() != payload) return false;
        } else if (type == fourcc("mdat")) {
            // Only the range is kept. The movie box may stand before or after the media data, so
            // offsets are compared after the loop.
            mediaData.emplace_back(pos + headerSize, pos + qint64(boxSize));
        } else if (type == fourcc("moof")) {
            return false;
        }
        pos += qint64(boxSize);
    }
    if (!fileType || movies != 1 || mediaData.empty()) return false;
    // The end is exclusive: an "mdat" box at 48 with size 1000 and an 8-byte header gives [56,
    // 1048), so 56 is inside and 1048 is not.
    const auto insideMediaData = [&mediaData](quint64 offset) {
        return std::any_of(mediaData.begin(), mediaData.end(), [offset](const auto& range) {
            return offset >= quint64(range.first) && offset < quint64(range.second);
        });
    };
    bool found = false;
    const bool wellFormed = eachBox(reinterpret_cast<const uchar*>(movie.constData()), movie.size(),
                                    [&](quint32 type, const uchar* p, qint64 n) {
                                        if (type != fourcc("trak")) return true;
                                        Track track;
                                        if (!readTrack(p, n, track)) return false;
                                        const bool media = (track.handler == fourcc("vide") && isVideoCodec(track.codec)) ||
                                                           (track.handler == fourcc("soun") && isAudioCodec(track.codec));
                                        // Timecode, text and unknown-codec tracks neither fail the
                                        // file nor satisfy the need for a media track.
                                        if (!media) return true;
                                        // One known track without samples, without chunks or with
                                        // a chunk outside the media data fails the file, even if
                                        // another track was good.
                                        if (track.samples == 0 || track.chunks.empty() ||
                                            !std::all_of(track.chunks.begin(), track.chunks.end(), insideMediaData))
                                            return false;
                                        found = true;
                                        return true;
                                    });
    return wellFormed && found;
}

}  // namespace velmoras
