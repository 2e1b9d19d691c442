#include "Velmoras/vault/DocumentProtectionModel.h"


#include <atomic>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
std::atomic<bool> selfTestStarted{false};
}

DocumentProtectionModel::DocumentProtectionModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

void DocumentProtectionModel::refreshDocumentProtectionState() {
    if (operations_.refreshDocumentProtectionState) operations_.refreshDocumentProtectionState();
}

void DocumentProtectionModel::isDocumentProtectionSelfTestRequested() {
    const QString value = qEnvironmentVariable("VLMR_DP_SELFTEST").trimmed().toLower();
    if (value != u"1"_s && value != u"true"_s && value != u"yes"_s && value != u"on"_s) return;
    if (selfTestStarted.exchange(true)) return;
    spawnMainActorTask([this] {
        if (operations_.runSelfTest) operations_.runSelfTest();
    });
}

void DocumentProtectionModel::resetDocumentProtectionTransientState() {
    if (m_documentProtectionBusy) return;
    if (operations_.resetDocumentProtectionTransientState) {
        operations_.resetDocumentProtectionTransientState();
        return;
    }
    setDocumentProtectionSelectedItemIDTexts({});
    setDocumentProtectionPendingPaths({});
    setDocumentProtectionLastError({});
}

void DocumentProtectionModel::handleFinderDocumentProtectionRequest(const QString& action, const QStringList& paths) {
    if (operations_.handleFinderDocumentProtectionRequest) {
        operations_.handleFinderDocumentProtectionRequest(action, paths);
        return;
    }
    appendLog(localized(u"Protection documents : "_s, u"Document Protection: "_s) + action + u" · "_s + QString::number(paths.size()));
}

}  // namespace velmoras
