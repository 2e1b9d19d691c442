/*
 * Answers no to both signature questions for every path, without touching the disk.
 */
#include "Velmoras/platform/CodeSignature.h"

namespace velmoras {

bool UnsignedCodeSignature::isTrusted(const QString&) const { return false; }

bool UnsignedCodeSignature::googleUpdaterSignatureMatches(const QString&) const { return false; }

}  // namespace velmoras
