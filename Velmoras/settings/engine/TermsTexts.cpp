/*
 * Holds the French and English wording of the welcome sheet, the terms and the settings sheet.
 * Single texts go into a hash that termsText builds on its first call and then searches by name,
 * while the statements and conditions are ordered lists of their own. Component lists are composed
 * by small functions and inserted into the sentences that need them. Wording that differs between
 * macOS and other desktops is chosen while the texts are built, so it stays fixed for the rest of
 * the run.
 */
#include "Velmoras/settings/engine/TermsTexts.h"

#include "Velmoras/settings/engine/OpenSourceComponents.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

// The licences stand without brackets because welcomeStatements puts the whole list inside
// brackets. Outside macOS it reads "audiosel MIT, whisper.cpp MIT, PhotoRec GPL v2".
QString bundledComponentsList() {
    // The two macOS sensor tools have no use on this desktop: they are not named here.
    if (!textsNameMacOS()) return QStringList{u"audiosel MIT"_s, u"whisper.cpp MIT"_s, u"PhotoRec GPL v2"_s}.join(u", "_s);
    // The sampler's name comes from the shared constant, so a change of that name reaches this
    // sentence too; the other names are written out here.
    return QStringList{metricsSamplerComponentName + u" MIT"_s, u"iStats MIT"_s, u"audiosel MIT"_s,
                       u"whisper.cpp MIT"_s, u"PhotoRec GPL v2"_s}
        .join(u", "_s);
}

// Licences are in brackets and entries are parted by middle dots, since this line follows a colon
// in the welcome.components text and not an opening bracket. A library added to or dropped from
// the build has to be changed here by hand.
QString bundledComponentsLine() {
    // What this build is made of: its own audiosel tool and the libraries it links.
    return QStringList{u"audiosel (MIT)"_s,           u"Qt (LGPL v3)"_s,      u"OpenSSL (Apache 2.0)"_s,
                       u"libsecret (LGPL v2.1+)"_s,   u"ICU (Unicode)"_s,     u"YARA (BSD 3-Clause)"_s,
                       u"xxHash (BSD 2-Clause)"_s,    u"PulseAudio (LGPL v2.1+)"_s}
        .join(u" · "_s);
}

// These programs are named without a licence and kept apart from bundledComponentsLine, because
// the sentence in welcome.components tells the user that they are used when installed, not that
// they are part of the build.
QString componentsUsedWhenInstalledLine() {
    return QStringList{u"FFmpeg"_s, u"ImageMagick"_s, u"Ghostscript"_s, u"qpdf"_s, u"Tesseract OCR"_s, u"PhotoRec/TestDisk"_s,
                       u"whisper.cpp"_s}
        .join(u" · "_s);
}

