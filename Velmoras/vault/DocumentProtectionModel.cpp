#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"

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

// What a command hands back to the main thread: texts and a copy of the library, never a key.
struct DocumentProtectionModel::VaultOutcome {
    std::optional<QString> error;
    QString status;
    std::optional<bool> unlocked;
    std::optional<QString> backupKey;
    QList<DocumentProtectionConflict> conflicts;
    bool configured = false;
    DocumentProtectionPersistentStore library;
    bool clearPending = false;
};

void DocumentProtectionModel::setVault(std::shared_ptr<DocumentProtectionVault> vault) { vault_ = std::move(vault); }

std::shared_ptr<DocumentProtectionVault> DocumentProtectionModel::vault() {
    if (!vault_)
        vault_ = std::make_shared<DocumentProtectionVault>(documentProtectionSupportDirectory(),
                                                           legacyDocumentProtectionSupportDirectory(),
                                                           Keychain::standard(), AppInfo::bundleIdentifier());
    return vault_;
}

void DocumentProtectionModel::runOnVault(std::function<VaultOutcome(DocumentProtectionVault&)> work) {
    if (m_documentProtectionBusy) return;
    std::shared_ptr<DocumentProtectionVault> target = vault();
    const bool started = jobSlot().start(
        [target, work](JobContext&) -> JobResult<VaultOutcome> {
            VaultOutcome outcome = work(*target);
            outcome.configured = target->isConfigured();
            outcome.library = target->library();
            return JobResult<VaultOutcome>::success(std::move(outcome));
        },
        {.onFinished = [this](JobResult<VaultOutcome> result) {
            setDocumentProtectionBusy(false);
            if (result.ok()) publish(result.value());
        }});
    if (started) setDocumentProtectionBusy(true);
}

void DocumentProtectionModel::publish(const VaultOutcome& outcome) {
    QVariantList items;
    for (const auto& item : outcome.library.items) items.append(item.toJson().toVariantMap());
    QVariantList history;
    for (const auto& entry : outcome.library.history) history.append(entry.toJson().toVariantMap());
    QVariantList conflicts;
    for (const auto& conflict : outcome.conflicts) conflicts.append(conflict.toJson().toVariantMap());
    setDocumentProtectionItems(items);
    setDocumentProtectionHistory(history);
    setDocumentProtectionConflicts(conflicts);
    setDocumentProtectionConfigured(outcome.configured);
    if (outcome.unlocked) setDocumentProtectionUnlocked(*outcome.unlocked);
    if (outcome.backupKey) documentProtectionPendingRecoveryKey = *outcome.backupKey;
    if (outcome.clearPending) setDocumentProtectionPendingPaths({});
    setDocumentProtectionLastError(outcome.error.value_or(QString()));
    setDocumentProtectionStatusText(outcome.status);
    if (outcome.error) appendLog(*outcome.error, true);
    else if (!outcome.status.isEmpty()) appendLog(outcome.status);
}

void DocumentProtectionModel::reloadDocumentProtectionLibrary() {
    runOnVault([](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        const auto report = vault.refresh();
        if (!report.setAside.isEmpty() || !report.unfinished.isEmpty())
            outcome.error = pickLocalized(u"Protection documents : une transaction interrompue est conservée à part ("_s,
                                          u"Document protection: an interrupted transaction was kept aside ("_s) +
                                    (report.setAside + report.unfinished).join(u", "_s) + u")."_s;
        return outcome;
    });
}

void DocumentProtectionModel::setupDocumentProtection(const QString& password, const QString& confirmation) {
    runOnVault([password, confirmation](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        auto key = vault.setUp(password, confirmation);
        if (!key.ok()) {
            outcome.error = key.error();
            return outcome;
        }
        outcome.backupKey = key.value();
        outcome.unlocked = true;
        outcome.status = pickLocalized(u"Protection documents initialisée. Secours web désactivé : gardez votre clé de secours."_s,
                                       u"Document protection initialized. Web recovery is off: keep your backup key."_s);
        return outcome;
    });
}

void DocumentProtectionModel::unlockDocumentProtection(const QString& password) {
    runOnVault([password](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.checkPassword(password);
        outcome.unlocked = !outcome.error.has_value();
        return outcome;
    });
}

void DocumentProtectionModel::lockDocumentProtection() {
    if (m_documentProtectionBusy) return;
    setDocumentProtectionUnlocked(false);
}

void DocumentProtectionModel::encryptDocumentProtectionPendingItems(const QString& password) {
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Module verrouillé."_s, u"Module is locked."_s));
        return;
    }
    if (m_documentProtectionPendingPaths.isEmpty()) {
        setDocumentProtectionLastError(localized(u"Aucun élément à chiffrer."_s, u"No item to encrypt."_s));
        return;
    }
    const QStringList paths = m_documentProtectionPendingPaths;
    runOnVault([paths, password](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        const auto run = vault.encrypt(paths, password);
        if (run.succeeded == 0 || run.failed > 0) outcome.error = run.message;
        else outcome.status = run.message;
        outcome.clearPending = run.succeeded > 0 || run.failed > 0;
        return outcome;
    });
}

void DocumentProtectionModel::decryptSelectedDocumentProtectionItems(const QString& password) {
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Module verrouillé."_s, u"Module is locked."_s));
        return;
    }
    QList<QUuid> ids;
    for (const QString& text : m_documentProtectionSelectedItemIDTexts)
        if (const auto id = json::parseUuid(text)) ids.append(*id);
    runOnVault([ids, password](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        const auto run = vault.decrypt(ids, password);
        outcome.conflicts = run.conflicts;
        if (run.succeeded == 0 || run.failed > 0 || !run.conflicts.isEmpty()) outcome.error = run.message;
        else outcome.status = run.message;
        return outcome;
    });
}

void DocumentProtectionModel::changeDocumentProtectionPassword(const QString& current, const QString& replacement) {
    runOnVault([current, replacement](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.changePassword(current, replacement);
        if (!outcome.error) outcome.status = pickLocalized(u"Mot de passe modifié."_s, u"Password changed."_s);
        return outcome;
    });
}

void DocumentProtectionModel::recoverDocumentProtectionAccess(const QString& backupKey, const QString& replacement) {
    runOnVault([backupKey, replacement](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.recoverAccess(backupKey, replacement);
        if (!outcome.error) {
            outcome.unlocked = true;
            outcome.status = pickLocalized(u"Accès récupéré via clé de secours."_s, u"Access recovered using backup key."_s);
        }
        return outcome;
    });
}

void DocumentProtectionModel::resetDocumentProtection(const QString& password) {
    runOnVault([password](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.reset(password);
        if (!outcome.error) {
            outcome.unlocked = false;
            outcome.status = pickLocalized(u"Réinitialisation terminée. Module revenu à l'état initial."_s,
                                           u"Reset completed. Module returned to initial state."_s);
        }
        return outcome;
    });
}

QString DocumentProtectionModel::takeDocumentProtectionPendingRecoveryKey() {
    const QString key = documentProtectionPendingRecoveryKey.value_or(QString()).trimmed();
    documentProtectionPendingRecoveryKey.reset();
    return key;
}

}  // namespace velmoras
