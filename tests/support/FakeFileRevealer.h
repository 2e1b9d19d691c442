#pragma once

#include "Velmoras/platform/FileRevealer.h"

#include <QStringList>

namespace velmoras::test {

// Records every path it is asked to show and answers at once with a set outcome.
class FakeFileRevealer final : public FileRevealer {
public:
    void reveal(const QString& path, Done done) override {
        revealedPaths.append(path);
        if (done) done(outcome);
    }

    QStringList revealedPaths;
    Outcome outcome = Outcome::selected;
};

}  // namespace velmoras::test
