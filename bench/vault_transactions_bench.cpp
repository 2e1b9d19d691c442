// In-place encryption and decryption of a tree against copying it, both as processes, on one
// disk: 1,000 files of 1 MB (arguments: file count, KB per file) are encrypted in place as one
// folder transaction and then decrypted as the decryption run does, in batches (this program's
// "inplace" tool: read, seal, journal, swap, flush, and back) against `cp -a` of the same tree
// followed by `sync`.
// Target: at most 2x cp's time (at least 0.5x its speed). Every run must leave the tree exactly
// as it was (checked by content digests).
//
//   build/default/bench/vault_transactions_bench [files] [KB] [harness options]
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionTransactions.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

int inplaceTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return 2;
    const QString tree = QString::fromStdString(arguments[0]);
    DocumentProtectionTransactionEnvironment env;
    env.supportDirectory = QString::fromStdString(arguments[1]);
    const SecretBytes master = *generateDocumentProtectionMasterKey();
    const auto encrypted = encryptDocumentProtectionFolderTransaction(env, tree, master);
    if (!encrypted.ok()) {
        std::cerr << encrypted.error().message.toStdString() << "\n";
        return 1;
    }
    QList<DocumentProtectionDecryptionRequest> requests;
    for (const auto& file : encrypted.value())
        requests.append({file.targetPath, QString(), {file.plaintext.length, file.plaintext.sha256}});
    for (const auto& back : decryptDocumentProtectionFilesTransaction(env, requests, master)) {
        if (!back.ok()) {
            std::cerr << back.error().message.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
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

    const std::string name = "in-place encryption and decryption, " + std::to_string(files) + " files of " +
                             std::to_string(kilobytes) + " KB";
    harness.compare({.name = name,
                     .ours = bench::Side::process("encrypt + decrypt in place",
                                                  harness.toolCommand("inplace", {tree.toStdString(), support.toStdString()}))
                                 .check([&]() -> bench::RunOutcome {
                                     if (treeDigest(tree) != digest) return {"the tree differs after the round trip"};
                                     return {};
                                 }),
                     .peers = {bench::Side::process("cp -a + sync",
                                                    bench::commandLine({"sh", "-c", "cp -a \"$0\" \"$1\" && sync",
                                                                        tree.toStdString(), copy.toStdString()}))
                                   .before([&] { QDir(copy).removeRecursively(); })
                                   .check([&]() -> bench::RunOutcome {
                                       if (treeDigest(copy) != digest) return {"the copy differs"};
                                       return {};
                                   })},
                     .atMost = 2.0});
    QDir(copy).removeRecursively();
    return harness.finish();
}
