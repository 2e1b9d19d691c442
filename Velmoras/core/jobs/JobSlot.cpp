/*
 * Tracks the current job of a feature and mirrors its state in properties. beginRun() opens a run
 * under a new generation, and the callbacks launch() wraps pass through acceptProgress() and
 * acceptFinished() before reaching the caller. The state has no lock, so calls belong on the
 * slot's thread.
 */
#include "Velmoras/core/jobs/JobSlot.h"

#include "Velmoras/model/Localized.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace velmoras {

JobSlot::JobSlot(QString name, JobPool& pool, LogFunction log, QObject* parent)
    : QObject(parent), name_(std::move(name)), pool_(pool), log_(std::move(log)) {}

JobSlot::~JobSlot() { current_.cancel(); }

void JobSlot::cancel() {
    if (!running_ || cancelling_) return;
    current_.cancel();
    setCancelling(true);
}

bool JobSlot::waitForIdle(int msecs) {
    QDeadlineTimer deadline(QDeadlineTimer::Forever);
    if (msecs >= 0) deadline.setRemainingTime(msecs);
    while (running_ && !deadline.hasExpired()) {
        // The loop is the connection's context, so each pass's connection goes with it. With msecs
        // 0 the deadline has already expired and no loop runs.
        QEventLoop loop;
        connect(this, &JobSlot::runningChanged, &loop, [&loop](bool running) {
            if (!running) loop.quit();
        });
        if (!deadline.isForever()) {
            QTimer::singleShot(static_cast<int>(deadline.remainingTime()), &loop, &QEventLoop::quit);
        }
        loop.exec();
    }
    return !running_;
}

void JobSlot::refuse() {
    const QString line = pickLocalized(u"« %1 » est déjà en cours : nouveau démarrage refusé."_s,
                                       u"\"%1\" is already running: new start refused."_s)
                             .arg(name_);
    if (log_) {
        log_(line, true);
    } else {
        qWarning().noquote() << line;
    }
}

quint64 JobSlot::beginRun() {
    generation_ = pool_.nextGeneration();
    // restart() can arrive while cancelling_ is still true; left set, it would make
    // acceptProgress() drop the new run's progress.
    setCancelling(false);
    setProgress({});
    setRunning(true);
    return generation_;
}

bool JobSlot::acceptProgress(quint64 generation, const JobProgressUpdate& update) {
    if (generation != generation_ || cancelling_) return false;
    setProgress(update);
    return true;
}

bool JobSlot::acceptFinished(quint64 generation) {
    // If restart() replaced run 4 with run 5, the outcome of 4 stops here and running_ stays true
    // for 5.
    if (generation != generation_) return false;
    current_ = {};
    setCancelling(false);
    // Comes last so that handlers see both flags clear; no member is used afterwards, as a handler
    // may delete the slot.
    setRunning(false);
    return true;
}

void JobSlot::setRunning(bool running) {
    if (running_ == running) return;
    running_ = running;
    Q_EMIT runningChanged(running_);
}

void JobSlot::setCancelling(bool cancelling) {
    if (cancelling_ == cancelling) return;
    cancelling_ = cancelling;
    Q_EMIT cancellingChanged(cancelling_);
}

void JobSlot::setProgress(const JobProgressUpdate& update) {
    if (progress_ != update.fraction) {
        progress_ = update.fraction;
        Q_EMIT progressChanged(progress_);
    }
    if (status_ != update.status) {
        status_ = update.status;
        Q_EMIT statusChanged(status_);
    }
}

}  // namespace velmoras
