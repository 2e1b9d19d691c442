#include "Velmoras/app/CommandLineInfo.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/model/Localized.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace velmoras::CommandLineInfo {

std::optional<QString> outputFor(const QStringList& arguments, const QString& programName) {
    bool version = false;
    for (const QString& argument : arguments) {
        if (argument == u"--"_s) break;
        if (argument == u"--help"_s || argument == u"-h"_s) return usage(programName);
        if (argument == u"--version"_s || argument == u"-V"_s) version = true;
    }
    if (version) return versionLine();
    return std::nullopt;
}

QString versionLine() { return AppInfo::applicationName() + u' ' + AppInfo::version() + u'\n'; }

QString usage(const QString& programName) {
    const QString p = programName.isEmpty() ? AppInfo::applicationName() : programName;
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
        {p + u" --help, -h"_s, t(u"affiche cette aide"_s, u"show this help"_s)},
        {p + u" --version, -V"_s, t(u"affiche la version"_s, u"show the version"_s)},
    };
    QString out = t(u"Utilisation:\n"_s, u"Usage:\n"_s);
    for (const Form& f : forms) out += u"  "_s + f.form + u"\n      "_s + f.description + u'\n';
    out += t(u"payload: la liste JSON des chemins absolus, en Base64 (ou payload_file=CHEMIN d'un fichier JSON).\n"
             "Une instance déjà lancée reçoit les adresses et les demandes.\n"_s,
             u"payload: the JSON list of absolute paths, in Base64 (or payload_file=PATH of a JSON file).\n"
             "A running instance receives the addresses and requests.\n"_s);
    return out;
}

}  // namespace velmoras::CommandLineInfo
