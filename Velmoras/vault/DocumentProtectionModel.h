#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include <QDateTime>
#include <functional>

namespace velmoras {

// State of the document vault.
class DocumentProtectionModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(QString, documentProtectionLastError, setDocumentProtectionLastError)
    VELMORAS_PROPERTY(StringSet, documentProtectionSelectedItemIDTexts, setDocumentProtectionSelectedItemIDTexts)
    VELMORAS_PROPERTY(QStringList, documentProtectionPendingPaths, setDocumentProtectionPendingPaths)
    VELMORAS_PROPERTY(bool, documentProtectionBusy, setDocumentProtectionBusy)
    VELMORAS_PROPERTY(bool, documentProtectionConfigured, setDocumentProtectionConfigured)
    VELMORAS_PROPERTY(bool, documentProtectionWebRecoveryConfigured, setDocumentProtectionWebRecoveryConfigured)

public:
    explicit DocumentProtectionModel(FeatureContext context, QObject* parent = nullptr);
    CancellationTokenPtr documentProtectionOperationTask;
    QStringList documentProtectionWebRecoveryQuestionIDs;
    QString documentProtectionLastFinderRequestFingerprint;
    QDateTime documentProtectionLastFinderRequestAt = QDateTime::fromSecsSinceEpoch(-62135596800LL, Qt::UTC);
    OptionalText documentProtectionPendingRecoveryKey;

    // Reloads the vault library and recovery state and settles unfinished vault transactions.
    void refreshDocumentProtectionState();
    // Starts the vault self-test when the environment asks for it (once per process).
    void isDocumentProtectionSelfTestRequested();
    void resetDocumentProtectionTransientState();
    // An encryption or decryption the user confirmed after another application asked for it
    // (action "encrypt" or "decrypt"). Without an installed vault operation the request is
    // only noted in the log.
    void handleFinderDocumentProtectionRequest(const QString& action, const QStringList& paths);

    struct Operations {
        std::function<void()> refreshDocumentProtectionState;
        std::function<void()> runSelfTest;
        std::function<void()> resetDocumentProtectionTransientState;
        std::function<void(const QString& action, const QStringList& paths)> handleFinderDocumentProtectionRequest;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

private:
    Operations operations_;
};

}  // namespace velmoras
