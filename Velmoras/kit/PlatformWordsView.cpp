/*
 * Answers the screens' questions about platform wording by forwarding to the shared text functions
 * of the shell core; the file manager's short label is worded here, in French or English off
 * macOS.
 */
#include "Velmoras/kit/PlatformWordsView.h"

#include "Velmoras/core/shell/PlatformWords.h"

using namespace Qt::StringLiterals;

namespace velmoras {

bool PlatformWordsView::macOS() { return textsNameMacOS(); }

QString PlatformWordsView::reveal(bool french) { return revealInFileManagerText(french); }

QString PlatformWordsView::fileManager(bool french) {
    if (textsNameMacOS()) return u"Finder"_s;
    return french ? u"Gestionnaire de fichiers"_s : u"File manager"_s;
}

QString PlatformWordsView::pick(const QString& macOS, const QString& here) { return platformText(macOS, here); }

}  // namespace velmoras
