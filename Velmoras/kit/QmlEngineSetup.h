#pragma once

class QQmlEngine;

namespace velmoras {

// Prepares a QML engine the way the application uses it: the module import path of the
// application's own QML modules and the controls style. The tests' engines go through it too.
void configureQmlEngine(QQmlEngine& engine);

// Chooses the controls style once, before the first engine exists.
void configureQuickStyle();

}  // namespace velmoras
