#pragma once

#include "Velmoras/platform/DiskImageAttacher.h"
#include "Velmoras/platform/InstallerAssessment.h"
#include "Velmoras/platform/PackageExpander.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QStringList>

#include <functional>

namespace velmoras::test {

// Answers each (type, path) assessment from a table; unknown ones are rejected.
class FakeInstallerAssessment final : public InstallerAssessment {
public:
    QHash<QString, InstallerAssessmentResult> answers;  // key: type + " " + path
    mutable QStringList asked;

    bool isAvailable() const override { return true; }
    InstallerAssessmentResult assess(const QString& type, const QString& path) const override {
        const QString key = type + QLatin1Char(' ') + path;
        asked.append(key);
        return answers.value(key, InstallerAssessmentResult{3, {}, QStringLiteral("rejected")});
    }
};

// "Attaches" an image as fixture folders given in advance; records what is released.
class FakeDiskImageAttacher final : public DiskImageAttacher {
public:
    std::optional<DiskImageAttachment> attachment;
    QStringList released;
    int attached = 0;

    bool isAvailable() const override { return true; }
    std::optional<DiskImageAttachment> attach(const QString&) override {
        ++attached;
        return attachment;
    }
    void detach(const QStringList& releaseList) override {
        for (qsizetype i = releaseList.size() - 1; i >= 0; --i) released.append(releaseList.at(i));
    }
};

// "Expands" a package by writing the given files into the folder.
class FakePackageExpander final : public PackageExpander {
public:
    QList<QPair<QString, QByteArray>> files;  // relative path, content
    bool succeeds = true;
    QString lastFolder;

    bool isAvailable() const override { return true; }
    bool expand(const QString&, const QString& folder) override {
        lastFolder = folder;
        if (!succeeds) return false;
        for (const auto& [relative, content] : files) {
            const QString path = folder + QLatin1Char('/') + relative;
            QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return false;
            file.write(content);
        }
        return true;
    }
};

}  // namespace velmoras::test
