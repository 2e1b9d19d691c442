#pragma once

#include <QString>

namespace velmoras {

// Whether code on disk carries a trusted signature, and whether its signing details name
// Google's updater (or Apple). Answers block the calling thread while the signature tools run;
// any thread.
class CodeSignature {
public:
    virtual ~CodeSignature() = default;

    // Accepted by the system's assessment, or validly signed with a developer identity.
    virtual bool isTrusted(const QString& path) const = 0;
    // The signing details name Google's signing team, Google LLC or Apple's application signing.
    virtual bool googleUpdaterSignatureMatches(const QString& path) const = 0;
};

// Linux: executables carry no code signature to verify here, so nothing is trusted and no tool
// runs; the generic-rule downgrade and the updater allow-list therefore never apply.
class UnsignedCodeSignature final : public CodeSignature {
public:
    bool isTrusted(const QString& path) const override;
    bool googleUpdaterSignatureMatches(const QString& path) const override;
};

}  // namespace velmoras
