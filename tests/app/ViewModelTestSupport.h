#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include "Velmoras/app/AppViewModel.h"

#include <functional>

namespace velmoras::test {

// Runs the event loop once: queued calls posted before this call run.
inline void runOneMainTurn() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Runs the event loop for `ms` milliseconds.
inline void spinFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// The lines of the published log.
inline QStringList logLines(const AppViewModel& vm) {
    QStringList lines;
    for (const LogEntry& e : vm.general()->logs()) lines.append(e.line);
    return lines;
}

// A view model whose start-up has finished and whose log holds only the start-up lines.
inline void settle(AppViewModel&) {
    runOneMainTurn();
    runOneMainTurn();
}

}  // namespace velmoras::test
