#pragma once

#include "Velmoras/platform/TranslationService.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace velmoras {

class MediaStudioModel;

// The main view's bridge between the subtitle translation, which waits in the media studio model,
// and the system's translation service: when the model raises its trigger, the task notes the
// requested target language (its configuration), then on a later main-loop turn takes the queued
// batch, translates it in one call and hands the texts or the error back. The configuration is
// cleared at the end of every run, so the next rise starts a new one, also for the same language.
// Main thread only.
class SubtitleTranslationTask final : public QObject {
    Q_OBJECT

public:
    explicit SubtitleTranslationTask(QObject* parent = nullptr);

    void setModel(MediaStudioModel* model);
    // The service that translates (default: the process-wide one).
    void setService(TranslationService* service) { service_ = service; }
    // The interface language of the failure text handed back.
    void setFrenchInterface(std::function<bool()> french) { french_ = std::move(french); }

    // The configuration asked for: the target language of the running or requested run.
    const std::optional<QString>& configuration() const { return configuration_; }

private:
    void triggerChanged();
    void run();

    QPointer<MediaStudioModel> model_;
    TranslationService* service_ = nullptr;
    std::function<bool()> french_;
    std::optional<QString> configuration_;
    bool lastTrigger_ = false;
    quint64 generation_ = 0;
};

}  // namespace velmoras
