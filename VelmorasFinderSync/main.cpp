// VelmorasFinderSync --action encrypt|decrypt|scan [--target FOLDER] [--nautilus]
//                    [--application PROGRAM] [PATH...]
// Started by the file managers' entries. --nautilus reads Nautilus's script variables for the
// selection and the current folder. Exit status 0 when the address was handed over or a start
// was asked for, 1 when it could not be (the bell rang), 2 on a usage error.
#include "VelmorasFinderSync/HandOffForwarder.h"
#include "VelmorasFinderSync/HandOffUrl.h"
#include "VelmorasFinderSync/SystemDelivery.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace velmoras::findersync;

namespace {

int usage() {
    std::fputs("usage: VelmorasFinderSync --action encrypt|decrypt|scan [--target FOLDER] [--nautilus] [--application PROGRAM] [PATH...]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);

    std::optional<FinderSelectionAction> action;
    QString target;
    QString application;
    QStringList selected;
    bool nautilus = false;
    bool onlyPaths = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!onlyPaths && argument == u"--"_s) {
            onlyPaths = true;
        } else if (!onlyPaths && (argument == u"--action"_s || argument == u"--target"_s || argument == u"--application"_s)) {
            if (i + 1 >= arguments.size()) return usage();
            const QString& value = arguments[++i];
            if (argument == u"--action"_s) {
                action = finderSelectionActionFromName(value);
                if (!action) return usage();
            } else if (argument == u"--target"_s) {
                target = value;
            } else {
                application = value;
            }
        } else if (!onlyPaths && argument == u"--nautilus"_s) {
            nautilus = true;
        } else if (!onlyPaths && argument.startsWith(u"--"_s)) {
            return usage();
        } else {
            // Paths relative to where the file manager started us.
            selected.append(standardisedPath(argument, QDir::currentPath()));
        }
    }
    if (!action) return usage();
    if (nautilus) {
        // Newline-separated local paths; the current folder comes as an address.
        const QStringList fromNautilus = qEnvironmentVariable("NAUTILUS_SCRIPT_SELECTED_FILE_PATHS").split(u'\n', Qt::SkipEmptyParts);
        if (!fromNautilus.isEmpty()) selected = fromNautilus;
        if (target.isEmpty()) target = qEnvironmentVariable("NAUTILUS_SCRIPT_CURRENT_URI");
    }

    SystemDelivery delivery(application);
    const HandOffOutcome outcome = forwardSelection(*action, selected, target, defaultPayloadFolder(), delivery);
    return outcome == HandOffOutcome::failed ? 1 : 0;
}
