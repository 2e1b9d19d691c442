// Set-up from the wizard: locally when web recovery is off; with it on, the recovery questions
// are checked with the passwords, and the vault counts as configured only once the web service
// has accepted the registration (salted slow hashes of the answers and the recovery envelope;
// never the backup key).
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/DocumentProtectionVaultOutcome.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/Localized.h"

#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The questions' check, in the set-up's order: how many, then each pair, then repeats.
std::optional<QString> answersRefusal(const QStringList& questionIDs, const QStringList& answers) {
    // The sizes come first because the loop below indexes both lists up to 2.
    if (questionIDs.size() != 3 || answers.size() != 3)
        return pickLocalized(u"Sélectionnez 3 questions et renseignez les réponses."_s, u"Select 3 questions and fill in answers."_s);
    QSet<QString> seen;
    for (int i = 0; i < 3; ++i) {
        const QString id = questionIDs[i].trimmed();
        if (id.isEmpty() || answers[i].trimmed().isEmpty())
            return pickLocalized(u"Toutes les questions/réponses sont obligatoires."_s, u"All question/answer fields are required."_s);
        // Identifiers are compared trimmed, so "a" and " a " count as the same question. The first
        // faulty position decides the message: for "a", "a" and an empty third identifier, with
        // answers filled in, the repeat is reported and the third is not reached.
        if (seen.contains(id))
            return pickLocalized(u"Chaque question doit être différente."_s, u"Each question must be unique."_s);
        seen.insert(id);
    }
    return std::nullopt;
}

}  // namespace

bool DocumentProtectionModel::documentProtectionWebRecoveryAvailable() const { return webClient_ && webClient_->isAvailable(); }

