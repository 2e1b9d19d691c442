/*
 * Keeps typed settings in a JSON file or in memory and converts them on reading. SettingsStore
 * guards its backend with a mutex; the typed reads fetch a variant through object() and convert
 * that copy outside the lock. QSettingsBackend hands values to QSettings, whose registered format
 * calls readJsonSettings and writeJsonSettings. A change sets a flag, and the next flush, from the
 * event loop or sync(), compares the file before and after to tell success from failure. The
 * process-wide store and its kept-aside path share one mutex; the write reporter has its own.
 */
#include "Velmoras/platform/SettingsStore.h"

#include "Velmoras/platform/AtomicFile.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Bool is not counted as a number here; callers that accept it test for it themselves.
bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

// Leading-number parse of a text, the way a defaults database reads "  42abc" as 42.
double leadingNumber(const QString& text, bool integerOnly) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    qsizetype start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
    qsizetype digitsStart = i;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') ++i;
    if (!integerOnly) {
        if (i < n && text.at(i) == u'.') {
            ++i;
            while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') ++i;
        }
        // An exponent counts only after something was read for the mantissa and only with digits
        // of its own. For "12e+" the position goes back to the e, so "12" is converted; with the
        // dangling "e+" the conversion would fail and give 0.
        if (i > digitsStart && i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
            qsizetype save = i;
            ++i;
            if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
            qsizetype expDigits = i;
            while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') ++i;
            if (i == expDigits) i = save;
        }
    }
    // No digits at all, as in "abc" or a lone sign, gives 0.
    if (i == digitsStart) return 0;
    bool ok = false;
    const double value = QStringView(text).mid(start, i - start).toDouble(&ok);
    // A lone "." passes the check above but does not convert, so it ends as 0 here.
    return ok ? value : 0;
}

// --- JSON file format for QSettings: keeps each value's kind -----------------------------

const QString kDataKey = u"$data"_s;

// JSON has no kind for bytes, so they become an object with the single key $data holding base64
// text, which fromJson turns back into bytes. Lists and maps are converted member by member
// through recursion.
QJsonValue toJson(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool();
        case QMetaType::QString:
            return v.toString();
        case QMetaType::QByteArray:
            return QJsonObject{{kDataKey, QString::fromLatin1(v.toByteArray().toBase64())}};
        // Written as a plain array, which fromJson returns as a list of variants; normalised()
        // makes it a list of texts again when the backend is read.
        case QMetaType::QStringList: {
            QJsonArray a;
            for (const QString& s : v.toStringList()) a.append(s);
            return a;
        }
        case QMetaType::QVariantList: {
            QJsonArray a;
            for (const QVariant& e : v.toList()) a.append(toJson(e));
            return a;
        }
        case QMetaType::QVariantMap: {
            QJsonObject o;
            const QVariantMap m = v.toMap();
            for (auto it = m.cbegin(); it != m.cend(); ++it) o.insert(it.key(), toJson(it.value()));
            return o;
        }
        default:
            if (isNumberType(v)) return v.toDouble();
            return QJsonValue::fromVariant(v);
    }
}

QVariant fromJson(const QJsonValue& j) {
    switch (j.type()) {
        case QJsonValue::Bool:
            return j.toBool();
        case QJsonValue::Double: {
            const double d = j.toDouble();
            // JSON has one number kind, so whole values come back as integers: 3.0 is read as the
            // integer 3, while 2.5 stays a double. The bound lies below 2^53, where a double still
            // holds every whole number exactly, so the cast loses nothing.
            if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15) return QVariant(qint64(d));
            return d;
        }
        case QJsonValue::String:
            return j.toString();
        case QJsonValue::Array: {
            QVariantList list;
            for (const QJsonValue& e : j.toArray()) list.append(fromJson(e));
            return list;
        }
        case QJsonValue::Object: {
            const QJsonObject o = j.toObject();
            // Only an object with this one key and a text value is read as bytes; with a second
            // key beside it the object stays a dictionary.
            if (o.size() == 1 && o.contains(kDataKey) && o.value(kDataKey).isString())
                return QByteArray::fromBase64(o.value(kDataKey).toString().toLatin1());
            QVariantMap m;
            for (auto it = o.begin(); it != o.end(); ++it) m.insert(it.key(), fromJson(it.value()));
            return m;
        }
        // JSON null ends here and becomes an invalid QVariant.
        default:
            return {};
    }
}

// Whether the bytes of a settings file read as settings (an empty file is an empty store).
bool isReadableSettingsFile(const QByteArray& bytes) {
    if (bytes.trimmed().isEmpty()) return true;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError && doc.isObject();
}

