/*
 * Describes the settings pages of the media tools as lists of rows, each with a kind, texts in
 * both languages and, when it edits something, the JSON key of a settings field. mediaSettingsRows
 * gives a whole page and mediaPerFileSettingsRows a shorter list for one file. Rows hold no
 * current value: the key links them to the settings, which mediaSettingValue reads and
 * withMediaSetting changes in a copy. steppedMediaSetting and mediaSettingValueText then work from
 * a row's range, unit and zero text. The two audio pages depend on the settings, so their lists
 * must be built again after the bitrate mode changes.
 */
#include "Velmoras/media/MediaSettingsFields.h"

#include "Velmoras/model/media/MediaVideoTuning.h"

#include <QJsonObject>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using Row = MediaSettingsRow;
using K = MediaSettingsRow::Kind;
using U = MediaSettingsRow::Unit;
using Options = QList<MediaSettingsRow::Option>;

// The row helpers below all end up here, directly or through one another. It fills in only kind,
// key and texts, so range, unit, options and flags keep the struct's defaults until a helper sets
// them. Both languages are always stored, which lets a language switch reuse the same rows.
Row make(K kind, const QString& key, const QString& fr, const QString& en, const QString& dfr = {}, const QString& den = {}) {
    Row r;
    r.kind = kind;
    r.key = key;
    r.french = fr;
    r.english = en;
    r.frenchDetail = dfr;
    r.englishDetail = den;
    return r;
}
// Sections and notes pass an empty key because they bind to no settings field.
Row section(const QString& fr, const QString& en) { return make(K::section, {}, fr, en); }
Row toggle(const QString& key, const QString& fr, const QString& en) { return make(K::toggle, key, fr, en); }
Row note(const QString& fr, const QString& en) { return make(K::note, {}, fr, en); }
// The tip that closes a page, set a little apart from the row above it.
Row tip(const QString& fr, const QString& en) {
    Row r = note(fr, en);
    r.topPadding = 4;
    return r;
}
// This row names no field either: its kind alone marks it as the quality profile picker, and the
// pages vary only its wording.
Row quality(const QString& fr, const QString& en, const QString& dfr, const QString& den) { return make(K::quality, {}, fr, en, dfr, den); }
// The limits and step are what steppedMediaSetting later obeys. The two zero texts belong
// together: pass both where 0 means "automatic" or "no limit", and neither where 0 is an ordinary
// value. Left out, 0 is printed as a number.
Row stepper(const QString& key, const QString& fr, const QString& en, const QString& dfr, const QString& den, qint64 min,
            qint64 max, qint64 step, U unit, const QString& zfr = {}, const QString& zen = {}) {
    Row r = make(K::stepper, key, fr, en, dfr, den);
    r.minimum = min;
    r.maximum = max;
    r.step = step;
    r.unit = unit;
    r.zeroFrench = zfr;
    r.zeroEnglish = zen;
    return r;
}
Row choice(const QString& key, const QString& fr, const QString& en, const QString& dfr, const QString& den, Options options,
           bool segmented = false, int width = 160) {
    Row r = make(K::choice, key, fr, en, dfr, den);
    // The options arrive by value, so the list can be moved into the row without a copy.
    r.options = std::move(options);
    r.segmented = segmented;
    r.width = width;
    return r;
}
using Card = MediaSettingsRow::Card;
// A legend, with neither key nor title: the cards explain the choices and edit nothing.
Row cards(QList<Card> items) {
    Row r = make(K::cards, {}, {}, {});
    r.cards = std::move(items);
    return r;
}
// The symbol stays empty, and the name fills both title slots because format names read alike in
// French and English.
Card formatCard(const QString& color, const QString& name, const QString& fr, const QString& en) { return {{}, color, name, name, fr, en}; }
// The first argument is the value written to the settings and the second only what is displayed. A
// label can be reworded freely, but a changed raw value no longer matches settings that were saved
// with the old one.
MediaSettingsRow::Option same(const QString& raw, const QString& label) { return {QJsonValue(raw), label, label}; }
MediaSettingsRow::Option pair(const QString& raw, const QString& fr, const QString& en) { return {QJsonValue(raw), fr, en}; }

const QString kAuto = u"Auto"_s;
// "Auto" serves both languages with one constant, whereas this text needs a French and an English
// form. They are the zero texts of the size and frame rate steppers.
const QString kNoLimitFr = u"Aucune limite"_s;
const QString kNoLimitEn = u"No limit"_s;

