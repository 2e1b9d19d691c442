/*
 * Turns a snapshot of the subtitle panel's state into display flags, enabled flags and texts.
 * subtitlePanelRules reads only its argument and keeps no state between calls, while toMap copies
 * the finished struct into a string-keyed map. Some results are built from ones assigned earlier
 * in the same function, so the order of those assignments matters. Two inputs drive most of the
 * outcome: busy locks the controls, and speech switches between the file rows and the speech rows.
 */
#include "Velmoras/media/SubtitlePanelRules.h"

#include "Velmoras/media/MediaScreenText.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The result is returned by value because callers pass temporaries, and a returned reference would
// dangle once the calling expression ends. French comes first in the argument list.
QString pick(bool french, const QString& fr, const QString& en) { return french ? fr : en; }

// Source and output mode are independent, which gives four sentences. For example, speech false
// with burnIn true yields the text about converting the file and burning it in.
QString modeText(bool speech, bool burnIn, bool french) {
    if (speech)
        return burnIn ? pick(french, u"Les sous-titres sont générés depuis la parole via whisper.cpp, puis incrustés dans l'image vidéo (burn-in)."_s,
                             u"Subtitles are generated from speech using whisper.cpp, then burned into the video image."_s)
                      : pick(french, u"Les sous-titres sont générés depuis la parole via whisper.cpp, puis intégrés en piste sélectionnable."_s,
                             u"Subtitles are generated from speech using whisper.cpp, then embedded as a selectable track."_s);
    return burnIn ? pick(french,
                         u"Le fichier de sous-titres est converti puis incrusté dans l'image vidéo (burn-in). Le fichier source n'est jamais écrasé."_s,
                         u"The subtitle file is converted then burned into the video image. The source file is never overwritten."_s)
                  : pick(french, u"Les sous-titres sont intégrés en piste sélectionnable (soft subs). Le fichier source n'est jamais écrasé."_s,
                         u"Subtitles are embedded as a selectable track (soft subs). The source file is never overwritten."_s);
}

}  // namespace

SubtitlePanelRules subtitlePanelRules(const SubtitlePanelInputs& in) {
    SubtitlePanelRules r;
    // A blank path is still a path: only zero characters count as none.
    r.hasVideo = !in.videoPath.isEmpty();
    r.hasFile = !in.subtitleFilePath.isEmpty();
    // Stays false in file mode even when no model is available, so a missing model never blocks
    // that mode.
    r.modelMissing = in.speech && !in.modelAvailable;
    // The model is not asked for here (the notice says it is missing and the run reports it); the
    // program that recognises speech is, since without it nothing can start.
    r.canStart = !in.busy && r.hasVideo && (in.speech ? in.speechToolAvailable : r.hasFile);
    // A missing model blocks choosing a video but not starting with one already chosen. With
    // speech on, the model absent, the tool available, a video set and busy false, this is false
    // while canStart is true.
    r.chooseVideoEnabled = !in.busy && !r.modelMissing;
    r.chooseFileShown = !in.speech;
    r.chooseFileEnabled = !in.busy;
    r.sourcePickerEnabled = !in.busy;
    r.modelNoticeShown = r.modelMissing;
    r.videoClearShown = r.hasVideo;
    r.fileRowShown = !in.speech;
    r.fileClearShown = !in.speech && r.hasFile;
    r.speechRowsShown = in.speech;
    r.translateToggleEnabled = in.translationSupported && !in.busy;
    // All three conditions are needed: a translate option left on where translation is unsupported
    // does not bring up the menu.
    r.languageMenuShown = in.speech && in.translateEnabled && in.translationSupported;
    r.languageMenuEnabled = !in.busy;
    r.translationRequirementShown = in.speech && !in.translationSupported;
    r.exportToggleEnabled = !in.busy;
    r.burnInToggleEnabled = !in.busy;
    // Visibility follows burn-in alone, so without a video the button is shown but disabled.
    r.styleButtonShown = in.burnIn;
    r.styleButtonEnabled = r.hasVideo && !in.busy;
    r.outputNameEnabled = !in.busy;
    r.progressBlockShown = in.busy && in.queueHasRows;
    // Never true together with the progress block, which needs busy. While busy with no queue
    // rows, neither of the two is shown.
    r.statusRowShown = !r.progressBlockShown && !in.busy && !in.queueStatusText.isEmpty();
    // Tests the progress as published, before clamping: 0.99 is not a success, 1 or more is. It is
    // set even when the status row is hidden.
    r.statusSucceeded = in.queueProgress >= 1;
    r.startLabel = in.speech ? pick(in.french, u"Générer et intégrer"_s, u"Generate & embed"_s)
                             : pick(in.french, u"Intégrer les sous-titres"_s, u"Embed subtitles"_s);
    r.startSymbol = in.speech ? u"waveform.badge.plus"_s : u"play.fill"_s;
    r.modeText = modeText(in.speech, in.burnIn, in.french);
    // Must come before the percent text, which is made from this clamped value so that the two
    // agree.
    r.progressFraction = clampedFraction(in.queueProgress);
    r.progressPercentText = percentText(r.progressFraction);
    r.progressTitle = in.speech ? pick(in.french, u"Génération des sous-titres…"_s, u"Generating subtitles…"_s)
                                : pick(in.french, u"Intégration des sous-titres…"_s, u"Embedding subtitles…"_s);
    r.progressSymbol = in.speech ? u"waveform.badge.plus"_s : u"captions.bubble.fill"_s;
    // Set alongside the main symbol for the same mode; the choice between the two is left to
    // whoever reads the rules.
    r.progressSymbolFallback = in.speech ? u"waveform"_s : u"text.bubble.fill"_s;
    return r;
}

