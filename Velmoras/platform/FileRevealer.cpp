/*
 * Shows an item by asking the desktop's file manager over D-Bus or, failing that, by starting an
 * external program on the folder that holds it. reveal sends an asynchronous call and returns; an
 * error reply, or no bus connection, leads to openFolder, which calls itself with the next index
 * until an opener succeeds or the list ends. Replies and process signals arrive through the event
 * loop, so one must be running. The process-wide instance sits in a mutex-guarded slot and is
 * created on first use if the slot is empty.
 */
#include "Velmoras/platform/FileRevealer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex sharedMutex;
std::shared_ptr<FileRevealer>& sharedSlot() {
    static std::shared_ptr<FileRevealer> slot;
    return slot;
}

QString fileUri(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

// The folder that holds the item (the item itself when it is the root).
QString containingFolder(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    return folder.isEmpty() ? path : folder;
}

// Tries the folder openers one after the other; `done` gets whether one took the folder.
void openFolder(const QList<QStringList>& openers, qsizetype index, const QString& folder, int graceMs,
                std::function<void(bool)> done) {
    // Entries that are empty or whose program is not on the search path are passed over without
    // starting anything.
    while (index < openers.size() && (openers.at(index).isEmpty() ||
                                      QStandardPaths::findExecutable(openers.at(index).constFirst()).isEmpty())) {
        ++index;
    }
    if (index >= openers.size()) {
        done(false);
        return;
    }
    const QStringList opener = openers.at(index);
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QStandardPaths::findExecutable(opener.constFirst()));
    process->setArguments(opener.mid(1) + QStringList{fileUri(folder)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The finished signal, the error signal and the timer can each settle this attempt; the shared
    // flag lets the first one win, so done is not run again when the program exits after the grace
    // time.
    auto answered = std::make_shared<bool>(false);
    const auto answer = [answered, done](bool opened) {
        if (std::exchange(*answered, true)) return;
        done(opened);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer, answered, openers, index, folder, graceMs, done](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (*answered) return;
                         if (status == QProcess::NormalExit && exitCode == 0) {
                             answer(true);
                             return;
                         }
                         *answered = true;
                         // With the default openers, a nonzero exit of xdg-open at index 0 brings
                         // gio open at index 1. The flag is already set, so the timer cannot
                         // report success meanwhile.
                         openFolder(openers, index + 1, folder, graceMs, done);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answered, openers, index, folder, graceMs, done](QProcess::ProcessError error) {
                         // QProcess emits no finished signal after FailedToStart, so the next
                         // opener is tried here; after a crash finished does come, and its handler
                         // moves on.
                         if (error != QProcess::FailedToStart || std::exchange(*answered, true)) return;
                         process->deleteLater();
                         openFolder(openers, index + 1, folder, graceMs, done);
                     });
    // An opener that stays in the foreground has handed the folder on; it is left running.
    QTimer::singleShot(graceMs, process, [answer] { answer(true); });
    // Started last, because a failed start may be reported from within this call and needs the
    // handlers in place.
    process->start();
}

}  // namespace

FileRevealer& FileRevealer::shared() {
    QMutexLocker lock(&sharedMutex);
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<DesktopFileRevealer>();
    // The slot's pointer keeps this object alive, so the reference must not be used once setShared
    // has dropped the last owner.
    return *slot;
}

void FileRevealer::setShared(std::shared_ptr<FileRevealer> revealer) {
    QMutexLocker lock(&sharedMutex);
    sharedSlot() = std::move(revealer);
}

DesktopFileRevealer::DesktopFileRevealer() : DesktopFileRevealer(Options{}) {}

DesktopFileRevealer::DesktopFileRevealer(Options options) : options_(std::move(options)) {}

void DesktopFileRevealer::reveal(const QString& path, Done done) {
    if (!done) done = [](Outcome) {};
    // Copied into the fallback so that it does not reach back into this object, which setShared
    // may have released before the reply comes.
    const Options options = options_;
    const auto fallBack = [options, path, done] {
        openFolder(options.folderOpeners, 0, containingFolder(path), options.openerGraceMs,
                   [done](bool opened) { done(opened ? Outcome::folderOpened : Outcome::failed); });
    };
    QDBusConnection bus = options.busConnectionName.isEmpty() ? QDBusConnection::sessionBus()
                                                              : QDBusConnection(options.busConnectionName);
    if (!bus.isConnected()) {
        fallBack();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
                                                       u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << QStringList{fileUri(path)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, options.serviceTimeoutMs), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done, fallBack] {
        watcher->deleteLater();
        if (watcher->isError()) fallBack();
        else done(Outcome::selected);
    });
}

}  // namespace velmoras
