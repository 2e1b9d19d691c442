#pragma once

#include "Velmoras/duplicates/engine/DuplicateFileSource.h"
#include "Velmoras/duplicates/engine/DuplicateLocations.h"
#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QThread>

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace velmoras::test {

// One report of a scan.
struct Report {
    QString text;
    double fraction = 0;
};

// Runs a scan and records its reports.
struct RecordedScan {
    DuplicateScanResult result;
    std::vector<Report> reports;
};

inline RecordedScan runScan(const QStringList& roots, qint64 minimumSize, DuplicateScanEnvironment environment = {},
                            DuplicateScanMode mode = DuplicateScanMode::full,
                            DuplicateLocationFilter location = DuplicateLocationFilter::all) {
    RecordedScan scan;
    if (!environment.locations) environment.locations = DuplicateLocations::forLinux(QDir::homePath());
    scan.result = scanDuplicates(
        roots, mode, location, minimumSize,
        [&scan](const QString& text, double fraction) { scan.reports.push_back({text, fraction}); }, environment);
    return scan;
}

// A group as a comparable value: its hash, size and member paths.
using GroupShape = std::tuple<QString, qint64, std::set<QString>>;

inline std::set<GroupShape> shapes(const QList<DuplicateGroup>& groups) {
    std::set<GroupShape> out;
    for (const DuplicateGroup& g : groups) {
        std::set<QString> paths;
        for (const DuplicateFileItem& item : g.items) paths.insert(item.path);
        out.insert({g.hash, g.sizeBytes, paths});
    }
    return out;
}

// The slow, obvious scan: every regular, non-hidden file below the roots of at least the
// minimum size, read whole and named by its SHA-256 digest; files of equal size and digest
// grouped (paths once each, groups of one dropped).
inline std::set<GroupShape> oracleGroups(const QStringList& roots, qint64 minimumSize) {
    QMap<std::pair<qint64, QString>, std::set<QString>> byContent;
    for (const QString& root : roots) {
        QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            if (info.isSymLink() || !info.isFile() || info.size() < minimumSize) continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString digest = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
            byContent[{info.size(), digest}].insert(path);
        }
    }
    std::set<GroupShape> out;
    for (auto it = byContent.cbegin(); it != byContent.cend(); ++it)
        if (it.value().size() >= 2) out.insert({it.key().second, it.key().first, it.value()});
    return out;
}

inline QString sha256Of(const QByteArray& content) {
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

// A file source over the real files that fails or changes chosen paths when they are read.
class ScriptedFileSource final : public DuplicateFileSource {
public:
    // The open of these paths fails (an unreadable file, for a test run as root).
    void failOpen(const QString& path) {
        std::lock_guard lock(mutex_);
        failOpen_.insert(path);
    }
    // The first read of these paths fails half-way.
    void failRead(const QString& path) {
        std::lock_guard lock(mutex_);
        failRead_.insert(path);
    }
    // After the first chunk of the path is read, `change` runs (the file changes mid-read).
    void changeDuringRead(const QString& path, std::function<void()> change) {
        std::lock_guard lock(mutex_);
        changes_[path] = std::move(change);
    }
    // The file system every path is said to lie on (`statfs` f_type; none: it cannot be told).
    // Unset: the real one.
    void setFileSystemType(std::optional<quint64> type) {
        std::lock_guard lock(mutex_);
        fileSystemType_ = type;
        fileSystemTypeSet_ = true;
    }
    // Whether every path is said to have a birth time (unset: what the real file system says).
    void setBirthTime(std::optional<bool> tells) {
        std::lock_guard lock(mutex_);
        birthTime_ = tells;
    }
    // Change times as FAT gives them: made up from the modification time, so a program that
    // puts the modification time back puts the change time back too.
    void setChangeTimeFromModification(bool on) {
        std::lock_guard lock(mutex_);
        changeFromModification_ = on;
    }
    // Paths opened, in order, one entry per open.
    QStringList opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }

    std::unique_ptr<DuplicateFileHandle> open(const QString& path) const override {
        std::function<void()> change;
        bool failRead = false;
        {
            std::lock_guard lock(mutex_);
            opened_.append(path);
            if (failOpen_.contains(path)) return nullptr;
            failRead = failRead_.contains(path);
            if (changes_.contains(path)) change = changes_.take(path);
        }
        std::unique_ptr<DuplicateFileHandle> real = DuplicateFileSource::system()->open(path);
        if (!real) return nullptr;
        return std::make_unique<Handle>(std::move(real), failRead, std::move(change), changeFromModification());
    }

    bool stat(const QString& path, DuplicateFileStamp& out) const override {
        if (!DuplicateFileSource::system()->stat(path, out)) return false;
        if (changeFromModification()) out.changedNSecs = out.modifiedNSecs;
        return true;
    }

    std::optional<quint64> fileSystemType(const QString& path) const override {
        {
            std::lock_guard lock(mutex_);
            if (fileSystemTypeSet_) return fileSystemType_;
        }
        return DuplicateFileSource::system()->fileSystemType(path);
    }

    bool tellsBirthTime(const QString& path) const override {
        {
            std::lock_guard lock(mutex_);
            if (birthTime_) return *birthTime_;
        }
        return DuplicateFileSource::system()->tellsBirthTime(path);
    }

private:
    class Handle final : public DuplicateFileHandle {
    public:
        Handle(std::unique_ptr<DuplicateFileHandle> real, bool failRead, std::function<void()> change, bool changeFromModification)
            : real_(std::move(real)), failRead_(failRead), change_(std::move(change)), changeFromModification_(changeFromModification) {}
        bool stat(DuplicateFileStamp& out) override {
            if (!real_->stat(out)) return false;
            if (changeFromModification_) out.changedNSecs = out.modifiedNSecs;
            return true;
        }
        qint64 read(char* buffer, qint64 max) override {
            if (failRead_ && reads_ > 0) return -1;
            const qint64 n = real_->read(buffer, max);
            ++reads_;
            if (change_) {
                change_();
                change_ = nullptr;
            }
            return n;
        }

    private:
        std::unique_ptr<DuplicateFileHandle> real_;
        bool failRead_;
        std::function<void()> change_;
        bool changeFromModification_;
        int reads_ = 0;
    };

    bool changeFromModification() const {
        std::lock_guard lock(mutex_);
        return changeFromModification_;
    }

    mutable std::mutex mutex_;
    QSet<QString> failOpen_;
    QSet<QString> failRead_;
    mutable QMap<QString, std::function<void()>> changes_;
    mutable QStringList opened_;
    std::optional<quint64> fileSystemType_;
    bool fileSystemTypeSet_ = false;
    std::optional<bool> birthTime_;
    bool changeFromModification_ = false;
};

// Processes events until `done` holds; false when it never does within the (generous) limit.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 20000) {
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace velmoras::test
