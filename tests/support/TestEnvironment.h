#pragma once

#include <QString>

namespace velmoras::test {

// The temporary home folder of this test process (HOME and the XDG folders point inside it).
QString temporaryHome();

// Gives the process-wide settings a fresh in-memory store and the preferred languages a fixed
// English answer, and the keychain an empty in-memory one. The test main does this before
// every test.
void resetGlobalState();

}  // namespace velmoras::test
