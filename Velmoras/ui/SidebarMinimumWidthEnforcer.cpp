/*
 * Asks for a wider sidebar when a reported width is too small. Setters store a value, announce it
 * and, once the component is complete, run `enforceMinimumWidth`; it decides there but emits
 * `correctionRequested` one event-loop turn later. `isApplyingEnforcement_` and `lastEnforceAt_`
 * carry state between the decision, the emission and the next check.
 */
#include "Velmoras/ui/SidebarMinimumWidthEnforcer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velmoras {

namespace {

double monotonicSeconds() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Offset so the first reading is never within the spacing of the initial zero.
    return 1.0 + static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// With a minimum of 298 the limit is max(286, 120) = 286: 285 is corrected, 286 is not.
// `closeEnough` matters near the floor: with a minimum of 120, 119.7 is left alone.
constexpr double slack = 12;
constexpr double neverTooNarrow = 120;
constexpr double closeEnough = 0.5;
constexpr double spacingSeconds = 0.18;

}  // namespace

SidebarMinimumWidthEnforcer::SidebarMinimumWidthEnforcer(QObject* parent) : QObject(parent), clock_(monotonicSeconds) {}

void SidebarMinimumWidthEnforcer::setMinWidth(double width) {
    if (width == minWidth_) return;
    minWidth_ = width;
    Q_EMIT minWidthChanged();
    if (complete_) enforceMinimumWidth(true);
}

void SidebarMinimumWidthEnforcer::setSidebarWidth(double width) {
    if (width == sidebarWidth_) return;
    sidebarWidth_ = width;
    Q_EMIT sidebarWidthChanged();
    if (complete_) enforceMinimumWidth(false);
}

void SidebarMinimumWidthEnforcer::setInteracting(bool interacting) {
    if (interacting == interacting_) return;
    interacting_ = interacting;
    Q_EMIT interactingChanged();
}

// Values set during creation are only stored, so this first check sees them together instead of a
// half-initialised pair.
void SidebarMinimumWidthEnforcer::componentComplete() {
    complete_ = true;
    enforceMinimumWidth(true);
}

bool SidebarMinimumWidthEnforcer::enforceMinimumWidth(bool force) {
    if (!force && !interacting_) return false;
    const double w = sidebarWidth_;
    const double m = minWidth_;
    // Negated so that a NaN on either side ends here without a correction.
    if (!(w < std::max(m - slack, neverTooNarrow))) return false;
    if (std::abs(w - m) <= closeEnough || isApplyingEnforcement_) return false;
    const double now = clock_();
    if (now - lastEnforceAt_ <= spacingSeconds) return false;
    isApplyingEnforcement_ = true;
    lastEnforceAt_ = now;
    // Applied on the next main-loop turn, outside the binding that reported the width; the
    // width change it causes arrives while the flag is still set.
    const QPointer<SidebarMinimumWidthEnforcer> self(this);
    QTimer::singleShot(0, this, [self, m] {
        if (!self) return;
        Q_EMIT self->correctionRequested(m);
        self->isApplyingEnforcement_ = false;
    });
    return true;
}

}  // namespace velmoras