Options boostOptions() { return {same(u"standard"_s, u"Standard"_s), pair(u"strong"_s, u"Fort"_s, u"Strong"_s), same(u"maximum"_s, u"Maximum"_s)}; }
Options chromaOptions() {
    return {same(u"yuv420"_s, u"4:2:0 (défaut, petite taille)"_s), same(u"yuv422"_s, u"4:2:2 (pro, +qualité couleur)"_s),
            same(u"yuv444"_s, u"4:4:4 (max qualité, +taille)"_s)};
}
// The French words are written without accents, as the encoder presets have always read.
Options presetOptions() {
    return {pair(u"fast"_s, u"Rapide"_s, u"Fast"_s), pair(u"balanced"_s, u"Equilibre"_s, u"Balanced"_s), pair(u"quality"_s, u"Qualite"_s, u"Quality"_s)};
}
Options codecOptions() {
    return {same(u"h264"_s, u"H.264 (libx264)"_s), same(u"h265"_s, u"H.265 / HEVC (libx265)"_s), same(u"av1"_s, u"AV1 (libaom)"_s),
            same(u"vp9"_s, u"VP9 (libvpx)"_s)};
}
Options tuningOptions() {
    Options out;
    // The list follows the enum, so a new tuning case appears here without an edit. localizedTitle
    // is called without a language, so both label slots receive the same text.
    for (MediaVideoTuning t : allCases<MediaVideoTuning>()) out << MediaSettingsRow::Option{QJsonValue(rawValue(t)), localizedTitle(t), localizedTitle(t)};
    return out;
}
Options audioCodecOptions() {
    return {same(u"aac"_s, u"AAC (universel)"_s), same(u"opus"_s, u"Opus (efficace, web)"_s), same(u"ac3"_s, u"AC3 / Dolby (TV/cinéma)"_s),
            same(u"mp3"_s, u"MP3 (compatibilité max)"_s)};
}
// Choosing "vbr" is what brings up the VBR quality row on the audio pages.
Options vbrOptions() {
    return {pair(u"cbr"_s, u"CBR (débit constant)"_s, u"CBR (constant bitrate)"_s), pair(u"vbr"_s, u"VBR (débit variable)"_s, u"VBR (variable bitrate)"_s)};
}
Options sampleRateOptions() {
    // This setting is stored as a number, with 0 for automatic. The options therefore hold JSON
    // numbers, and a comparison with the text "44100" would fail, since JSON values of different
    // types are never equal.
    Options out{{QJsonValue(0), kAuto, kAuto}};
    for (int hz : {22050, 32000, 44100, 48000, 96000}) {
        // The fixed English locale groups the thousands, so 44100 reads "44,100 Hz" in both
        // languages and whatever the system's locale is.
        const QString en = QLocale(QLocale::English).toString(hz) + u" Hz"_s;
        out << MediaSettingsRow::Option{QJsonValue(hz), en, en};
    }
    return out;
}
Options formatOptions(const QStringList& raws, const QStringList& labels) {
    Options out;
    // The two lists are paired by position: raws[1] "mov" goes with labels[1] "MOV". There must be
    // a label for each raw value, as the loop runs over raws and indexes labels without a check.
    // When a format is inserted, put its label at the same place.
    for (qsizetype i = 0; i < raws.size(); ++i) out << same(raws[i], labels[i]);
    return out;
}
// The key is a parameter because compression and conversion each keep their own field for the same
// choice. The shared rows that follow take their key for the same reason, so wording, range and
// options stay equal on both pages.
Row sampleRate(const QString& key) {
    return choice(key, u"Fréquence d'échantillonnage"_s, u"Sample rate"_s, u"Auto = conserve la fréquence d'origine"_s,
                  u"Auto = keeps original sample rate"_s, sampleRateOptions());
}
Row vbrMode(const QString& key) {
    return choice(key, u"Mode bitrate"_s, u"Bitrate mode"_s, u"CBR = constant, VBR = variable (meilleure qualité/taille)"_s,
                  u"CBR = constant, VBR = variable (better quality/size)"_s, vbrOptions(), true, 160);
}
Row vbrQuality(const QString& key) {
    // The row does not know the output format, so its range takes the wider of the two scales, up
    // to 10. No zero text is given, because 0 is a real level here and must be shown as "0" and
    // not as "Auto".
    return stepper(key, u"Qualité VBR"_s, u"VBR quality"_s, u"0–9 MP3 (0=meilleur), 0–10 Vorbis"_s, u"0–9 MP3 (0=best), 0–10 Vorbis"_s, 0,
                   10, 1, U::plain);
}
Row flacLevel(const QString& key) {
    // As with the VBR quality, 0 is a real level, the fastest one, so the row has no zero text.
    return stepper(key, u"Niveau compression FLAC"_s, u"FLAC compression level"_s, u"0–12 (0 = rapide, 12 = maximum compression)"_s,
                   u"0–12 (0 = fast, 12 = max compression)"_s, 0, 12, 1, U::plain);
}
// One field serves compression, conversion and the per-file lists, so this row takes no key.
// Switching it on one global page switches it on the others.
Row keepDates() { return toggle(u"preserveFileDates"_s, u"Conserver la date de modification source"_s, u"Preserve source modification date"_s); }
Row codecRow(const QString& key) {
    return choice(key, u"Codec vidéo"_s, u"Video codec"_s, u"H.264 = compatible, H.265/AV1 = meilleure compression"_s,
                  u"H.264 = compatible, H.265/AV1 = better compression"_s, codecOptions());
}
Row tuningRow(const QString& key) {
    return choice(key, u"Tuning encodeur"_s, u"Encoder tuning"_s, u"Optimise pour un type de contenu spécifique"_s,
                  u"Optimizes for a specific content type"_s, tuningOptions());
}
Row chromaRow(const QString& key) {
    return choice(key, u"Sous-échantillonnage chrominance"_s, u"Chroma subsampling"_s, u"4:2:0 = plus compact, 4:4:4 = fidèle couleurs"_s,
                  u"4:2:0 = smaller, 4:4:4 = faithful colors"_s, chromaOptions(), false, 130);
}
// VideoToolbox is Apple's encoder: the engine asks for it only when the installed ffmpeg offers
// it, which no Linux build does, so the switch says so under its title.
Row hardwareRow(const QString& key) {
    // Built with make and not with toggle, because toggle has no room for the line under the
    // title.
    return make(K::toggle, key, u"Encodeur matériel (VideoToolbox)"_s, u"Hardware encoder (VideoToolbox)"_s,
                u"VideoToolbox n'existe pas sous Linux : la vidéo est encodée par le logiciel."_s,
                u"VideoToolbox does not exist on Linux: the video is encoded in software."_s);
}
// HE-AAC needs ffmpeg's libfdk_aac, which the distributions' ffmpeg leaves out (it is not free
// software); without it the engine writes plain AAC, and the switch says so under its title.
Row heAacRow(const QString& key) {
    // This also calls make directly, for the sake of its detail line. The switch stays available
    // either way, since this code does not ask which encoders are installed.
    return make(K::toggle, key, u"HE-AAC (efficace à bas bitrate ≤ 64 kbps)"_s, u"HE-AAC (efficient at low bitrate ≤ 64 kbps)"_s,
                u"Nécessite l'encodeur libfdk_aac de ffmpeg, absent du ffmpeg de Debian : sans lui, l'AAC standard est utilisé."_s,
                u"Needs ffmpeg's libfdk_aac encoder, which Debian's ffmpeg lacks: without it, plain AAC is used."_s);
}
Row yuvRow(const QString& key) {
    return toggle(key, u"Forcer pixel format YUV 4:2:0 (compatibilité)"_s, u"Force YUV 4:2:0 pixel format (compatibility)"_s);
}
Row webpLevel(const QString& key) {
    // Level 0 is a usable value, so it shows as a number here too.
    return stepper(key, u"Niveau compression WebP"_s, u"WebP compression level"_s, u"0–6 (6 = plus petit, plus lent)"_s,
                   u"0–6 (6 = smallest, slowest)"_s, 0, 6, 1, U::plain);
}