// Shared by standard(), setStandardBackend() and takeStandardKeptAsidePath(); access it only with
// standardMutex() held.
QString& standardKeptAsideSlot() {
    static QString path;
    return path;
}

// Guards both the process-wide store's slot and the kept-aside path. It is not recursive, so
// standard() must not be called while holding it.
QMutex& standardMutex() {
    static QMutex m;
    return m;
}

// Returning false makes QSettings report a format error. Blank content is accepted as an empty
// store, although it is not valid JSON.
bool readJsonSettings(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty()) return true;
    if (!isReadableSettingsFile(bytes)) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    const QJsonObject root = doc.object();
    // Each top-level member becomes one settings key; nested objects stay whole as dictionary
    // values.
    for (auto it = root.begin(); it != root.end(); ++it) map.insert(it.key(), fromJson(it.value()));
    return true;
}

bool writeJsonSettings(QIODevice& device, const QSettings::SettingsMap& map) {
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    // A non-zero result from the seam fails the write before a byte is produced, just as a real
    // write error would. The name passed is empty when the device is not a file.
    if (QSettingsBackend::faultSeam().check("write", file ? file->fileName() : QString()) != 0) return false;
    QJsonObject root;
    for (auto it = map.cbegin(); it != map.cend(); ++it) root.insert(it.key(), toJson(it.value()));
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // A short write counts as a failure too, since part of a JSON document could not be read back.
    return device.write(bytes) == bytes.size();
}

// What the settings file is now (nothing when it is missing): a write replaces it by a rename.
struct FileState {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified {};
    // The inode is compared as well as the time: a new file renamed over the old one has another
    // inode, even when both carry the same timestamp.
    bool operator==(const FileState& other) const {
        return present == other.present && device == other.device && inode == other.inode &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileState fileState(const QString& path) {
    struct stat st {};
    // A path that cannot be examined gives the default state, so a file missing both before and
    // after a write compares equal, meaning nothing was written.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_mtim};
}

// Why a write of the settings file failed. QSettings only says that it did: the code left by the
// failing call is used when it is one a write meets, else the folder's volume is looked at.
int writeFailureCode(const QString& path, int leftCode) {
    // Only codes that plausibly stem from a write are believed. Others may be left over from a
    // harmless step inside QSettings, so they lead to the checks below.
    switch (leftCode) {
        case ENOSPC:
        case EDQUOT:
        case EROFS:
        case EACCES:
        case EPERM:
        case EIO:
            return leftCode;
        default:
            break;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct statvfs volume {};
    // The checks go from the volume to the folder: read-only first, then no space left for
    // ordinary users, then no permission to write. EIO is the answer when none of them explains
    // the failure.
    if (::statvfs(folder.constData(), &volume) == 0) {
        if (volume.f_flag & ST_RDONLY) return EROFS;
        if (volume.f_bavail == 0) return ENOSPC;
    }
    // A missing folder is reported as EACCES, so the caller sees a place that cannot be written
    // rather than a file that was not found.
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0) return errno == ENOENT ? EACCES : errno;
    return EIO;
}

std::function<void(const QString&, int)>& writeReporterSlot() {
    static std::function<void(const QString&, int)> reporter;
    return reporter;
}

QMutex& writeReporterMutex() {
    static QMutex m;
    return m;
}

// The reporter is copied under the lock and called after its release, so it may itself call
// setWriteReporter() without deadlocking, and a slow reporter does not block others.
void reportWrite(const QString& path, int code) {
    std::function<void(const QString&, int)> reporter;
    {
        QMutexLocker lock(&writeReporterMutex());
        reporter = writeReporterSlot();
    }
    if (reporter) reporter(path, code);
}

QSettings::Format jsonFormat() {
    // The static makes registration happen once; later calls reuse the same format instead of
    // registering another.
    static const QSettings::Format format =
        QSettings::registerFormat(u"json"_s, readJsonSettings, writeJsonSettings, Qt::CaseSensitive);
    return format;
}

// A list whose members are all texts reads back as a list of texts.
QVariant normalised(const QVariant& v) {
    if (v.typeId() == QMetaType::QVariantList) {
        const QVariantList list = v.toList();
        // An empty list also passes as all text, so it comes back as an empty list of texts.
        bool allText = true;
        for (const QVariant& e : list) allText = allText && e.typeId() == QMetaType::QString;
        if (allText) return v.toStringList();
    }
    return v;
}

}  // namespace

// --- MemorySettingsBackend ---------------------------------------------------------------

std::optional<QVariant> MemorySettingsBackend::value(const QString& key) const {
    auto it = values_.constFind(key);
    // No value means the key is absent; a stored invalid QVariant still counts as present.
    if (it == values_.cend()) return std::nullopt;
    return *it;
}

void MemorySettingsBackend::setValue(const QString& key, const QVariant& value) { values_.insert(key, value); }
void MemorySettingsBackend::remove(const QString& key) { values_.remove(key); }
QStringList MemorySettingsBackend::keys() const { return values_.keys(); }

// --- QSettingsBackend --------------------------------------------------------------------

// QSettings writes its file on its own, on a later turn of the event loop; the write is watched
// there as well as in sync(), so a write that failed (a full disk, a read-only folder) is reported
// and, once it succeeds again, so is that. QSettings keeps the values it could not write and
// writes them with the next change or sync.
struct QSettingsBackend::Impl {
    class WatchedSettings final : public QSettings {
    public:
        WatchedSettings(const QString& path, Impl& impl) : QSettings(path, jsonFormat()), impl_(impl) {}

