/*
 * Supplies the fixed presentation data of the main window's tabs: French and English texts, symbol
 * names, accent colours and the sidebar order. The lookups are switches over AppTab, each with a
 * neutral result after the switch for a value that matches no case. Titles and subtitles come from
 * one table of UTF-16 literals, and the subtitle lookup first replaces two entries that use Mac
 * terms when the desktop is not macOS. A tab added to the enum needs a case in the text, symbol
 * and colour switches, and an entry in the sidebar list if it is to appear there.
 */
#include "Velmoras/ui/AppTab.h"

#include "Velmoras/core/shell/PlatformWords.h"
#include "Velmoras/model/SymbolResolver.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The pointers refer to string literals, which live as long as the program, so the struct can be
// copied and returned freely and owns nothing. Each text must be null-terminated, because the
// readers convert it without a length.
struct TabTexts {
    const char16_t* titleFr;
    const char16_t* titleEn;
    const char16_t* subtitleFr;
    const char16_t* subtitleEn;
};

// The switch has no default, so a compiler that checks enum switches can point out a tab that was
// forgotten here.
TabTexts texts(AppTab tab) {
    switch (tab) {
        case AppTab::scan:
            // The four texts fill TabTexts by position: French title, English title, French
            // subtitle, English subtitle. Since they share one type, two swapped texts would still
            // compile and simply show in the wrong place.
            return {u"Nettoyage Intelligent", u"Smart Cleanup", u"Analyse intelligente et nettoyage sécurisé du système",
                    u"Smart analysis and safe system cleanup"};
        case AppTab::system:
            // These subtitles name the Mac; appTabSubtitle replaces them on other desktops, so a
            // change of wording here has a second place to follow.
            return {u"Informations Système", u"System Info", u"CPU, RAM, GPU, température, ventilateurs et infos Mac",
                    u"CPU, RAM, GPU, temperature, fans and Mac details"};
        case AppTab::diagnostics:
            return {u"Diagnostics", u"Diagnostics", u"Dépannage audio, réseau, Bluetooth, disques, Finder et plus",
                    u"Troubleshoot audio, network, Bluetooth, disks, Finder and more"};
        case AppTab::actions:
            return {u"Toutes les actions", u"All Actions", u"Maintenance et optimisation", u"Maintenance and optimization"};
        case AppTab::uninstall:
            return {u"Désinstaller apps", u"Uninstall Apps", u"Supprime complètement une app et ses résidus",
                    u"Completely remove an app and its residual files"};
        case AppTab::duplicates:
            return {u"Doublons fichiers", u"File Duplicates",
                    u"Trouve les fichiers en doublon, avec sélection exclusive d'un fichier à conserver par groupe",
                    u"Find duplicate files, with exclusive selection of one file to keep per group"};
        case AppTab::smartSort:
            return {u"Tri Intelligent", u"Smart Sort", u"Trie et organise vos fichiers par type et contenu sémantique",
                    u"Sort and organize your files by type and semantic content"};
        case AppTab::mediaOptimize:
            return {u"Optimisation médias", u"Media Optimizer",
                    u"Compresse images/PDF/vidéos/audio, convertit images/vidéos/audio, et fusionne les PDF avec scan "
                    u"intelligent des gains de stockage",
                    u"Compress image/PDF/video/audio, convert image/video/audio, and merge PDFs with smart storage-gain "
                    u"scanning"};
        case AppTab::recovery:
            return {u"Récupération fichiers", u"File Recovery",
                    u"Récupère les fichiers supprimés grâce au moteur d'analyse intégré",
                    u"Recover deleted files using the built-in recovery engine"};
        case AppTab::ramManager:
            return {u"Optimisation RAM", u"RAM Optimizer", u"Surveille la RAM en temps réel et libère la mémoire inactive",
                    u"Real-time RAM monitoring and inactive memory optimization"};
        case AppTab::antimalware:
            return {u"Scan Sécurité", u"Security Scan",
                    u"Scan antimalware intelligent avec détection d'éléments indésirables potentiellement dangereux",
                    u"Intelligent antimalware scan with detection of potentially harmful unwanted items"};
        case AppTab::documentProtection:
            return {u"Protection documents", u"Document Protection",
                    u"Bibliothèque sécurisée pour chiffrer et déchiffrer les fichiers/dossiers en extension .vlmrcrypt",
                    u"Secure library to encrypt and decrypt files/folders with .vlmrcrypt extension"};
        case AppTab::catalog:
            return {u"Commandes", u"Commands", u"Référence shell", u"Shell reference"};
        case AppTab::logs:
            return {u"Logs", u"Logs", u"Journal d'exécution", u"Execution logs"};
    }
    // Empty literals rather than null pointers, so the conversion to QString yields an empty text.
    return {u"", u"", u"", u""};
}

}  // namespace

