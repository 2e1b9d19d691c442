/*
 * Supplies the display-related tweaks offered on macOS, each described as a row holding bilingual
 * text, a risk level, an on/off toggle and one shell step. Nothing is executed here: the commands
 * are only strings, which buildActions receives with the display category. Within a row, three
 * commands have to agree on one setting: the step switches the tweak on, disableCommand writes the
 * opposite value, and checkCommand prints 1 when the tweak is in place and 0 otherwise. The rows
 * share no setting with one another, so one can be changed without touching the rest.
 */
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// Fills a local table and converts it in a single call. The using directive stays inside the
// function so that the short names from catalog, such as ActionRow and ToggleRow, don't spread to
// the rest of velmoras. Each text pair holds French first and English second; swapping them would
// compile just as well and show the wrong language. The fields are set with designated
// initializers, which C++ accepts only in the order of declaration, so a new field can't be placed
// freely within a row.
QList<OptimizerAction> buildDisplayActions() {
    using namespace catalog;
    // Two settings are negative: font smoothing and window animations store "disabled" or
    // "enabled" flags opposite to the tweak, so their checks invert the value. For window
    // animations the step writes false, defaults read prints 0, and the test turns that into 1; a
    // missing key leaves v empty and gives 0. The positive keys need no inversion, since a stored
    // true already reads as 1, and "|| echo 0" covers a missing key. Dark mode goes through System
    // Events instead, where grep maps the word true to 1 and a failed osascript call to 0.
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Lissage de polices sous-pixel"_s, u"Sub-pixel font smoothing"_s},
            .subtitle = {u"Active le lissage sous-pixel des polices pour une meilleure lisibilité sur les écrans non-Retina"_s,
                         u"Enables sub-pixel smoothing of fonts for better readability on non-Retina displays"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read -g CGFontRenderingFontSmoothingDisabled 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write -g CGFontRenderingFontSmoothingDisabled -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer lissage polices"_s, u"Enable font smoothing"_s}, uR"~(defaults write -g CGFontRenderingFontSmoothingDisabled -bool false)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Réduire la transparence"_s, u"Reduce transparency"_s},
            .subtitle = {u"Désactive les effets de transparence et de flou pour améliorer les performances sur les Mac moins puissants"_s,
                         u"Disables transparency and blur effects to improve performance on less powerful Macs"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read NSGlobalDomain AppleReduceTransparency 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain AppleReduceTransparency -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Réduire transparence"_s, u"Reduce transparency"_s}, uR"~(defaults write NSGlobalDomain AppleReduceTransparency -bool true)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Augmenter le contraste"_s, u"Increase the contrast"_s},
            .subtitle = {u"Active le mode contraste élevé pour améliorer la lisibilité de l'interface — utile en cas de déficience visuelle"_s,
                         u"Enables high contrast mode to improve readability of the interface — useful in cases of visual impairment"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read NSGlobalDomain AppleIncreaseContrast 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain AppleIncreaseContrast -bool false)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Contraste élevé"_s, u"High contrast"_s}, uR"~(defaults write NSGlobalDomain AppleIncreaseContrast -bool true)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Désactiver les animations de fenêtres"_s, u"Disable window animations"_s},
            .subtitle = {u"Désactive les animations d'ouverture/fermeture des fenêtres pour une interface plus réactive"_s,
                         u"Disables window opening/closing animations for a more responsive interface"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(v=$(defaults read NSGlobalDomain NSAutomaticWindowAnimationsEnabled 2>/dev/null); [ "$v" = "0" ] && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(defaults write NSGlobalDomain NSAutomaticWindowAnimationsEnabled -bool true)~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Désactiver animations fenêtres"_s, u"Disable window animations"_s}, uR"~(defaults write NSGlobalDomain NSAutomaticWindowAnimationsEnabled -bool false)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Mode sombre (Dark Mode)"_s, u"Dark Mode"_s},
            .subtitle = {u"Active ou désactive le mode sombre de macOS qui change l'apparence de toutes les fenêtres et menus en thème foncé"_s,
                         u"Enables or disables macOS dark mode which changes the appearance of all windows and menus to a dark theme"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(osascript -e 'tell app "System Events" to tell appearance preferences to get dark mode' 2>/dev/null | grep -q 'true' && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(osascript -e 'tell app "System Events" to tell appearance preferences to set dark mode to false' && echo 'Mode clair activé')~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer le mode sombre"_s, u"Enable dark mode"_s}, uR"~(osascript -e 'tell app "System Events" to tell appearance preferences to set dark mode to true' && echo 'Mode sombre activé')~"_s},
                },
        },
        // 6.
        {
            .title = {u"Adaptation des couleurs (Color Adaptive)"_s, u"Color Adaptive"_s},
            .subtitle = {u"Active ou désactive l'adaptation automatique des couleurs de l'écran selon l'environnement lumineux (True Tone / HDR)"_s,
                         u"Activates or deactivates automatic adaptation of screen colors depending on the light environment (True Tone / HDR)"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read com.apple.CoreBrightness CBColorAdaptationEnabled 2>/dev/null || echo 0)~"_s,
                .disableCommand = uR"~(defaults write com.apple.CoreBrightness CBColorAdaptationEnabled -bool false && echo 'Adaptation couleur désactivée')~"_s,
                .requiresAdmin = false,
            },
            .steps =
                {
                    {{u"Activer l'adaptation des couleurs"_s, u"Enable color adaptation"_s}, uR"~(defaults write com.apple.CoreBrightness CBColorAdaptationEnabled -bool true && echo 'Adaptation couleur activée')~"_s},
                },
        },
    };
    // The category is given once for the whole table, so a row can't carry its own. The table is
    // destroyed on return, which means nothing in the returned list may point into it.
    return buildActions(ActionCategory::display, rows);
}

}  // namespace velmoras