namespace {

// Builds the whole table in one go; termsText calls it once and keeps the result. Each pair gives
// French first and English second. The names must be unique, because inserting a name a second
// time replaces the earlier pair without notice.
QHash<QString, LocalizedText> makeTexts() {
    QHash<QString, LocalizedText> t;
    // Welcome sheet.
    t.insert(u"welcome.title"_s, {u"Bienvenue dans Velmoras"_s, u"Welcome to Velmoras"_s});
    t.insert(u"welcome.subtitle"_s,
             {u"Veuillez lire et accepter les conditions d'utilisation"_s, u"Please read and accept the terms of use"_s});
    t.insert(u"welcome.warningTitle"_s, {u"Avertissement important"_s, u"Important disclaimer"_s});
    // Time Machine is macOS's backup: this desktop says a backup.
    const QString backupFr = platformText(u"une sauvegarde Time Machine"_s, u"une sauvegarde"_s);
    // Both variants carry their own article ("a Time Machine backup", "a backup"), so the sentence
    // around them fits either one unchanged.
    const QString backupEn = platformText(u"a Time Machine backup"_s, u"a backup"_s);
    // Adjacent literals are joined at compile time, with the first piece's u prefix and the last
    // piece's _s applying to the whole. The spaces at the ends of the pieces are therefore part of
    // the text, and so is the one that opens the piece after the backup wording.
    t.insert(u"welcome.warning"_s,
             {u"Velmoras peut effectuer des opérations irréversibles sur votre système (suppression de fichiers, "
              "fermeture d'applications, modifications de réglages). L'auteur ne peut être tenu responsable de toute "
              "perte de données ou dommage système. Il est fortement recommandé d'effectuer "_s + backupFr +
                  u" avant toute utilisation."_s,
              u"Velmoras can perform irreversible operations on your system (file deletion, closing applications, "
              "settings changes). The author cannot be held responsible for any data loss or system damage. It is "
              "strongly recommended to make "_s + backupEn + u" before use."_s});
    t.insert(u"welcome.acknowledgements"_s, {u"En acceptant, vous reconnaissez :"_s, u"By accepting, you acknowledge:"_s});
    // Both languages insert the same two lists, since product and licence names are not
    // translated. The lists end without punctuation; the full stops are added here.
    t.insert(u"welcome.components"_s,
             {u"Composants de cette version : "_s + bundledComponentsLine() + u". Utilisés s'ils sont installés : "_s +
                  componentsUsedWhenInstalledLine() + u'.',
              u"Components of this build: "_s + bundledComponentsLine() + u". Used when installed: "_s +
                  componentsUsedWhenInstalledLine() + u'.'});
    t.insert(u"welcome.preferenceTitle"_s, {u"Préférence d’interface"_s, u"Interface preference"_s});
    // The macOS menu bar's counterpart here is the tray of the top bar.
    t.insert(u"welcome.menuBarToggle"_s,
             {platformText(u"Afficher Velmoras dans la barre menu"_s, u"Afficher Velmoras dans la zone de notification"_s),
              platformText(u"Show Velmoras in menu bar"_s, u"Show Velmoras in the system tray"_s)});
    // Names the same three actions whichever place the toggle text above mentions, so it needs no
    // platform variant.
    t.insert(u"welcome.menuBarHint"_s,
             {u"Permet d’accéder rapidement à Analyser / Chiffrer / Déchiffrer sans ouvrir la fenêtre principale."_s,
              u"Gives quick access to Scan / Encrypt / Decrypt without opening the main window."_s});
    t.insert(u"welcome.decline"_s, {u"Refuser et quitter"_s, u"Decline and quit"_s});
    t.insert(u"welcome.note"_s,
             {u"Vous devez accepter pour utiliser l'application"_s, u"You must accept to use the application"_s});
    t.insert(u"welcome.accept"_s, {u"J'accepte les conditions"_s, u"I accept the terms"_s});
    // Terms section of the settings sheet.
    t.insert(u"terms.heading"_s, {u"En utilisant Velmoras, vous acceptez les conditions suivantes :"_s,
                                  u"By using Velmoras, you accept the following terms:"_s});
    t.insert(u"terms.accepted"_s, {u"Conditions acceptées"_s, u"Terms accepted"_s});
    t.insert(u"terms.notAccepted"_s, {u"Conditions non encore acceptées"_s, u"Terms not yet accepted"_s});
    t.insert(u"terms.accept"_s, {u"Accepter"_s, u"Accept"_s});
    t.insert(u"terms.close"_s, {u"Fermer"_s, u"Close"_s});
    // Has to agree with the component lines above: PhotoRec/TestDisk appears among the programs
    // used when installed and not in bundledComponentsLine. If the tools were ever shipped with
    // the application, this note and both lines would have to change together.
    t.insert(u"terms.gplNote"_s,
             {u"PhotoRec et TestDisk sont distribués sous GNU General Public License v2. Leur code source est "
              "disponible sur le site de leur auteur, cgsecurity.org. Velmoras ne les inclut pas : il utilise ceux du "
              "système lorsqu'ils sont installés (paquet testdisk), uniquement pour la récupération de fichiers."_s,
              u"PhotoRec and TestDisk are distributed under the GNU General Public License v2. Their source code is "
              "available on their author's website, cgsecurity.org. Velmoras does not include them: it uses the "
              "system's own when they are installed (the testdisk package), solely for the file recovery feature."_s});
    // Settings and about sheet.
    t.insert(u"about.credit"_s,
             {u"Développé avec Qt et des composants open source"_s, u"Built with Qt and open-source components"_s});
    // Only the opening clause depends on the platform. The shared second half begins with a space
    // that separates it from either opening.
    t.insert(u"about.description"_s,
             {platformText(u"Velmoras est un outil de maintenance macOS open-source"_s,
                           u"Velmoras est un outil de maintenance open-source"_s) +
                  u" qui vous aide à nettoyer votre système, surveiller les performances, désinstaller des applications "
                  "et récupérer des fichiers."_s,
              platformText(u"Velmoras is an open-source macOS maintenance tool"_s, u"Velmoras is an open-source maintenance tool"_s) +
                  u" that helps you clean your system, monitor performance, uninstall applications and recover files."_s});
    t.insert(u"settings.menuBarTitle"_s,
             {platformText(u"Afficher l’icône dans la barre menu macOS"_s, u"Afficher l’icône dans la zone de notification"_s),
              platformText(u"Show icon in macOS menu bar"_s, u"Show icon in the system tray"_s)});
    // Goes with the title above: both switch between the menu bar and the notification area by the
    // same platform choice, so they name the same place.
    t.insert(u"settings.menuBarHint"_s,
             {platformText(u"Active le mini panneau d’actions rapides en haut de l’écran."_s,
                           u"Active le mini panneau d’actions rapides depuis l’icône de la zone de notification."_s),
              platformText(u"Enables the quick actions mini panel in the top menu bar."_s,
                           u"Enables the quick actions mini panel from the system tray icon."_s)});
    // The three Touch ID texts have no platform variant; on a computer without it,
    // settings.touchIDUnavailable supplies the explanation.
    t.insert(u"settings.touchIDTitle"_s,
             {u"Utiliser Touch ID pour les privilèges admin"_s, u"Use Touch ID for admin privileges"_s});
    t.insert(u"settings.touchIDHint"_s, {u"Si désactivé, seules les demandes de mot de passe seront utilisées."_s,
                                         u"If disabled, only password prompts will be used."_s});
    t.insert(u"settings.touchIDUnavailable"_s,
             {u"Touch ID n’est pas disponible sur cet ordinateur."_s, u"Touch ID is not available on this computer."_s});
    t.insert(u"settings.autoUpdate"_s,
             {u"Vérification automatique des mises à jour"_s, u"Automatic update checks"_s});
    t.insert(u"settings.updateReady"_s, {u"Prêt à vérifier les mises à jour"_s, u"Ready to check for updates"_s});
    return t;
}

}  // namespace

