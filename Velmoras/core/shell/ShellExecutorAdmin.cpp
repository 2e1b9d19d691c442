// The administrator side of ShellExecutor: sudo sessions, the stored password and the alerts.
#include "Velmoras/core/shell/AdminSessionBiometricAuth.h"
#include "Velmoras/core/shell/AdminShellEnvironment.h"
#include "Velmoras/core/shell/ChildProcess.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/core/shell/ShellExecutorState.h"
#include "Velmoras/core/shell/ShellRunState.h"
#include "Velmoras/core/shell/ShellTextDecoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <csignal>
#include <thread>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString cancelText() {
    return pickLocalized(u"Authentification annulée par l'utilisateur."_s, u"Authentication canceled by user."_s);
}

QString touchIdReason() {
    return pickLocalized(u"pour valider les privilèges administrateur de Velmoras"_s,
                         u"to validate Velmoras administrator privileges"_s);
}

// Runs f on the main thread and returns its value; directly when already there (or when there is
// no application object).
template <class T>
T onMainThread(const std::function<T()>& f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return f();
    T value{};
    QMetaObject::invokeMethod(app, [&value, &f] { value = f(); }, Qt::BlockingQueuedConnection);
    return value;
}

bool biometricEnabled() {
    SettingsStore& settings = SettingsStore::standard();
    if (settings.contains(ShellExecutor::adminBiometricEnabledKey))
        return settings.boolValue(ShellExecutor::adminBiometricEnabledKey);
    settings.setBool(ShellExecutor::adminBiometricEnabledKey, true);
    return true;
}

bool biometryAvailable() { return BiometricAuthenticator::standard()->canEvaluateBiometrics(); }

std::optional<QString> promptPassword() {
    auto alerts = AdminAlerts::standard();
    std::optional<QString> answer =
        onMainThread<std::optional<QString>>([&alerts] { return alerts->promptForAdminPassword(); });
    if (answer && answer->isEmpty()) return std::nullopt;
    return answer;
}

AdminBiometricOptInChoice askOptIn() {
    auto alerts = AdminAlerts::standard();
    return onMainThread<AdminBiometricOptInChoice>([&alerts] { return alerts->askBiometricOptIn(); });
}

CommandResult primeSudo(const detail::ExecutorState& executor, const QString& password, const LineHandler& onOutput) {
    const QString sudo = executor.currentSudoPath();
    QByteArray input = password.toUtf8();
    input.append('\n');
    SyncProcess process;
    const bool started = process.start(sudo, {u"-S"_s, u"-v"_s}, input);
    input.fill('\0');
    if (!started) {
        const QString message =
            detail::launchFailureText(pickLocalized(u"Impossible d'activer la session admin"_s,
                                                    u"Unable to activate admin session"_s),
                                      ChildProcess::describeLaunchError(sudo, process.launchError()));
        onOutput(message, true);
        return CommandResult{1, QString(), message};
    }
    // sudo reads one line and stops at the end of its input, so it always ends by itself.
    process.waitForExit(24.0 * 3600.0, 0.6);
    if (process.hasExited() && process.exitCode() == 0 && !process.exitedBySignal()) return CommandResult{0, QString(), QString()};
    QString message = ShellTextDecoding::strict(process.standardError());
    if (message.isEmpty())
        message = pickLocalized(u"Mot de passe incorrect ou session expirée."_s, u"Incorrect password or expired session."_s);
    onOutput(message, true);
    return CommandResult{1, QString(), message};
}

CommandResult acquireSession(const detail::ExecutorState& executor, const LineHandler& onOutput) {
    if (biometricEnabled() && biometryAvailable() && AdminSessionBiometricAuth::hasStoredPassword()) {
        if (std::optional<QString> stored = AdminSessionBiometricAuth::loadStoredPassword(touchIdReason())) {
            const CommandResult primed = primeSudo(executor, *stored, onOutput);
            stored->fill(QChar(0));
            if (primed.exitCode == 0) return primed;
            // The account's password changed: forget the stale one, so the next time prompts.
            AdminSessionBiometricAuth::deleteStoredPassword();
        }
    }

    std::optional<QString> typed = promptPassword();
    if (!typed) {
        const QString text = cancelText();
        onOutput(text, true);
        return CommandResult{1, QString(), text};
    }
    const CommandResult primed = primeSudo(executor, *typed, onOutput);
    if (primed.exitCode != 0) {
        typed->fill(QChar(0));
        return primed;
    }

    SettingsStore& settings = SettingsStore::standard();
    if (biometricEnabled() && biometryAvailable() && !AdminSessionBiometricAuth::hasStoredPassword() &&
        !settings.boolValue(ShellExecutor::adminBiometricNeverAskKey)) {
        switch (askOptIn()) {
        case AdminBiometricOptInChoice::enable:
            if (const auto error = AdminSessionBiometricAuth::storePassword(*typed)) {
                onOutput(pickLocalized(u"Touch ID non activé: impossible d'enregistrer le mot de passe admin sécurisé ("_s,
                                       u"Touch ID not enabled: unable to securely store admin password ("_s) +
                             error->domain + u"#"_s + QString::number(error->code) + u")."_s,
                         true);
            }
            break;
        case AdminBiometricOptInChoice::later:
            break;
        case AdminBiometricOptInChoice::neverAsk:
            settings.setBool(ShellExecutor::adminBiometricNeverAskKey, true);
            break;
        }
    }
    typed->fill(QChar(0));
    return CommandResult{0, QString(), QString()};
}

