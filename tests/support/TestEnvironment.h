#pragma once

#include <QString>

namespace velmoras::test {

class FakeFileRevealer;
class FakeTrash;

// The temporary home folder of this test process (HOME and the XDG folders point inside it).
QString temporaryHome();

// Gives the process-wide settings a fresh in-memory store and the preferred languages a fixed
// English answer, the keychain an empty in-memory one, the Trash a fresh FakeTrash and the file
// revealer a fresh FakeFileRevealer. The test
// main does this before every test.
void resetGlobalState();

// The FakeTrash installed as Trash::current() for the running test.
FakeTrash& fakeTrash();

// The FakeFileRevealer installed as FileRevealer::shared() for the running test.
FakeFileRevealer& fakeFileRevealer();

}  // namespace velmoras::test
