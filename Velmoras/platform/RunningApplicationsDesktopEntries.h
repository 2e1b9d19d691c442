#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The few values of a desktop entry that name a running application.
struct RunningApplicationsDesktopEntry {
    QString id;    // the path below the applications folder, '/' replaced by '-'
    QString path;  // the file
    QString name;  // Name=
    QString icon;  // Icon=
    QString flatpakAppId;  // X-Flatpak= of the entries Flatpak exports
    // The program of Exec= (env wrappers skipped): its file name and, when it was found, its
    // canonical path. Both empty when Exec= starts a shell, an interpreter or a launcher, so
    // that no process of that program is taken for the application.
    QString programName;
    QString programPath;
    bool noDisplay = false;

    bool operator==(const RunningApplicationsDesktopEntry&) const = default;
};

// The application desktop entries of the XDG folders, read minimally (the [Desktop Entry]
// group's Type, Name, Icon, Exec, NoDisplay, Hidden, X-Flatpak) and kept between refreshes: a
// file is read again only when its size, time or inode changed. The first folder that has an
// id wins, and a Hidden entry there removes the id. Thread-safe.
class RunningApplicationsDesktopEntries final {
public:
    RunningApplicationsDesktopEntries(QStringList applicationFolders, QStringList executableSearchPath);

    // Lists the folders again.
    void refresh();

    std::optional<RunningApplicationsDesktopEntry> byId(const QString& id) const;
    std::optional<RunningApplicationsDesktopEntry> byFlatpakAppId(const QString& appId) const;
    // The entry whose Exec= program is the executable: the same canonical path, else the same
    // file name. Among several, a shown entry before a NoDisplay one, then the entry named after
    // the program, then the first id in alphabetical order.
    std::optional<RunningApplicationsDesktopEntry> matchExecutable(const QString& executablePath) const;
    // The id a desktop-file path has: its path below one of the folders, else its file name.
    QString idForPath(const QString& path) const;
    int fileReadCount() const;
    // Every application entry known since the last refresh, by id.
    QList<RunningApplicationsDesktopEntry> all() const;

    // The words of an Exec= value (string escapes, then quoting, undone).
    static QStringList splitExec(const QString& exec);
    // The command line a desktop launcher runs for an Exec= value when it opens no file: the
    // words of splitExec with every field code (%f %F %u %U %i %c %k, the deprecated ones) taken
    // out and "%%" as "%"; a word made of field codes alone is dropped.
    static QStringList launchWords(const QString& exec);
    // The words from the program an `env` wrapper runs (its VAR=value words and options
    // skipped); `words` unchanged when they do not start with env.
    static QStringList withoutEnvWrapper(QStringList words);
    // The content of a regular file, at most `maxBytes` of it; no value for anything else (a
    // folder, a pipe that would block, a device) or when it cannot be read. /proc files count
    // as regular.
    static std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

private:
    struct CachedFile {
        qint64 mtimeNs = 0;
        qint64 size = 0;
        quint64 inode = 0;
        std::optional<RunningApplicationsDesktopEntry> entry;  // none: not an application, or hidden
    };

    std::optional<RunningApplicationsDesktopEntry> parse(const QString& path, const QString& id) const;

    QStringList folders_;
    QStringList searchPath_;
    mutable QMutex mutex_;
    QHash<QString, CachedFile> files_;  // by path
    QHash<QString, RunningApplicationsDesktopEntry> byId_;
    QHash<QString, QString> byFlatpak_;               // app id -> entry id
    QHash<QString, QStringList> byProgramPath_;       // canonical program -> entry ids
    QHash<QString, QStringList> byProgramName_;       // program file name -> entry ids
    int reads_ = 0;
};

}  // namespace velmoras