// The map is a copy, so later changes to the struct do not reach it. Each key repeats its member's
// name by hand: a new or renamed member needs its entry changed here too, or readers looking up
// the key find nothing.
QVariantMap SubtitlePanelRules::toMap() const {
    return {{u"hasVideo"_s, hasVideo},
            {u"hasFile"_s, hasFile},
            {u"modelMissing"_s, modelMissing},
            {u"canStart"_s, canStart},
            {u"chooseVideoEnabled"_s, chooseVideoEnabled},
            {u"chooseFileShown"_s, chooseFileShown},
            {u"chooseFileEnabled"_s, chooseFileEnabled},
            {u"sourcePickerEnabled"_s, sourcePickerEnabled},
            {u"modelNoticeShown"_s, modelNoticeShown},
            {u"videoClearShown"_s, videoClearShown},
            {u"fileRowShown"_s, fileRowShown},
            {u"fileClearShown"_s, fileClearShown},
            {u"speechRowsShown"_s, speechRowsShown},
            {u"translateToggleEnabled"_s, translateToggleEnabled},
            {u"languageMenuShown"_s, languageMenuShown},
            {u"languageMenuEnabled"_s, languageMenuEnabled},
            {u"translationRequirementShown"_s, translationRequirementShown},
            {u"exportToggleEnabled"_s, exportToggleEnabled},
            {u"burnInToggleEnabled"_s, burnInToggleEnabled},
            {u"styleButtonShown"_s, styleButtonShown},
            {u"styleButtonEnabled"_s, styleButtonEnabled},
            {u"outputNameEnabled"_s, outputNameEnabled},
            {u"progressBlockShown"_s, progressBlockShown},
            {u"statusRowShown"_s, statusRowShown},
            {u"statusSucceeded"_s, statusSucceeded},
            {u"startLabel"_s, startLabel},
            {u"startSymbol"_s, startSymbol},
            {u"modeText"_s, modeText},
            {u"progressFraction"_s, progressFraction},
            {u"progressPercentText"_s, progressPercentText},
            {u"progressTitle"_s, progressTitle},
            {u"progressSymbol"_s, progressSymbol},
            {u"progressSymbolFallback"_s, progressSymbolFallback}};
}

}  // namespace velmoras