// Without web recovery this hands over to the two-argument set-up and only watches for its end.
// Otherwise it goes through three stages: checks and set-up on the vault worker, registration with
// the web service, then a second vault step that either completes the set-up or abandons it.
void DocumentProtectionModel::setupDocumentProtection(const QString& password, const QString& confirmation,
                                                      const QStringList& questionIDs, const QStringList& answers,
                                                      std::function<void(bool)> done) {
    if (m_documentProtectionBusy) return;
    if (!documentProtectionWebRecoveryAvailable()) {
        setupDocumentProtection(password, confirmation);
        if (!done) return;
        // A busy flag that is still down means no work was started, so no change of the flag would
        // ever trigger the answer below.
        if (!m_documentProtectionBusy) {  // the worker refused it: nothing will follow
            done(false);
            return;
        }
        {
            // Answered when the local set-up's outcome is published.
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = connect(this, &DocumentProtectionModel::documentProtectionBusyChanged, this, [this, once, done] {
                // The signal also fires when work starts; only the change back to idle counts. The
                // shared connection handle lets the slot disconnect itself, so the answer is given
                // once.
                if (m_documentProtectionBusy) return;
                disconnect(*once);
                // Queued so that the key is looked at after the current signal handling has ended.
                // A pending recovery key is what tells a successful set-up from a failed one.
                QMetaObject::invokeMethod(this, [this, done] { done(documentProtectionPendingRecoveryKey.has_value()); },
                                          Qt::QueuedConnection);
            });
        }
        return;
    }
    // The trimmed identifiers are used for both the hashes and the local record, so the two agree
    // even if the input had surrounding spaces.
    QStringList ids;
    for (const QString& id : questionIDs) ids.append(id.trimmed());
    runOnVault(
        [password, confirmation, questionIDs, answers, ids](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.quiet = true;
            // Passwords, then questions, then hashes: all of this comes before the set-up, so a
            // refusal up to there returns without anything to abandon.
            if (auto refusal = vault.setUpRefusal(password, confirmation)) {
                outcome.error = refusal;
                return outcome;
            }
            if (auto refusal = answersRefusal(questionIDs, answers)) {
                outcome.error = refusal;
                return outcome;
            }
            for (int i = 0; i < 3; ++i) {
                const auto hashed = protectDocumentProtectionAnswer(ids[i], answers[i]);
                if (!hashed) {
                    outcome.error = pickLocalized(u"Génération aléatoire impossible."_s, u"Random generation failed."_s);
                    return outcome;
                }
                outcome.protectedAnswers.append(*hashed);
            }
            // From here on a failure must call abandonSetUp, as the empty package below does.
            auto key = vault.setUp(password, confirmation, false);
            if (!key.ok()) {
                outcome.error = key.error();
                return outcome;
            }
            outcome.webPackage = vault.webRecoveryPackage();
            if (outcome.webPackage.isEmpty()) {
                vault.abandonSetUp();
                outcome.error = pickLocalized(u"Impossible de préparer le pack coffre."_s, u"Unable to prepare vault backup package."_s);
                return outcome;
            }
            // Held back until the registration holds: a set-up that fails shows no key.
            outcome.heldBackupKey = key.value();
            return outcome;
        },
        [this, ids, done](const VaultOutcome& outcome) {
            // Nothing has been sent to the web service at this point, so a failed first stage ends
            // the whole set-up.
            if (outcome.error) {
                if (done) done(false);
                return;
            }
            // Copied out because the outcome is only a reference, while the registration's
            // callback may run after this function has returned.
            const QString backupKey = outcome.heldBackupKey;
            const QPointer<DocumentProtectionModel> self(this);
            webClient_->registerRecovery(outcome.protectedAnswers, outcome.webPackage,
                                         [self, ids, backupKey, done](const std::optional<QString>& error) {
                if (!self) return;
                // The envelopes exist now: this step must run, after whatever took the worker.
                self->runOnVaultWhenIdle(
                    [error, ids](DocumentProtectionVault& vault) {
                        VaultOutcome recorded;
                        recorded.quiet = true;
                        // A refused registration undoes the set-up and marks the vault as locked,
                        // so that a vault the service does not know is not kept as configured.
                        if (error) {
                            vault.abandonSetUp();
                            recorded.unlocked = false;
                            recorded.error = pickLocalized(u"Enregistrement web impossible: "_s, u"Web recovery registration failed: "_s) + *error;
                            return recorded;
                        }
                        // An error from writing the sync record is reported but does not stop the
                        // completion: the service has already accepted the registration.
                        recorded.error = vault.recordWebRecoverySync(ids);
                        vault.recordSetUpCompleted();
                        recorded.unlocked = true;
                        return recorded;
                    },
                    [self, error, backupKey, done](const VaultOutcome& recorded) {
                        if (!self) return;
                        // Success depends on the registration alone, not on the outcome's error,
                        // which may also come from the local sync record.
                        const bool configured = !error;
                        if (configured) {
                            self->documentProtectionPendingRecoveryKey = backupKey;
                            // The last error is cleared only when the record was written too;
                            // otherwise its message stays visible beside the new status.
                            if (!recorded.error) self->setDocumentProtectionLastError({});
                            self->setDocumentProtectionStatusText(self->localized(u"Protection documents initialisée."_s,
                                                                                  u"Document protection initialized."_s));
                            self->appendLog(self->localized(u"Protection documents: secours web configuré."_s,
                                                            u"Document protection: web recovery configured."_s));
                        }
                        if (done) done(configured);
                    });
            });
        });
    // If the worker did not take the first stage, none of the callbacks above will come, so the
    // caller is answered here.
    if (!m_documentProtectionBusy && done) done(false);
}

// Runs the work now if the vault is idle, otherwise waits for the next return to idle and tries
// again, as often as needed. Unlike a plain runOnVault, a busy worker delays the work instead of
// losing it.
void DocumentProtectionModel::runOnVaultWhenIdle(std::function<VaultOutcome(DocumentProtectionVault&)> work,
                                                 std::function<void(const VaultOutcome&)> then) {
    if (!m_documentProtectionBusy) {
        runOnVault(work, then);
        // The raised flag is the sign that the work was taken; without it the request falls
        // through and waits like one that met a busy worker.
        if (m_documentProtectionBusy) return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(this, &DocumentProtectionModel::documentProtectionBusyChanged, this, [this, once, work, then] {
        if (m_documentProtectionBusy) return;
        disconnect(*once);
        // The retry is queued, so other handlers of the same signal may start work first. That is
        // why it goes back through the idle check rather than straight to runOnVault.
        QMetaObject::invokeMethod(this, [this, work, then] { runOnVaultWhenIdle(work, then); }, Qt::QueuedConnection);
    });
}

}  // namespace velmoras