// convertMode decides a single row near the end. The rest edits the compression fields in both
// modes, as the conversion fields have a page of their own in imageConversion. stripMetadata is
// shared with the video and audio compression pages, so a change made here shows there as well.
QList<Row> imageCompression(bool convertMode) {
    QList<Row> rows{
        section(u"Profil & niveau"_s, u"Profile & level"_s),
        quality(u"Profil de qualité"_s, u"Quality profile"_s, u"Définit la qualité de base pour toutes les images"_s,
                u"Sets the baseline quality for all images"_s),
        choice(u"compressionBoost"_s, u"Intensité compression"_s, u"Compression intensity"_s,
               u"Applique une pénalité de qualité supplémentaire"_s, u"Applies an additional quality penalty"_s, boostOptions(), true, 220),
        section(u"Qualité & taille"_s, u"Quality & size"_s),
        stepper(u"imageQualityOverridePercent"_s, u"Qualité forcée"_s, u"Forced quality"_s, u"0 = automatique selon profil (20–100 %)"_s,
                u"0 = auto from profile (20–100 %)"_s, 0, 100, 5, U::percent, kAuto, kAuto),
        stepper(u"imageMaxLongEdge"_s, u"Dimension max (côté long)"_s, u"Max dimension (long edge)"_s,
                u"0 = pas de redimensionnement, max 8000 px"_s, u"0 = no resize, max 8000 px"_s, 0, 8000, 100, U::pixels, kNoLimitFr, kNoLimitEn),
        section(u"Couleur & encodage"_s, u"Color & encoding"_s),
        toggle(u"imageConvertToGrayscale"_s, u"Convertir en niveaux de gris"_s, u"Convert to grayscale"_s),
        toggle(u"imageColorDepth8bit"_s, u"Forcer 8 bits par canal"_s, u"Force 8 bits per channel"_s),
        toggle(u"imageProgressiveJPEG"_s, u"JPEG progressif (affichage progressif)"_s, u"Progressive JPEG (progressive display)"_s),
        chromaRow(u"imageChromaSubsampling"_s),
        section(u"Options WebP"_s, u"WebP options"_s),
        toggle(u"imageWebPLossless"_s, u"WebP sans perte (lossless)"_s, u"WebP lossless"_s),
        webpLevel(u"imageWebPCompressionLevel"_s),
        section(u"Métadonnées & fichier"_s, u"Metadata & file"_s),
        toggle(u"stripMetadata"_s, u"Retirer les métadonnées EXIF/IPTC/XMP"_s, u"Remove EXIF/IPTC/XMP metadata"_s),
        keepDates(),
    };
    // Replacing the source is a choice only when converting. When compressing, a note takes the
    // place of the switch, so this page then offers no way to edit replaceOriginalFile.
    if (convertMode)
        rows << toggle(u"replaceOriginalFile"_s, u"Remplacer l'original (écraser le fichier source)"_s, u"Replace original (overwrite source file)"_s);
    else
        rows << note(u"ℹ️ En mode compression, le fichier original est toujours remplacé par la version optimisée."_s,
                     u"ℹ️ In compress mode, the original file is always replaced by the optimized version."_s);
    // Added after the branch so that the tip closes the page in both modes.
    rows << tip(u"💡 Qualité forcée + intensité Fort/Maximum = gain maximum. En mode Personnalisé, ces valeurs sont prioritaires sur le profil."_s,
                 u"💡 Forced quality + Strong/Maximum intensity = maximum gain. In Custom mode, these values override the profile."_s);
    return rows;
}

// The list is fixed: no row depends on the current settings, so an edit never calls for a rebuild.
// The long edge moves by 120, which reaches 1920 after 16 steps from 0 and 3840 after 32. The
// maximum of 8192 is no multiple of 120, so the last step, from 8160, is a short one.
QList<Row> videoCompression() {
    return {
        section(u"Encodeur"_s, u"Encoder"_s),
        choice(u"videoEncodingPreset"_s, u"Préréglage encodeur (vitesse/qualité)"_s, u"Encoder preset (speed/quality)"_s,
               u"Rapide = moins bon, Qualité = meilleur mais plus lent"_s, u"Fast = lower quality, Quality = better but slower"_s,
               presetOptions(), true, 220),
        quality(u"Profil de qualité"_s, u"Quality profile"_s, u"Définit le CRF de base pour toutes les vidéos"_s, u"Sets the base CRF for all videos"_s),
        section(u"Qualité & résolution"_s, u"Quality & resolution"_s),
        stepper(u"videoCRFOverride"_s, u"CRF forcé (Constant Rate Factor)"_s, u"Forced CRF (Constant Rate Factor)"_s,
                u"0 = auto, 14–45 (plus haut = plus compressé)"_s, u"0 = auto, 14–45 (higher = more compressed)"_s, 0, 45, 1, U::plain, kAuto, kAuto),
        stepper(u"videoMaxLongEdge"_s, u"Résolution max (côté long)"_s, u"Max resolution (long edge)"_s,
                u"0 = pas de redimensionnement, max 8192 px"_s, u"0 = no resize, max 8192 px"_s, 0, 8192, 120, U::pixels, kNoLimitFr, kNoLimitEn),
        stepper(u"videoMaxFPS"_s, u"FPS max"_s, u"Max FPS"_s, u"0 = pas de limite, 12–120 fps"_s, u"0 = no limit, 12–120 fps"_s, 0, 120, 1,
                U::fps, kNoLimitFr, kNoLimitEn),
        section(u"Codec & encodeur"_s, u"Codec & encoder"_s),
        codecRow(u"videoCodec"_s),
        hardwareRow(u"videoUseHardwareEncoder"_s),
        tuningRow(u"videoTuning"_s),
        yuvRow(u"videoForceYUV420"_s),
        section(u"Audio & métadonnées"_s, u"Audio & metadata"_s),
        choice(u"videoAudioCodec"_s, u"Codec audio"_s, u"Audio codec"_s, u"Codec utilisé pour la piste audio de la vidéo"_s,
               u"Codec used for video audio track"_s, audioCodecOptions()),
        toggle(u"removeAudioTrackForVideo"_s, u"Supprimer la piste audio (vidéo muette)"_s, u"Remove audio track (mute video)"_s),
        toggle(u"stripMetadata"_s, u"Retirer les métadonnées"_s, u"Remove metadata"_s),
        keepDates(),
    };
}