// The steps of one administrator command, on its own thread. Holds the executor's state, never
// the executor.
void runAdminSequence(const std::shared_ptr<detail::ExecutorState>& executor,
                      const std::shared_ptr<detail::ShellRunState>& sequence, const QString& command,
                      const LineHandler& onOutput) {
    const QString sudo = executor->currentSudoPath();
    const auto step = [&](const QStringList& arguments, const QString& prefix, bool emit) {
        const ShellRun run = detail::startStreamedProcess(executor, sudo, arguments, std::nullopt, onOutput, prefix, emit);
        sequence->setCurrentChild(run.state());
        CommandResult result = run.waitForResult();
        sequence->setCurrentChild(nullptr);
        return result;
    };
    const CommandResult stopped{SIGINT, QString(), QString()};

    const CommandResult test = step({u"-n"_s, u"-v"_s},
                                    pickLocalized(u"Impossible de vérifier la session administrateur"_s,
                                                  u"Could not check the administrator session"_s),
                                    false);
    if (sequence->isCancelled()) return sequence->complete(stopped);
    if (test.exitCode != 0) {
        const CommandResult acquired = acquireSession(*executor, onOutput);
        if (acquired.exitCode != 0) return sequence->complete(acquired);
        if (sequence->isCancelled()) return sequence->complete(stopped);
    }
    // sudo resets HOME and PATH for root: the command gets the user's home and sudo's secure path.
    const QString line = u"setopt nonomatch; "_s + adminShellEnvironmentPrelude(QDir::homePath()) + command;
    sequence->complete(step({u"-n"_s, executor->currentShellPath(), u"-lc"_s, line},
                            pickLocalized(u"Impossible de lancer la commande administrateur"_s,
                                          u"Could not start the administrator command"_s),
                            true));
}

}  // namespace

bool ShellExecutor::isAdminBiometricEnabled() { return biometricEnabled(); }

void ShellExecutor::setAdminBiometricEnabled(bool enabled) {
    SettingsStore& settings = SettingsStore::standard();
    settings.setBool(adminBiometricEnabledKey, enabled);
    if (enabled) {
        settings.setBool(adminBiometricNeverAskKey, false);
    } else {
        AdminSessionBiometricAuth::deleteStoredPassword();
        invalidateSudoSession();
    }
}

bool ShellExecutor::isBiometryAvailable() { return biometryAvailable(); }

void ShellExecutor::invalidateSudoSession() {
    std::thread([sudo = sudoPath()] {
        SyncProcess process;
        if (process.start(sudo, {u"-K"_s})) process.waitForExit(60, 0.6);
    }).detach();
}

CommandResult ShellExecutor::primeSudoSession(const QString& password, const LineHandler& onOutput) {
    return primeSudo(*state_, password, onOutput);
}

std::optional<QString> ShellExecutor::promptForAdminPassword() { return promptPassword(); }

AdminBiometricOptInChoice ShellExecutor::askBiometricOptIn() { return askOptIn(); }

CommandResult ShellExecutor::acquireAdminSession(const LineHandler& onOutput) { return acquireSession(*state_, onOutput); }

ShellRun ShellExecutor::runAdminCommand(const QString& command, LineHandler onOutput) {
    if (!onOutput) onOutput = ignoreLines;
    auto sequence = std::make_shared<detail::ShellRunState>();
    // The sequence waits on its steps, each a run of its own; a cancel of this handle reaches the
    // step under way and keeps the later ones from starting.
    std::thread([executor = state_, sequence, command, onOutput = std::move(onOutput)] {
        runAdminSequence(executor, sequence, command, onOutput);
    }).detach();
    return ShellRun(sequence);
}

}  // namespace velmoras
