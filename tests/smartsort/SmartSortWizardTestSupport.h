/*
 * Builds a smart-sort wizard on live models for tests and supplies what they need: event-loop
 * waiting, files under a temporary home and in-memory groups. The constructor clears the standard
 * folders, creates both models from one context, then hands them to the wizard. Work is awaited by
 * pumping events on the calling thread, so a test starts an action, calls waitIdle and then checks
 * the result.
 */
#pragma once

#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SmartSortWizardState.h"
#include "Velmoras/smartsort/SubfolderAuditModel.h"
#include "tests/support/FakeFolderPicker.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace velmoras::test {

// Runs the event loop until `done` holds (the guard only stops a hung test).
template <typename F>
bool waitUntil(F done) {
    QDeadlineTimer guard(60000);
    while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more after the loop, so a condition met during the last pass still counts; `done`
    // must therefore tolerate repeated calls.
    return done();
}

// The wizard's state on a real smart-sort model and audit, in a chosen language, with a folder
// picker the test answers, over the temporary home.
struct WizardFixture {
    explicit WizardFixture(bool french = false) : language(french ? QStringLiteral("fr") : QStringLiteral("en")) {
        for (const char* folder : {"Desktop", "Documents", "Downloads", "Pictures", "Movies", "Music", "Work"})
            QDir(home + u'/' + QLatin1String(folder)).removeRecursively();
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool) { log.append(line); };
        // Reads the field at call time, so a test can change `language` after construction. The
        // captured `this` ties the models to the fixture's lifetime.
        context.languageCode = [this] { return language; };
        model = std::make_unique<SmartSortModel>(context);
        audit = std::make_unique<SubfolderAuditModel>(context);
        wizard.setLanguageSource([this] { return language; });
        wizard.setFolderPicker(&picker);
        wizard.setHomePath(home);
        wizard.setModels(model.get(), audit.get());
    }
    ~WizardFixture() {
        // Lets running work finish while the models and wizard still exist, then detaches the
        // models before the folders are deleted.
        waitIdle();
        wizard.setModels(nullptr, nullptr);
        for (const char* folder : {"Desktop", "Documents", "Downloads", "Pictures", "Movies", "Music", "Work"})
            QDir(home + u'/' + QLatin1String(folder)).removeRecursively();
    }
    void waitIdle() {
        if (!model) return;
        waitUntil([this] {
            return !model->smartSortScanBusy() && !model->smartSortOrganizeBusy() && !model->smartSortUndoBusy() &&
                   !audit->subfolderAuditBusy();
        });
    }
    void write(const QString& relative, qint64 size = 1) {
        // Opening a file for writing does not create its parent folders. For example,
        // write("Work/a.txt", 3) makes Work and then a file holding "xxx".
        QDir().mkpath(QFileInfo(home + u'/' + relative).absolutePath());
        QFile f(home + u'/' + relative);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(size, 'x'));
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(home + u'/' + relative); }

    QString language;
    QString home = temporaryHome();
    QStringList log;
    std::unique_ptr<SmartSortModel> model;
    std::unique_ptr<SubfolderAuditModel> audit;
    FakeFolderPicker picker;
    // Declared last so that it is destroyed first, before the picker and the models it was given
    // by raw pointer.
    SmartSortWizardState wizard;
};

// A group of files with the given sizes, all selected.
inline SmartSortGroup groupOf(SmartSortFileCategory category, const QString& folder, const QList<QPair<QString, qint64>>& files) {
    SmartSortGroup group;
    group.category = category;
    group.suggestedFolderName = folder;
    group.destinationBase = QStringLiteral("/dest");
    for (const auto& [name, size] : files) {
        SmartSortFileItem item;
        item.fileName = name;
        // The path is only text and no file is created: {"a.pdf", 10} becomes "/src/a.pdf" with
        // sizeBytes 10.
        item.path = QStringLiteral("/src/") + name;
        item.sizeBytes = size;
        item.category = category;
        item.isSelected = true;
        group.items.append(item);
    }
    return group;
}

}  // namespace velmoras::test