// The settings are read only to choose the rows, not to fill in values. The bitrate runs from 64
// to 320 by 16, so the usual rates fall on the steps: 96 after 2, 128 after 4, 192 after 8 and 320
// after 16.
QList<Row> audioCompression(const MediaOptimizationAdvancedSettings& s) {
    QList<Row> rows{
        section(u"Profil de qualité"_s, u"Quality profile"_s),
        quality(u"Profil de qualité"_s, u"Quality profile"_s, u"Détermine le bitrate de base pour l'audio"_s, u"Determines the base bitrate for audio"_s),
        section(u"Bitrate & qualité"_s, u"Bitrate & quality"_s),
        stepper(u"audioBitrateKbps"_s, u"Bitrate cible"_s, u"Target bitrate"_s, u"64–320 kbps. Valeur de référence (profil peut moduler)"_s,
                u"64–320 kbps. Reference value (profile may adjust)"_s, 64, 320, 16, U::kbps),
        sampleRate(u"audioSampleRateHz"_s),
        section(u"Mode VBR"_s, u"VBR mode"_s),
        vbrMode(u"audioVBRMode"_s),
    };
    // The quality scale has a meaning only with a variable bitrate, so the row is left out for a
    // constant one. Hiding it does not touch the stored level, which is there again when the mode
    // is switched back. It must be added at this point to stand right under the mode row.
    if (s.audioVBRMode == MediaAudioVBRMode::vbr) rows << vbrQuality(u"audioVBRQuality"_s);
    // The FLAC level is offered whatever the files are, because this page covers the audio files
    // as a whole. The per-file list can be stricter and shows it for the flac extension alone.
    rows << flacLevel(u"audioFlacCompressionLevel"_s) << section(u"Canaux & métadonnées"_s, u"Channels & metadata"_s)
         << toggle(u"audioForceMono"_s, u"Forcer audio mono (stéréo → mono, -50% taille)"_s, u"Force mono (stereo → mono, -50% size)"_s)
         << toggle(u"audioNormalizeLoudness"_s, u"Normaliser le volume (EBU R128)"_s, u"Normalize loudness (EBU R128)"_s)
         << heAacRow(u"audioHEAAC"_s)
         << toggle(u"stripMetadata"_s, u"Retirer les métadonnées audio (tags ID3, etc.)"_s, u"Remove audio metadata (ID3 tags, etc.)"_s)
         << keepDates()
         << tip(u"💡 Mono + 96 kbps = très bon rapport taille/qualité pour podcasts et voix. Pour la musique, gardez stéréo ≥ 128 kbps."_s,
                 u"💡 Mono + 96 kbps = great size/quality ratio for podcasts and voice. For music, keep stereo ≥ 128 kbps."_s);
    return rows;
}

// The DPI runs from 72 to 600 by 8, which is exactly 66 steps, so both ends are reached without a
// short step. The compatibility levels are stored as texts such as "1.4" and not as numbers, so a
// comparison has to use the text.
QList<Row> pdfCompression() {
    return {
        section(u"Profil & qualité images"_s, u"Profile & image quality"_s),
        quality(u"Profil de qualité Ghostscript"_s, u"Ghostscript quality profile"_s, u"Détermine le profil GS utilisé pour la compression PDF"_s,
                u"Determines the GS profile used for PDF compression"_s),
        // The profiles' legend: static, whichever profile is chosen.
        cards({{u"star.fill"_s, u"yellow"_s, u"Optimal"_s, u"Optimal"_s, u"/prepress — 300 DPI, couleurs fidèles"_s, u"/prepress — 300 DPI, faithful colors"_s},
               {u"scalemass"_s, u"blue"_s, u"Équilibré"_s, u"Balanced"_s, u"/ebook — 150 DPI, bon compromis"_s, u"/ebook — 150 DPI, balanced trade-off"_s},
               {u"bolt.fill"_s, u"orange"_s, u"Agressif"_s, u"Aggressive"_s, u"/screen — 72 DPI, taille minimale"_s, u"/screen — 72 DPI, minimum size"_s}}),
        section(u"Export images du PDF"_s, u"PDF image export"_s),
        stepper(u"pdfImageExportDPI"_s, u"DPI export images intégrées"_s, u"Embedded images export DPI"_s,
                u"72–600 DPI. Affecte les images dans le PDF lors de la compression"_s, u"72–600 DPI. Affects images inside PDF during compression"_s,
                72, 600, 8, U::dpi),
        section(u"Couleur & optimisation"_s, u"Color & optimization"_s),
        choice(u"pdfColorStrategy"_s, u"Stratégie couleur"_s, u"Color strategy"_s, u"Niveaux de gris = fichier plus petit"_s, u"Grayscale = smaller file"_s,
               {pair(u"color"_s, u"Couleur (original)"_s, u"Color (original)"_s),
                pair(u"grayscale"_s, u"Niveaux de gris (-60% sur scans)"_s, u"Grayscale (-60% on scans)"_s)},
               true, 200),
        choice(u"pdfCompatibilityLevel"_s, u"Niveau compatibilité PDF"_s, u"PDF compatibility level"_s, u"1.4 = plus compatible, 1.7 = plus récent"_s,
               u"1.4 = more compatible, 1.7 = more recent"_s,
               {same(u"1.4"_s, u"1.4"_s), same(u"1.5"_s, u"1.5"_s), same(u"1.6"_s, u"1.6"_s), same(u"1.7"_s, u"1.7"_s)}, true, 200),
        toggle(u"pdfSubsetFonts"_s, u"Sous-ensemble de polices (réduit la taille)"_s, u"Subset fonts (reduces size)"_s),
        toggle(u"pdfDeduplicateImages"_s, u"Dédupliquer les images identiques (Ghostscript)"_s, u"Deduplicate identical images (Ghostscript)"_s),
        toggle(u"pdfQPDFOptimize"_s, u"Optimiser avec qpdf (recompresser, optimiser images)"_s, u"Optimize with qpdf (recompress, optimize images)"_s),
        toggle(u"pdfLinearize"_s, u"Linéariser (fast web view, lecture streaming)"_s, u"Linearize (fast web view, streaming read)"_s),
        section(u"Fichier"_s, u"File"_s),
        keepDates(),
        tip(u"💡 Pour des PDF destinés à l'écran/partage, Agressif suffit. Pour l'impression, utilisez Optimal ou Équilibré."_s,
             u"💡 For screen/sharing PDFs, Aggressive is enough. For printing, use Optimal or Balanced."_s),
    };
}

