// The administrator side of ShellExecutor: sudo sessions, the stored password and the alerts.
#include "Velmoras/core/shell/AdminSessionBiometricAuth.h"
#include "Velmoras/core/shell/ChildProcess.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/core/shell/ShellRunState.h"
#include "Velmoras/core/shell/ShellTextDecoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCoreApplication>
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

}  // namespace

bool ShellExecutor::isAdminBiometricEnabled() {
    SettingsStore& settings = SettingsStore::standard();
    if (settings.contains(adminBiometricEnabledKey)) return settings.boolValue(adminBiometricEnabledKey);
    settings.setBool(adminBiometricEnabledKey, true);
    return true;
}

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

bool ShellExecutor::isBiometryAvailable() { return BiometricAuthenticator::standard()->canEvaluateBiometrics(); }

void ShellExecutor::invalidateSudoSession() {
    std::thread([sudo = sudoPath()] {
        SyncProcess process;
        if (process.start(sudo, {u"-K"_s})) process.waitForExit(60, 0.6);
    }).detach();
}

CommandResult ShellExecutor::primeSudoSession(const QString& password, const LineHandler& onOutput) {
    QByteArray input = password.toUtf8();
    input.append('\n');
    SyncProcess process;
    const bool started = process.start(sudoPath(), {u"-S"_s, u"-v"_s}, input);
    input.fill('\0');
    if (!started) {
        const QString message = pickLocalized(u"Impossible d'activer la session admin: "_s, u"Unable to activate admin session: "_s) +
                                ChildProcess::describeLaunchError(sudoPath(), process.launchError());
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

std::optional<QString> ShellExecutor::promptForAdminPassword() {
    auto alerts = AdminAlerts::standard();
    std::optional<QString> answer =
        onMainThread<std::optional<QString>>([&alerts] { return alerts->promptForAdminPassword(); });
    if (answer && answer->isEmpty()) return std::nullopt;
    return answer;
}

AdminBiometricOptInChoice ShellExecutor::askBiometricOptIn() {
    auto alerts = AdminAlerts::standard();
    return onMainThread<AdminBiometricOptInChoice>([&alerts] { return alerts->askBiometricOptIn(); });
}

CommandResult ShellExecutor::acquireAdminSession(const LineHandler& onOutput) {
    if (isAdminBiometricEnabled() && isBiometryAvailable() && AdminSessionBiometricAuth::hasStoredPassword()) {
        if (std::optional<QString> stored = AdminSessionBiometricAuth::loadStoredPassword(touchIdReason())) {
            const CommandResult primed = primeSudoSession(*stored, onOutput);
            stored->fill(QChar(0));
            if (primed.exitCode == 0) return primed;
            // The account's password changed: forget the stale one, so the next time prompts.
            AdminSessionBiometricAuth::deleteStoredPassword();
        }
    }

    std::optional<QString> typed = promptForAdminPassword();
    if (!typed) {
        const QString text = cancelText();
        onOutput(text, true);
        return CommandResult{1, QString(), text};
    }
    const CommandResult primed = primeSudoSession(*typed, onOutput);
    if (primed.exitCode != 0) {
        typed->fill(QChar(0));
        return primed;
    }

    SettingsStore& settings = SettingsStore::standard();
    if (isAdminBiometricEnabled() && isBiometryAvailable() && !AdminSessionBiometricAuth::hasStoredPassword() &&
        !settings.boolValue(adminBiometricNeverAskKey)) {
        switch (askBiometricOptIn()) {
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
            settings.setBool(adminBiometricNeverAskKey, true);
            break;
        }
    }
    typed->fill(QChar(0));
    return CommandResult{0, QString(), QString()};
}

ShellRun ShellExecutor::runAdminCommand(const QString& command, LineHandler onOutput) {
    if (!onOutput) onOutput = ignoreLines;
    auto sequence = std::make_shared<detail::ShellRunState>();
    // The sequence waits on its steps, each a run of its own; a cancel of this handle reaches the
    // step under way and keeps the later ones from starting.
    std::thread([this, sequence, command, onOutput = std::move(onOutput)] {
        const QString sudo = sudoPath();
        const auto step = [&](const QStringList& arguments, const QString& prefix, bool emit) {
            const ShellRun run = runProcess(sudo, arguments, std::nullopt, onOutput, prefix, emit);
            sequence->setCurrentChild(run.state());
            CommandResult result = run.waitForResult();
            sequence->setCurrentChild(nullptr);
            return result;
        };
        const CommandResult stopped{SIGINT, QString(), QString()};

        const CommandResult test = step({u"-n"_s, u"-v"_s}, u"Verification session admin impossible"_s, false);
        if (sequence->isCancelled()) return sequence->complete(stopped);
        if (test.exitCode != 0) {
            const CommandResult acquired = acquireAdminSession(onOutput);
            if (acquired.exitCode != 0) return sequence->complete(acquired);
            if (sequence->isCancelled()) return sequence->complete(stopped);
        }
        sequence->complete(step({u"-n"_s, shellPath(), u"-lc"_s, u"setopt nonomatch; "_s + command},
                                u"Impossible d'executer la commande admin"_s, true));
    }).detach();
    return ShellRun(sequence);
}

}  // namespace velmoras
