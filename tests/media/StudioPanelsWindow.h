#pragma once

// The studio and queue models in one language, and an offscreen window drawing two studio panels
// one above the other as the media workspace hosts them. Screen tests of the studio panels mix
// this in beside their gtest fixture.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "tests/support/QmlTestHelper.h"

#include <QDir>
#include <QQuickWindow>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace velmoras::test {

struct StudioPanel {
    const char* type;
    const char* objectName;
    int height;
};

class StudioPanelsWindow {
protected:
    // The three models over `language`; queue ticks are held back so only the test moves them.
    void makeStudioModels() {
        FeatureContext context;
        context.appendLog = [](const QString&, bool) {};
        context.languageCode = [this] { return language; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        media->progressTickMs = 3600000;
    }
    // Draws `first` above `second` on the studio model, in the fixture's language.
    void drawPanels(const StudioPanel& first, const StudioPanel& second) {
        qml.setContextObject(QStringLiteral("studioModel"), studio.get());
        qml.setContextValue(QStringLiteral("french"), language == QStringLiteral("fr"));
        const QString source = QStringLiteral(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Media
DarkWindow {
    width: 1100; height: %1
    visible: true
    color: Theme.rootBackgroundTop
    Column {
        anchors.fill: parent
        %2 { objectName: "%3"; width: parent.width; height: %4; studio: studioModel; fr: french }
        %5 { objectName: "%6"; width: parent.width; height: %7; studio: studioModel; fr: french }
    }
}
)")
                                   .arg(first.height + second.height)
                                   .arg(QString::fromLatin1(first.type), QString::fromLatin1(first.objectName))
                                   .arg(first.height)
                                   .arg(QString::fromLatin1(second.type), QString::fromLatin1(second.objectName))
                                   .arg(second.height);
        root = qml.createFromSource(source.toUtf8());
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        settle();
    }

    static void settle() { QmlTestHelper::processEvents(60); }
    // With VELMORAS_SHOTS_DIR set, the window as drawn now, named after the state and language.
    void shot(const QString& name) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty() || !window) return;
        QDir().mkpath(dir);
        QmlTestHelper::processEvents(300);
        window->grabWindow().save(dir + QLatin1Char('/') + name + QLatin1Char('-') + language + QStringLiteral(".png"));
    }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    QString text(const QString& name) const { return textOfObject(root.get(), name); }
    bool enabled(const QString& name) const { return isObjectEnabled(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    static QString s(const char* text) { return QString::fromUtf8(text); }

    QString language;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

}  // namespace velmoras::test
