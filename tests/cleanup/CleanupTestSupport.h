#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanItem.h"
#include "tests/support/FakeInstalledApplications.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/ReusedInodes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringList>

#include <memory>

#include <ostream>

#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{';
    for (const QString& text : texts) *out << " \"" << text.toStdString() << '"';
    *out << " }";
}

namespace velmoras::test {

using namespace Qt::StringLiterals;

// Answers tool runs from a table keyed by "program arg1 arg2..."; unknown runs fail with 1.
struct FakeTools {
    QHash<QString, CommandResult> answers;
    QStringList calls;

    static QString key(const QString& program, const QStringList& arguments) {
        return (QStringList{program} + arguments).join(u' ');
    }
    void answer(const QString& program, const QStringList& arguments, CommandResult result) {
        answers.insert(key(program, arguments), std::move(result));
    }
};

// A clock that a test moves; each read may advance it by a fixed step.
struct FakeClock {
    // Starts at the real time so that folders the fixture makes without dating them are of today.
    QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 stepMSecs = 0;
    QDateTime read() {
        const QDateTime value = now;
        now = now.addMSecs(stepMSecs);
        return value;
    }
};

// A fixture home ("home") and system root ("sys") with a scan context over them.
class ScanFixture {
public:
    explicit ScanFixture(CleanupPlatform platform = CleanupPlatform::linuxDesktop) {
        tree.makeDir(u"home"_s);
        tree.makeDir(u"sys"_s);
        context.platform = platform;
        context.home = tree.path(u"home"_s);
        context.userName = u"ann"_s;
        context.userId = static_cast<quint32>(::getuid());
        context.systemPrefix = tree.path(u"sys"_s);
        const QString h = context.home;
        context.xdg.cacheHome = h + u"/.cache"_s;
        context.xdg.configHome = h + u"/.config"_s;
        context.xdg.dataHome = h + u"/.local/share"_s;
        context.xdg.runtimeDir = tree.path(u"run"_s);
        context.xdg.desktop = h + u"/Desktop"_s;
        context.xdg.documents = h + u"/Documents"_s;
        context.xdg.download = h + u"/Downloads"_s;
        context.xdg.music = h + u"/Music"_s;
        context.xdg.pictures = h + u"/Pictures"_s;
        context.xdg.publicShare = h + u"/Public"_s;
        context.xdg.videos = h + u"/Videos"_s;
        context.preferredLanguage = u"en-US"_s;
        context.token = CancellationToken::create();
        context.now = [this] { return clock.read(); };
        context.runTool = [this](const QString& program, const QStringList& arguments, double) {
            const QString k = FakeTools::key(program, arguments);
            tools.calls.append(k);
            return tools.answers.value(k, CommandResult{1, QString(), u"not available"_s});
        };
        context.installedApplications = apps;
        context.attachedDiskImages = [this] { return attachedImages; };
        context.querySpace = [](const QString&) { return std::optional<VolumeSpace>(); };
        context.temporaryDirectory = tree.path(u"sys/private/var/folders/xx/yy/T"_s);
    }

    QString home(const QString& relative) const { return context.home + u'/' + relative; }
    QString sys(const QString& relative) const { return context.systemPrefix + u'/' + relative; }

    // A file of `size` bytes (sparse: nothing is written), modified `daysAgo` days before the clock.
    QString file(const QString& absolutePath, qint64 size, double daysAgo = 60) {
        const QString relative = absolutePath.mid(tree.root().size() + 1);
        tree.writeFile(relative);
        QFile f(absolutePath);
        if (f.open(QIODevice::ReadWrite)) f.resize(size);
        f.close();
        age(absolutePath, daysAgo);
        return absolutePath;
    }
    QString dir(const QString& absolutePath, double daysAgo = 60) {
        tree.makeDir(absolutePath.mid(tree.root().size() + 1));
        age(absolutePath, daysAgo);
        return absolutePath;
    }
    // Sets the modification time of anything (folders and pipes included, links not followed).
    void age(const QString& absolutePath, double daysAgo) {
        const qint64 when = clock.now.toSecsSinceEpoch() - qint64(daysAgo * 86400);
        struct timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(absolutePath).constData(), times, AT_SYMLINK_NOFOLLOW);
    }

    FixtureTree tree;
    FakeClock clock;
    FakeTools tools;
    std::shared_ptr<FakeInstalledApplications> apps = std::make_shared<FakeInstalledApplications>();
    QStringList attachedImages;
    ScanContext context;
};

// The disk space the trees at `paths` hold together as du counts it (blocks, each inode once
// across them all, one file system each); 0 when nothing is there.
inline qint64 duBytes(const QStringList& paths) {
    QProcess du;
    du.start(u"du"_s, QStringList{u"-s"_s, u"-x"_s, u"-c"_s, u"-B1"_s} + paths);
    if (!du.waitForFinished(60000)) return 0;
    const QStringList lines = QString::fromUtf8(du.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? 0 : lines.last().section(u'\t', 0, 0).trimmed().toLongLong();
}
inline qint64 duBytes(const QString& path) { return duBytes(QStringList{path}); }

// Tries at giving a new item the freed inode number: on the test home's volume, shared with other
// work and with the earlier tests, many lower numbers may be free before it.
constexpr int remakeTries = 256;

// Where a settlement case runs: beside the test home's Trash on the home's own volume (which
// keeps birth times), or on a volume without birth time loop-mounted at `root`/vol, whose Trash
// lies at its top. The case's items go in `folder`.
struct SettlementVolume {
    std::unique_ptr<NoBirthTimeVolume> volume;
    QString folder;
    QString trash;
    QString skipReason;  // empty when the case can run
};

inline SettlementVolume settlementVolume(bool withoutBirthTime, const QString& root, const QString& homeFolder,
                                         const QString& homeTrash) {
    SettlementVolume chosen;
    if (!withoutBirthTime) {
        chosen.folder = homeFolder;
        chosen.trash = homeTrash;
        if (!keepsBirthTime(QFileInfo(homeTrash).path())) chosen.skipReason = u"the test home's file system keeps no birth time"_s;
        return chosen;
    }
    chosen.volume = std::make_unique<NoBirthTimeVolume>(root + u"/vol"_s);
    chosen.folder = root + u"/vol/dl"_s;
    chosen.trash = root + u"/vol/.Trash-"_s + QString::number(::getuid());
    if (!chosen.volume->ready()) chosen.skipReason = chosen.volume->skipReason();
    return chosen;
}

inline QStringList pathsOf(const QList<ScanItem>& items) {
    QStringList paths;
    for (const ScanItem& item : items) paths.append(item.path);
    return paths;
}

inline QSet<QString> pathSetOf(const QList<ScanItem>& items) {
    const QStringList paths = pathsOf(items);
    return QSet<QString>(paths.begin(), paths.end());
}

inline const ScanItem* findItem(const QList<ScanItem>& items, const QString& path) {
    for (const ScanItem& item : items)
        if (item.path == path) return &item;
    return nullptr;
}

}  // namespace velmoras::test
