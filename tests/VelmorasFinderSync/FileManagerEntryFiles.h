#pragma once

// Reading the file managers' entry files the way the file managers read them.
#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

namespace velmoras::test {

using Groups = std::map<QString, std::map<QString, QString>>;

// The key files of Dolphin's service menus and Nemo's actions: [Group] lines and Key=Value.
inline Groups readKeyFile(const QString& path) {
    Groups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return groups;
    QString group;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            groups[group];
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0) groups[group][line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return groups;
}

// An Exec line split as the file managers split it (double quotes with backslash escapes),
// `%F` standing for the selected files, `%P` for the current folder and `%%` for "%".
inline QStringList expandExec(const QString& exec, const QStringList& files, const QString& folder) {
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size()) word += exec[++i];
            else if (c == u'"') quoted = false;
            else word += c;
        } else if (c == u'"') {
            quoted = inWord = true;
        } else if (c == u' ') {
            if (inWord) words.append(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.append(word);
    QStringList argv;
    for (const QString& w : words) {
        if (w == QStringLiteral("%F")) argv += files;
        else if (w == QStringLiteral("%P")) argv.append(folder);
        else argv.append(QString(w).replace(QStringLiteral("%%"), QStringLiteral("%")));
    }
    return argv;
}

}  // namespace velmoras::test
