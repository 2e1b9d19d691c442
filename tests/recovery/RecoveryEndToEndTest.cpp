#include "tests/recovery/RecoveryTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray md5(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// A picture with enough detail that its encoding is not trivial.
QImage picture(int seed) {
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed * 31) % 256, (y * 11 + x * seed) % 256, (x * y + seed) % 256));
    return image;
}

QByteArray smallPdf() {
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\nxref\n0 4\n0000000000 65535 f \n"
           "0000000009 00000 n \n0000000052 00000 n \n0000000101 00000 n \ntrailer<</Size 4/Root 1 0 R>>\nstartxref\n164\n%%EOF\n";
}

}  // namespace

// A FAT image whose files were deleted: the real recovery tool finds them, the index lists them
// (its carving report left out) and the copy gives them back byte for byte.
TEST(RecoveryEndToEnd, DeletedFilesOfAFatImageComeBackByteIdentical) {
    for (const char* tool : {"photorec", "mkfs.vfat", "mcopy", "mdel"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty() &&
            QStandardPaths::findExecutable(QString::fromLatin1(tool), {u"/usr/sbin"_s, u"/sbin"_s}).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/packages.d/recovery.txt)";
    const QString photorec = QStandardPaths::findExecutable(u"photorec"_s);
    QString mkfs = QStandardPaths::findExecutable(u"mkfs.vfat"_s);
    if (mkfs.isEmpty()) mkfs = QStandardPaths::findExecutable(u"mkfs.vfat"_s, {u"/usr/sbin"_s, u"/sbin"_s});

    QTemporaryDir work;
    const QString originals = work.filePath(u"originals"_s);
    QDir().mkpath(originals);
    ASSERT_TRUE(picture(3).save(originals + u"/b.png"_s, "PNG"));
    ASSERT_TRUE(picture(5).save(originals + u"/a.jpg"_s, "JPG", 90));
    {
        QFile pdf(originals + u"/d.pdf"_s);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(smallPdf());
    }
    const QString image = work.filePath(u"img.fat"_s);
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(8 * 1024 * 1024));
    }
    ASSERT_TRUE(run(mkfs, {u"-n"_s, u"TESTVOL"_s, image}));
    const QStringList names{u"a.jpg"_s, u"b.png"_s, u"d.pdf"_s};
    QSet<QByteArray> expected;
    for (const QString& name : names) {
        ASSERT_TRUE(run(u"mcopy"_s, {u"-i"_s, image, originals + u'/' + name, u"::/"_s}));
        expected.insert(md5(originals + u'/' + name));
    }
    for (const QString& name : names) ASSERT_TRUE(run(u"mdel"_s, {u"-i"_s, image, u"::/"_s + name}));

    const QString mount = work.filePath(u"stick"_s);
    QDir().mkpath(mount);
    RecoveryHarness h(std::make_shared<DirectRecoveryRunner>(photorec));
    h.choose({u"img"_s, image, u"TESTVOL"_s, u"/media/testvol"_s, u"vfat"_s}, mount);
    ASSERT_EQ(h.model->recoveryDestinationValidationError(), QString());
    h.model->startRecoveryScan();
    ASSERT_TRUE(h.model->recoveryScanBusy()) << h.model->recoveryStatusText().toStdString();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }, 60000));
    ASSERT_EQ(h.model->recoveryFoundFiles().size(), 3) << h.logTexts().join(u'\n').toStdString();
    for (const RecoveryFoundFile& file : h.model->recoveryFoundFiles())
        EXPECT_FALSE(file.path.endsWith(u"report.xml"_s));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Analysis complete: 3 file(s) found."_s);

    h.model->recoverSelectedFiles();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryRecoverBusy(); }, 30000));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery completed: 3 copied, 0 failed."_s);
    const QDir copied(mount + u"/Velmora-Recovery-20250307-140509"_s);
    QSet<QByteArray> got;
    for (const QString& name : copied.entryList(QDir::Files)) got.insert(md5(copied.filePath(name)));
    EXPECT_EQ(got, expected);
    // The tool's working files went with the copy; its log stayed out of the destination folder.
    EXPECT_TRUE(waitFor([&] {
        return QDir(mount + u"/.velmora-recovery"_s).entryList({u"2025-03-07T14-05-09*"_s}, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    }));
}
