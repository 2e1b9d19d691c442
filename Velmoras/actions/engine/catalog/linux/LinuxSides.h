#pragma once

// The Linux table of the catalogue: one file per builder, each returning the Linux side of its
// builder's actions in the builder's order (same count, same positions), its lines in the
// window's language at the call (the catalogue is built again when the language changes).

#include "Velmoras/actions/engine/catalog/CatalogRows.h"

#include <map>
#include <vector>

namespace velmoras::catalog {

std::vector<LinuxSide> diagnosticsLinuxSides();
std::vector<LinuxSide> cleanupLinuxSides();
std::vector<LinuxSide> cachesLinuxSides();
std::vector<LinuxSide> ramLinuxSides();
std::vector<LinuxSide> snapshotsLinuxSides();
std::vector<LinuxSide> powerLinuxSides();
std::vector<LinuxSide> networkLinuxSides();
std::vector<LinuxSide> securityLinuxSides();
std::vector<LinuxSide> servicesLinuxSides();
std::vector<LinuxSide> maintenanceLinuxSides();
std::vector<LinuxSide> finderLinuxSides();
std::vector<LinuxSide> tweaksLinuxSides();
std::vector<LinuxSide> displayLinuxSides();
std::vector<LinuxSide> inputLinuxSides();
std::vector<LinuxSide> safariLinuxSides();
std::vector<LinuxSide> appleSiliconLinuxSides();
std::vector<LinuxSide> macOS26LinuxSides();
std::vector<LinuxSide> backgroundItemsLinuxSides();
std::vector<LinuxSide> storageLinuxSides();
std::vector<LinuxSide> timeMachineLinuxSides();
std::vector<LinuxSide> developerLinuxSides();

// A card's title and description in this desktop's words (an empty text keeps the macOS one).
struct LinuxCardTexts {
    Text title;
    Text subtitle;
};
// The cards of the Linux side whose macOS text names a macOS thing or does not tell what the Linux
// line does, by 1-based catalogue position.
const std::map<int, LinuxCardTexts>& linuxCardTexts();

// What a Linux line prints of its own (its echo and printf texts, its fallbacks' and its
// conditions' messages) is written in the line as a pair, ⟦French|English⟧; the programs' own
// output is never translated. spokenLine keeps one half of each pair, in the window's language at
// the call, and every other character as written, so that both languages run the same command.
QString spokenLine(const QString& line);
// Every line of `sides` (steps, switch's check and off line) through spokenLine.
std::vector<LinuxSide> spokenSides(std::vector<LinuxSide> sides);
// A pair as a line writes it, for lines built in code: ⟦French|English⟧.
QString said(const Text& text);

// Shell fragments several actions share.
// The disk the root file system lies on (sda, nvme0n1, vda, …) as a device path in DISK, found
// under the root's source whether it is the disk itself, a partition, a LUKS mapping or an LVM
// volume; when the root is on no block device, the first disk that is not a zram, loop or RAM
// device. Never one of those. Prints the disk it chose ("Disk examined: /dev/vda"); the line
// stops, with a message, when there is none. Ends with a semicolon.
const QString& systemDiskPrelude();
// The first wireless interface in WIFI_IF (empty when none). Ends with a semicolon.
const QString& wifiInterfacePrelude();
// Lists the desktop entries started with the session, user's and system's.
const QString& autostartListing();
// Empties the freedesktop thumbnail cache of the home folder.
const QString& thumbnailCacheClearing();
// Empties the user cache folder without following links or crossing file systems.
const QString& userCacheEmptying();
// Secure Boot as mokutil reports it, else whether the machine booted in UEFI mode.
const QString& secureBootState();

// A GNOME setting read by a switch's check: prints 1 when `key` of `schema` reads `onValue`,
// 0 when it reads anything else, nothing when gsettings cannot answer.
QString gsettingsCheck(const QString& schema, const QString& key, const QString& onValue);

// A switch over one GSettings key: on sets `on`, off sets `off`, the check compares with `on`.
LinuxSide gsettingsSwitch(const Text& title, const QString& schema, const QString& key, const QString& on,
                          const QString& off, std::vector<Condition> conditions);

}  // namespace velmoras::catalog