    protected:
        bool event(QEvent* event) override {
            // QSettings posts itself an UpdateRequest after a change and writes its file while
            // handling it. Other events pass straight through.
            if (event->type() != QEvent::UpdateRequest) return QSettings::event(event);
            const FileState before = fileState(impl_.path);
            // Cleared so that a code found afterwards was set during this flush and not by
            // earlier, unrelated work.
            errno = 0;
            const bool handled = QSettings::event(event);
            impl_.checkWrite(before, errno);
            return handled;
        }

    private:
        Impl& impl_;
    };

    explicit Impl(const QString& filePath) : path(filePath), settings(filePath, *this) {}

    // With report false the flush is silent: the destructor uses this, so the reporter is not
    // called while a backend is being torn down.
    void sync(bool report) {
        const FileState before = fileState(path);
        errno = 0;
        settings.sync();
        // Saved at once, because the file checks in checkWrite() make system calls that can
        // overwrite errno.
        const int left = errno;
        if (report) checkWrite(before, left);
    }

    // After a write was due: the file replaced means it reached the disk.
    void checkWrite(const FileState& before, int leftCode) {
        // Without a change since the last check there was nothing to write, and an unchanged file
        // would wrongly look like a failure. The flag is cleared before the file is examined, so a
        // change arriving meanwhile sets it again and is not lost.
        if (!changed.exchange(false)) return;
        // Either sign is enough for success. QSettings keeps the first error in its status, so
        // after one failure only a replaced file can show that writing works again.
        if (!(fileState(path) == before) || settings.status() == QSettings::NoError) {
            // Code 0 is reported only when a failure was outstanding, and the exchange makes that
            // happen once per recovery.
            if (const int previous = failure.exchange(0); previous != 0) reportWrite(path, 0);
            return;
        }
        changed = true;  // still to write
        const int code = writeFailureCode(path, leftCode);
        // Repeats of the same code stay quiet: ENOSPC on two flushes gives one report, and EROFS
        // after that gives a second.
        if (failure.exchange(code) != code) reportWrite(path, code);
    }

    const QString path;
    WatchedSettings settings;
    // Atomic because QSettings flushes from its own event handling, outside the store's mutex,
    // while another thread may be changing a value.
    std::atomic<bool> changed{false};
    std::atomic<int> failure{0};
};

QSettingsBackend::QSettingsBackend() : QSettingsBackend(defaultFilePath()) {}

QSettingsBackend::QSettingsBackend(const QString& filePath) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // A file that does not read as settings is moved aside before the first write could
    // replace it with defaults: the user's choices stay on disk for a later look.
    if (const std::optional<QByteArray> bytes = AtomicFile::read(filePath); bytes && !isReadableSettingsFile(*bytes))
        keptAsidePath_ = AtomicFile::keepAside(filePath);
    // Created last, so QSettings first looks at the path after the check above has dealt with an
    // unreadable file.
    impl_ = std::make_unique<Impl>(filePath);
}

QString QSettingsBackend::takeStandardKeptAsidePath() {
    SettingsStore::standard();  // the process-wide store opens its file on first use
    // Taken only after standard() has returned, since that call locks the same mutex and would
    // deadlock inside this one.
    QMutexLocker lock(&standardMutex());
    return std::exchange(standardKeptAsideSlot(), QString());
}

QSettingsBackend::~QSettingsBackend() {
    // Makes a last attempt to write pending values before QSettings is destroyed.
    if (impl_) impl_->sync(false);
}

// One seam serves every backend in the process, so a fault set on it is not tied to a single
// settings file.
FileFaultSeam& QSettingsBackend::faultSeam() {
    static FileFaultSeam seam;
    return seam;
}

