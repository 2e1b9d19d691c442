/*
 * Reads the few desktop entry keys the uninstaller uses and works out which program an entry
 * starts. `read` loads the file and hands it to `parse`, which fills the fields; `execWords` and
 * `program` derive their answers from the stored `exec` text at each call.
 */
#include "Velmoras/uninstall/engine/DesktopEntryFile.h"

#include "Velmoras/platform/RunningApplicationsDesktopEntries.h"

using namespace Qt::StringLiterals;

namespace velmoras {

std::optional<DesktopEntryFile> DesktopEntryFile::read(const QString& path) {
    const std::optional<QByteArray> content = RunningApplicationsDesktopEntries::readRegularFile(path, 1 << 20);
    if (!content) return std::nullopt;
    if (!content->contains("[Desktop Entry]")) return std::nullopt;
    return parse(*content);
}

DesktopEntryFile DesktopEntryFile::parse(const QByteArray& content) {
    DesktopEntryFile entry;
    bool inGroup = false;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            // Any other group header ends the reading, so the Name and Exec of an action group
            // cannot replace those of the main entry.
            inGroup = line == u"[Desktop Entry]"_s;
            continue;
        }
        if (!inGroup) continue;
        // Cut at the first equals sign: "Exec=env A=1 tool" keeps "env A=1 tool" as its value.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Keys match exactly, so a translated "Name[fr]" is ignored; if a key is repeated, the
        // last one wins.
        if (key == u"Type"_s) entry.type = value;
        else if (key == u"Name"_s) entry.name = value;
        else if (key == u"Exec"_s) entry.exec = value;
        else if (key == u"Icon"_s) entry.icon = value;
        else if (key == u"StartupWMClass"_s) entry.startupWMClass = value;
        else if (key == u"X-Flatpak"_s) entry.flatpakAppId = value;
        else if (key == u"Hidden"_s) entry.hidden = value == u"true"_s;
        else if (key == u"NoDisplay"_s) entry.noDisplay = value == u"true"_s;
    }
    return entry;
}

QStringList DesktopEntryFile::execWords() const {
    QStringList words;
    for (const QString& word : RunningApplicationsDesktopEntries::splitExec(exec)) {
        // Drops only words that are a bare code; "--file=%f" stays.
        if (word.size() == 2 && word.front() == u'%') continue;
        words.append(word);
    }
    return words;
}

QString DesktopEntryFile::program() const {
    QStringList words = execWords();
    qsizetype index = 0;
    if (index < words.size() && (words.at(index) == u"env"_s || words.at(index).endsWith(u"/env"_s))) {
        ++index;
        // For "env -u LANG A=1 /opt/acme/run" the index goes from 1 to 3 to 4 and stops at the
        // program.
        while (index < words.size() && (words.at(index).contains(u'=') || words.at(index).startsWith(u'-'))) {
            const QString& option = words.at(index);
            // These options take the next word as their value.
            const bool takesValue = option == u"-u"_s || option == u"--unset"_s || option == u"-C"_s || option == u"--chdir"_s;
            index += takesValue ? 2 : 1;
        }
    }
    if (index >= words.size()) return {};
    const QString program = words.at(index);
    if ((program == u"flatpak"_s || program.endsWith(u"/flatpak"_s)) && index + 1 < words.size() &&
        words.at(index + 1) == u"run"_s) {
        return {};
    }
    return program;
}

}  // namespace velmoras
