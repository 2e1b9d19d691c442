/*
 * Sorts an audio file into one of four kinds from its name and extension alone, without opening
 * it. The tests run from the most specific to the least, and the first that holds decides.
 */
#include "Velmoras/model/smartsort/SmartSortMusicSubtype.h"

#include "Velmoras/model/smartsort/SmartSortText.h"

#include <QStringList>

#include <unicode/uchar.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A digit, or any character with a Unicode numeric value (such as ½ or Ⅻ).
bool beginsWithNumericCharacter(const QString& text) {
    if (text.isEmpty()) return false;
    const char16_t c = text.at(0).unicode();
    // Characters above U+FFFF take two UTF-16 units, and the first alone has no numeric value, so
    // the pair is joined first. The size test keeps a name of one lone unit from being read past
    // its end.
    const char32_t first = (QChar::isHighSurrogate(c) && text.size() > 1) ? QChar::surrogateToUcs4(c, text.at(1).unicode()) : c;
    // Compared with ICU's marker for "no value", not with zero, since the digit 0 is numeric too.
    return u_getNumericValue(static_cast<UChar32>(first)) != U_NO_NUMERIC_VALUE;
}

}  // namespace

SmartSortMusicSubtype detectSmartSortMusicSubtype(const QString& fileName, const QString& fileExtension) {
    static const QStringList voiceMemoWords{u"voice memo"_s,           u"mémo vocal"_s, u"memo vocal"_s, u"voice recording"_s,
                                            u"enregistrement vocal"_s, u"voice"_s,      u"mémo"_s};
    // The underscore keeps short fragments from matching too widely: "rec_01.wav" is a recording,
    // but "record.mp3" goes on to the extension test and is music.
    static const QStringList recordingWords{u"recording"_s, u"enregistrement"_s, u"audio_"_s,     u"rec_"_s,
                                            u"record_"_s,   u"dictaphone"_s,     u"dictation"_s, u"dictée"_s};
    static const QStringList musicExtensions{u"mp3"_s, u"flac"_s, u"aac"_s, u"m4a"_s,
                                             u"ogg"_s, u"wma"_s,  u"alac"_s, u"opus"_s};

    const QString lower = smartSortLowercased(fileName);
    const QString ext = smartSortLowercased(fileExtension);
    for (const QString& w : voiceMemoWords)
        if (lower.contains(w)) return SmartSortMusicSubtype::voiceMemo;
    // Must come before the recording words and the music extensions, as m4a is also one of those:
    // "12 idea.m4a" is a voice memo, "idea.m4a" and "12 idea.mp3" are music.
    if (ext == u"m4a" && beginsWithNumericCharacter(fileName)) return SmartSortMusicSubtype::voiceMemo;
    for (const QString& w : recordingWords)
        if (lower.contains(w)) return SmartSortMusicSubtype::recording;
    // Compares the whole extension, so it must come without its dot. An extension outside the
    // list, such as wav, ends as general.
    if (musicExtensions.contains(ext)) return SmartSortMusicSubtype::music;
    return SmartSortMusicSubtype::general;
}

}  // namespace velmoras
