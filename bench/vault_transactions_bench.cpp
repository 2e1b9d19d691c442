// In-place encryption and decryption of a tree against copying it, both as processes, on one
// disk: 1,000 files of 1 MB (arguments: file count, KB per file). Encryption is one folder
// transaction (read, seal, journal, swap, flush); decryption is the decryption run's, in batches.
// Each direction is judged on its own against `cp -a` of the same tree followed by `sync`: at
// most 1.2x its time. The round trip of both is reported beside them.
// Every run is checked: after encryption every file is sealed and no plain one is left, after
// decryption the tree is exactly as it was (content digests).
//
//   build/default/bench/vault_transactions_bench [files] [KB] [harness options]
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionTransactions.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The key and the files of the last encryption, kept in the support folder for the decryption
// tool (a bench's throw-away key on a throw-away tree).
QString keyFile(const QString& support) { return support + u"/bench-key"_s; }
QString listFile(const QString& support) { return support + u"/bench-files"_s; }

bool encryptTree(const QString& tree, const QString& support) {
    DocumentProtectionTransactionEnvironment env;
    env.supportDirectory = support;
    const SecretBytes master = *generateDocumentProtectionMasterKey();
    const auto encrypted = encryptDocumentProtectionFolderTransaction(env, tree, master);
    if (!encrypted.ok()) {
        std::cerr << encrypted.error().message.toStdString() << "\n";
        return false;
    }
    QByteArray list;
    for (const auto& file : encrypted.value())
        list += QByteArray::number(file.plaintext.length) + ' ' + file.plaintext.sha256.toHex() + ' ' +
                file.targetPath.toUtf8() + '\n';
    QFile key(keyFile(support));
    QFile files(listFile(support));
    return QDir().mkpath(support) && key.open(QIODevice::WriteOnly) &&
           key.write(QByteArray(reinterpret_cast<const char*>(master.data()), qsizetype(master.size()))) ==
               qsizetype(master.size()) &&
           files.open(QIODevice::WriteOnly) && files.write(list) == list.size();
}

bool decryptTree(const QString& support) {
    QFile key(keyFile(support));
    QFile files(listFile(support));
    if (!key.open(QIODevice::ReadOnly) || !files.open(QIODevice::ReadOnly)) return false;
    const SecretBytes master = SecretBytes::fromBytes(key.readAll());
    QList<DocumentProtectionDecryptionRequest> requests;
    for (const QByteArray& line : files.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 3) continue;
        requests.append({QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2)), QString(),
                         {parts[0].toLongLong(), QByteArray::fromHex(parts[1])}});
    }
    DocumentProtectionTransactionEnvironment env;
    env.supportDirectory = support;
    for (const auto& back : decryptDocumentProtectionFilesTransaction(env, requests, master)) {
        if (!back.ok()) {
            std::cerr << back.error().message.toStdString() << "\n";
            return false;
        }
    }
    return QFile::remove(keyFile(support)) && QFile::remove(listFile(support));
}

int encryptTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return 2;
    return encryptTree(QString::fromStdString(arguments[0]), QString::fromStdString(arguments[1])) ? 0 : 1;
}

int decryptTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return 2;
    return decryptTree(QString::fromStdString(arguments[1])) ? 0 : 1;
}

int inplaceTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return 2;
    return encryptTool(arguments) == 0 ? decryptTool(arguments) : 1;
}

// How many files of the tree are sealed and how many are not (hidden working files included).
std::pair<int, int> sealedAndPlain(const QString& tree) {
    int sealed = 0;
    int plain = 0;
    QDirIterator it(tree, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        (it.fileName().endsWith(u".vlmrcrypt"_s) ? sealed : plain) += 1;
    }
    return {sealed, plain};
}

