#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>

namespace velmoras::test {

// The single-quoted words of a shell line, unquoted ('"'"' back to ').
inline QStringList quotedShellWords(const QString& line) {
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'\"'\"')*)'"));
    QStringList words;
    for (auto it = quoted.globalMatch(line); it.hasNext();)
        words << it.next().captured(1).replace(QStringLiteral("'\"'\"'"), QStringLiteral("'"));
    return words;
}

// The file an image, icon or archive line of the studio makes: its last quoted word without an
// ImageMagick coder, or for zip (archive, then folder) and ditto (folder, then archive) the archive.
inline QString studioLineOutput(const QString& line) {
    const QStringList words = quotedShellWords(line);
    if (words.isEmpty()) return {};
    if (line.contains(QStringLiteral("zip'")) && words.size() >= 2) return words.at(words.size() - 2);
    QString out = words.last();
    if (out.startsWith(QStringLiteral("png:"))) out = out.mid(4);
    return out;
}

// A small H.264 + AAC clip made by the real ffmpeg: a 160 x 90 test picture at 10 frames a
// second and a sine tone, `seconds` long. False when ffmpeg could not make it.
inline bool makeTestClip(const QString& path, int seconds) {
    const QString length = QString::number(seconds);
    QProcess make;
    make.start(QStringLiteral("/usr/bin/ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=size=160x90:rate=10:duration=") + length, QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"), QStringLiteral("sine=duration=") + length, QStringLiteral("-c:v"), QStringLiteral("libx264"),
                QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac"), path});
    return make.waitForFinished(60000) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
}

// A temporary root of this test's own (TMPDIR) for as long as it lives: the studio's runs make
// their private folders under it, so the runs of other tests going on at the same time are not
// taken for leftovers.
class TemporaryRootOverride {
public:
    TemporaryRootOverride() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(root_.path())); }
    ~TemporaryRootOverride() {
        if (previous_.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", previous_);
    }
    TemporaryRootOverride(const TemporaryRootOverride&) = delete;
    TemporaryRootOverride& operator=(const TemporaryRootOverride&) = delete;
    bool isValid() const { return root_.isValid(); }

private:
    QTemporaryDir root_;
    QByteArray previous_;
};

// A stand-in for whisper-cli: reads -f, -m and --output-file as the real one does, refuses a
// missing sound file, then runs `body` (which prints segment lines and writes "$base.txt" or
// "$base.srt").
inline QString whisperStandIn(const QTemporaryDir& dir, const QString& name, const QString& body) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write((QStringLiteral("#!/bin/sh\n"
                            "while [ $# -gt 0 ]; do case \"$1\" in -f) wav=\"$2\"; shift;; --output-file) base=\"$2\"; shift;; "
                            "-m) model=\"$2\"; shift;; esac; shift; done\n"
                            "[ -f \"$wav\" ] || { echo 'no wav' >&2; exit 9; }\n") +
             body)
                .toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

}  // namespace velmoras::test
