#pragma once

#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/uninstall/engine/UninstallCommandRunner.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// One installed cask.
struct HomebrewCaskEntry {
    QString token;
    QString version;
    QString displayName;
    QStringList appBundleNames;  // ".app" names, without repeats, sorted

    bool operator==(const HomebrewCaskEntry&) const = default;
};

// One leaf formula.
struct HomebrewFormulaEntry {
    QString token;
    QString version;
    QString displayName;

    bool operator==(const HomebrewFormulaEntry&) const = default;
};

using BundleSizeCache = QMap<QString, qint64>;

// What the merges need of the disk: a size measure and where casks put their applications.
struct HomebrewInventoryEnvironment {
    std::function<qint64(const QString& path)> measure;
    QString applicationsFolder = QStringLiteral("/Applications");
    // The icon shown for formulae (a terminal's).
    std::optional<QString> formulaIcon;
};

// The package manager's side of the inventory and of the residual scan. Commands go through
// the runner with their time limits; a missing `brew` gives empty answers.
namespace Homebrew {

QString quotedToken(const QString& token);
QString homebrewDisplayName(const QString& token);
QStringList appBundleFileNames(const QSet<QString>& names);
void collectAppArtifactNames(const QJsonValue& value, QStringList& names);
QString homebrewCaskVersion(const QJsonObject& cask);
QList<HomebrewCaskEntry> parseHomebrewCaskApps(const QByteArray& json, const QMap<QString, QString>& versions);

QList<HomebrewCaskEntry> listHomebrewCasks(UninstallCommandRunner& runner);
QList<HomebrewFormulaEntry> listHomebrewFormulae(UninstallCommandRunner& runner);
// The prefixes to try: the reported one (only an existing absolute folder holding bin/brew),
// then /opt/homebrew and /usr/local.
QStringList homebrewPrefixes(UninstallCommandRunner& runner);

// Marks the listed bundles that belong to a cask, adds the casks' own entries; the count.
int mergeHomebrewCasks(const QList<HomebrewCaskEntry>& casks, QList<InstalledApp>& list, BundleSizeCache& cache,
               const HomebrewInventoryEnvironment& environment);
// Adds one entry per formula folder not yet listed; the count.
int appendHomebrewFormulaApps(const QList<HomebrewFormulaEntry>& formulae, const QStringList& prefixes, QList<InstalledApp>& list,
                      BundleSizeCache& cache, const HomebrewInventoryEnvironment& environment);

// The package manager's paths of one package: the application, its Cellar/opt or Caskroom
// folders, its own entries of the download cache and, for a cask, the bundles it names. Only
// existing paths, application path first, then in text order. Shared caches are never listed.
QStringList homebrewTracePaths(InstalledAppInstallSource::Kind kind, const QString& token, const QString& appPath,
                       const QString& appName, UninstallCommandRunner& runner, const QString& home);

}  // namespace Homebrew

}  // namespace velmoras
