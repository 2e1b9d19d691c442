#pragma once

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

// How an application was installed. Equal when the same case and, for the package cases, the
// same token. `systemPackage` (the distribution's package name) and `flatpak` (the app id) are
// the Linux package managers' cases.
struct InstalledAppInstallSource {
    enum class Kind { regular, homebrewCask, homebrewFormula, systemPackage, flatpak };

    Kind kind = Kind::regular;
    QString token;  // homebrewCask, homebrewFormula: the package manager's name for it

    static InstalledAppInstallSource regular() { return {}; }
    static InstalledAppInstallSource homebrewCask(QString token) { return {Kind::homebrewCask, std::move(token)}; }
    static InstalledAppInstallSource homebrewFormula(QString token) {
        return {Kind::homebrewFormula, std::move(token)};
    }
    static InstalledAppInstallSource systemPackage(QString name) { return {Kind::systemPackage, std::move(name)}; }
    static InstalledAppInstallSource flatpak(QString appId) { return {Kind::flatpak, std::move(appId)}; }

    bool isHomebrew() const { return kind == Kind::homebrewCask || kind == Kind::homebrewFormula; }

    friend bool operator==(const InstalledAppInstallSource& a, const InstalledAppInstallSource& b) {
        return a.kind == b.kind && (a.kind == Kind::regular || a.token == b.token);
    }
};

// The case number (0 regular, 1 cask, 2 formula, 3 system package, 4 flatpak), then the token
// for the package cases.
inline size_t qHash(const InstalledAppInstallSource& source, size_t seed = 0) noexcept {
    const int caseNumber = static_cast<int>(source.kind);
    seed = ::qHash(caseNumber, seed);
    return source.kind == InstalledAppInstallSource::Kind::regular ? seed : qHash(source.token, seed);
}

// Bundle identifiers of package-manager formulas begin with this; the running-application check
// skips them.
inline constexpr QStringView homebrewFormulaBundlePrefix = u"homebrew.formula.";

// One entry of the uninstaller's list. Equal, and hashed, by `id` alone.
struct InstalledApp {
    QString id;  // unique within the list, assigned by the application inventory
    QString name;
    QString path;  // the application bundle, or where the package lives
    QString bundleID;
    QString version;
    qint64 sizeBytes = 0;
    // What the list draws as the application's icon: an icon file path or an icon-theme name.
    std::optional<QString> icon;
    InstalledAppInstallSource installSource;
    bool isRunning = false;

    friend bool operator==(const InstalledApp& a, const InstalledApp& b) { return a.id == b.id; }
};

inline size_t qHash(const InstalledApp& app, size_t seed = 0) noexcept { return qHash(app.id, seed); }

}  // namespace velmoras

template <>
struct std::hash<velmoras::InstalledApp> {
    size_t operator()(const velmoras::InstalledApp& app) const noexcept { return velmoras::qHash(app); }
};
