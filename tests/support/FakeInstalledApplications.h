#pragma once

#include "Velmoras/platform/InstalledApplications.h"

#include <QMutex>

namespace velmoras {

// Installed applications given by the test.
class FakeInstalledApplications final : public InstalledApplications {
public:
    QList<InstalledApplicationEntry> list() override;
    void setEntries(QList<InstalledApplicationEntry> entries);

private:
    QMutex mutex_;
    QList<InstalledApplicationEntry> entries_;
};

}  // namespace velmoras
