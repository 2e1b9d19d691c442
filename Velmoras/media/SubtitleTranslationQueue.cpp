// The subtitle translation's hand-off to the main view's translation task.
#include "Velmoras/media/MediaStudioModel.h"

namespace velmoras {

void MediaStudioModel::queueTranslation(const QStringList& sources, const QString& targetLanguage,
                                        std::function<void(const TranslationResult& result)> resume) {
    // The batch, the target and the continuation are in place, the trigger down, before it rises.
    setMediaTranslationTrigger(false);
    // Stored as exactly a QStringList, the type takePendingTranslationRequests insists on.
    pendingTranslationRequests = QVariant::fromValue(sources);
    mediaTranslationTargetLang = targetLanguage;
    // Through the shared pointer, copies of the continuation refer to one function object instead
    // of duplicating its captures.
    translationContinuation = QVariant::fromValue(TranslationContinuation{std::make_shared<std::function<void(const TranslationResult&)>>(std::move(resume))});
    setMediaTranslationTrigger(true);
}

// Hands the batch over once: the member is cleared, so a second call gives nullopt. An empty list
// still counts as a batch.
std::optional<QStringList> MediaStudioModel::takePendingTranslationRequests() {
    // The exact type check matters because a plain QString also converts to QStringList.
    if (!pendingTranslationRequests.canConvert<QStringList>() || pendingTranslationRequests.metaType() != QMetaType::fromType<QStringList>())
        return std::nullopt;
    const QStringList batch = pendingTranslationRequests.value<QStringList>();
    pendingTranslationRequests = QVariant();
    return batch;
}

void MediaStudioModel::resumeTranslation(const TranslationResult& result) {
    if (translationContinuation.metaType() != QMetaType::fromType<TranslationContinuation>()) return;
    const TranslationContinuation continuation = translationContinuation.value<TranslationContinuation>();
    // Cleared before the callback runs, so each continuation resumes at most once and the callback
    // can queue another translation without having it wiped here. The local copy keeps the
    // function alive.
    translationContinuation = QVariant();
    setMediaTranslationTrigger(false);
    if (continuation.resume && *continuation.resume) (*continuation.resume)(result);
}

void MediaStudioModel::completeTranslation(const QStringList& texts) { resumeTranslation(TranslationResult{true, texts, {}}); }

void MediaStudioModel::failTranslation(const QString& error) { resumeTranslation(TranslationResult{false, {}, error}); }

}  // namespace velmoras