// Apart from the file date switch, these rows edit the conversion's own fields, so a change here
// leaves the compression page as it was. There is no quality profile row: the output quality is a
// percentage of its own, from 20 to 100, without an automatic 0. The long edge does keep 0, for
// "no limit".
QList<Row> imageConversion() {
    return {
        section(u"Format de sortie"_s, u"Output format"_s),
        choice(u"convertImageDefaultFormat"_s, u"Format cible par défaut"_s, u"Default target format"_s,
               u"Appliqué aux nouveaux fichiers ajoutés. Modifiable par fichier."_s, u"Applied to newly added files. Adjustable per file."_s,
               formatOptions({u"webp"_s, u"heic"_s, u"avif"_s, u"jpg"_s, u"png"_s, u"tiff"_s}, {u"WebP"_s, u"HEIC"_s, u"AVIF"_s, u"JPG"_s, u"PNG"_s, u"TIFF"_s})),
        cards({formatCard(u"accent"_s, u"WebP"_s, u"Web, petite taille, bonne qualité"_s, u"Web, small size, good quality"_s),
               formatCard(u"green"_s, u"HEIC"_s, u"Apple, 50% vs JPEG"_s, u"Apple, 50% vs JPEG"_s),
               formatCard(u"orange"_s, u"AVIF"_s, u"Meilleure compression, plus lent"_s, u"Best compression, slower"_s)}),
        section(u"Qualité après conversion"_s, u"Post-conversion quality"_s),
        stepper(u"convertImageQualityPercent"_s, u"Qualité image de sortie"_s, u"Output image quality"_s, u"20–100 %. Appliqué lors de la conversion"_s,
                u"20–100 %. Applied during conversion"_s, 20, 100, 5, U::percent),
        stepper(u"convertImageMaxLongEdge"_s, u"Redimensionner après conversion (côté long)"_s, u"Resize after conversion (long edge)"_s,
                u"0 = pas de redimensionnement"_s, u"0 = no resize"_s, 0, 8000, 100, U::pixels, kNoLimitFr, kNoLimitEn),
        section(u"Couleur & encodage"_s, u"Color & encoding"_s),
        toggle(u"convertImageGrayscale"_s, u"Convertir en niveaux de gris"_s, u"Convert to grayscale"_s),
        toggle(u"convertImageProgressiveJPEG"_s, u"JPEG progressif (affichage progressif)"_s, u"Progressive JPEG (progressive display)"_s),
        chromaRow(u"convertImageChromaSubsampling"_s),
        section(u"Options WebP"_s, u"WebP options"_s),
        toggle(u"convertImageWebPLossless"_s, u"WebP sans perte (lossless)"_s, u"WebP lossless"_s),
        webpLevel(u"convertImageWebPCompressionLevel"_s),
        section(u"Métadonnées"_s, u"Metadata"_s),
        toggle(u"convertImageStripMetadata"_s, u"Retirer les métadonnées EXIF lors de la conversion"_s, u"Remove EXIF metadata during conversion"_s),
        keepDates(),
    };
}

