#pragma once

#include <QString>
#include <QVariantMap>

namespace velmoras {

// What the subtitle panel reads to decide what it shows and allows.
struct SubtitlePanelInputs {
    bool busy = false;             // the media queue runs
    bool queueHasRows = false;     // the queue lists at least one job
    double queueProgress = 0;      // as the queue publishes it
    QString queueStatusText;       // as the queue publishes it
    QString videoPath;
    QString subtitleFilePath;
    bool speech = false;           // subtitles made from the video's speech
    bool burnIn = true;
    bool translateEnabled = false;
    bool modelAvailable = false;   // the speech model is on disk
    bool speechToolAvailable = false;  // whisper-cli can be run
    bool translationSupported = false;
    bool french = false;
};

// The panel's rules: which controls show, which are enabled, and the texts that follow from the
// source and the mode.
struct SubtitlePanelRules {
    bool hasVideo = false;
    bool hasFile = false;
    bool modelMissing = false;
    bool canStart = false;
    bool chooseVideoEnabled = false;
    bool chooseFileShown = false;
    bool chooseFileEnabled = false;
    bool sourcePickerEnabled = false;
    bool modelNoticeShown = false;
    bool videoClearShown = false;
    bool fileRowShown = false;
    bool fileClearShown = false;
    bool speechRowsShown = false;
    bool translateToggleEnabled = false;
    bool languageMenuShown = false;
    bool languageMenuEnabled = false;
    bool translationRequirementShown = false;
    bool exportToggleEnabled = false;
    bool burnInToggleEnabled = false;
    bool styleButtonShown = false;
    bool styleButtonEnabled = false;
    bool outputNameEnabled = false;
    bool progressBlockShown = false;
    bool statusRowShown = false;
    bool statusSucceeded = false;
    QString startLabel;
    QString startSymbol;
    QString modeText;
    // The job's progress header.
    double progressFraction = 0;
    QString progressPercentText;
    QString progressTitle;
    QString progressSymbol;
    QString progressSymbolFallback;

    QVariantMap toMap() const;
};

SubtitlePanelRules subtitlePanelRules(const SubtitlePanelInputs& in);

}  // namespace velmoras
