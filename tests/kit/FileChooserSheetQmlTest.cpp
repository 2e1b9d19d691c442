// The kit's multi-file chooser sheet drawn offscreen over a real folder, in French and in
// English: a tick in a long list scrolled down leaves the list where it was (the first row on
// screen and the current row), a large folder is read behind a busy mark while the window keeps
// answering, and each row shows its size and date in the sheet's language. Any QML warning fails.
// With VELMORAS_SHOTS_DIR set, each state is also saved as an image there.
#include "Velmoras/core/files/MultiFileChooser.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/QmlTestHelper.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

struct LanguageCase {
    const char* name;
    bool french;
};

bool settleUntil(const std::function<bool()>& condition, int msecs = 10000) {
    const QDeadlineTimer deadline(msecs);
    while (!condition() && !deadline.hasExpired()) QmlTestHelper::processEvents(10);
    return condition();
}

class FileChooserSheetQmlTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        chooser.setLanguageSource([this] { return GetParam().french; });
        qml.setContextObject(u"fileChooser"_s, &chooser);
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
DarkWindow {
    width: 640; height: 560
    visible: true
    VLFileChooserSheet { anchors.fill: parent; chooser: fileChooser }
}
)");
        ASSERT_NE(root, nullptr);
    }
    QString pick(const QString& french, const QString& english) const { return GetParam().french ? french : english; }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    QQuickItem* list() const { return qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"fileChooserList"_s)); }
    int listCount() const { return list() ? list()->property("count").toInt() : -1; }
    // The row at the top edge of the list's view.
    int firstVisibleRow() const {
        int row = -1;
        QMetaObject::invokeMethod(list(), "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, 10.0),
                                  Q_ARG(qreal, list()->property("contentY").toReal() + 1));
        return row;
    }
    void click(const QString& name) {
        QObject* item = findByObjectName(root.get(), name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
        QmlTestHelper::processEvents(20);
    }
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (dir.isEmpty() || !window) return;
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u"/file-chooser-"_s + state + u'-' + QString::fromUtf8(GetParam().name) + u".png"_s);
    }
    // `count` files named file-000.txt …, 100 bytes each.
    QString folderOf(int count) {
        for (int i = 0; i < count; ++i)
            tree.writeFile(u"many/file-%1.txt"_s.arg(i, 3, 10, QLatin1Char('0')), QByteArray(100, 'x'));
        return tree.path(u"many"_s);
    }

    FixtureTree tree;
    MultiFileChooser chooser;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
};

}  // namespace

// Scrolled down a few hundred rows with a current row, a tick (by a click, and by the chooser)
// redraws the ticked rows only: the same row stays at the top and the current row stays current.
TEST_P(FileChooserSheetQmlTest, ATickKeepsTheScrollPositionAndTheCurrentRow) {
    const QString folder = folderOf(300);
    chooser.begin({u"Pick"_s, {}, folder}, [](std::optional<QStringList>) {});
    ASSERT_TRUE(chooser.waitForListing());
    ASSERT_TRUE(settleUntil([this] { return listCount() == 300; }));
    QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, 200), Q_ARG(int, 1));  // ListView.Beginning
    list()->setProperty("currentIndex", 205);
    QmlTestHelper::processEvents(20);
    const int top = firstVisibleRow();
    const qreal contentY = list()->property("contentY").toReal();
    ASSERT_GT(top, 150) << "scrolled well down the list";

    click(u"fileChooserRow_file-205.txt"_s);
    chooser.toggle(folder + u"/file-207.txt"_s);
    QmlTestHelper::processEvents(20);
    EXPECT_EQ(firstVisibleRow(), top);
    EXPECT_EQ(list()->property("contentY").toReal(), contentY);
    EXPECT_EQ(list()->property("currentIndex").toInt(), 205);
    EXPECT_EQ(chooser.ticked(), (QStringList{folder + u"/file-205.txt"_s, folder + u"/file-207.txt"_s}));
    EXPECT_EQ(textOf(u"fileChooserCount"_s), pick(u"2 fichier(s) sélectionné(s)"_s, u"2 file(s) selected"_s));
    EXPECT_EQ(textOf(u"fileChooserSize_file-205.txt"_s), pick(u"100 octets"_s, u"100 bytes"_s));
    EXPECT_FALSE(textOf(u"fileChooserDate_file-205.txt"_s).isEmpty());
    shot(u"ticked-scrolled"_s);

    // Taking a tick off keeps them too.
    click(u"fileChooserRow_file-205.txt"_s);
    EXPECT_EQ(firstVisibleRow(), top);
    EXPECT_EQ(list()->property("currentIndex").toInt(), 205);
    EXPECT_EQ(chooser.ticked(), QStringList{folder + u"/file-207.txt"_s});
}

// While a folder is read the sheet shows its busy mark and the window keeps answering; the rows
// come once the reading ends. A real folder of many files is read the same way.
TEST_P(FileChooserSheetQmlTest, AFolderIsReadBehindABusyMarkWhileTheWindowAnswers) {
    const QString folder = folderOf(3);
    QSemaphore release;
    QThread* readingThread = nullptr;
    chooser.setLister([&](const QString& path, const QStringList& patterns, const JobContext& context) {
        readingThread = QThread::currentThread();
        release.acquire();
        return MultiFileChooser::listFolder(path, patterns, context);
    });
    chooser.begin({u"Pick"_s, {}, folder}, [](std::optional<QStringList>) {});
    ASSERT_TRUE(settleUntil([this] { return shown(u"fileChooserBusy"_s); }));
    EXPECT_EQ(textOf(u"fileChooserBusyText"_s), pick(u"Lecture du dossier…"_s, u"Reading the folder…"_s));
    EXPECT_FALSE(shown(u"fileChooserEmpty"_s));
    EXPECT_EQ(listCount(), 0);
    // The window goes on drawing frames while the folder is read.
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    window->update();
    EXPECT_TRUE(settleUntil([&frames] { return frames > 0; }));
    EXPECT_TRUE(chooser.isBusy());
    shot(u"busy"_s);
    release.release();
    ASSERT_TRUE(chooser.waitForListing());
    ASSERT_TRUE(settleUntil([this] { return listCount() == 3; }));
    EXPECT_NE(readingThread, QThread::currentThread());
    EXPECT_FALSE(shown(u"fileChooserBusy"_s));

    // Twenty thousand files: the call returns before the folder is read, the rows come after.
    chooser.setLister({});
    const QString large = tree.makeDir(u"large"_s);
    for (int i = 0; i < 20000; ++i) {
        QFile file(large + u"/f"_s + QString::number(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    chooser.begin({u"Pick"_s, {}, large}, [](std::optional<QStringList>) {});
    EXPECT_TRUE(chooser.isBusy());
    EXPECT_EQ(listCount(), 0);
    ASSERT_TRUE(chooser.waitForListing(60000));
    ASSERT_TRUE(settleUntil([this] { return listCount() == 20000; }));
    EXPECT_FALSE(chooser.isBusy());
}

INSTANTIATE_TEST_SUITE_P(Languages, FileChooserSheetQmlTest,
                         ::testing::Values(LanguageCase{"french", true}, LanguageCase{"english", false}),
                         [](const auto& info) { return std::string(info.param.name); });
