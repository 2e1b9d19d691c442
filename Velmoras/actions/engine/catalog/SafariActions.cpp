#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildSafariActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Safari: menu Développement"_s, u"Safari: Development menu"_s},
            .subtitle = {u"Active le menu Développement dans Safari pour accéder aux outils web, la console et l'inspecteur d'éléments"_s,
                         u"Enables the Develop menu in Safari to access web tools, the console and the element inspector"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.Safari IncludeDevelopMenu 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.Safari IncludeDevelopMenu -bool false; defaults write com.apple.Safari WebKitDeveloperExtrasEnabledPreferenceKey -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer menu Développement"_s, u"Activate Development menu"_s}, uR"~(defaults write com.apple.Safari IncludeDevelopMenu -bool true; defaults write com.apple.Safari WebKitDeveloperExtrasEnabledPreferenceKey -bool true)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Safari: URL complète dans la barre d'adresse"_s, u"Safari: Full URL in address bar"_s},
            .subtitle = {u"Affiche toujours l'URL complète dans la barre d'adresse de Safari au lieu du nom de domaine seul"_s,
                         u"Always shows the full URL in Safari's address bar instead of the domain name alone"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.Safari ShowFullURLInSmartSearchField 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.Safari ShowFullURLInSmartSearchField -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Afficher URL complète"_s, u"Show full URL"_s}, uR"~(defaults write com.apple.Safari ShowFullURLInSmartSearchField -bool true)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Safari: désactiver ouverture auto des téléchargements"_s, u"Safari: disable automatic opening of downloads"_s},
            .subtitle = {u"Empêche Safari d'ouvrir automatiquement les fichiers 'sûrs' après téléchargement (PDF, images, archives)"_s,
                         u"Prevent Safari from automatically opening 'safe' files after downloading (PDF, images, archives)"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read com.apple.Safari AutoOpenSafeDownloads 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.Safari AutoOpenSafeDownloads -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver auto-open téléchargements"_s, u"Disable auto-open downloads"_s}, uR"~(defaults write com.apple.Safari AutoOpenSafeDownloads -bool false)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Safari: envoyer Do Not Track"_s, u"Safari: send Do Not Track"_s},
            .subtitle = {u"Active l'envoi du header HTTP Do Not Track aux sites web pour demander de ne pas être suivi"_s,
                         u"Enables sending of the Do Not Track HTTP header to websites to request not to be tracked"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.Safari SendDoNotTrackHTTPHeader 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.Safari SendDoNotTrackHTTPHeader -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer Do Not Track"_s, u"Enable Do Not Track"_s}, uR"~(defaults write com.apple.Safari SendDoNotTrackHTTPHeader -bool true)~"_s},
                },
        },
    };
    return buildActions(ActionCategory::safari, rows);
}

}  // namespace velmoras
