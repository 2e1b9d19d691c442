/*
 * Finds out what the Linux host offers and answers, for one catalog condition at a time, whether
 * it holds, how to word it for the user and what could be installed to meet it. HostFacts::current
 * gathers the facts, conditionHolds compares a condition with them, and conditionText and
 * conditionPackage explain a condition. The plain facts are a snapshot that doesn't follow later
 * changes, whereas hasProgram and hasSchema are callables that look at the disk again on each
 * call.
 */
#include "Velmoras/actions/engine/catalog/HostFacts.h"

#include "Velmoras/model/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Stops at the first entry whose full path passes the test. A missing or empty folder lists
// nothing and so gives false, which lets callers probe paths that may not exist.
bool anyEntry(const QString& folder, const std::function<bool(const QString& path)>& test) {
    const QDir dir(folder);
    // Entries under /sys/class are symbolic links to device directories, so links must stay
    // included. Leaving out "." and ".." keeps the test from being run on the folder itself or its
    // parent.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (test(dir.filePath(name))) return true;
    return false;
}

// An unreadable file gives an empty array, the same as a blank first line, so callers can compare
// the result without a separate error check.
QByteArray firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The length limit bounds the read if the file has no line break. Trimming removes the newline
    // that sysfs puts after a value, so "Battery\n" compares equal to "Battery".
    return file.readLine(256).trimmed();
}

}  // namespace

