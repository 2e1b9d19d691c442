/*
 * Hands addresses and files to xdg-open and reports whether it could be started. The process-wide
 * instance is made on first use under a mutex, unless another was installed before. An address
 * first has to have a handler for its scheme, a file has to exist, and only then is the detached
 * process launched.
 */
#include "Velmoras/platform/Workspace.h"

#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex sharedMutex;
// Callers hold sharedMutex while they use the returned slot.
std::shared_ptr<Workspace>& sharedSlot() {
    static std::shared_ptr<Workspace> slot;
    return slot;
}

// True means that the program was started; what it does afterwards is not seen.
bool startDetached(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

// Whether the desktop has a handler registered for an address scheme.
bool hasSchemeHandler(const QString& scheme) {
    if (scheme == u"http"_s || scheme == u"https"_s || scheme == u"file"_s || scheme == u"mailto"_s) return true;
    const QString xdgMime = QStandardPaths::findExecutable(u"xdg-mime"_s);
    if (xdgMime.isEmpty()) return false;
    QProcess query;
    query.start(xdgMime, {u"query"_s, u"default"_s, u"x-scheme-handler/"_s + scheme});
    // Also false when the query could not start. A query still running after 3 seconds is killed,
    // given 500 ms to end, and counts as no handler.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(500);
        return false;
    }
    // The output has to be looked at too: without a registered handler it is blank.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

Workspace& Workspace::shared() {
    QMutexLocker lock(&sharedMutex);
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<DesktopWorkspace>();
    return *slot;
}

void Workspace::setShared(std::shared_ptr<Workspace> workspace) {
    QMutexLocker lock(&sharedMutex);
    // A null workspace empties the slot, so the next shared() makes a desktop one.
    sharedSlot() = std::move(workspace);
}

bool DesktopWorkspace::openUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    if (!hasSchemeHandler(url.scheme().toLower())) return false;
    return startDetached(u"xdg-open"_s, {url.toString(QUrl::FullyEncoded)});
}

bool DesktopWorkspace::openFile(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    return startDetached(u"xdg-open"_s, {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
}

bool FakeWorkspace::openUrl(const QUrl& url) {
    // acceptedUrls is compared with this text, so its entries must be spelled as QUrl::toString()
    // gives them.
    const QString text = url.toString();
    openedUrls.append(text);
    return acceptedUrls.contains(text);
}

bool FakeWorkspace::openFile(const QString& path) {
    openedFiles.append(path);
    return openFileResult;
}

}  // namespace velmoras
