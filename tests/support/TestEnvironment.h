#pragma once

#include <QString>

namespace velmoras::test {

class FakeTrash;

// The temporary home folder of this test process (HOME and the XDG folders point inside it).
QString temporaryHome();

// Gives the process-wide settings a fresh in-memory store and the preferred languages a fixed
// English answer, the keychain an empty in-memory one and the Trash a fresh FakeTrash. The test
// main does this before every test.
void resetGlobalState();

// The FakeTrash installed as Trash::current() for the running test.
FakeTrash& fakeTrash();

}  // namespace velmoras::test