QString appTabWantedSymbol(AppTab tab) {
    switch (tab) {
        case AppTab::scan: return u"sparkle.magnifyingglass"_s;
        case AppTab::system: return u"desktopcomputer"_s;
        case AppTab::diagnostics: return u"stethoscope"_s;
        case AppTab::actions: return u"wrench.and.screwdriver.fill"_s;
        case AppTab::uninstall: return u"trash.fill"_s;
        case AppTab::duplicates: return u"square.on.square.fill"_s;
        case AppTab::smartSort: return u"folder.badge.gearshape"_s;
        case AppTab::mediaOptimize: return u"arrow.triangle.2.circlepath.camera.fill"_s;
        case AppTab::recovery: return u"photo.badge.magnifyingglass.fill"_s;
        case AppTab::ramManager: return u"memorychip.fill"_s;
        case AppTab::antimalware: return u"shield.lefthalf.filled.badge.checkmark"_s;
        case AppTab::documentProtection: return u"lock.document.fill"_s;
        case AppTab::catalog: return u"terminal.fill"_s;
        case AppTab::logs: return u"doc.plaintext.fill"_s;
    }
    return u"square.grid.2x2.fill"_s;
}

// Passes the same fallback name that appTabWantedSymbol returns for an unmatched tab, so both
// routes end in the same grid symbol.
QString appTabIcon(AppTab tab) { return resolvedSymbolName(appTabWantedSymbol(tab), u"square.grid.2x2.fill"_s); }

// Colours come in two kinds: fixed sRGB components between 0 and 1, and named system colours.
AccentColor appTabAccentColor(AppTab tab) {
    switch (tab) {
        case AppTab::scan: return AccentColor::srgb(0.2, 0.6, 1.0);
        case AppTab::system: return AccentColor::srgb(0.3, 0.62, 0.95);
        case AppTab::diagnostics: return AccentColor::srgb(0.95, 0.35, 0.35);
        case AppTab::actions: return AccentColor::system(SystemColor::blue);
        case AppTab::uninstall: return AccentColor::system(SystemColor::purple);
        case AppTab::duplicates: return AccentColor::system(SystemColor::orange);
        case AppTab::smartSort: return AccentColor::srgb(0.1, 0.75, 0.7);
        case AppTab::mediaOptimize: return AccentColor::srgb(0.18, 0.72, 0.95);
        case AppTab::recovery: return AccentColor::system(SystemColor::mint);
        case AppTab::ramManager: return AccentColor::system(SystemColor::teal);
        case AppTab::antimalware: return AccentColor::srgb(0.97, 0.42, 0.24);
        case AppTab::documentProtection: return AccentColor::srgb(0.95, 0.71, 0.16);
        case AppTab::catalog: return AccentColor::system(SystemColor::cyan);
        case AppTab::logs: return AccentColor::system(SystemColor::green);
    }
    return AccentColor::system(SystemColor::accent);
}

// The comparison is exact: "fr" gives French, while "fr-CA", "FR" or an empty code gives English.
QString appTabTitle(AppTab tab, const QString& languageCode) {
    const TabTexts t = texts(tab);
    return QString::fromUtf16(languageCode == u"fr"_s ? t.titleFr : t.titleEn);
}

QString appTabSubtitle(AppTab tab, const QString& languageCode) {
    const bool fr = languageCode == u"fr"_s;
    // This desktop's words for the Mac and the Finder.
    if (!textsNameMacOS()) {
        // Both languages are handled here, so a tab that enters this block never reaches the
        // shared table. Other tabs fall through to it on each desktop.
        if (tab == AppTab::system)
            return fr ? u"CPU, RAM, GPU, température, ventilateurs et infos de l'ordinateur"_s
                      : u"CPU, RAM, GPU, temperature, fans and computer details"_s;
        if (tab == AppTab::diagnostics)
            return fr ? u"Dépannage audio, réseau, Bluetooth, disques, gestionnaire de fichiers et plus"_s
                      : u"Troubleshoot audio, network, Bluetooth, disks, file manager and more"_s;
    }
    const TabTexts t = texts(tab);
    return QString::fromUtf16(fr ? t.subtitleFr : t.subtitleEn);
}

// Lists 13 of the 14 tabs by hand. Nothing derives it from the enum, so a new tab stays out of the
// sidebar until it is added here, at the position where it should appear.
const QList<AppTab>& sidebarTabs() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const QList<AppTab> tabs{
        AppTab::scan,         AppTab::system,        AppTab::diagnostics, AppTab::actions,    AppTab::uninstall,
        AppTab::duplicates,   AppTab::smartSort,     AppTab::mediaOptimize, AppTab::recovery, AppTab::ramManager,
        AppTab::antimalware,  AppTab::documentProtection, AppTab::logs,
    };
    return tabs;
}

}  // namespace velmoras