// The order of assignments matters in one place: networkManager calls facts.hasProgram, which must
// be set by then. Neither stored callable captures anything, so both stay valid when the facts are
// copied or returned.
HostFacts HostFacts::current() {
    HostFacts facts;
    facts.desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    // Searches PATH first, then the sbin folders, because administration tools live there and an
    // ordinary user's PATH often leaves them out.
    facts.hasProgram = [](const QString& program) {
        if (!QStandardPaths::findExecutable(program).isEmpty()) return true;
        return !QStandardPaths::findExecutable(program, {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/local/sbin"_s}).isEmpty();
    };
    facts.hasSchema = [](const QString& schema) {
        // Empty parts are dropped, so "/a::/b" gives two folders. An unset or empty variable gives
        // none, and the standard XDG default folders are used instead.
        QStringList folders = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
        if (folders.isEmpty()) folders = {u"/usr/local/share"_s, u"/usr/share"_s};
        // A schema file declares its schemas by id; most are named after their schema, some are
        // not (Files keeps org.gnome.nautilus.preferences in org.gnome.nautilus.gschema.xml).
        const QByteArray id = "id=\"" + schema.toUtf8() + '"';
        // The quotes are part of the searched text, so looking for org.gnome.nautilus doesn't
        // match a file that declares only org.gnome.nautilus.preferences. A missing file has size
        // 0, passes the size test and then fails to open, giving false. A file of 4 MiB (4,194,304
        // bytes) or more is not read and counts as not declaring the schema.
        const auto declares = [&id](const QString& path) {
            QFile file(path);
            return file.size() < 4 * 1024 * 1024 && file.open(QIODevice::ReadOnly) && file.readAll().contains(id);
        };
        // Tries the file named after the schema in each folder first, which usually settles the
        // question by reading one small file.
        for (const QString& folder : folders)
            if (declares(folder + u"/glib-2.0/schemas/"_s + schema + u".gschema.xml"_s)) return true;
        // Falls back to reading the schema files one by one until one declares the id. An absent
        // schema therefore costs a full scan of the folders, and the result isn't cached between
        // calls.
        for (const QString& folder : folders) {
            const QDir schemas(folder + u"/glib-2.0/schemas"_s);
            for (const QString& name : schemas.entryList({u"*.gschema.xml"_s}, QDir::Files))
                if (declares(schemas.filePath(name))) return true;
        }
        return false;
    };
    // This directory exists only when systemd is the running init system, so having its tools
    // installed isn't enough.
    facts.systemd = QFileInfo(u"/run/systemd/system"_s).isDir();
    // Needs both the client program and the service's runtime directory, so an installed but
    // stopped NetworkManager gives false.
    facts.networkManager = facts.hasProgram(u"nmcli"_s) && QFileInfo(u"/run/NetworkManager"_s).isDir();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Either socket is enough. Without the check for an empty runtime path, the lookups would go
    // to /pulse/native and /pipewire-0 at the root of the file system.
    facts.soundServer = !runtime.isEmpty() && (QFileInfo::exists(runtime + u"/pulse/native"_s) ||
                                               QFileInfo::exists(runtime + u"/pipewire-0"_s));
    facts.battery = anyEntry(u"/sys/class/power_supply"_s,
                             [](const QString& path) { return firstLine(path + u"/type"_s) == "Battery"; });
    // The kernel gives a wireless subdirectory to Wi-Fi interfaces, so this works whatever the
    // interface is called.
    facts.wifi = anyEntry(u"/sys/class/net"_s, [](const QString& path) { return QFileInfo(path + u"/wireless"_s).isDir(); });
    facts.rootFileSystemType = QString::fromUtf8(QStorageInfo::root().fileSystemType());
    return facts;
}

// For program and schema requirements, condition.program holds the value to look up: an executable
// name in the first case, a schema id in the second. A HostFacts whose callables were never set
// answers false for these instead of calling an empty function.
bool conditionHolds(const catalog::Condition& condition, const HostFacts& host) {
    using catalog::Requirement;
    switch (condition.requirement) {
        case Requirement::program: return host.hasProgram && host.hasProgram(condition.program);
        // The desktop variable can list several names separated by colons. "ubuntu:GNOME" splits
        // into two, and the second matches; names are compared whole, so "GNOME-Flashback" alone
        // does not.
        case Requirement::gnome:
            for (const QString& name : host.desktop.split(u':', Qt::SkipEmptyParts))
                if (name.trimmed().compare(u"GNOME"_s, Qt::CaseInsensitive) == 0) return true;
            return false;
        case Requirement::systemd: return host.systemd;
        case Requirement::networkManager: return host.networkManager;
        case Requirement::soundServer: return host.soundServer;
        case Requirement::battery: return host.battery;
        case Requirement::wifi: return host.wifi;
        case Requirement::btrfsRoot: return host.rootFileSystemType == u"btrfs"_s;
        case Requirement::schema: return host.hasSchema && host.hasSchema(condition.program);
    }
    // The switch has no default label, so a compiler can warn when a new requirement isn't
    // handled. A value outside the enumeration ends here and counts as not met.
    return false;
}

// Describes the requirement whether or not it holds, since no host is consulted. The wording uses
// condition.name, while conditionHolds looks up condition.program, so the two may differ.
QString conditionText(const catalog::Condition& condition) {
    using catalog::Requirement;
    switch (condition.requirement) {
        case Requirement::program: return pickLocalized(u"Nécessite "_s + condition.name, u"Requires "_s + condition.name);
        case Requirement::gnome: return pickLocalized(u"GNOME uniquement"_s, u"GNOME only"_s);
        case Requirement::systemd: return pickLocalized(u"Nécessite systemd"_s, u"Requires systemd"_s);
        case Requirement::networkManager: return pickLocalized(u"Nécessite NetworkManager"_s, u"Requires NetworkManager"_s);
        case Requirement::soundServer:
            return pickLocalized(u"Nécessite un serveur de son (PipeWire ou PulseAudio)"_s,
                                 u"Requires a sound server (PipeWire or PulseAudio)"_s);
        case Requirement::battery: return pickLocalized(u"Nécessite une batterie"_s, u"Requires a battery"_s);
        case Requirement::wifi: return pickLocalized(u"Nécessite une interface Wi-Fi"_s, u"Requires a Wi-Fi interface"_s);
        case Requirement::btrfsRoot:
            return pickLocalized(u"Nécessite une racine Btrfs"_s, u"Requires a Btrfs root file system"_s);
        case Requirement::schema: return pickLocalized(u"Nécessite "_s + condition.name, u"Requires "_s + condition.name);
    }
    return {};
}

// An empty result means there is no package to suggest. It doesn't mean the condition holds;
// conditionHolds has to be asked for that.
QString conditionPackage(const catalog::Condition& condition, const HostFacts& host) {
    using catalog::Requirement;
    switch (condition.requirement) {
        // Both return the name from the condition without checking the host, so the answer is the
        // same when the program or schema is already present.
        case Requirement::program:
        case Requirement::schema: return condition.name;
        // Installed but not running is a service to start, not a package to install.
        case Requirement::networkManager:
            // With nmcli present but /run/NetworkManager absent, conditionHolds is false and this
            // still returns an empty string. An unset hasProgram is treated as nmcli being absent.
            return host.hasProgram && host.hasProgram(u"nmcli"_s) ? QString() : u"network-manager"_s;
        // These depend on the hardware, the session or the way the system was set up, so they
        // yield no package name. Listing them keeps the switch complete without a default label.
        case Requirement::gnome:
        case Requirement::systemd:
        case Requirement::soundServer:
        case Requirement::battery:
        case Requirement::wifi:
        case Requirement::btrfsRoot: break;
    }
    return {};
}

// Being a function instead of a constant, it calls pickLocalized on each use and not once at
// program start.
QString noLinuxEquivalentText() { return pickLocalized(u"Aucun équivalent sous Linux"_s, u"No Linux equivalent"_s); }

}  // namespace velmoras
