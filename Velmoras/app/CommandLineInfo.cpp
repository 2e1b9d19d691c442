/*
 * Turns the command line into a ready-made answer, or into nothing when the application should
 * start. outputFor walks the arguments once, steps over what the program or the toolkit
 * understands, remembers requests for help or version, and stops at the first option it cannot
 * place. The texts come from usage and versionLine, which only build strings; printing and exiting
 * are left to the caller, guided by the exit code in the Answer. A new option has to be added both
 * to the loop, or it is refused as unknown, and to the table in usage, or it stays undocumented.
 */
#include "Velmoras/app/CommandLineInfo.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/model/Localized.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace velmoras::CommandLineInfo {

namespace {

// The toolkit's own options (QGuiApplication, QApplication), with one or two dashes; the first
// group takes the next argument as its value.
bool isToolkitOptionWithValue(QStringView name) {
    // Names are stored without dashes because the caller strips them first. The list is static, so
    // it is built on the first call and reused.
    static const QStringList names{u"platform"_s,     u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s,
                                   u"qwindowgeometry"_s, u"qwindowicon"_s,     u"qwindowtitle"_s,  u"session"_s,
                                   u"display"_s,      u"name"_s,               u"style"_s,         u"stylesheet"_s,
                                   u"qmljsdebugger"_s, u"geometry"_s};
    return names.contains(name);
}

bool isToolkitFlag(QStringView name) {
    // These stand alone: the whole name is compared, so `--sync=1` does not match and ends as an
    // unknown option.
    static const QStringList names{u"reverse"_s, u"widgetcount"_s, u"nograb"_s, u"dograb"_s, u"sync"_s};
    return names.contains(name);
}

}  // namespace

std::optional<Answer> outputFor(const QStringList& arguments, const QString& programName) {
    bool help = false;
    bool version = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Leaves the loop, not the function: a `--help` seen before the `--` is still answered,
        // while one after it is ignored.
        if (argument == u"--"_s) break;
        if (argument == u"--help"_s || argument == u"-h"_s) {
            // Only noted here, since a later unknown option must still win: `--help --bogus` gives
            // the error with code 2.
            help = true;
            continue;
        }
        if (argument == u"--version"_s || argument == u"-V"_s) {
            version = true;
            continue;
        }
        // The verbs, and `--background`, which the file managers' hand-off puts before a scan's
        // address so that the main window stays where it is.
        if (argument == u"--encrypt"_s || argument == u"--decrypt"_s || argument == u"--scan"_s || argument == u"--background"_s)
            continue;
        if (!argument.startsWith(u'-') || argument == u"-"_s) continue;  // an address, a path or stdin's "-"
        // Strips exactly one or two dashes, so `-style` and `--style` give the same name. The view
        // points into the argument, which outlives it.
        const QStringView name = QStringView(argument).mid(argument.startsWith(u"--"_s) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        if (isToolkitFlag(name)) continue;
        // The joined form: in `-style=fusion` the equals sign is at 5 and the first 5 characters,
        // `style`, are looked up. An empty name, as in `--=x`, is refused.
        if (equals > 0 && isToolkitOptionWithValue(name.first(equals))) continue;
        // The separate form: the value is skipped unread, so in `--platform offscreen --help` the
        // help is still found. As the last argument, with no value after it, the option falls
        // through to the error.
        if (isToolkitOptionWithValue(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        const auto t = [](const QString& fr, const QString& en) { return systemLocaleText(fr, en); };
        const QString p = programName.isEmpty() ? AppInfo::applicationName() : programName;
        // The argument is quoted as typed, dashes included, and nothing after it is examined.
        return Answer{p + t(u": option inconnue: "_s, u": unknown option: "_s) + argument + u'\n' + usage(programName), 2};
    }
    if (help) return Answer{usage(programName), 0};
    if (version) return Answer{versionLine(), 0};
    return std::nullopt;
}

QString versionLine() { return AppInfo::applicationName() + u' ' + AppInfo::version() + u'\n'; }

QString usage(const QString& programName) {
    const QString p = programName.isEmpty() ? AppInfo::applicationName() : programName;
    // French comes first and English second; both are plain strings, so the compiler does not
    // notice a swapped pair.
    const auto t = [](const QString& fr, const QString& en) { return systemLocaleText(fr, en); };
    struct Form {
        QString form;
        QString description;
    };
    const QList<Form> forms{
        {p, t(u"ouvre la fenêtre principale (ou la ramène devant)"_s, u"open the main window (or bring it to the front)"_s)},
        {p + t(u" velmoras://open?tab=ONGLET[&about=1]"_s, u" velmoras://open?tab=TAB[&about=1]"_s),
         t(u"affiche un onglet (scan, smart-cleanup, antimalware, security-scan, document-protection), avec about=1 les réglages"_s,
           u"show a tab (scan, smart-cleanup, antimalware, security-scan, document-protection), with about=1 the settings"_s)},
        {p + u" velmoras://document-protection?action=encrypt|decrypt&payload=…"_s,
         t(u"chiffre ou déchiffre des fichiers dans le coffre"_s, u"encrypt or decrypt files in the vault"_s)},
        {p + u" velmoras://security-scan?action=scan-file&payload=…[&silent=1]"_s,
         t(u"analyse des fichiers avec l'antimalware"_s, u"scan files with the antimalware engine"_s)},
        {p + t(u" --encrypt CHEMIN…"_s, u" --encrypt PATH…"_s), t(u"chiffre des fichiers dans le coffre"_s, u"encrypt files into the vault"_s)},
        {p + t(u" --decrypt CHEMIN…"_s, u" --decrypt PATH…"_s), t(u"déchiffre des fichiers du coffre"_s, u"decrypt files from the vault"_s)},
        {p + t(u" --scan CHEMIN…"_s, u" --scan PATH…"_s),
         t(u"analyse un seul fichier ou dossier avec l'antimalware: le premier fichier existant, sinon le premier dossier; "
           "les autres chemins sont notés comme non analysés dans le journal"_s,
           u"scan one file or folder with the antimalware engine: the first existing file, else the first folder; the "
           "other paths are logged as not scanned"_s)},
        {p + t(u" --background ADRESSE…"_s, u" --background ADDRESS…"_s),
         t(u"traite les adresses sans amener la fenêtre principale devant; un lancement pour des analyses "
           "silencieuses seulement n'ouvre aucune fenêtre (l'analyse demandée depuis le gestionnaire de fichiers)"_s,
           u"handle the addresses without bringing the main window forward; a start for silent scans only "
           "opens no window (the scan asked for from the file manager)"_s)},
        {p + u" --help, -h"_s, t(u"affiche cette aide"_s, u"show this help"_s)},
        {p + u" --version, -V"_s, t(u"affiche la version"_s, u"show the version"_s)},
    };
    QString out = t(u"Utilisation:\n"_s, u"Usage:\n"_s);
    // Each form takes two lines, the description indented deeper, so long forms need no column
    // alignment.
    for (const Form& f : forms) out += u"  "_s + f.form + u"\n      "_s + f.description + u'\n';
    out += t(u"payload: la liste JSON des chemins absolus, en Base64 (ou payload_file=CHEMIN d'un fichier JSON).\n"
             "Une instance déjà lancée reçoit les adresses et les demandes.\n"_s,
             u"payload: the JSON list of absolute paths, in Base64 (or payload_file=PATH of a JSON file).\n"
             "A running instance receives the addresses and requests.\n"_s);
    return out;
}

}  // namespace velmoras::CommandLineInfo
