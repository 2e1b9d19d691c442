#pragma once

#include <QString>

namespace velmoras {

// Reads a file a tool wrote and says whether it is whole media of a format whose structure is
// checked here, in the process, without starting the format's tool. True only for a file that is
// whole; false for one that is not, or that is of another format or a variant not checked here:
// the caller then asks the format's tool, so a false never rejects a file by itself.
//
// A JPEG: the start-of-image marker first, every segment inside the file, a frame header with
// its size and 1 to 4 components, at least one scan after it, each scan's data running to the
// next marker, and the end-of-image marker as the file's last two bytes.
bool jpegStructureIsWhole(const QString& path);

// An ISO base media file (MP4, MOV, M4A): its top-level boxes cover the file exactly, with a file
// type box, one movie box and media data; the movie holds at least one sound or picture track
// whose sample description names a codec known here, with samples, and every chunk of such a
// track starts inside the media data. Fragmented files (movie fragments) are not checked here.
bool isoMediaStructureIsWhole(const QString& path);

// An MPEG audio Layer III file (MP3): an optional ID3v2 tag, then frames back to back to the end
// of the file (or to an ID3v1 tag that ends it), every frame header valid (no free-format
// bitrate) and all of one MPEG version and sample rate, at least one frame.
bool mpegAudioStructureIsWhole(const QString& path);

// A RIFF WAVE file: its chunks cover the file exactly as the RIFF header counts it, with a
// format chunk of PCM, floating-point or extensible samples (channels, rate and block size set)
// before a data chunk whose size is whole blocks. RF64 files are not checked here.
bool waveStructureIsWhole(const QString& path);

}  // namespace velmoras
