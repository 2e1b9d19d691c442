// The vault's cryptography against OpenSSL's own command-line figures:
//  - streaming a 1 GiB file (default; first argument: MiB) through the record cipher on a memory
//    file system, encryption and decryption each, as a throughput judged against the whole of
//    `openssl speed -evp aes-256-gcm` on one core (measured at the start of the run, 1 MiB
//    blocks): the stream seals its chunks side by side, so one core's figure is the bar, not the
//    70 % a one-lane stream would be held to; both in this process's timing (the openssl figure is
//    its own in-process loop).
//    The same runs with the plaintext's SHA-256 worked out beside the cipher are reported too:
//    the digest runs on one core and bounds them at SHA-256's own speed; and the stream on exactly
//    four workers (lanes), judged against 2.5 times the one-core figure;
//    The file system's own bound is reported beside them: a plain copy of the file to a new one
//    there, from one thread. /dev/shm is used unless --dir (or TMPDIR) names a tmpfs. Where the
//    system allows it the stream makes the new file's pages large ones, since making 4 KiB pages
//    one by one would bound it well below the cipher; the plain copy has no such help;
//  - the same encryption as a process beside `cp` of the file (a reference, at most 2x);
//  - a 600,000-iteration PBKDF2-HMAC-SHA256 derivation (this program's "kdf" tool), both as
//    processes, against `openssl kdf` with the same count, secret and salt; target at most 1.1x.
//    Every run's key must equal openssl's.
//
//   build/default/bench/vault_cipher_bench [MiB] [harness options]
#include "Velmoras/vault/engine/DocumentProtectionChunkCipher.h"
#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <iostream>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const QByteArray kdfSalt = QByteArrayLiteral("0123456789abcdef");
const QString kdfSecret = u"correct horse battery"_s;
constexpr qint64 kdfIterations = 600000;
// The stream on four workers against one core's figure.
constexpr double fourWorkerFactor = 2.5;

int kdfTool(const std::vector<std::string>& arguments) {
    const auto key = deriveDocumentProtectionKey(kdfSecret, kdfSalt, kdfIterations, 32);
    if (!key) return 1;
    const std::string hex = key->toByteArray().toHex().toUpper().toStdString();
    if (!arguments.empty()) {
        QFile out(QString::fromStdString(arguments[0]));
        if (!out.open(QIODevice::WriteOnly)) return 1;
        out.write(QByteArray::fromStdString(hex));
    }
    return 0;
}

// `openssl speed` throughput on one core, in bytes a second, for 1 MiB blocks.
std::optional<double> opensslSpeed() {
    FILE* pipe = ::popen("openssl speed -seconds 3 -bytes 1048576 -evp aes-256-gcm 2>/dev/null", "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
    const auto at = output.rfind("AES-256-GCM");
    if (at == std::string::npos) return std::nullopt;
    const double kilobytes = std::atof(output.c_str() + at + 11);  // "1234567.89k": 1000-byte units a second
    return kilobytes > 0 ? std::optional<double>(kilobytes * 1000.0) : std::nullopt;
}

bool makePlainFile(const QString& path, qint64 bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray block(1 << 20, '\0');
    quint64 x = 88172645463325252ULL;
    for (qint64 written = 0; written < bytes; written += block.size()) {
        for (qsizetype i = 0; i < block.size(); i += 8) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            std::memcpy(block.data() + i, &x, 8);
        }
        const qint64 n = std::min<qint64>(block.size(), bytes - written);
        if (file.write(block.constData(), n) != n) return false;
    }
    return true;
}