// The target list mixes video formats with audio ones: choosing an audio format for a video means
// extracting its sound. Its raw values and labels are two lists of 11 entries, to be kept in the
// same order. The CRF starts at 14 and has no automatic value, while 0 still means "no limit" for
// the resolution and the frame rate.
QList<Row> videoConversion() {
    return {
        section(u"Format de sortie"_s, u"Output format"_s),
        choice(u"convertVideoDefaultFormat"_s, u"Format cible par défaut"_s, u"Default target format"_s,
               u"Vidéo vers vidéo ou extraction audio (MP3/AAC/…)"_s, u"Video-to-video or audio extraction (MP3/AAC/...)"_s,
               formatOptions({u"mp4"_s, u"mov"_s, u"mkv"_s, u"webm"_s, u"avi"_s, u"mp3"_s, u"aac"_s, u"m4a"_s, u"wav"_s, u"flac"_s, u"ogg"_s},
                             {u"MP4"_s, u"MOV"_s, u"MKV"_s, u"WebM"_s, u"AVI"_s, u"MP3 (audio)"_s, u"AAC (audio)"_s, u"M4A (audio)"_s,
                              u"WAV (audio)"_s, u"FLAC (audio)"_s, u"OGG (audio)"_s})),
        cards({formatCard(u"accent"_s, u"MP4"_s, u"Compatible partout, H.264"_s, u"Universal, H.264"_s),
               formatCard(u"green"_s, u"MOV"_s, u"Apple natif, édition ProRes"_s, u"Apple native, ProRes editing"_s),
               formatCard(u"orange"_s, u"WebM"_s, u"Web, VP9/AV1, ouvert"_s, u"Web, VP9/AV1, open"_s)}),
        section(u"Encodeur & qualité"_s, u"Encoder & quality"_s),
        choice(u"convertVideoEncodingPreset"_s, u"Préréglage encodeur"_s, u"Encoder preset"_s, u"Rapide = moins bon, Qualité = meilleur mais plus lent"_s,
               u"Fast = lower quality, Quality = better but slower"_s, presetOptions(), true, 220),
        stepper(u"convertVideoCRF"_s, u"CRF vidéo de conversion"_s, u"Conversion video CRF"_s,
                u"14–45. 18–23 = qualité visuelle. 24–28 = bon compromis. 29+ = petit fichier"_s,
                u"14–45. 18–23 = visual quality. 24–28 = good tradeoff. 29+ = small file"_s, 14, 45, 1, U::plain),
        section(u"Résolution & FPS"_s, u"Resolution & FPS"_s),
        stepper(u"convertVideoMaxLongEdge"_s, u"Résolution max après conversion"_s, u"Max resolution after conversion"_s,
                u"0 = garder résolution d'origine"_s, u"0 = keep original resolution"_s, 0, 8192, 120, U::pixels, kNoLimitFr, kNoLimitEn),
        stepper(u"convertVideoMaxFPS"_s, u"FPS max après conversion"_s, u"Max FPS after conversion"_s, u"0 = garder les FPS d'origine, 12–120"_s,
                u"0 = keep original FPS, 12–120"_s, 0, 120, 1, U::fps, kNoLimitFr, kNoLimitEn),
        section(u"Codec & encodeur"_s, u"Codec & encoder"_s),
        codecRow(u"convertVideoCodec"_s),
        hardwareRow(u"convertVideoUseHardwareEncoder"_s),
        tuningRow(u"convertVideoTuning"_s),
        yuvRow(u"convertVideoForceYUV420"_s),
        section(u"Audio & métadonnées"_s, u"Audio & metadata"_s),
        choice(u"convertVideoAudioCodec"_s, u"Codec audio"_s, u"Audio codec"_s, u"Codec utilisé pour la piste audio de la vidéo convertie"_s,
               u"Codec used for converted video audio track"_s, audioCodecOptions()),
        stepper(u"convertVideoAudioBitrateKbps"_s, u"Bitrate audio"_s, u"Audio bitrate"_s, u"64–320 kbps. 192 = bon équilibre qualité/taille"_s,
                u"64–320 kbps. 192 = good quality/size balance"_s, 64, 320, 16, U::kbps),
        toggle(u"convertVideoRemoveAudio"_s, u"Supprimer la piste audio (vidéo muette)"_s, u"Remove audio track (mute video)"_s),
        toggle(u"convertVideoStripMetadata"_s, u"Retirer les métadonnées lors de la conversion"_s, u"Remove metadata during conversion"_s),
        keepDates(),
    };
}

// The counterpart of audioCompression for the conversion fields. The format options store
// lower-case raw values such as "flac", and the labels are for display only.
QList<Row> audioConversion(const MediaOptimizationAdvancedSettings& s) {
    QList<Row> rows{
        section(u"Format de sortie"_s, u"Output format"_s),
        choice(u"convertAudioDefaultFormat"_s, u"Format cible par défaut"_s, u"Default target format"_s,
               u"Appliqué aux nouveaux fichiers audio ajoutés"_s, u"Applied to newly added audio files"_s,
               formatOptions({u"aac"_s, u"mp3"_s, u"m4a"_s, u"flac"_s, u"wav"_s, u"ogg"_s}, {u"AAC"_s, u"MP3"_s, u"M4A"_s, u"FLAC"_s, u"WAV"_s, u"OGG"_s})),
        cards({formatCard(u"accent"_s, u"AAC"_s, u"Apple, efficace, universel"_s, u"Apple, efficient, universal"_s),
               formatCard(u"green"_s, u"FLAC"_s, u"Sans perte, qualité maximale"_s, u"Lossless, maximum quality"_s),
               formatCard(u"orange"_s, u"OGG"_s, u"Open source, petit fichier"_s, u"Open source, small file"_s)}),
        section(u"Bitrate & canaux"_s, u"Bitrate & channels"_s),
        stepper(u"convertAudioBitrateKbps"_s, u"Bitrate de conversion"_s, u"Conversion bitrate"_s,
                u"64–320 kbps. AAC 128+ = qualité d'écoute normale. 192+ = hi-fi"_s, u"64–320 kbps. AAC 128+ = normal listening. 192+ = hi-fi"_s, 64,
                320, 16, U::kbps),
        sampleRate(u"convertAudioSampleRateHz"_s),
        section(u"Mode VBR"_s, u"VBR mode"_s),
        vbrMode(u"convertAudioVBRMode"_s),
    };
    // This tests the conversion's own mode, which is independent of audioVBRMode: one page can
    // show the quality row while the other hides it. Testing the wrong field would make the row
    // follow a switch on the other page.
    if (s.convertAudioVBRMode == MediaAudioVBRMode::vbr) rows << vbrQuality(u"convertAudioVBRQuality"_s);
    rows << flacLevel(u"convertAudioFlacCompressionLevel"_s)
         << toggle(u"convertAudioNormalizeLoudness"_s, u"Normaliser le volume (EBU R128)"_s, u"Normalize loudness (EBU R128)"_s)
         << heAacRow(u"convertAudioHEAAC"_s)
         << toggle(u"convertAudioForceMono"_s, u"Forcer audio mono lors de la conversion"_s, u"Force mono during conversion"_s) << keepDates();
    return rows;
}

// A per-file stepper: its caption under the title, "Auto" at 0 and the bare number otherwise.
Row perFileStepper(const QString& key, const QString& fr, const QString& en, const QString& cfr, const QString& cen, qint64 min,
                   qint64 max, qint64 step) {
    // The unit is plain because the per-file titles or captions already name it where there is
    // one, as in "Bitrate (kbps)". A second unit after the number would repeat it.
    Row r = stepper(key, fr, en, cfr, cen, min, max, step, U::plain, kAuto, kAuto);
    // Set after the shared helper has built the row, so a per-file row differs from a page row by
    // this flag and not by its structure. A row added to a per-file list should come from one of
    // these three helpers, or have the flag set by hand as the notice does.
    r.perFile = true;
    return r;
}
Row perFileSection(const QString& fr, const QString& en) {
    Row r = section(fr, en);
    r.perFile = true;
    return r;
}
Row perFileToggle(const QString& key, const QString& fr, const QString& en) {
    Row r = toggle(key, fr, en);
    r.perFile = true;
    return r;
}

