#include "Velmoras/core/feature/FeatureModel.h"

#include "Velmoras/model/Localized.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

FeatureModel::FeatureModel(FeatureContext context, QObject* parent) : QObject(parent), context_(std::move(context)) {}

void FeatureModel::appendLog(const QString& line, bool isError) const {
    if (context_.appendLog) context_.appendLog(line, isError);
}

QString FeatureModel::currentLanguageCode() const {
    if (context_.languageCode) return context_.languageCode();
    return pickLocalized(u"fr"_s, u"en"_s);
}

QString FeatureModel::localized(const QString& french, const QString& english) const {
    return currentLanguageCode() == u"fr"_s ? french : english;
}

JobPool& FeatureModel::jobPool() const {
    if (context_.jobPool) return *context_.jobPool;
    static JobPool shared;
    return shared;
}

JobSlot& FeatureModel::jobSlot() {
    if (!jobSlot_) {
        const QPointer<FeatureModel> self(this);
        jobSlot_ = new JobSlot(QString::fromLatin1(metaObject()->className()), jobPool(),
                               [self](const QString& line, bool isError) {
                                   if (self) self->appendLog(line, isError);
                               },
                               this);
    }
    return *jobSlot_;
}

void FeatureModel::spawnMainActorTask(std::function<void()> body) {
    const QPointer<FeatureModel> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, body = std::move(body)] {
            if (self) body();
        },
        Qt::QueuedConnection);
}

}  // namespace velmoras
