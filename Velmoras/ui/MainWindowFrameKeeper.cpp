/*
 * Restores the main window's frame from the settings and writes it back as the user moves, resizes
 * or closes the window. configure() reads the stored text, parses it, fits it to the screen and
 * applies it, falling back to a centred default. Geometry signals and the close event lead to
 * saveFrame(), which filters the frame and leaves its text in pendingText_ for storePending() to
 * write. Saving works only after configure() has named the window, and configuring_ mutes it
 * meanwhile.
 */
#include "Velmoras/ui/MainWindowFrameKeeper.h"

#include "Velmoras/ui/MainWindowDefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/platform/Windows.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

// With a null window only the timer is set up, and configure() and saveFrame() then return early.
MainWindowFrameKeeper::MainWindowFrameKeeper(QQuickWindow* window, QObject* parent)
    : QObject(parent), window_(window), watchedWindow_(window) {
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(saveDebounceMs);
    connect(&saveTimer_, &QTimer::timeout, this, &MainWindowFrameKeeper::storePending);
    if (!window) return;
    // A diagonal move emits both xChanged and yChanged; the debounce merges such bursts into one
    // write.
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, this, [this] { saveFrame(false); });
    window->installEventFilter(this);
}

bool MainWindowFrameKeeper::eventFilter(QObject* watched, QEvent* event) {
    // Saves without the debounce, as the timer may not fire again once the window closes. The
    // event is still passed on, so closing proceeds.
    if (watched == watchedWindow_ && event->type() == QEvent::Close) saveFrame(true);
    return QObject::eventFilter(watched, event);
}

bool MainWindowFrameKeeper::platformPlacesWindows() {
    return QGuiApplication::platformName().startsWith(u"wayland"_s);
}

