#pragma once

#include "Velmoras/settings/engine/LocalizedText.h"

#include <QList>
#include <QString>

namespace velmoras {

// The texts of the first-run welcome sheet and of the settings sheet's terms section, the
// recovery tools' licence note, and the single texts of the settings and about sheet, looked up
// by name ("welcome.title", "terms.heading", ...). An unknown name gives an empty pair.
const LocalizedText& termsText(const QString& name);

// The five statements the welcome sheet lists under its acknowledgements heading.
const QList<LocalizedText>& welcomeStatements();
// The five conditions of the settings sheet's terms section.
const QList<LocalizedText>& termsConditions();

// "macmon MIT, iStats MIT, …" (statement 4), what this build contains ("audiosel (MIT) · Qt
// (LGPL v3) · …") and the programs it uses when they are installed ("FFmpeg · …").
QString bundledComponentsList();
QString bundledComponentsLine();
QString componentsUsedWhenInstalledLine();

// Whether a sensor check status reads as a failure: it contains "échec", "incomplet" or
// "missing", ignoring case in the user's locale.
bool sensorStatusIsFailure(const QString& status);

}  // namespace velmoras
