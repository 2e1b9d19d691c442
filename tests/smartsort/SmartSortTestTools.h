#pragma once

#include "Velmoras/smartsort/engine/SmartSortOCR.h"
#include "Velmoras/smartsort/engine/SmartSortToolRunner.h"

#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <atomic>
#include <functional>

namespace velmoras::test {

// A program runner answered by the test: every call is recorded (program, arguments, the
// environment, whether the first argument named an existing file at call time).
class RecordingToolRunner final {
public:
    struct Call {
        QString executable;
        QStringList arguments;
        QMap<QString, QString> environment;
        bool firstArgumentExisted = false;
    };
    // Set this before the runner is used, since the mutex covers the recorded calls but not this
    // function.
    std::function<SmartSortToolRun(const Call&)> answer;

    // The returned function keeps a pointer to this object, which therefore has to outlive it.
    SmartSortToolRunner runner() {
        return [this](const QString& executable, const QStringList& arguments, const QMap<QString, QString>& environment, double,
                      CancellationToken*) {
            // Existence is checked now because a temporary input may be gone by the time the test
            // looks.
            Call call{executable, arguments, environment, !arguments.isEmpty() && QFileInfo::exists(arguments.first())};
            {
                // The lock ends before answer runs, so answer may call calls() without deadlocking
                // on this non-recursive mutex.
                QMutexLocker lock(&mutex_);
                calls_ << call;
            }
            return answer ? answer(call) : SmartSortToolRun{};
        };
    }
    QList<Call> calls() const {
        QMutexLocker lock(&mutex_);
        // Returns a copy, which later calls do not change.
        return calls_;
    }

    static SmartSortToolRun succeeded(const QByteArray& output) {
        SmartSortToolRun run;
        run.started = true;
        run.exitCode = 0;
        run.output = output;
        return run;
    }
    // Started but with a chosen exit code, unlike notStarted, which carries a launch error.
    static SmartSortToolRun exited(int code) {
        SmartSortToolRun run;
        run.started = true;
        run.exitCode = code;
        return run;
    }
    static SmartSortToolRun notStarted() {
        SmartSortToolRun run;
        run.launchError = QStringLiteral("No such file or directory");
        return run;
    }

private:
    mutable QMutex mutex_;
    QList<Call> calls_;
};

// A recogniser that answers from a function of the call number (0 first).
class ScriptedOCRBackend final : public SmartSortOCRBackend {
public:
    std::function<std::optional<SmartSortOCRResult>(int call, const SmartSortOCRImage&)> answer;
    std::atomic<int> calls{0};

    QString id() const override { return QStringLiteral("scripted"); }
    std::optional<SmartSortOCRResult> recognizeText(const SmartSortOCRImage& image, CancellationToken*) override {
        // The atomic increment gives simultaneous calls different numbers.
        const int call = calls++;
        return answer ? answer(call, image) : std::nullopt;
    }
};

}  // namespace velmoras::test
