/*
 * Stores each request with its callback and leaves it open until answer() is called. Both kinds of
 * request share one pending slot, so a newer request replaces the earlier callback.
 */
#pragma once

#include "Velmoras/platform/FolderPicker.h"

#include <QList>

namespace velmoras::test {

// Keeps every request; the test answers the open one when it says so.
class FakeFolderPicker final : public FolderPicker {
public:
    void pickFolders(const Request& request, Done done) override {
        requests.append(request);
        pending = std::move(done);
    }
    void pickSaveFile(const SaveRequest& request, Done done) override {
        saveRequests.append(request);
        pending = std::move(done);
    }
    bool isOpen() const { return static_cast<bool>(pending); }
    void answer(Outcome outcome, const QStringList& folders = {}) {
        // Empties the slot before the call, so the callback can open another request without
        // losing it.
        Done done = std::exchange(pending, {});
        if (done) done({outcome, folders});
    }

    QList<Request> requests;
    QList<SaveRequest> saveRequests;
    Done pending;
};

}  // namespace velmoras::test
