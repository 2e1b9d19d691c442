/*
 * Turns an encoder tuning into the word for FFmpeg and into a French or English caption.
 */
#include "Velmoras/model/media/MediaVideoTuning.h"

#include "Velmoras/model/Localized.h"

using namespace Qt::StringLiterals;

namespace velmoras {

std::optional<QString> ffmpegTune(MediaVideoTuning tuning) {
    // Handled first because the raw value would otherwise pass on the word "none" instead of
    // leaving the option out.
    if (tuning == MediaVideoTuning::none) return std::nullopt;
    // The raw values double as FFmpeg's own tune words, so renaming one, such as "stillimage",
    // would also change the encoder option.
    return rawValue(tuning);
}

QString localizedTitle(MediaVideoTuning tuning) {
    switch (tuning) {
    case MediaVideoTuning::none:
        return pickLocalized(u"Aucun"_s, u"None"_s);
    case MediaVideoTuning::film:
        return pickLocalized(u"Film / Cinéma"_s, u"Film / Cinema"_s);
    case MediaVideoTuning::animation:
        return pickLocalized(u"Animation / Dessin animé"_s, u"Animation / Cartoon"_s);
    case MediaVideoTuning::grain:
        return pickLocalized(u"Grain / Bruit élevé"_s, u"Grain / High noise"_s);
    case MediaVideoTuning::stillimage:
        return pickLocalized(u"Image fixe"_s, u"Still image"_s);
    case MediaVideoTuning::fastdecode:
        return pickLocalized(u"Décodage rapide"_s, u"Fast decode"_s);
    case MediaVideoTuning::zerolatency:
        return pickLocalized(u"Latence zéro (streaming)"_s, u"Zero latency (streaming)"_s);
    }
    // Only a value outside the named cases gets here.
    return rawValue(tuning);
}

}  // namespace velmoras
