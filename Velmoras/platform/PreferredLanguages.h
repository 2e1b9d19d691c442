#pragma once

#include <QStringList>

#include <functional>

namespace velmoras {

// The user's preferred languages, most preferred first (language tags such as "fr-FR").
// The system answer comes from the locale environment; tests install a provider of their own.
class PreferredLanguages final {
public:
    using Provider = std::function<QStringList()>;

    static QStringList current();
    // Replaces the provider; an empty function restores the system's.
    static void setProvider(Provider provider);
    static QStringList systemLanguages();
};

// Installs a provider for the life of the object (tests).
class ScopedPreferredLanguages final {
public:
    explicit ScopedPreferredLanguages(QStringList languages);
    ~ScopedPreferredLanguages();
    ScopedPreferredLanguages(const ScopedPreferredLanguages&) = delete;
    ScopedPreferredLanguages& operator=(const ScopedPreferredLanguages&) = delete;
};

}  // namespace velmoras
