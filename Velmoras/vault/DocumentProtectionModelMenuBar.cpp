// The menu-bar window's two quick actions of the vault: choose files and folders, then hand them
// on as a request from the file manager.
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

void DocumentProtectionModel::chooseDocumentProtectionItemsToEncrypt() { chooseDocumentProtectionItems(u"encrypt"_s); }

void DocumentProtectionModel::chooseDocumentProtectionItemsToDecrypt() { chooseDocumentProtectionItems(u"decrypt"_s); }

// Both quick actions end here, and the chooser replies through a callback, so a request can only
// leave from inside that callback. With no chooser set, the action does nothing.
void DocumentProtectionModel::chooseDocumentProtectionItems(const QString& action) {
    if (!itemChooser_) return;
    // Only the texts depend on this flag; the action string itself travels unchanged to the
    // request.
    const bool encrypt = action == u"encrypt"_s;
    DocumentProtectionItemChoice choice;
    choice.action = action;
    choice.acceptLabel = encrypt ? pickLocalized(u"Chiffrer"_s, u"Encrypt"_s) : pickLocalized(u"Déchiffrer"_s, u"Decrypt"_s);
    choice.message = encrypt ? pickLocalized(u"Sélectionnez des fichiers ou dossiers à chiffrer."_s,
                                             u"Select files or folders to encrypt."_s)
                             : pickLocalized(u"Sélectionnez des fichiers .vlmrcrypt ou des dossiers contenant des fichiers chiffrés."_s,
                                             u"Select .vlmrcrypt files or folders containing encrypted files."_s);
    // The model may be destroyed before the choice arrives; the pointer then reads null and the
    // answer is dropped.
    const QPointer<DocumentProtectionModel> self(this);
    itemChooser_(choice, [self, action](std::optional<QStringList> chosen) {
        if (!self || !chosen) return;
        QStringList paths;
        for (const QString& path : *chosen) {
            const QString normalized = normalizeDocumentProtectionPath(path);
            // Paths that normalize to nothing are left out: three choices with one such path make
            // a request of two, and if none remains no request is made.
            if (!normalized.isEmpty()) paths.append(normalized);
        }
        if (!paths.isEmpty()) self->handleFinderDocumentProtectionRequest(action, paths);
    });
}

}  // namespace velmoras
