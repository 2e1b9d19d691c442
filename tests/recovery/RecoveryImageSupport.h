#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <optional>

namespace velmoras::test {

// A small FAT image whose three files (a JPEG, a PNG, a PDF) were copied in and deleted, as a
// user's card would hold them: what the recovery tool should carve back.
struct DeletedFilesImage {
    QString image;
    QSet<QByteArray> md5s;  // of the deleted files
};

inline QByteArray md5Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

inline QSet<QByteArray> md5sOfFolder(const QString& folder) {
    QSet<QByteArray> sums;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) sums.insert(md5Of(dir.filePath(name)));
    return sums;
}

namespace detail {

inline bool runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A picture with enough detail that its encoding is not trivial.
inline QImage picture(int seed) {
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed * 31) % 256, (y * 11 + x * seed) % 256, (x * y + seed) % 256));
    return image;
}

inline QByteArray smallPdf() {
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\nxref\n0 4\n0000000000 65535 f \n"
           "0000000009 00000 n \n0000000052 00000 n \n0000000101 00000 n \ntrailer<</Size 4/Root 1 0 R>>\nstartxref\n164\n%%EOF\n";
}

}  // namespace detail

// Builds the image in `folder` (mkfs.vfat, mcopy, mdel; nothing is mounted). No value when the
// tools are missing or a step fails.
inline std::optional<DeletedFilesImage> makeDeletedFilesImage(const QString& folder) {
    const QStringList sbin{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};
    const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"), sbin);
    if (mkfs.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("photorec")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("mcopy")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("mdel")).isEmpty())
        return std::nullopt;
    const QString originals = folder + QStringLiteral("/originals");
    QDir().mkpath(originals);
    if (!detail::picture(3).save(originals + QStringLiteral("/b.png"), "PNG")) return std::nullopt;
    if (!detail::picture(5).save(originals + QStringLiteral("/a.jpg"), "JPG", 90)) return std::nullopt;
    {
        QFile pdf(originals + QStringLiteral("/d.pdf"));
        if (!pdf.open(QIODevice::WriteOnly)) return std::nullopt;
        pdf.write(detail::smallPdf());
    }
    DeletedFilesImage made;
    made.image = folder + QStringLiteral("/img.fat");
    {
        QFile file(made.image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 * 1024 * 1024)) return std::nullopt;
    }
    if (!detail::runTool(mkfs, {QStringLiteral("-n"), QStringLiteral("TESTVOL"), made.image})) return std::nullopt;
    const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("d.pdf")};
    for (const QString& name : names) {
        if (!detail::runTool(QStringLiteral("mcopy"), {QStringLiteral("-i"), made.image, originals + u'/' + name, QStringLiteral("::/")}))
            return std::nullopt;
        made.md5s.insert(md5Of(originals + u'/' + name));
    }
    for (const QString& name : names)
        if (!detail::runTool(QStringLiteral("mdel"), {QStringLiteral("-i"), made.image, QStringLiteral("::/") + name})) return std::nullopt;
    return made;
}

}  // namespace velmoras::test