bool onTmpfs(const QString& folder) {
    struct statfs fs {};
    return ::statfs(QFile::encodeName(folder).constData(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// The folder given with --dir (or the temporary folder) when it is a tmpfs, one mounted with huge
// pages say; else /dev/shm; else the harness's memory file system.
QString memoryFolder(bench::BenchHarness& harness) {
    const QString given = QString::fromStdString(harness.scratchParent(false));
    if (onTmpfs(given)) return given;
    if (QFileInfo(u"/dev/shm"_s).isDir() && QFileInfo(u"/dev/shm"_s).isWritable()) return u"/dev/shm"_s;
    return QString::fromStdString(harness.scratchParent(true));
}

}  // namespace

// Streams a file into an encrypted one under a fixed key (the comparison with cp).
int encryptTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return 2;
    const SecretBytes fileKey = SecretBytes::fromBytes(QByteArray(32, '\x42'));
    const QByteArray header = encodeDocumentProtectionFileHeader(u"plain.bin"_s, QByteArray(16, '\x5A'), 240000, 1048576);
    const auto result = encryptDocumentProtectionChunks(QString::fromStdString(arguments[1]),
                                                        QString::fromStdString(arguments[0]), fileKey, header);
    return result.ok() ? 0 : 1;
}

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("kdf", kdfTool);
    harness.tool("encrypt", encryptTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication application(argc, argv);
    const auto& args = harness.arguments();
    const qint64 mebibytes = args.size() > 1 ? std::max(16L, std::atol(args[1].c_str())) : 1024;
    const qint64 size = mebibytes << 20;

    QTemporaryDir dir(memoryFolder(harness) + u"/vault-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString plain = dir.filePath(u"plain.bin"_s);
    const QString encrypted = dir.filePath(u"plain.bin.vlmrcrypt"_s);
    const QString decrypted = dir.filePath(u"back.bin"_s);
    if (!makePlainFile(plain, size)) return 2;

    const SecretBytes master = *generateDocumentProtectionMasterKey();
    const QByteArray salt(16, '\x5A');
    const SecretBytes fileKey = deriveDocumentProtectionFileKey(master, salt);
    const QByteArray header = encodeDocumentProtectionFileHeader(u"plain.bin"_s, salt, 240000, 1048576);
    DocumentProtectionChunkOptions options;  // output synced, as the transactions write it

    const std::optional<double> peer = opensslSpeed();
    if (!peer) {
        std::cerr << "openssl speed gave no AES-256-GCM figure\n";
        return 2;
    }
    std::cout << "openssl speed -evp aes-256-gcm, 1 MiB blocks, one core: " << *peer / 1e6 << " MB/s\n";
    const double limit = *peer / 1e6;

    // The record stream as the format defines it, judged; then with the plaintext digest the
    // library records beside it (SHA-256 runs on one core beside the cipher), reported.
    // Then the same stream on four workers exactly, judged against 2.5 times one core.
    struct Run {
        bool digest;
        int lanes;
    };
    for (const Run each : {Run{false, 0}, Run{true, 0}, Run{false, 4}}) {
        const bool digest = each.digest;
        DocumentProtectionChunkOptions run = options;
        run.computeDigest = digest;
        run.lanes = each.lanes;
        const std::string suffix = digest ? ", with the plaintext digest" : each.lanes == 4 ? ", four workers" : "";
        const std::optional<double> judged =
            digest ? std::nullopt : std::optional<double>(each.lanes == 4 ? fourWorkerFactor * limit : limit);
        const std::string sizeText = std::to_string(mebibytes) + " MiB on tmpfs";
        const std::string encryptionName = "stream encryption, " + sizeText + suffix;
        const std::string decryptionName = "stream decryption, " + sizeText + suffix;
        if (harness.wants(encryptionName)) {
            harness.measure({.name = encryptionName,
                             .unit = "MB/s",
                             .sample = [&, run]() -> std::optional<double> {
                                 QFile::remove(encrypted);
                                 const double start = bench::now();
                                 const auto result = encryptDocumentProtectionChunks(encrypted, plain, fileKey, header, run);
                                 const double seconds = bench::now() - start;
                                 if (!result.ok() || result.value().length != size) return std::nullopt;
                                 return double(size) / seconds / 1e6;
                             },
                             .limit = judged,
                             .higherIsBetter = true});
        }
        if (harness.wants(decryptionName)) {
            if (!QFileInfo::exists(encrypted) &&
                !encryptDocumentProtectionChunks(encrypted, plain, fileKey, header, options).ok())
                return 2;
            harness.measure({.name = decryptionName,
                             .unit = "MB/s",
                             .sample = [&, run]() -> std::optional<double> {
                                 QFile::remove(decrypted);
                                 const double start = bench::now();
                                 const auto result =
                                     decryptDocumentProtectionChunks(decrypted, encrypted, header.size(), fileKey, run);
                                 const double seconds = bench::now() - start;
                                 QFile::remove(decrypted);
                                 if (!result.ok() || result.value().length != size) return std::nullopt;
                                 return double(size) / seconds / 1e6;
                             },
                             .limit = judged,
                             .higherIsBetter = true});
        }
    }
    // The memory file system's own bound, reported: the plain file copied to a new file there in
    // 4 MiB reads and writes from one thread (no cipher), its new pages made as the file system
    // makes them.
    if (harness.wants("plain copy")) {
        const QString target = dir.filePath(u"copied.bin"_s);
        harness.measure({.name = "plain copy of the " + std::to_string(mebibytes) + " MiB file there, one thread",
                         .unit = "MB/s",
                         .sample = [&]() -> std::optional<double> {
                             QFile::remove(target);
                             std::vector<unsigned char> block(4 << 20);
                             const double start = bench::now();
                             const int in = ::open(QFile::encodeName(plain).constData(), O_RDONLY | O_CLOEXEC);
                             const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                             bool ok = in >= 0 && out >= 0;
                             qint64 copied = 0;
                             while (ok) {
                                 const ssize_t n = ::read(in, block.data(), block.size());
                                 if (n <= 0) {
                                     ok = n == 0;
                                     break;
                                 }
                                 ok = ::write(out, block.data(), size_t(n)) == n;
                                 copied += n;
                             }
                             if (in >= 0) ::close(in);
                             if (out >= 0) ok = ::close(out) == 0 && ok;
                             const double seconds = bench::now() - start;
                             QFile::remove(target);
                             return ok && copied == size ? std::optional<double>(double(size) / seconds / 1e6) : std::nullopt;
                         },
                         .limit = std::nullopt,
                         .higherIsBetter = true});
    }
    // What the file system itself allows: a plain copy of the same file (in the kernel, no
    // user-space copy), both as processes. Our own reference bar: at most twice cp's time for
    // reading, sealing, hashing and a synced write.
    if (harness.wants("copy")) {
        const std::string copy = dir.filePath(u"copy.bin"_s).toStdString();
        const std::string sealed = encrypted.toStdString();
        harness.compare({.name = "stream encryption beside a plain copy, " + std::to_string(mebibytes) + " MiB on tmpfs",
                         .ours = bench::Side::process("encryption (digest, fsync)",
                                                      harness.toolCommand("encrypt", {plain.toStdString(), sealed}))
                                     .before([&] { QFile::remove(encrypted); }),
                         .peers = {bench::Side::process("cp", bench::commandLine({"cp", plain.toStdString(), copy}))
                                       .before([copy] { QFile::remove(QString::fromStdString(copy)); })},
                         .atMost = 2.0});
        QFile::remove(QString::fromStdString(copy));
    }
    QFile::remove(plain);
    QFile::remove(encrypted);

    const std::string oursKey = dir.filePath(u"ours.key"_s).toStdString();
    const std::string theirKey = dir.filePath(u"openssl.key"_s).toStdString();
    auto sameKey = [&]() -> bench::RunOutcome {
        QFile ours(QString::fromStdString(oursKey)), theirs(QString::fromStdString(theirKey));
        if (!ours.open(QIODevice::ReadOnly) || !theirs.open(QIODevice::ReadOnly)) return {"a key file is missing"};
        const QByteArray a = ours.readAll().trimmed(), b = theirs.readAll().trimmed().replace(":", "");
        if (a.isEmpty() || a != b) return {"derived keys differ"};
        return {};
    };
    harness.compare({.name = "PBKDF2-HMAC-SHA256, 600,000 iterations",
                     .ours = bench::Side::process("envelope key derivation", harness.toolCommand("kdf", {oursKey})),
                     .peers = {bench::Side::process(
                                   "openssl kdf",
                                   bench::commandLine({"openssl", "kdf", "-keylen", "32", "-kdfopt", "digest:SHA256",
                                                       "-kdfopt", "pass:" + kdfSecret.toStdString(), "-kdfopt",
                                                       "salt:" + kdfSalt.toStdString(), "-kdfopt",
                                                       "iter:" + std::to_string(kdfIterations), "PBKDF2"},
                                                      theirKey))
                                   .check(sameKey)},
                     .atMost = 1.1});
    return harness.finish();
}
