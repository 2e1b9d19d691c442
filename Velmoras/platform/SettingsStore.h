#pragma once

#include "Velmoras/platform/FileFaultSeam.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// Where settings values live. The store above it gives them the typed reading rules of the
// application's user defaults; a backend only keeps values.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual std::optional<QVariant> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual QStringList keys() const = 0;
    virtual void sync() {}
};

// Values kept in memory only: tests and isolated runs.
class MemorySettingsBackend final : public SettingsBackend {
public:
    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;

private:
    QVariantMap values_;
};

// Values kept by QSettings in a JSON file that preserves each value's kind (Boolean, number,
// text, list, dictionary, data), so a read after a restart sees what was written.
class QSettingsBackend final : public SettingsBackend {
public:
    // The default file: <config>/Velmoras/settings.json.
    QSettingsBackend();
    explicit QSettingsBackend(const QString& filePath);
    ~QSettingsBackend() override;

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;
    void sync() override;

    QString filePath() const;
    static QString defaultFilePath();
    // Where an unreadable settings file was moved before this backend opened its path
    // (`settings.json.corrupt`, `-2`, ...); empty when the file read fine or was absent.
    QString keptAsidePath() const { return keptAsidePath_; }
    // The kept-aside path of the process-wide store's file, if that happened in this run;
    // handed out once (a second call returns an empty text).
    static QString takeStandardKeptAsidePath();

    // The errno of the latest write that failed and has not succeeded since (0: all written).
    // The values stay in memory and are written with the next change or sync.
    int writeFailure() const;
    // The step "write" (the file's new content) a test can fail.
    static FileFaultSeam& faultSeam();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    QString keptAsidePath_;
};

// The application's user defaults: typed reads with the conversions of a defaults database
// (a Boolean read of an absent key is false, an integer read of a text parses its leading
// number, ...), presence tests and data values. Thread-safe.
class SettingsStore final {
public:
    explicit SettingsStore(std::shared_ptr<SettingsBackend> backend);

    // The process-wide store. Backed by QSettingsBackend unless replaced.
    static SettingsStore& standard();
    // Replaces the backend of the process-wide store (tests: a MemorySettingsBackend); a file
    // backend's kept-aside copy becomes the one takeStandardKeptAsidePath reports.
    static void setStandardBackend(std::shared_ptr<SettingsBackend> backend);

    // Told when a settings file could not be written (its path and the errno) and, with code 0,
    // when it was written again after that. Called on the thread that wrote: the settings'
    // own thread for the writes QSettings makes by itself.
    static void setWriteReporter(std::function<void(const QString& path, int code)> reporter);

    // The stored object, of whatever kind; no value when the key is absent.
    std::optional<QVariant> object(const QString& key) const;
    bool contains(const QString& key) const { return object(key).has_value(); }

    // false for an absent key; numbers are true when non-zero; texts are true when, after
    // leading white space, they start with Y, y, T, t or a digit 1-9.
    bool boolValue(const QString& key) const;
    // 0 for an absent key; texts give their leading integer (0 when none).
    qint64 integerValue(const QString& key) const;
    // 0 for an absent key; texts give their leading number (0 when none).
    double doubleValue(const QString& key) const;
    // Texts as stored; numbers as their decimal text; anything else gives no value.
    std::optional<QString> stringValue(const QString& key) const;
    // Lists whose every member is a text; anything else gives no value.
    std::optional<QStringList> stringListValue(const QString& key) const;
    // Data values only.
    std::optional<QByteArray> dataValue(const QString& key) const;
    // Dictionaries only.
    std::optional<QVariantMap> dictionaryValue(const QString& key) const;

    // Whether a stored object converts to a Boolean (a Boolean, a number, or a text that reads
    // as one: "YES", "NO", "true", "false", digits).
    std::optional<bool> convertibleBool(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void setBool(const QString& key, bool value) { setValue(key, QVariant(value)); }
    void setInteger(const QString& key, qint64 value) { setValue(key, QVariant(value)); }
    void setDouble(const QString& key, double value) { setValue(key, QVariant(value)); }
    void setString(const QString& key, const QString& value) { setValue(key, QVariant(value)); }
    void setStringList(const QString& key, const QStringList& value) { setValue(key, QVariant(value)); }
    void setData(const QString& key, const QByteArray& value) { setValue(key, QVariant(value)); }
    void setDictionary(const QString& key, const QVariantMap& value) { setValue(key, QVariant(value)); }
    void remove(const QString& key);
    QStringList keys() const;
    void sync();

    std::shared_ptr<SettingsBackend> backend() const;

    // The reading rules, exposed for values that do not come from a store.
    static bool boolFromVariant(const QVariant& value);
    static qint64 integerFromVariant(const QVariant& value);
    static double doubleFromVariant(const QVariant& value);

private:
    mutable QMutex mutex_;
    std::shared_ptr<SettingsBackend> backend_;
};

}  // namespace velmoras
