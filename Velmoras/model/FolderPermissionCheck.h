#pragma once

#include <QString>

#include <utility>

namespace velmoras {

enum class FolderPermissionCheckState { running, ok, problem, unknown };

// The access check of one folder: whether it can be read, written, and a test file created and
// removed in it.
struct FolderPermissionCheck {
    QString path;
    FolderPermissionCheckState state = FolderPermissionCheckState::unknown;
    QString detailFR;
    QString detailEN;
    bool canRead = false;
    bool canWrite = false;
    bool canTouch = false;

    FolderPermissionCheck() = default;
    FolderPermissionCheck(QString path, FolderPermissionCheckState state, QString detailFR, QString detailEN,
                          bool canRead, bool canWrite, bool canTouch)
        : path(std::move(path)), state(state), detailFR(std::move(detailFR)), detailEN(std::move(detailEN)),
          canRead(canRead), canWrite(canWrite), canTouch(canTouch) {}

    bool operator==(const FolderPermissionCheck&) const = default;
};

}  // namespace velmoras
