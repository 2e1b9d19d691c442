#pragma once

// The vault's end-to-end self-test: a fixed scenario of 32 checks (wrong and right password,
// encryption and decryption of throwaway files, a name conflict, a rolled-back folder, password
// change and access recovery) against an isolated vault, reported line by line. It runs only in
// a support folder and keychain service of its own: never the user's folder, the older one or a
// folder holding anything but a vault, and never a built-in keychain service. Its passwords
// are drawn at random for each run. Synchronous: run on the vault's worker thread.

#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmoras {

struct DocumentProtectionSelfTestSettings {
    QString supportOverride;   // VLMR_DP_SUPPORT_DIR, trimmed
    QString serviceOverride;   // VLMR_DP_KEYCHAIN_SERVICE, trimmed
    QString temporaryFolder;   // where the throwaway files go
    QString bundleIdentifier;  // for the older keychain service names

    static DocumentProtectionSelfTestSettings fromEnvironment(const QString& bundleIdentifier);
};

// Whether VLMR_DP_SELFTEST asks for the self-test ("1", "true", "yes" or "on", any case, blanks
// around ignored).
bool isDocumentProtectionSelfTestSwitchOn(const QString& value);

// Why the isolation may not be used, or nothing when it may.
std::optional<QString> documentProtectionSelfTestRefusal(const DocumentProtectionSelfTestSettings& settings);

// Runs the scenario on `vault` (made over the isolated folder and service) and returns the
// report text. The isolated vault is wiped first; the throwaway files are removed at the end.
QString runDocumentProtectionSelfTest(DocumentProtectionVault& vault, const DocumentProtectionSelfTestSettings& settings);

// VLMR_DP_SELFTEST_REPORT when it is not blank (used as given), else
// /tmp/vlmr-document-protection-selftest-<seconds since 1970>.log.
QString documentProtectionSelfTestReportPath(const QString& reportVariable, const QDateTime& now);
// Writes the report atomically (its folder made when missing). False when it could not.
bool writeDocumentProtectionSelfTestReport(const QString& path, const QString& report);

}  // namespace velmoras
