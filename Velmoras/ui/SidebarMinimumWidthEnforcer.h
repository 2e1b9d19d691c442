#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmoras {

// Keeps the sidebar column from staying too narrow. It watches the column's width and, when
// the width falls under the larger of `minWidth` − 12 px and 120 px (the column may shrink up
// to 12 px under its minimum before it is corrected), asks for the minimum back through
// `correctionRequested`.
// Corrections happen at once when the enforcer is created or its minimum changes; after that
// only while the user works the resize handle (`interacting`). Two corrections are at least
// 0.18 s apart and none starts while the previous one is being applied, so the width change a
// correction causes cannot start a loop.
class SidebarMinimumWidthEnforcer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double minWidth READ minWidth WRITE setMinWidth NOTIFY minWidthChanged)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth WRITE setSidebarWidth NOTIFY sidebarWidthChanged)
    Q_PROPERTY(bool interacting READ interacting WRITE setInteracting NOTIFY interactingChanged)

public:
    explicit SidebarMinimumWidthEnforcer(QObject* parent = nullptr);

    double minWidth() const { return minWidth_; }
    void setMinWidth(double width);
    double sidebarWidth() const { return sidebarWidth_; }
    void setSidebarWidth(double width);
    bool interacting() const { return interacting_; }
    void setInteracting(bool interacting);

    // Applies the rule once; true when a correction was decided (`correctionRequested` follows on
    // the next main-loop turn).
    bool enforceMinimumWidth(bool force);

    bool isApplyingEnforcement() const { return isApplyingEnforcement_; }
    double lastEnforceAt() const { return lastEnforceAt_; }
    // Seconds on a monotonic clock; replaceable for tests.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void minWidthChanged();
    void sidebarWidthChanged();
    void interactingChanged();
    void correctionRequested(double width);

private:
    double minWidth_ = 298;
    double sidebarWidth_ = 0;
    bool interacting_ = false;
    bool complete_ = false;
    bool isApplyingEnforcement_ = false;
    double lastEnforceAt_ = 0;
    std::function<double()> clock_;
};

}  // namespace velmoras
