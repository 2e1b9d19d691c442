// VelmorasFinderSync --action encrypt|decrypt|scan [--target FOLDER] [--nautilus]
//                    [--application PROGRAM] [PATH...]
// Started by the file managers' entries. --nautilus reads Nautilus's script variables for the
// selection and the current folder. Exit status 0 when the address was handed over or a start
// was asked for, 1 when it could not be (the bell rang), 2 on a usage error. Names that cannot
// be passed on (not valid in the system's encoding) are left out and told in a notification.
#include "Velmoras/app/HandOffFolder.h"
#include "VelmorasFinderSync/FinderSelection.h"
#include "VelmorasFinderSync/HandOffForwarder.h"
#include "VelmorasFinderSync/HandOffUrl.h"
#include "VelmorasFinderSync/SystemDelivery.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace velmoras::findersync;
using velmoras::HandOffFolder;

namespace {

int usage() {
    std::fputs("usage: VelmorasFinderSync --action encrypt|decrypt|scan [--target FOLDER] [--nautilus] [--application PROGRAM] [PATH...]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The arguments as the file manager gave them. A name that is not valid in the system's
    // encoding would reach the application as another name (another file, maybe one that
    // exists): such a name is left out and said so.
    QStringList arguments;
    QList<bool> faithful;
    for (int i = 1; i < argc; ++i) {
        const std::optional<QString> decoded = decodedLocalName(QByteArray(argv[i]));
        arguments.append(decoded.value_or(QString()));
        faithful.append(decoded.has_value());
    }
    QList<QByteArray> unnamed;  // the names left out, as given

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
            if (!faithful[i]) {
                unnamed.append(QByteArray(argv[i + 1]));
                continue;
            }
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
        } else if (!faithful[i]) {
            unnamed.append(QByteArray(argv[i + 1]));
        } else {
            // Paths relative to where the file manager started us.
            selected.append(standardisedPath(argument, QDir::currentPath()));
        }
    }
    if (!action) return usage();
    if (nautilus) {
        // Nautilus gives the selection as arguments, relative to the folder it starts us in; a
        // script installed before that gave only its variable: newline-separated local paths
        // (a name holding a line break cannot be told from two names there).
        if (selected.isEmpty() && unnamed.isEmpty()) {
            const QList<QByteArray> lines = qgetenv("NAUTILUS_SCRIPT_SELECTED_FILE_PATHS").split('\n');
            for (const QByteArray& line : lines) {
                if (line.isEmpty()) continue;
                if (const std::optional<QString> path = decodedLocalName(line)) selected.append(*path);
                else unnamed.append(line);
            }
        }
        // The current folder comes as an address.
        if (target.isEmpty()) target = qEnvironmentVariable("NAUTILUS_SCRIPT_CURRENT_URI");
    }
    if (!unnamed.isEmpty())
        std::fprintf(stderr, "VelmorasFinderSync: %d name(s) left out: not valid in the system's encoding\n", int(unnamed.size()));
    // Left out names only: nothing is sent for them (not even the folder).
    if (selected.isEmpty() && !unnamed.isEmpty()) target.clear();

    // A long list goes into the hand-off folder the application reads from, whatever the
    // temporary folder of either side; without one (no runtime folder, no writable cache), into
    // the temporary folder, which the application takes when it is its own too.
    QString payloadFolder = HandOffFolder::forWriting();
    if (payloadFolder.isEmpty()) payloadFolder = QDir::tempPath();

    SystemDelivery delivery(application);
    const HandOffOutcome outcome = forwardSelection(*action, selected, target, payloadFolder, delivery);
    // The file manager shows nothing of this program's output: a name left out is told on the
    // desktop, or the user would take the command for done on every item.
    if (!unnamed.isEmpty()) {
        const LeftOutNotice notice = leftOutNotice(unnamed, QLocale::system().uiLanguages().value(0).startsWith(u"fr"_s));
        delivery.tell(notice.title, notice.body);
    }
    return outcome == HandOffOutcome::failed ? 1 : 0;
}
