/*
 * Answers both signature checks by exact path lookup in sets filled by the test, so an unlisted
 * path gets false.
 */
#pragma once

#include "Velmoras/platform/CodeSignature.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

namespace velmoras::test {

// Trusts the paths it is told to; counts the questions.
class FakeCodeSignature final : public CodeSignature {
public:
    QSet<QString> trusted;
    QSet<QString> googleSigned;
    // Mutable because the const checks count themselves; atomic for calls from several threads,
    // though the sets have no lock.
    mutable std::atomic<int> trustQuestions{0};
    mutable std::atomic<int> googleQuestions{0};

    bool isTrusted(const QString& path) const override {
        ++trustQuestions;
        return trusted.contains(path);
    }
    bool googleUpdaterSignatureMatches(const QString& path) const override {
        ++googleQuestions;
        return googleSigned.contains(path);
    }
};

}  // namespace velmoras::test