int QSettingsBackend::writeFailure() const { return impl_->failure.load(); }

void SettingsStore::setWriteReporter(std::function<void(const QString& path, int code)> reporter) {
    // The lock pairs with the copy made in reportWrite(), which may run on another thread. An
    // empty function turns reporting off.
    QMutexLocker lock(&writeReporterMutex());
    writeReporterSlot() = std::move(reporter);
}

QString QSettingsBackend::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Velmoras/settings.json"_s;
}

std::optional<QVariant> QSettingsBackend::value(const QString& key) const {
    // Tested separately because QSettings::value() gives an invalid variant for a missing key,
    // which would look like a stored one.
    if (!impl_->settings.contains(key)) return std::nullopt;
    return normalised(impl_->settings.value(key));
}

void QSettingsBackend::setValue(const QString& key, const QVariant& value) {
    impl_->settings.setValue(key, value);
    // Marks a write as due. checkWrite() ignores flushes without this mark, so every path that
    // changes the settings must set it.
    impl_->changed = true;
}
void QSettingsBackend::remove(const QString& key) {
    impl_->settings.remove(key);
    impl_->changed = true;
}
QStringList QSettingsBackend::keys() const { return impl_->settings.allKeys(); }
void QSettingsBackend::sync() { impl_->sync(true); }
QString QSettingsBackend::filePath() const { return impl_->settings.fileName(); }

// --- SettingsStore -----------------------------------------------------------------------

namespace {
std::unique_ptr<SettingsStore>& standardSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

// The backend must not be null: the store's methods call it without a check.
SettingsStore::SettingsStore(std::shared_ptr<SettingsBackend> backend) : backend_(std::move(backend)) {}

SettingsStore& SettingsStore::standard() {
    // Held through creation, so threads racing on the first call get the same store and the file
    // is opened once.
    QMutexLocker lock(&standardMutex());
    auto& slot = standardSlot();
    if (!slot) {
        auto backend = std::make_shared<QSettingsBackend>();
        // Opening the file may have moved an unreadable one aside; the path is noted here for
        // takeStandardKeptAsidePath() to hand out.
        standardKeptAsideSlot() = backend->keptAsidePath();
        slot = std::make_unique<SettingsStore>(std::move(backend));
    }
    return *slot;
}

void SettingsStore::setStandardBackend(std::shared_ptr<SettingsBackend> backend) {
    // Called before locking, because standard() takes the same mutex. The store object itself
    // stays and only its backend changes, so references obtained earlier remain valid.
    SettingsStore& store = standard();
    {
        // The new file's keep-aside is the one to report (none for other backends).
        QMutexLocker slotLock(&standardMutex());
        const auto* file = dynamic_cast<const QSettingsBackend*>(backend.get());
        standardKeptAsideSlot() = file ? file->keptAsidePath() : QString();
    }
    // Waits for a read or write in progress to finish with the old backend. If this was the last
    // owner of the old one, its destructor runs during the assignment, and a QSettingsBackend then
    // flushes its values.
    QMutexLocker lock(&store.mutex_);
    store.backend_ = std::move(backend);
}

std::shared_ptr<SettingsBackend> SettingsStore::backend() const {
    // The returned pointer keeps the backend alive after a replacement, but calls made through it
    // do not take the store's mutex.
    QMutexLocker lock(&mutex_);
    return backend_;
}

std::optional<QVariant> SettingsStore::object(const QString& key) const {
    QMutexLocker lock(&mutex_);
    return backend_->value(key);
}

bool SettingsStore::boolFromVariant(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isNumberType(v)) return v.toDouble() != 0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        qsizetype i = 0;
        while (i < s.size() && s.at(i).isSpace()) ++i;
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) ++i;
        while (i < s.size() && s.at(i) == u'0') ++i;
        // Nothing but spaces, a sign and zeros is false, as is an empty text. For " +007" the scan
        // stops at 7 and gives true; for "0.5" it stops at the point and gives false, although the
        // number 0.5 is true.
        if (i >= s.size()) return false;
        const QChar c = s.at(i);
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    return false;
}

qint64 SettingsStore::integerFromVariant(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (isNumberType(v)) {
        // Fractions are cut towards zero, so -2.7 gives -2. Infinity and NaN give 0, as casting
        // them to an integer is undefined.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            if (!std::isfinite(d)) return 0;
            return qint64(d);
        }
        // Integer kinds are converted directly, as going through a double could round large
        // values.
        return v.toLongLong();
    }
    // Reading stops at the first character that is not a digit: "42.9" gives 42 and "1e3" gives 1,
    // while doubleFromVariant() reads the latter as 1000.
    if (v.typeId() == QMetaType::QString) return qint64(leadingNumber(v.toString(), true));
    return 0;
}

