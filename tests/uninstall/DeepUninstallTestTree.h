#pragma once

// A macOS-shaped disk in a temporary folder: a system root ("/Applications", "/Library", ...)
// and a home folder below it, with helpers to write bundles and property lists.

#include "Velmoras/uninstall/engine/DeepUninstallNative.h"
#include "tests/support/FixtureTree.h"

#include <QString>
#include <QStringList>

namespace velmoras::test {

class DeepUninstallTestTree {
public:
    DeepUninstallTestTree() : system_(tree_.makeDir(QStringLiteral("sys"))), home_(tree_.makeDir(QStringLiteral("home/u"))) {}

    const QString& system() const { return system_; }
    const QString& home() const { return home_; }
    FixtureTree& tree() { return tree_; }

    // "~/x" in the home folder, "@/x" below the system root, anything else as given.
    QString resolve(const QString& path) const {
        if (path.startsWith(u"~/")) return home_ + path.mid(1);
        if (path.startsWith(u"@/")) return system_ + path.mid(1);
        return path;
    }
    QString file(const QString& path, const QByteArray& content = {}) {
        const QString full = resolve(path);
        tree_.writeFile(relative(full), content);
        return full;
    }
    QString folder(const QString& path) {
        const QString full = resolve(path);
        tree_.makeDir(relative(full));
        return full;
    }
    QString link(const QString& path, const QString& target) {
        const QString full = resolve(path);
        tree_.makeSymlink(relative(full), resolve(target));
        return full;
    }

    // An XML property list of text keys: values are texts, or arrays written "[a,b]".
    static QByteArray plist(const QList<std::pair<QString, QString>>& entries) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        for (const auto& [key, value] : entries) {
            xml += "<key>" + key.toUtf8() + "</key>";
            if (value.startsWith(u'[') && value.endsWith(u']')) {
                xml += "<array>";
                for (const QString& item : value.mid(1, value.size() - 2).split(u',', Qt::SkipEmptyParts)) {
                    xml += "<string>" + item.toUtf8() + "</string>";
                }
                xml += "</array>";
            } else {
                xml += "<string>" + value.toUtf8() + "</string>";
            }
        }
        xml += "</dict></plist>\n";
        return xml;
    }

    // A bundle with an Info.plist.
    QString bundle(const QString& path, const QList<std::pair<QString, QString>>& info) {
        const QString full = resolve(path);
        file(full + QStringLiteral("/Contents/Info.plist"), plist(info));
        return full;
    }

    std::shared_ptr<const DeepUninstallNative::Platform> macOS() const { return DeepUninstallNative::Platform::macOS(system_); }
    std::shared_ptr<const DeepUninstallNative::Platform> freedesktop() const { return freedesktopAt(system_); }
    // The same table for the system root of a tree made elsewhere (another process's).
    static std::shared_ptr<const DeepUninstallNative::Platform> freedesktopAt(const QString& system) {
        auto table = std::make_shared<DeepUninstallNative::Platform>(*DeepUninstallNative::Platform::freedesktop(system));
        table->useXdgEnvironment = false;
        return table;
    }

private:
    QString relative(const QString& full) const { return full.mid(tree_.root().size() + 1); }

    FixtureTree tree_;
    QString system_;
    QString home_;
};

}  // namespace velmoras::test
