#pragma once

#include <QString>

namespace velmoras {

// The words a text uses for a macOS thing. On macOS the text names it as written; on this
// desktop it names the counterpart (the file manager for the Finder, the computer for the Mac,
// a backup for Time Machine), and a line about a thing without one is left out. The system is
// the command policy's, which tests force.
bool textsNameMacOS();

// The macOS text on macOS, the other one on any other system.
inline QString platformText(const QString& macOS, const QString& here) { return textsNameMacOS() ? macOS : here; }

// The button that shows an item in the file manager: "Voir dans le Finder" / "Show in Finder"
// on macOS.
QString revealInFileManagerText(bool french);

}  // namespace velmoras
