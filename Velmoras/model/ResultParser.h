#pragma once

namespace velmoras {

// The readers of a finished catalogue action's output, one per row of the output parser's
// dispatch table in its order (the memory purge reader serves two rows), then `generic`, which
// shows the first informative lines as they are. The catalogue chooses one per card, the same in
// both languages.
enum class ResultParser {
    fullDiagnostic,
    memoryStatistics,
    diskHealth,
    largeFiles,
    softwareUpdate,
    processesAndServices,
    purgeRam,
    cacheOverview,
    emptyUserCaches,
    snapshotThinning,
    localSnapshots,
    energyDiagnostic,
    powerProfile,
    networkDiagnostic,
    activeConnections,
    wifiInfo,
    customDns,
    dnsReset,
    logCleanup,
    emptyTrash,
    dnsFlushed,
    derivedDataRemoval,
    simulatorRemoval,
    timeMachineBackups,
    networkInterfaces,
    networkQuality,
    vpnConnections,
    batteryHealthReport,
    knownMalwareChecks,
    loginItems,
    bootTime,
    generic,
};

}  // namespace velmoras
