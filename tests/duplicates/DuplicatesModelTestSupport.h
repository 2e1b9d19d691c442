#pragma once

#include "tests/duplicates/DuplicatesTestSupport.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/duplicates/DuplicatesModel.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <vector>

namespace velmoras::test {

struct LogLine {
    QString text;
    bool isError = false;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// A duplicates model with a recorded journal, English texts (or French ones), a fake clock and
// the trash step of the application (the deletion module, only while the file is still the
// scanned one).
class ModelHarness {
public:
    explicit ModelHarness(bool french = false) {
        auto lines = log_;
        FeatureContext context;
        context.appendLog = [lines](const QString& line, bool isError) { lines->push_back({line, isError}); };
        context.languageCode = [french] { return french ? QStringLiteral("fr") : QStringLiteral("en"); };
        model = std::make_unique<DuplicatesModel>(context);
        model->setLocations(DuplicateLocations::forLinux(QDir::homePath()));
        auto clock = clock_;
        model->setMonotonicClock([clock] { return double(clock->load()) / 1000.0; });
        DuplicatesModel::Operations operations;
        auto trashed = trashedPaths_;
        operations.trashResultFile = [trashed, this](const QString& path, const FileIdentity& expected, bool) {
            // On the removal's worker thread, as the application's trash step is.
            if (beforeTrash_) beforeTrash_(path);
            FileRemoverOptions options;
            options.homeItemsOnly = true;
            const RemovalResult result = FileRemover(options).trash({path, expected});
            if (result.outcome == RemovalOutcome::trashed) {
                trashed->append(path);
                return DuplicateTrashReport{true, QStringLiteral("Item moved to Trash: ") + path, false};
            }
            return DuplicateTrashReport{false, QStringLiteral("Deletion failed ") + path + QStringLiteral(": ") + result.error,
                                        true};
        };
        auto refreshes = diskRefreshes_;
        operations.refreshDiskUsage = [refreshes] { ++*refreshes; };
        model->setOperations(operations);
    }

    std::vector<LogLine> log() const { return *log_; }
    void clearLog() { log_->clear(); }
    void setClockMs(qint64 ms) { clock_->store(ms); }
    int diskRefreshes() const { return *diskRefreshes_; }
    QStringList trashed() const { return *trashedPaths_; }
    bool waitIdle() {
        return waitUntil([this] { return !model->duplicateScanBusy() && !model->duplicateScanWorkRunning(); });
    }
    // Starts the removal and waits for its end.
    bool remove() {
        model->deleteSelectedDuplicates();
        return waitRemoved();
    }
    bool waitRemoved() {
        return waitUntil([this] { return !model->duplicateRemovalBusy() && !model->duplicateScanWorkRunning(); });
    }
    // Runs on the removal's thread before each move to the Trash.
    void setBeforeTrash(std::function<void(const QString&)> hook) { beforeTrash_ = std::move(hook); }

    std::unique_ptr<DuplicatesModel> model;

private:
    std::shared_ptr<std::vector<LogLine>> log_ = std::make_shared<std::vector<LogLine>>();
    std::shared_ptr<std::atomic<qint64>> clock_ = std::make_shared<std::atomic<qint64>>(0);
    std::shared_ptr<int> diskRefreshes_ = std::make_shared<int>(0);
    std::shared_ptr<QStringList> trashedPaths_ = std::make_shared<QStringList>();
    std::function<void(const QString&)> beforeTrash_;
};

// A folder tree inside the test home (removal only acts two levels below it).
class HomeTree {
public:
    HomeTree() : dir_(QDir::homePath() + QStringLiteral("/tree-XXXXXX")) {}
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.path() + u'/' + relative; }
    QString write(const QString& relative, const QByteArray& content) {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        f.write(content);
        return p;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace velmoras::test