// The table is constant once built, so the returned reference stays valid until the program ends
// and callers need not copy it. Building it on first use also keeps it clear of the initialisation
// order of globals in other source files.
const LocalizedText& termsText(const QString& name) {
    static const QHash<QString, LocalizedText> texts = makeTexts();
    static const LocalizedText empty;
    const auto it = texts.constFind(name);
    // A misspelt name shows up as a blank text on screen, not as an error, so a new text must be
    // inserted under exactly the name its caller uses.
    return it == texts.constEnd() ? empty : *it;
}

// The fourth statement is composed from bundledComponentsList when the list is first built; the
// other four are fixed wording.
const QList<LocalizedText>& welcomeStatements() {
    static const QList<LocalizedText> statements{
        {u"Avoir compris que l'application est fournie « en l'état » sans garantie."_s,
         u"Understanding that the application is provided \"as is\" without warranty."_s},
        {u"Que l'auteur ne peut être tenu responsable de pertes de données, de dommages système ou de tout préjudice indirect."_s,
         u"That the author cannot be held liable for data loss, system damage or any indirect harm."_s},
        {u"Que certaines opérations sont irréversibles et qu'une sauvegarde préalable est de votre responsabilité."_s,
         u"That some operations are irreversible and that prior backup is your responsibility."_s},
        {u"Que l'application utilise des composants open source ("_s + bundledComponentsList() + u")."_s,
         u"That the application uses open-source components ("_s + bundledComponentsList() + u")."_s},
        {u"Que l'application ne collecte aucune donnée personnelle. L'accès à Internet peut servir à vérifier les mises à jour et à ouvrir des liens externes."_s,
         u"That the app does not collect personal data. Internet access may be used to check for updates and to open external links."_s},
    };
    return statements;
}

// Separate from welcomeStatements although the subjects overlap: a change to the warranty,
// liability or backup wording has to be made in both lists.
const QList<LocalizedText>& termsConditions() {
    static const QList<LocalizedText> conditions{
        {u"L'application est fournie « en l'état », sans garantie d'aucune sorte."_s,
         u"The application is provided \"as is\", without warranty of any kind."_s},
        {u"L'auteur ne peut être tenu responsable de toute perte de données, dommage système ou préjudice indirect résultant de l'utilisation de l'application."_s,
         u"The author cannot be held responsible for any data loss, system damage or indirect harm resulting from use of the application."_s},
        {u"Certaines opérations (suppression de fichiers, optimisation RAM agressive) sont irréversibles. Effectuez des sauvegardes avant toute opération."_s,
         u"Some operations (file deletion, aggressive RAM optimization) are irreversible. Make backups before any operation."_s},
        {u"L'application exécute des commandes système avec des droits administrateur lorsque vous les approuvez explicitement."_s,
         u"The application executes system commands with administrator rights when you explicitly approve them."_s},
        {u"L'auteur se réserve le droit de modifier l'application et ces conditions à tout moment."_s,
         u"The author reserves the right to modify the application and these terms at any time."_s},
    };
    return conditions;
}

bool sensorStatusIsFailure(const QString& status) {
    // The search words are in lower case, so the status is lowered first: "Échec du capteur"
    // becomes "échec du capteur" and matches.
    const QString lowered = QLocale().toLower(status);
    // The words are matched anywhere in the status, so "incomplet" also covers the English
    // "incomplete" and the French "incomplète". An empty status contains none of them and does not
    // count as a failure.
    for (const QString& word : {u"échec"_s, u"incomplet"_s, u"missing"_s})
        if (lowered.contains(word)) return true;
    return false;
}

}  // namespace velmoras