QByteArray treeDigest(const QString& tree) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList files;
    for (const QString& sub : QDir(tree).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& name : QDir(tree + u'/' + sub).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            files.append(sub + u'/' + name);
    for (const QString& file : files) {
        QFile f(tree + u'/' + file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        hash.addData(file.toUtf8());
        hash.addData(&f);
    }
    return hash.result();
}

bool makeTree(const QString& tree, int files, int kilobytes) {
    QByteArray block(kilobytes * 1000, '\0');
    quint64 x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < files; ++i) {
        const QString folder = tree + u"/d"_s + QString::number(i / 100);
        if (!QDir().mkpath(folder)) return false;
        for (qsizetype j = 0; j + 8 <= block.size(); j += 8) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            std::memcpy(block.data() + j, &x, 8);
        }
        QFile f(folder + u"/file"_s + QString::number(i) + u".bin"_s);
        if (!f.open(QIODevice::WriteOnly) || f.write(block) != block.size()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("encrypt", encryptTool);
    harness.tool("decrypt", decryptTool);
    harness.tool("inplace", inplaceTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication application(argc, argv);
    const auto& args = harness.arguments();
    const int files = args.size() > 1 ? std::max(10, std::atoi(args[1].c_str())) : 1000;
    const int kilobytes = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 1000;

    QTemporaryDir dir(QString::fromStdString(harness.scratchParent(false)) + u"/vault-tx-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    dir.setAutoRemove(!harness.keep());
    const QString tree = dir.filePath(u"tree"_s);
    const QString copy = dir.filePath(u"copy"_s);
    const QString support = dir.filePath(u"support"_s);
    if (!makeTree(tree, files, kilobytes)) return 2;
    const QByteArray digest = treeDigest(tree);

    const std::string size = std::to_string(files) + " files of " + std::to_string(kilobytes) + " KB";
    const std::vector<std::string> toolArguments{tree.toStdString(), support.toStdString()};
    // The tree in the state a run starts from (the previous run may have left it the other way).
    const auto plainTree = [&] {
        if (QFile::exists(listFile(support))) decryptTree(support);
    };
    const auto sealedTree = [&] {
        if (!QFile::exists(listFile(support))) encryptTree(tree, support);
    };
    const auto copyPeer = [&] {
        return bench::Side::process("cp -a + sync", bench::commandLine({"sh", "-c", "cp -a \"$0\" \"$1\" && sync",
                                                                        tree.toStdString(), copy.toStdString()}))
            .before([&] {
                plainTree();
                QDir(copy).removeRecursively();
            })
            .check([&]() -> bench::RunOutcome {
                if (treeDigest(copy) != digest) return {"the copy differs"};
                return {};
            });
    };
    const auto backAsItWas = [&]() -> bench::RunOutcome {
        if (treeDigest(tree) != digest) return {"the tree differs after decryption"};
        return {};
    };

    harness.compare({.name = "in-place encryption, " + size,
                     .ours = bench::Side::process("encrypt in place", harness.toolCommand("encrypt", toolArguments))
                                 .before(plainTree)
                                 .check([&]() -> bench::RunOutcome {
                                     if (sealedAndPlain(tree) != std::pair{files, 0}) return {"not every file is sealed"};
                                     return {};
                                 }),
                     .peers = {copyPeer()},
                     .atMost = 1.2});
    harness.compare({.name = "in-place decryption, " + size,
                     .ours = bench::Side::process("decrypt in place", harness.toolCommand("decrypt", toolArguments))
                                 .before(sealedTree)
                                 .check(backAsItWas),
                     .peers = {copyPeer()},
                     .atMost = 1.2});
    // Both directions in one process, for the record: two passes over the data against one copy.
    harness.compare({.name = "in-place encryption then decryption (both, reported), " + size,
                     .ours = bench::Side::process("encrypt + decrypt in place", harness.toolCommand("inplace", toolArguments))
                                 .before(plainTree)
                                 .check(backAsItWas),
                     .peers = {copyPeer()},
                     .atMost = 4.0});
    plainTree();
    QDir(copy).removeRecursively();
    return harness.finish();
}
