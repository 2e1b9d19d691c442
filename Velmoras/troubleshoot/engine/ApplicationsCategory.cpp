/*
 * Builds the applications category from one probe, which counts running processes, and one repair,
 * which runs the process listing again. The step and the repair are tied together by the key
 * applications.list_available, so both must carry the same string.
 */
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

// In the probe, c+0 makes awk print 0 instead of an empty string when no line was counted. The
// exclusion pattern is matched against the whole line, so a path that contains one of the names is
// left out too.
DiagnosticCategory makeApplicationsCategory() {
    // Counts the processes other than the system shell's and this application's.
    const QString listCommand = uR"(C=$(ps -axo pid=,comm= 2>/dev/null | awk '!/(Finder|Dock|WindowServer|loginwindow|Velmoras)/{c++} END{print c+0}'); if [ "${C:-0}" -ge 0 ] 2>/dev/null; then echo "APPS_LIST=OK:${C:-0}"; else echo 'APPS_LIST=KO'; fi)"_s;
    QList<DiagnosticStep> steps{
        DiagnosticStep(u"Lecture des applications ouvertes"_s, u"Reading running applications"_s, listCommand, false,
                       u"applications.list_available"_s),
    };
    // The repair discards the listing and prints only REPAIR=OK or REPAIR=KO, depending on the
    // exit status of ps.
    QList<DiagnosticRepair> repairs{
        DiagnosticRepair(u"Rafraîchir la liste des applications"_s, u"Refresh applications list"_s,
                         u"Actualise la lecture des processus applicatifs."_s, u"Refresh running app process list."_s,
                         ActionRisk::safe,
                         {CommandStep(u"Refresh app list"_s,
                                      uR"(ps -axo pid=,comm= >/dev/null 2>&1 && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
                                      false)},
                         {u"applications.list_available"_s}),
    };
    return DiagnosticCategory(u"applications"_s, u"app.badge.fill"_s, AccentColor::system(SystemColor::purple),
                              u"Applications"_s, u"Applications"_s, u"Liste des apps ouvertes et forçage de fermeture"_s,
                              u"List running apps and force-close"_s, std::move(steps), std::move(repairs));
}

}  // namespace velmoras::troubleshoot
