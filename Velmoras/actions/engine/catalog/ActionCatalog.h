#pragma once

// The built-in action catalogue: 21 builders, one per file of this folder, each returning its
// actions in a fixed order with every text in the language in force at the call.

#include "Velmoras/model/OptimizerAction.h"

#include <QList>
#include <QString>

namespace velmoras {

struct HostFacts;

// The whole catalogue as written for macOS: the builders below called in their order, their
// lists joined.
QList<OptimizerAction> buildActionCatalog();

// The catalogue of this system: the macOS one on macOS; elsewhere its Linux side for the facts
// of this machine.
QList<OptimizerAction> buildSystemActionCatalog();

// The catalogue with its Linux side: each action with a Linux side takes its Linux steps and
// switch (same ids, texts, risk and parameters) and runs only when the machine meets its
// conditions, else names the first one missing (and its package); an action without one keeps
// its macOS lines, shown but never run, and is marked macOS only. `host` tells which conditions
// hold.
QList<OptimizerAction> buildLinuxActionCatalog(const HostFacts& host);

// Read-only overviews of the system, memory, disk, large files, updates and services.
QList<OptimizerAction> buildDiagnosticsActions();
// Update leftovers, Trash, DNS cache, old logs, purgeable space, Xcode data.
QList<OptimizerAction> buildCleanupActions();
// Cache sizes and cache clean-ups.
QList<OptimizerAction> buildCachesActions();
// Memory, swap, graphics memory, leaks, kernel zones, purges.
QList<OptimizerAction> buildRamActions();
// Local snapshots.
QList<OptimizerAction> buildSnapshotsActions();
// Power profiles, schedules, sleep and power toggles.
QList<OptimizerAction> buildPowerActions();
// Network reports, ARP and DNS caches, DNS servers, Wi-Fi.
QList<OptimizerAction> buildNetworkActions();
// Protections, firewall, keychains, signatures.
QList<OptimizerAction> buildSecurityActions();
// Launch services, Spotlight, Dock/Finder restarts; four firewall actions of category security.
QList<OptimizerAction> buildServicesActions();
// Periodic maintenance and repairs.
QList<OptimizerAction> buildMaintenanceActions();
// Finder and interface preferences.
QList<OptimizerAction> buildFinderActions();
// MacOS preferences, most of them toggles.
QList<OptimizerAction> buildTweaksActions();
// Display and font toggles.
QList<OptimizerAction> buildDisplayActions();
// Keyboard and typing toggles.
QList<OptimizerAction> buildInputActions();
// Safari toggles.
QList<OptimizerAction> buildSafariActions();
// Apple silicon reports.
QList<OptimizerAction> buildAppleSiliconActions();
// Tools of recent macOS releases.
QList<OptimizerAction> buildMacOS26Actions();
// Login and background items.
QList<OptimizerAction> buildBackgroundItemsActions();
// Storage reports and clean-ups.
QList<OptimizerAction> buildStorageActions();
// Time Machine.
QList<OptimizerAction> buildTimeMachineActions();
// Developer tools and caches.
QList<OptimizerAction> buildDeveloperActions();

// The shell text that finds the Wi-Fi device and its network service (WIFI_IF, WIFI_SERVICE);
// it ends with a semicolon.
QString wifiServicePrelude();

// The public IP echo address of the settings: the stored one when it is an https address
// without blanks, else the default.
QString publicIPEchoURL();

// The command that prints the public IP address answered by `url` (shell-quoted), or
// "Pas de connexion internet" (`offline` where given).
QString publicIPCommand(const QString& url);
QString publicIPCommand(const QString& url, const QString& offline);

}  // namespace velmoras
