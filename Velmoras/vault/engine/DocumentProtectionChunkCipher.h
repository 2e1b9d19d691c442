#pragma once

// The record stream of an encrypted file, after its header:
//
//   record     = L (4 bytes, big-endian) ‖ nonce (12) ‖ ciphertext (L - 28) ‖ tag (16)
//   end marker = 4 zero bytes, then nothing
//
// Each record seals one chunk of at most 1 MiB of the plain file with AES-256-GCM under the
// file key (SHA-256 of the master key followed by the header's salt), a fresh random nonce and no
// additional data. A few chunks are read, sealed or opened, and written side by side, each record at
// its own place in the file, so the bytes are those of an in-order writer; progress and
// cancellation are per batch of chunks.
//
// On a memory file system (tmpfs) the output is written through a shared mapping of it: every
// write(2) there holds the file's lock for its page allocation and copy, so writing lanes queue
// behind one another, while lanes that make their own pages present (MADV_POPULATE_WRITE, which
// reports a failure instead of raising SIGBUS) and seal or open straight into them do not; where
// the system allows it, the file's pages are made large ones, several times faster to make. A
// record whose pages cannot be made present, or that lies beyond the mapping, is written with
// pwrite(2), which reports the failure as before; a file system or kernel that refuses the mapping
// gets plain writes throughout. Elsewhere plain writes are used: on a copy-on-write file system a
// mapped page written back to disk may need new space when it is stored to again, and a full disk
// would then raise SIGBUS.

#include "Velmoras/core/Result.h"
#include "Velmoras/vault/engine/DocumentProtectionError.h"
#include "Velmoras/vault/engine/SecretBytes.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>

namespace velmoras {

inline constexpr qint64 documentProtectionRecordOverhead = 28;
// The longest record any writer makes: a full chunk and its nonce and tag.
inline constexpr qint64 documentProtectionMaxRecordLength = 0x100000 + documentProtectionRecordOverhead;

// What the plain side of a stream held: its length and SHA-256 (empty when not asked for),
// worked out while streaming.
struct DocumentProtectionPlaintextDigest {
    qint64 length = 0;
    QByteArray sha256;
};

// The calls through which the output is mapped; tests replace them to play a refusal. An empty
// member is the system's own call.
struct DocumentProtectionOutputMapping {
    // Whether the output (an open descriptor) is written through a mapping: by default on tmpfs only.
    std::function<bool(int fd)> wanted;
    // mmap(2) of the first `length` bytes at `at` (MAP_FIXED over a range reserved for it), shared,
    // read and write: `at`, or MAP_FAILED with errno.
    std::function<void*(void* at, int fd, std::size_t length)> map;
    // madvise(2) with MADV_POPULATE_WRITE: 0, or -1 with errno.
    std::function<int(void* address, std::size_t length)> populate;
    // madvise(2) with MADV_COLLAPSE over one large-page region: 0, or -1 with errno.
    std::function<int(void* address, std::size_t length)> collapse;
};

struct DocumentProtectionChunkOptions {
    // Fractions from 0 to 1, called on the streaming thread after every chunk (and 1.0 at the end).
    std::function<void(double)> progress;
    // Checked before every chunk (encryption) and every length field (decryption).
    const std::atomic<bool>* cancelled = nullptr;
    // Forces the output to stable storage before it is closed.
    bool syncOutput = true;
    // Without syncOutput: starts writing the output's pages to disk before it is closed, without
    // waiting for them (a caller that flushes the whole file system later then waits for less).
    bool startWriteback = false;
    // How many chunks are sealed or opened side by side: 0 lets the stream choose (the processors
    // this thread may run on, at most 8 on a mapped output and 4 otherwise).
    int lanes = 0;
    // Works out the plaintext's SHA-256 beside the cipher (the library records it).
    bool computeDigest = true;
    // Stand-ins for the mapping calls (tests); null: the system's, on tmpfs only.
    const DocumentProtectionOutputMapping* outputMapping = nullptr;
};

using DocumentProtectionChunkResult = Result<DocumentProtectionPlaintextDigest, DocumentProtectionError>;

// The file key of one encrypted file.
SecretBytes deriveDocumentProtectionFileKey(const SecretBytes& masterKey, const QByteArray& salt);

// Writes header, records and end marker of the plain file at `inputPath` to `outputPath`. The
// output's folder is created when missing; something already at `outputPath` (never a folder)
// is replaced; the new file is created exclusively, mode 0600, never through a symbolic link.
// The input must be a regular file reached without a symbolic link.
DocumentProtectionChunkResult encryptDocumentProtectionChunks(const QString& outputPath, const QString& inputPath,
                                                              const SecretBytes& fileKey, const QByteArray& header,
                                                              const DocumentProtectionChunkOptions& options = {});

// Writes the plaintext of the records of `inputPath`, which begin `headerLength` bytes into it, to
// `outputPath` (created as above). The stream must end with the end marker and nothing after
// it; a record longer than a full chunk is refused before anything is read into memory.
DocumentProtectionChunkResult decryptDocumentProtectionChunks(const QString& outputPath, const QString& inputPath,
                                                              qint64 headerLength, const SecretBytes& fileKey,
                                                              const DocumentProtectionChunkOptions& options = {});

}  // namespace velmoras
