/*
 * Keeps one replaceable translation service for the process behind a mutex, with a built-in
 * service that refuses every batch standing in while none is installed.
 */
#include "Velmoras/platform/TranslationService.h"

#include <QMutex>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex serviceMutex;
// Both users of this slot take serviceMutex first; new ones must do the same.
std::shared_ptr<TranslationService>& installed() {
    static std::shared_ptr<TranslationService> service;
    return service;
}

}  // namespace

// The failure is delivered before translate returns, so callers must be ready for that.
void UnavailableTranslationService::translate(const QStringList&, const QString&, Done done) {
    if (done)
        done(TranslationOutcome::failure(u"La traduction n'est pas disponible sur ce système."_s,
                                         u"Translation is not available on this system."_s));
}

TranslationService& TranslationService::current() {
    static UnavailableTranslationService unavailable;
    QMutexLocker lock(&serviceMutex);
    // The cast gives both branches the same type, so the conditional yields a reference.
    return installed() ? *installed() : static_cast<TranslationService&>(unavailable);
}

void TranslationService::setCurrent(std::shared_ptr<TranslationService> service) {
    QMutexLocker lock(&serviceMutex);
    installed() = std::move(service);
}

}  // namespace velmoras
