#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildInputActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Répétition rapide des touches"_s, u"Quick key repeat"_s},
            .subtitle = {u"Configure la répétition des touches au minimum pour une saisie plus rapide en maintenant une touche enfoncée"_s,
                         u"Sets key repeat to minimum for faster typing by holding down a key"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain KeyRepeat 2>/dev/null); [ "$v" = "1" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain KeyRepeat -int 6; defaults write NSGlobalDomain InitialKeyRepeat -int 25)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"KeyRepeat rapide"_s, u"Fast KeyRepeat"_s}, uR"~(defaults write NSGlobalDomain KeyRepeat -int 1; defaults write NSGlobalDomain InitialKeyRepeat -int 10)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Désactiver popup accents (maintien touche)"_s, u"Disable popup accents (key hold)"_s},
            .subtitle = {u"Désactive la popup de sélection d'accents au maintien d'une touche — la touche se répète à la place"_s,
                         u"Disables the accent selection popup when holding a key — the key repeats instead"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain ApplePressAndHoldEnabled 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain ApplePressAndHoldEnabled -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver popup accents"_s, u"Disable popup accents"_s}, uR"~(defaults write NSGlobalDomain ApplePressAndHoldEnabled -bool false)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Désactiver guillemets intelligents"_s, u"Disable smart quotes"_s},
            .subtitle = {uR"~(Désactive la conversion automatique des guillemets droits (\") en guillemets courbes (\" \") lors de la saisie)~"_s,
                         uR"~(Disables automatic conversion of straight quotes (\") to curved quotes (\" \") when typing)~"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSAutomaticQuoteSubstitutionEnabled 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSAutomaticQuoteSubstitutionEnabled -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver smart quotes"_s, u"Disable smart quotes"_s}, uR"~(defaults write NSGlobalDomain NSAutomaticQuoteSubstitutionEnabled -bool false)~"_s},
                },
            // "smart" here is typing, not the disks' SMART.
            .resultParser = ResultParser::generic,
        },
        // 4.
        {
            .title = {u"Désactiver tirets intelligents"_s, u"Disable smart hyphens"_s},
            .subtitle = {u"Désactive la conversion automatique de -- en tiret long — lors de la frappe"_s,
                         u"Disables automatic conversion of -- to long dash — when typing"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSAutomaticDashSubstitutionEnabled 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSAutomaticDashSubstitutionEnabled -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver smart dashes"_s, u"Disable smart dashes"_s}, uR"~(defaults write NSGlobalDomain NSAutomaticDashSubstitutionEnabled -bool false)~"_s},
                },
            // "smart" here is typing, not the disks' SMART.
            .resultParser = ResultParser::generic,
        },
        // 5.
        {
            .title = {u"Désactiver la correction automatique"_s, u"Turn off autocorrect"_s},
            .subtitle = {u"Désactive la correction orthographique automatique qui modifie les mots pendant la saisie"_s,
                         u"Disables automatic spelling correction that changes words as you type"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSAutomaticSpellingCorrectionEnabled 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSAutomaticSpellingCorrectionEnabled -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver autocorrect"_s, u"Disable autocorrect"_s}, uR"~(defaults write NSGlobalDomain NSAutomaticSpellingCorrectionEnabled -bool false)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Désactiver la capitalisation automatique"_s, u"Disable automatic capitalization"_s},
            .subtitle = {u"Désactive la majuscule automatique en début de phrase lors de la saisie au clavier"_s,
                         u"Disables automatic capitalization at the beginning of a sentence when typing on the keyboard"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSAutomaticCapitalizationEnabled 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSAutomaticCapitalizationEnabled -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver autocapitalisation"_s, u"Disable self-capitalization"_s}, uR"~(defaults write NSGlobalDomain NSAutomaticCapitalizationEnabled -bool false)~"_s},
                },
        },
        // 7.
        {
            .title = {u"Navigation clavier complète (Tab)"_s, u"Full keyboard navigation (Tab)"_s},
            .subtitle = {u"Permet de naviguer entre tous les éléments interactifs (boutons, champs) avec la touche Tab dans les dialogues"_s,
                         u"Allows you to navigate between all interactive elements (buttons, fields) with the Tab key in dialogs"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain AppleKeyboardUIMode 2>/dev/null); [ "$v" = "3" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain AppleKeyboardUIMode -int 0)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Navigation Tab complète"_s, u"Full Tab Navigation"_s}, uR"~(defaults write NSGlobalDomain AppleKeyboardUIMode -int 3)~"_s},
                },
        },
    };
    return buildActions(ActionCategory::input, rows);
}

}  // namespace velmoras
