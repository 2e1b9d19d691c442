/*
 * Decodes UTF-8 command output into text. Both public functions run the same decoder, which writes
 * UTF-16 units into a string sized beforehand and reports through a flag whether it had to replace
 * anything; one ignores the flag, the other drops the text because of it. Nothing is kept between
 * calls, so a character split over two buffers is invalid in both.
 */
#include "Velmoras/core/shell/ShellTextDecoding.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace velmoras::ShellTextDecoding {

namespace {

constexpr char16_t replacement = 0xFFFD;

inline bool inRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Command output is mostly ASCII: runs of it are widened 16 bytes at a time, everything else goes
// through a validating decoder that replaces each maximal invalid subpart (Unicode's recommended
// practice) with one U+FFFD and notes that the input was not valid.
QString decode(QByteArrayView bytes, bool& valid) {
    valid = true;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    // One unit per input byte is room enough: a four-byte sequence gives two units, and a
    // replacement stands for at least one byte.
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const outBegin = out;

    while (p < end) {
#ifdef __SSE2__
        while (end - p >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // A set top bit marks a non-ASCII byte; the scalar code below then takes one character
            // before the wide path is tried again.
            if (_mm_movemask_epi8(chunk) != 0) break;
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
            p += 16;
            out += 16;
        }
        if (p >= end) break;
#endif
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *out++ = lead;
            ++p;
            continue;
        }
        int needed = 0;
        // Bounds of the first continuation byte. E0 and F0 raise the lower one against overlong
        // forms, ED lowers the upper one against surrogates, F4 against codes above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        char32_t code = 0;
        if (inRange(lead, 0xC2, 0xDF)) {
            needed = 1;
            code = lead & 0x1F;
        } else if (inRange(lead, 0xE0, 0xEF)) {
            needed = 2;
            code = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (inRange(lead, 0xF0, 0xF4)) {
            needed = 3;
            code = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            *out++ = replacement;
            valid = false;
            ++p;
            continue;
        }
        const unsigned char* q = p + 1;
        bool complete = true;
        for (int i = 0; i < needed; ++i, ++q) {
            if (q >= end || !inRange(*q, i == 0 ? low : 0x80, i == 0 ? high : 0xBF)) {
                complete = false;
                break;
            }
            // E2 82 AC grows from 0x2 through 0x82 to 0x20AC.
            code = (code << 6) | (*q & 0x3F);
        }
        if (!complete) {
            *out++ = replacement;  // the lead and the continuation bytes that fitted
            valid = false;
            // The byte that did not fit is read again as a lead: E2 41 gives U+FFFD, then "A".
            p = q;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, which becomes D83D DE00.
            code -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(code);
        }
        p = q;
    }
    text.truncate(out - outBegin);
    return text;
}

}  // namespace

QString lenient(QByteArrayView bytes) {
    bool valid = true;
    return decode(bytes, valid);
}

QString strict(QByteArrayView bytes) {
    bool valid = true;
    QString text = decode(bytes, valid);
    // Empty input also gives an empty text, so emptiness alone does not prove bad bytes.
    return valid ? text : QString();
}

}  // namespace velmoras::ShellTextDecoding
