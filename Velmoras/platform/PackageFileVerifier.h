#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace velmoras {

// Vouches for a program file the way a code signature would: the file is part of an installed
// system package and unchanged since its installation.
class PackageFileVerifier {
public:
    virtual ~PackageFileVerifier() = default;
    // Whether the file (symbolic links followed) is intact as its package installed it.
    virtual bool isIntactPackagedFile(const QString& path) = 0;

    // The process-wide verifier (dpkg's records unless replaced).
    static std::shared_ptr<PackageFileVerifier> standard();
    static void setStandard(std::shared_ptr<PackageFileVerifier> verifier);
};

// Debian's package database: the file, after resolving links, is listed with its MD5 sum in an
// installed package's /var/lib/dpkg/info/<package>.md5sums and matches it; the file and its
// folder belong to root and cannot be written by anyone else.
class DpkgFileVerifier final : public PackageFileVerifier {
public:
    explicit DpkgFileVerifier(QString databaseDirectory = QStringLiteral("/var/lib/dpkg/info"));
    bool isIntactPackagedFile(const QString& path) override;

    // The recorded MD5 sum (lower-case hex) of an absolute path, or an empty text.
    QString recordedChecksum(const QString& canonicalPath) const;

private:
    QString database_;
};

// A verifier that vouches for the paths it was given (tests).
class FakePackageFileVerifier final : public PackageFileVerifier {
public:
    bool isIntactPackagedFile(const QString& path) override;
    void vouchFor(const QString& path);
    int callCount() const { return calls_; }

private:
    QStringList paths_;
    int calls_ = 0;
};

}  // namespace velmoras
