/*
 * Decides from a path's names, file mode and first bytes whether a preview may open it. The name
 * as given is judged first, then the resolved target's existence and name. A folder that gets this
 * far is accepted; a file must also lack execute permission and not begin like a program.
 */
#include "Velmoras/core/files/PreviewPolicy.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Suffixes of programs, scripts, launchers and libraries, lower-case.
const QStringList& runnableSuffixes() {
    static const QStringList suffixes{
        u"app"_s,     u"desktop"_s, u"sh"_s,      u"bash"_s,  u"zsh"_s,   u"ksh"_s,     u"csh"_s,   u"fish"_s,
        u"command"_s, u"tool"_s,    u"py"_s,      u"pyc"_s,   u"pl"_s,    u"rb"_s,      u"php"_s,   u"js"_s,
        u"mjs"_s,     u"jar"_s,     u"run"_s,     u"bin"_s,   u"out"_s,   u"appimage"_s, u"exe"_s,  u"msi"_s,
        u"bat"_s,     u"cmd"_s,     u"com"_s,     u"ps1"_s,   u"vbs"_s,   u"scpt"_s,    u"applescript"_s,
        u"workflow"_s, u"action"_s, u"so"_s,      u"dylib"_s, u"bundle"_s, u"plugin"_s, u"kext"_s,  u"deb"_s,
        u"rpm"_s,     u"pkg"_s,     u"mpkg"_s,    u"flatpakref"_s, u"snap"_s, u"service"_s, u"terminal"_s,
        u"webloc"_s,  u"url"_s,     u"inetloc"_s, u"lnk"_s,
    };
    return suffixes;
}

bool hasRunnableSuffix(const QString& fileName) {
    const QString name = fileName.toLower();
    // For "libz.so.1.2" the last dot leaves only "2", which is not in the list, so this pattern
    // catches the ".so.1.2" ending instead.
    static const QRegularExpression versionedLibrary(u"\\.so(\\.\\d+)+$"_s);
    if (versionedLibrary.match(name).hasMatch()) return true;
    const qsizetype dot = name.lastIndexOf(u'.');
    // No dot gives -1 and no suffix; a dot at 0 counts, so ".sh" is runnable.
    return dot >= 0 && runnableSuffixes().contains(name.mid(dot + 1));
}

// An ELF or Mach-O image, or a script that names its interpreter.
bool startsLikeProgram(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(4);
    // The literal is split because the E would otherwise be read as another hex digit of the
    // escape.
    if (head.startsWith("#!") || head == QByteArray("\x7f" "ELF", 4)) return true;
    static const QList<QByteArray> machO{QByteArray::fromHex("feedface"), QByteArray::fromHex("feedfacf"),
                                          QByteArray::fromHex("cefaedfe"), QByteArray::fromHex("cffaedfe"),
                                          QByteArray::fromHex("cafebabe")};
    return machO.contains(head);
}

}  // namespace

bool PreviewPolicy::mayOpenForPreview(const QString& path) {
    const QFileInfo link(path);
    if (hasRunnableSuffix(link.fileName())) return false;
    // A broken link has an empty canonical path, so exists() refuses it.
    const QFileInfo info(link.isSymLink() ? link.canonicalFilePath() : path);
    if (!info.exists()) return false;
    if (hasRunnableSuffix(info.fileName())) return false;
    // Must precede the permission test, where a folder's search permission would read as
    // executable.
    if (info.isDir()) return true;  // a plain folder opens in the file manager
    if (info.isExecutable()) return false;
    return !startsLikeProgram(info.filePath());
}

}  // namespace velmoras
