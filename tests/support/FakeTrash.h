#pragma once

#include "Velmoras/platform/Trash.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmoras::test {

// A Trash for tests: moves items (a rename) into a temporary folder of its own and records every
// request. It can be told to refuse, like a Trash on a volume without one.
class FakeTrash final : public Trash {
public:
    FakeTrash();

    Result moveToTrash(const QString& path) override;

    // Every later move fails with this reason (an empty reason: a failure without one).
    void setFailing(bool failing, const QString& reason = QStringLiteral("the fake Trash refuses"));

    // The folder trashed items land in.
    QString folder() const { return dir_.path(); }
    // The paths asked for, in order, refused ones included.
    QStringList requests() const;
    // Where each accepted item went, in order.
    QStringList trashedPaths() const;

private:
    QTemporaryDir dir_;
    mutable QMutex mutex_;
    bool failing_ = false;
    QString reason_;
    QStringList requests_;
    QStringList trashed_;
    int counter_ = 0;
};

}  // namespace velmoras::test
