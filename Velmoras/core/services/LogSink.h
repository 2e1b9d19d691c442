#pragma once

#include <QString>

namespace velmoras {

// Where a service writes its log lines (the view model's log).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void appendLog(const QString& line, bool isError) = 0;
};

}  // namespace velmoras
