#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras {

const QList<DiagnosticCategory>& diagnosticCatalog() {
    static const QList<DiagnosticCategory> catalog = [] {
        QList<DiagnosticCategory> categories;
        categories.reserve(16);
        // Catalogue order; the categories not written yet are left out.
        categories.append(troubleshoot::makeFinderCategory());
        categories.append(troubleshoot::makeSpotlightCategory());
        categories.append(troubleshoot::makePrintingCategory());
        categories.append(troubleshoot::makeDisplayCategory());
        categories.append(troubleshoot::makeApplicationsCategory());
        return categories;
    }();
    return catalog;
}

QStringList validateDiagnosticCatalog() { return troubleshoot::validate(diagnosticCatalog()); }

}  // namespace velmoras