// Conversion reads only the conversion's own fields: in convert mode each row edits that field,
// with the conversion's range where 0 has no "automatic" meaning there (quality, CRF).
QList<Row> perFileImageRows(const QString& ext, bool convert) {
    // The extension is compared as it stands, so it must arrive in lower case and without a dot:
    // "webp" brings the WebP switch, while "WEBP" or ".webp" would not.
    QList<Row> rows{perFileSection(u"Qualité"_s, u"Quality"_s)};
    if (convert) {
        // Quality starts at 20 here, as on the conversion page, while the long edge keeps 0 for
        // "no limit". The size row is spelled out in both branches because its key differs.
        rows << perFileStepper(u"convertImageQualityPercent"_s, u"Qualité forcée (%)"_s, u"Forced quality (%)"_s, u"20–100"_s, u"20–100"_s, 20, 100, 5)
             << perFileStepper(u"convertImageMaxLongEdge"_s, u"Dimension max (px)"_s, u"Max dimension (px)"_s, u"0 = aucune limite"_s,
                               u"0 = no limit"_s, 0, 8000, 100);
    } else {
        // When compressing, 0 hands the quality back to the profile, so the range starts there.
        // The grayscale switch belongs to this branch only, and the conversion's grayscale field
        // stays a global setting.
        rows << perFileStepper(u"imageQualityOverridePercent"_s, u"Qualité forcée (%)"_s, u"Forced quality (%)"_s, u"0 = auto"_s, u"0 = auto"_s, 0, 100, 5)
             << perFileStepper(u"imageMaxLongEdge"_s, u"Dimension max (px)"_s, u"Max dimension (px)"_s, u"0 = aucune limite"_s, u"0 = no limit"_s,
                               0, 8000, 100)
             << perFileToggle(u"imageConvertToGrayscale"_s, u"Convertir en niveaux de gris"_s, u"Convert to grayscale"_s);
    }
    if (ext == u"webp"_s)
        rows << perFileToggle(convert ? u"convertImageWebPLossless"_s : u"imageWebPLossless"_s, u"WebP sans perte"_s, u"WebP lossless"_s);
    // Both spellings of the JPEG extension are tested, since the text is not normalised here.
    // Other image types skip this switch and the WebP one, and go straight on to the metadata
    // rows.
    if (ext == u"jpg"_s || ext == u"jpeg"_s)
        rows << perFileToggle(convert ? u"convertImageProgressiveJPEG"_s : u"imageProgressiveJPEG"_s, u"JPEG progressif"_s, u"Progressive JPEG"_s);
    rows << perFileSection(u"Métadonnées"_s, u"Metadata"_s)
         << perFileToggle(convert ? u"convertImageStripMetadata"_s : u"stripMetadata"_s, u"Retirer les métadonnées EXIF"_s, u"Remove EXIF metadata"_s);
    return rows;
}

QList<Row> perFileVideoRows(bool convert) {
    // The CRF row is written out twice because title, caption and range change with the mode: 14
    // to 45 when converting, 0 to 45 with 0 as automatic when compressing. The other rows differ
    // by their key alone, so only the key is chosen. Mixing up the two keys would let a row edit a
    // field that the current mode does not use.
    return {perFileSection(u"Qualité"_s, u"Quality"_s),
            convert ? perFileStepper(u"convertVideoCRF"_s, u"CRF forcé"_s, u"Forced CRF"_s, u"14–45"_s, u"14–45"_s, 14, 45, 1)
                    : perFileStepper(u"videoCRFOverride"_s, u"CRF forcé (0=auto)"_s, u"Forced CRF (0=auto)"_s, u"0–45"_s, u"0–45"_s, 0, 45, 1),
            perFileStepper(convert ? u"convertVideoMaxLongEdge"_s : u"videoMaxLongEdge"_s, u"Résolution max (px)"_s, u"Max resolution (px)"_s,
                           u"0 = aucune limite"_s, u"0 = no limit"_s, 0, 8192, 120),
            perFileStepper(convert ? u"convertVideoMaxFPS"_s : u"videoMaxFPS"_s, u"FPS max (0=auto)"_s, u"Max FPS (0=auto)"_s, u"0–120"_s, u"0–120"_s,
                           0, 120, 1),
            perFileSection(u"Audio"_s, u"Audio"_s),
            perFileToggle(convert ? u"convertVideoRemoveAudio"_s : u"removeAudioTrackForVideo"_s, u"Supprimer la piste audio"_s, u"Remove audio track"_s)};
}

QList<Row> perFileAudioRows(const QString& ext, bool convert) {
    // A short selection of the audio page: sample rate, bitrate mode and VBR quality are left to
    // the global settings. The range and step of the bitrate are the same in both modes, so one
    // row with a chosen key is enough.
    QList<Row> rows{
        perFileSection(u"Bitrate"_s, u"Bitrate"_s),
        perFileStepper(convert ? u"convertAudioBitrateKbps"_s : u"audioBitrateKbps"_s, u"Bitrate (kbps)"_s, u"Bitrate (kbps)"_s, u"64–320"_s, u"64–320"_s,
                       64, 320, 16),
        perFileToggle(convert ? u"convertAudioForceMono"_s : u"audioForceMono"_s, u"Forcer mono"_s, u"Force mono"_s),
        perFileToggle(convert ? u"convertAudioNormalizeLoudness"_s : u"audioNormalizeLoudness"_s, u"Normaliser le volume (EBU R128)"_s,
                      u"Normalize loudness (EBU R128)"_s),
    };
    // Same rule as for images: the extension must be exactly "flac" in lower case for the level to
    // appear.
    if (ext == u"flac"_s)
        rows << perFileStepper(convert ? u"convertAudioFlacCompressionLevel"_s : u"audioFlacCompressionLevel"_s, u"Niveau compression FLAC"_s,
                               u"FLAC compression level"_s, u"0–12"_s, u"0–12"_s, 0, 12, 1);
    return rows;
}

