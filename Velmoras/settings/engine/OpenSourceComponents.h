#pragma once

#include "Velmoras/settings/engine/LocalizedText.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmoras {

// One credited open-source component: name, licence label, role, copyright holder and the
// address of its page. Name, licence and holder are the same in both languages.
struct OpenSourceComponent {
    QString name;
    QString license;
    LocalizedText role;
    QString holder;
    QString webAddress;
};

// The name under which the hardware monitor's metrics sampler ships.
inline const QString metricsSamplerComponentName = QStringLiteral("macmon");

// The ten credited components, in their fixed order, whatever is installed.
const QList<OpenSourceComponent>& openSourceComponents();

// Whether a component is one of the macOS sensor tools (the metrics sampler, iStats): credited on
// macOS only, where they are used. The lists below leave them out on any other system.
bool isMacOSOnlyComponent(const QString& name);

// The MIT-licensed tools in the order of the MIT title: sampler, iStats, audiosel, whisper.cpp.
QStringList mitLicensedToolNames();

// The MIT notice (the same in both languages): four copyright lines, then the grant, the
// condition and the first sentence of the warranty disclaimer.
QString mitLicenseNotice();

// True only for an address of the table: a link button opens nothing else.
bool isOpenSourceComponentAddress(const QString& address);

}  // namespace velmoras
