/*
 * Picks macOS or general wording by asking the shared command policy on each call, so a forced
 * system changes these texts too.
 */
#include "Velmoras/core/shell/PlatformWords.h"

#include "Velmoras/core/shell/CommandPolicy.h"

using namespace Qt::StringLiterals;

namespace velmoras {

bool textsNameMacOS() { return CommandPolicy::shared().system() == CommandPolicy::System::macOS; }

QString revealInFileManagerText(bool french) {
    if (textsNameMacOS()) return french ? u"Voir dans le Finder"_s : u"Show in Finder"_s;
    return french ? u"Voir dans le gestionnaire de fichiers"_s : u"Show in file manager"_s;
}

}  // namespace velmoras