QList<Row> perFilePdfRows() {
    return {perFileSection(u"Images"_s, u"Images"_s),
            perFileStepper(u"pdfImageExportDPI"_s, u"DPI images exportées"_s, u"Exported images DPI"_s, u"72–600"_s, u"72–600"_s, 72, 600, 12),
            perFileSection(u"Optimisation"_s, u"Optimization"_s),
            perFileToggle(u"pdfSubsetFonts"_s, u"Sous-ensemble de polices"_s, u"Subset fonts"_s),
            perFileToggle(u"pdfLinearize"_s, u"Linéariser (fast web view)"_s, u"Linearize (fast web view)"_s)};
}

}  // namespace

// The arguments matter only to some pages: settings to the two audio pages and convertMode to the
// image compression page. The caller still passes both each time, and needs a new list only when
// the page or one of those inputs changes.
QList<MediaSettingsRow> mediaSettingsRows(MediaSettingsPage page, const MediaOptimizationAdvancedSettings& settings, bool convertMode) {
    switch (page) {
        case MediaSettingsPage::imageCompression: return imageCompression(convertMode);
        case MediaSettingsPage::videoCompression: return videoCompression();
        case MediaSettingsPage::audioCompression: return audioCompression(settings);
        case MediaSettingsPage::pdfCompression: return pdfCompression();
        case MediaSettingsPage::imageConversion: return imageConversion();
        case MediaSettingsPage::videoConversion: return videoConversion();
        case MediaSettingsPage::audioConversion: return audioConversion(settings);
    }
    // Reached only by a value outside the enum, which gives a page without rows.
    return {};
}

QList<MediaSettingsRow> mediaPerFileSettingsRows(MediaAssetType type, const QString& extension, bool convertMode) {
    Row notice = note(u"Ces réglages s'appliquent uniquement à ce fichier. Laissez vide pour utiliser les réglages globaux."_s,
                      u"These settings apply only to this file. Leave unchanged to use global settings."_s);
    // The notice comes from the general note helper, so it is flagged by hand to match the rows
    // that follow.
    notice.perFile = true;
    // The order is fixed: the notice, then the rows of the file's type, then the general section.
    // The type's rows open with a section of their own, so the groups stay apart on the screen.
    QList<MediaSettingsRow> rows{notice};
    switch (type) {
        case MediaAssetType::image: rows << perFileImageRows(extension, convertMode); break;
        case MediaAssetType::video: rows << perFileVideoRows(convertMode); break;
        case MediaAssetType::audio: rows << perFileAudioRows(extension, convertMode); break;
        case MediaAssetType::pdf: rows << perFilePdfRows(); break;
        // A file of another type has no encoder settings, so it gets the notice and the general
        // section only.
        case MediaAssetType::other: break;
    }
    rows << perFileSection(u"Général"_s, u"General"_s) << perFileToggle(u"preserveFileDates"_s, u"Conserver la date de modification source"_s,
                                                                       u"Preserve source modification date"_s);
    // As on the image compression page, replacing the source is offered only when converting. Here
    // that holds for each type of file.
    if (convertMode)
        rows << perFileToggle(u"replaceOriginalFile"_s, u"Remplacer l'original (écraser le fichier source)"_s,
                              u"Replace original (overwrite source file)"_s);
    return rows;
}

QJsonValue mediaSettingValue(const MediaOptimizationAdvancedSettings& settings, const QString& key) {
    // The settings' JSON form doubles as the lookup by name, so no table of keys has to be kept
    // here. A key that is not in it gives an undefined value and not an error, which is also how a
    // misspelled key in a row would show itself. The whole object is serialised on each call.
    return settings.toJson().value(key);
}

MediaOptimizationAdvancedSettings withMediaSetting(const MediaOptimizationAdvancedSettings& settings, const QString& key,
                                                   const QJsonValue& value) {
    // The edit works on the JSON form and is then read back, so the settings passed in stay as
    // they are and the caller must keep the returned copy.
    QJsonObject object = settings.toJson();
    // Without this check, insert would add an unknown key as a new entry. An unknown key instead
    // gives back the settings unchanged.
    if (!object.contains(key)) return settings;
    object.insert(key, value);
    // If the edited object cannot be read back, the old settings are returned and the edit is
    // dropped without a message. A caller that needs to know can compare the result with what it
    // passed in.
    return MediaOptimizationAdvancedSettings::fromJson(object).value_or(settings);
}

// A negative direction steps down, and 0 or a positive one steps up. Only the limit ahead is
// applied, so a step that would pass it stops on it: with a step of 120 and a maximum of 8192,
// 8160 goes to 8192 and not to 8280. Stepping back then gives 8072, off the earlier multiples of
// 120.
qint64 steppedMediaSetting(const MediaSettingsRow& row, qint64 value, int direction) {
    if (direction < 0) return std::max(row.minimum, value - row.step);
    return std::min(row.maximum, value + row.step);
}

// The English zero text alone decides, so a row with only a French one would show a plain 0. That
// is why stepper takes the two as a pair.
bool mediaSettingShowsDefault(const MediaSettingsRow& row, qint64 value) { return value == 0 && !row.zeroEnglish.isEmpty(); }

QString mediaSettingValueText(const MediaSettingsRow& row, qint64 value, bool french) {
    // This comes before the units, or an unlimited size would read "0 px" instead of "No limit". A
    // VBR quality of 0 has no zero text and goes on to print "0".
    if (mediaSettingShowsDefault(row, value)) return french ? row.zeroFrench : row.zeroEnglish;
    // QString::number does not group the digits and ignores the locale, so a size reads "1920 px"
    // in both languages. The units need no translation either, which leaves the zero text as the
    // only part that depends on the language.
    const QString n = QString::number(value);
    switch (row.unit) {
        case U::plain: return n;
        case U::percent: return n + u" %"_s;
        case U::pixels: return n + u" px"_s;
        case U::fps: return n + u" fps"_s;
        case U::kbps: return n + u" kbps"_s;
        case U::dpi: return n + u" DPI"_s;
    }
    // A unit outside the enum falls back to the bare number, so the value itself is still shown.
    return n;
}

}  // namespace velmoras