QScreen* MainWindowFrameKeeper::screen() const {
    QScreen* s = window_ ? window_->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

std::optional<QRect> MainWindowFrameKeeper::availableArea() const {
    if (availableOverride_) return availableOverride_;
    if (QScreen* s = screen()) return s->availableGeometry();
    return std::nullopt;
}

int MainWindowFrameKeeper::primaryHeight() const {
    if (primaryHeightOverride_) return *primaryHeightOverride_;
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().height() : 0;
}

QString MainWindowFrameKeeper::frameText(const QRect& frame, int primaryHeight) {
    // With a primary height of 1080, a frame at y 100 and 700 high is stored with y 1080 - 800 =
    // 280.
    const int y = primaryHeight - (frame.y() + frame.height());
    return u"{{%1, %2}, {%3, %4}}"_s.arg(frame.x()).arg(y).arg(frame.width()).arg(frame.height());
}

std::optional<QRect> MainWindowFrameKeeper::parseFrameText(const QString& text, int primaryHeight) {
    // Accepts fractions and spaces; only the origin may be negative.
    static const QRegularExpression pattern(
        u"^\\s*\\{\\s*\\{\\s*(-?\\d+(?:\\.\\d+)?)\\s*,\\s*(-?\\d+(?:\\.\\d+)?)\\s*\\}\\s*,\\s*\\{\\s*(\\d+(?:\\.\\d+)?)\\s*,"
        u"\\s*(\\d+(?:\\.\\d+)?)\\s*\\}\\s*\\}\\s*$"_s);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const double x = m.captured(1).toDouble();
    const double yBottom = m.captured(2).toDouble();
    const double w = m.captured(3).toDouble();
    const double h = m.captured(4).toDouble();
    // Bounds the values before rounding, so the conversions to int cannot overflow.
    constexpr double limit = 1'000'000;
    if (std::abs(x) > limit || std::abs(yBottom) > limit || w > limit || h > limit) return std::nullopt;
    const int width = static_cast<int>(std::lround(w));
    const int height = static_cast<int>(std::lround(h));
    // Undoes the flip in frameText: 1080 - 280 - 700 gives back 100.
    const int top = primaryHeight - static_cast<int>(std::lround(yBottom)) - height;
    return QRect(static_cast<int>(std::lround(x)), top, width, height);
}

QRect MainWindowFrameKeeper::fittedFrame(const QRect& saved, const QRect& available) {
    const int w = std::min(available.width(), saved.width());
    const int h = std::min(available.height(), saved.height());
    // Pulled inside with the saved size, as the stored frame is what the user left.
    const int x = std::max(available.left(), std::min(available.left() + available.width() - saved.width(), saved.x()));
    // In an area from 0 to 1000, a 700 high frame at y 500 moves to 300. One 1200 high gives -200,
    // which the outer max lifts to the area's top.
    const int y = std::max(available.top(), std::min(available.top() + available.height() - saved.height(), saved.y()));
    return QRect(x, y, w, h);
}

QRect MainWindowFrameKeeper::defaultFrame(const QRect& available) {
    // An area of 1920 × 1040 at the origin gives 1440 × 780 at (240, 130).
    const int w = std::max(static_cast<int>(std::floor(0.75 * available.width())), 860);
    const int h = std::max(static_cast<int>(std::floor(0.75 * available.height())), 660);
    return QRect(available.left() + (available.width() - w) / 2, available.top() + (available.height() - h) / 2, w, h);
}

void MainWindowFrameKeeper::configure() {
    if (!window_) return;
    // The size and position changes below emit the signals that call saveFrame(), which returns
    // while this is set.
    configuring_ = true;
    window_->setObjectName(windowIdentifier);
    Windows::setFrameDefaultsKey(window_, mainWindowFrameDefaultsKey);
    window_->setTitle(u"Velmoras"_s);
    window_->setMinimumSize(QSize(minimumWidth, minimumHeight));

    const QRect available = availableArea().value_or(QRect());
    const std::optional<QString> text = SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey);
    std::optional<QRect> saved = text ? parseFrameText(*text, primaryHeight()) : std::nullopt;
    // A stored frame below the minimum is dropped whole, so the default applies.
    if (saved && (saved->width() < minimumWidth || saved->height() < minimumHeight)) saved.reset();

    QRect target;
    if (saved) target = available.isValid() ? fittedFrame(*saved, available) : *saved;
    else if (available.isValid()) target = defaultFrame(available);

    // Without a saved frame or a screen the target stays invalid and the window keeps its
    // geometry.
    if (target.isValid()) {
        if (platformPlacesWindows()) {
            window_->resize(target.size());
        } else if (window_->geometry() != target) {
            window_->setGeometry(target);
        }
    }
    configuring_ = false;
    // The frames set here are not saved; the next move, resize or close of the user saves.
    saveTimer_.stop();
}

void MainWindowFrameKeeper::saveFrame(bool immediate) {
    if (!window_ || configuring_ || window_->objectName() != windowIdentifier) return;
    const QRect frame = window_->geometry();
    if (frame.width() < minimumWidth || frame.height() < minimumHeight) return;
    if (!platformPlacesWindows()) {
        if (const std::optional<QRect> area = availableArea()) {
            const QRect v = *area;
            // For an area from 30 to 1030, tops from 28 and bottoms up to 1032 pass. A rejected
            // frame leaves an earlier pending text and its timer untouched.
            if (frame.top() < v.top() - 2 || frame.top() + frame.height() > v.top() + v.height() + 2) return;
        }
    }
    pendingText_ = frameText(frame, primaryHeight());
    if (immediate) {
        saveTimer_.stop();
        storePending();
        return;
    }
    // Starting a running timer restarts it, so the delay counts from the last accepted change.
    saveTimer_.start();
}

void MainWindowFrameKeeper::storePending() {
    if (pendingText_.isEmpty()) return;
    // Emptying the text as it is taken makes a repeated call write nothing.
    SettingsStore::standard().setString(mainWindowFrameDefaultsKey, std::exchange(pendingText_, {}));
}

}  // namespace velmoras
