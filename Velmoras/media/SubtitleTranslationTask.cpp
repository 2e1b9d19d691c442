/*
 * Turns each rise of the model's trigger into at most one queued translation run. setModel primes
 * the edge detection, triggerChanged records the target language and queues run, and run takes the
 * batch and passes the outcome back to the model. configuration_ ties the steps together: while it
 * holds a language, another rise for that same language starts nothing.
 */
#include "Velmoras/media/SubtitleTranslationTask.h"

#include "Velmoras/media/MediaStudioModel.h"

#include <QMetaObject>

namespace velmoras {

SubtitleTranslationTask::SubtitleTranslationTask(QObject* parent) : QObject(parent) {}

void SubtitleTranslationTask::setModel(MediaStudioModel* model) {
    if (model == model_) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    configuration_.reset();
    // Taking over the current level means that a trigger already up when the model is attached
    // does not count as a rise.
    lastTrigger_ = model ? model->mediaTranslationTrigger() : false;
    if (model) connect(model, &MediaStudioModel::mediaTranslationTriggerChanged, this, &SubtitleTranslationTask::triggerChanged);
}

void SubtitleTranslationTask::triggerChanged() {
    if (!model_) return;
    const bool now = model_->mediaTranslationTrigger();
    const bool rose = now && !lastTrigger_;
    lastTrigger_ = now;
    // A fall stores nothing and starts nothing.
    if (!rose) return;
    const bool changed = configuration_ != model_->mediaTranslationTargetLang;
    configuration_ = model_->mediaTranslationTargetLang;
    // The run starts when a configuration appears or changes.
    if (!changed) return;
    // Only the newest queued call runs: if a second language is asked for before the event loop
    // turns, call 1 finds generation_ at 2 and does nothing.
    const quint64 generation = ++generation_;
    QMetaObject::invokeMethod(
        this, [this, generation] {
            if (generation == generation_) run();
        },
        Qt::QueuedConnection);
}

void SubtitleTranslationTask::run() {
    if (!model_ || !configuration_) return;
    const std::optional<QStringList> batch = model_->takePendingTranslationRequests();
    if (!batch) {
        // With the configuration cleared, the next rise counts as a change even for the same
        // language.
        configuration_.reset();
        return;
    }
    const QString target = *configuration_;
    QPointer<SubtitleTranslationTask> self(this);
    TranslationService& service = service_ ? *service_ : TranslationService::current();
    service.translate(*batch, target, [self](const TranslationOutcome& outcome) {
        if (!self) return;
        if (self->model_) {
            if (outcome.ok) {
                self->model_->completeTranslation(outcome.texts);
            } else {
                const bool french = self->french_ && self->french_();
                self->model_->failTranslation(french ? outcome.errorFrench : outcome.errorEnglish);
            }
        }
        self->configuration_.reset();
    });
}

}  // namespace velmoras
