#include "Velmoras/actions/engine/runner/SensitiveCommands.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

bool isSensitiveSecurityCommand(const QString& command) {
    static const QStringList fragments{u"spctl --master-disable"_s, u"csrutil disable"_s, u"nvram "_s,
                                       u"launchctl unload -w /system/library/launchdaemons/"_s, u"tccutil reset all"_s};
    const QString lowered = command.toLower();
    for (const QString& fragment : fragments)
        if (lowered.contains(fragment)) return true;
    return false;
}

QString securityConfirmationPhrase(const QString& languageCode) {
    return languageCode == u"fr"_s ? u"JE CONFIRME"_s : u"I CONFIRM"_s;
}

bool isSecurityConfirmationPhrase(const QString& typed, const QString& languageCode) {
    return typed.trimmed().toUpper() == securityConfirmationPhrase(languageCode).toUpper();
}

SecurityConfirmationTexts securityConfirmationTexts(const QString& actionTitle, const QString& commandPreview,
                                                    const QString& languageCode) {
    const bool french = languageCode == u"fr"_s;
    const QString phrase = securityConfirmationPhrase(languageCode);
    SecurityConfirmationTexts texts;
    texts.phrase = phrase;
    if (french) {
        texts.message = u"Confirmation de sécurité requise"_s;
        texts.informativeText = u"Cette action modifie un réglage de sécurité sensible.\n\nAction: "_s + actionTitle +
                                u"\nCommande: "_s + commandPreview + u"\n\nSaisissez exactement \""_s + phrase +
                                u"\" pour continuer."_s;
        texts.continueButton = u"Continuer"_s;
        texts.cancelButton = u"Annuler"_s;
    } else {
        texts.message = u"Security confirmation required"_s;
        texts.informativeText = u"This action changes a sensitive security setting.\n\nAction: "_s + actionTitle +
                                u"\nCommand: "_s + commandPreview + u"\n\nType exactly \""_s + phrase + u"\" to continue."_s;
        texts.continueButton = u"Continue"_s;
        texts.cancelButton = u"Cancel"_s;
    }
    return texts;
}

}  // namespace velmoras
