#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <optional>

class QQuickWindow;
class QScreen;

namespace velmoras {

// Sets the main window up (identifier, title, minimum size) and keeps its frame across
// launches under the user-defaults key of the main window frame. The frame is stored in the
// rectangle text form "{{x, y}, {w, h}}" with the origin at the bottom-left of the primary
// screen. Moves and resizes are saved 0.35 s after the last change, closing saves at once;
// frames smaller than the minimum or reaching beyond the screen's available area by more
// than 2 points vertically are not saved. Where the platform does not let applications place
// their windows (Wayland), only the size is restored. Main thread only.
class MainWindowFrameKeeper final : public QObject {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 920;
    static constexpr int minimumHeight = 640;
    static constexpr int saveDebounceMs = 350;
    static inline const QString windowIdentifier = QStringLiteral("VelmorasMainWindow");

    MainWindowFrameKeeper(QQuickWindow* window, QObject* parent = nullptr);

    // Identifier, title, minimum size, then the saved or default frame.
    void configure();
    // Saves the current frame (debounced unless `immediate`) when it is acceptable.
    void saveFrame(bool immediate);
    bool hasPendingSave() const { return saveTimer_.isActive(); }
    // Replaces the screen's available area and the primary screen's height (tests).
    void setScreenOverride(const QRect& available, int primaryHeight) {
        availableOverride_ = available;
        primaryHeightOverride_ = primaryHeight;
    }

    // Whether the platform positions windows itself (only the size is restored there).
    static bool platformPlacesWindows();
    // Rectangle text form, flipping between top-left (Qt) and bottom-left (stored) origins
    // with `primaryHeight`, the height of the primary screen.
    static QString frameText(const QRect& topLeftFrame, int primaryHeight);
    static std::optional<QRect> parseFrameText(const QString& text, int primaryHeight);
    // The saved frame fitted into `available`: pulled inside it and shrunk to it.
    static QRect fittedFrame(const QRect& saved, const QRect& available);
    // The default frame: 75 % of the available area (at least 860 × 660), centred.
    static QRect defaultFrame(const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScreen* screen() const;
    std::optional<QRect> availableArea() const;
    int primaryHeight() const;
    void storePending();

    QPointer<QQuickWindow> window_;
    // The same window as a plain object, to recognise its events: the filter also sees the
    // window while it is being destroyed, when it is no longer a QQuickWindow to cast to.
    const QObject* watchedWindow_ = nullptr;
    bool configuring_ = false;
    QTimer saveTimer_;
    QString pendingText_;
    std::optional<QRect> availableOverride_;
    std::optional<int> primaryHeightOverride_;
};

}  // namespace velmoras