double SettingsStore::doubleFromVariant(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (isNumberType(v)) return v.toDouble();
    if (v.typeId() == QMetaType::QString) return leadingNumber(v.toString(), false);
    return 0;
}

bool SettingsStore::boolValue(const QString& key) const {
    const auto v = object(key);
    // An absent key and a stored false look the same here; use contains() or object() to tell them
    // apart.
    return v ? boolFromVariant(*v) : false;
}

qint64 SettingsStore::integerValue(const QString& key) const {
    const auto v = object(key);
    return v ? integerFromVariant(*v) : 0;
}

double SettingsStore::doubleValue(const QString& key) const {
    const auto v = object(key);
    return v ? doubleFromVariant(*v) : 0;
}

std::optional<QString> SettingsStore::stringValue(const QString& key) const {
    const auto v = object(key);
    if (!v) return std::nullopt;
    if (v->typeId() == QMetaType::QString) return v->toString();
    // A Boolean also has a text form, 1 or 0, matching what integerFromVariant() gives for it.
    if (v->typeId() == QMetaType::Bool) return v->toBool() ? u"1"_s : u"0"_s;
    if (isNumberType(*v)) {
        // Seventeen significant digits are enough to get the same double back, at the price of
        // longer texts: 0.1 becomes "0.10000000000000001".
        if (v->typeId() == QMetaType::Double || v->typeId() == QMetaType::Float)
            return QString::number(v->toDouble(), 'g', 17);
        return QString::number(v->toLongLong());
    }
    return std::nullopt;
}

std::optional<QStringList> SettingsStore::stringListValue(const QString& key) const {
    const auto v = object(key);
    if (!v) return std::nullopt;
    if (v->typeId() == QMetaType::QStringList) return v->toStringList();
    if (v->typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const QVariant& e : v->toList()) {
            // One member of another kind rejects the whole list: a list of "a" and 1 gives no
            // value, not a list with just "a".
            if (e.typeId() != QMetaType::QString) return std::nullopt;
            out.append(e.toString());
        }
        return out;
    }
    return std::nullopt;
}

std::optional<QByteArray> SettingsStore::dataValue(const QString& key) const {
    const auto v = object(key);
    // No conversion is tried: a text under this key gives no value instead of its bytes.
    if (!v || v->typeId() != QMetaType::QByteArray) return std::nullopt;
    return v->toByteArray();
}

std::optional<QVariantMap> SettingsStore::dictionaryValue(const QString& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::QVariantMap) return std::nullopt;
    return v->toMap();
}

// Stricter than boolValue(): a text that does not read as a Boolean gives no value, so "maybe" is
// no value here but false there.
std::optional<bool> SettingsStore::convertibleBool(const QString& key) const {
    const auto v = object(key);
    if (!v) return std::nullopt;
    if (v->typeId() == QMetaType::Bool || isNumberType(*v)) return boolFromVariant(*v);
    if (v->typeId() == QMetaType::QString) {
        const QString s = v->toString().trimmed();
        // Only these spellings match; a mixed form such as "yEs" falls through to the number test
        // and gives no value.
        static const QStringList yes{u"YES"_s, u"yes"_s, u"Yes"_s, u"true"_s, u"TRUE"_s, u"True"_s};
        static const QStringList no{u"NO"_s, u"no"_s, u"No"_s, u"false"_s, u"FALSE"_s, u"False"_s};
        if (yes.contains(s)) return true;
        if (no.contains(s)) return false;
        // The whole trimmed text must be a number, unlike the leading-number reads: "0.5" gives
        // true, "0" gives false and "12abc" gives no value.
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok) return d != 0;
    }
    return std::nullopt;
}

void SettingsStore::setValue(const QString& key, const QVariant& value) {
    QMutexLocker lock(&mutex_);
    backend_->setValue(key, value);
}

void SettingsStore::remove(const QString& key) {
    QMutexLocker lock(&mutex_);
    backend_->remove(key);
}

QStringList SettingsStore::keys() const {
    QMutexLocker lock(&mutex_);
    return backend_->keys();
}

void SettingsStore::sync() {
    // The mutex stays held while a file backend writes and possibly calls the write reporter. The
    // reporter must therefore not use this store directly, or it would wait for a lock its own
    // thread holds.
    QMutexLocker lock(&mutex_);
    backend_->sync();
}

}  // namespace velmoras
