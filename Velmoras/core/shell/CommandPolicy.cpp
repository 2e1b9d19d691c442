/*
 * Judges a command line by three tests in turn: blank text, a template placeholder still in it,
 * and a table that does not match the current system. The first test that hits fixes the verdict's
 * kind and its localized reason; a line that passes all three gets the default verdict, which
 * means execute. The system is an atomic value read when the tables are compared, so a change
 * through setSystem applies to later verdicts without a new policy object.
 */
#include "Velmoras/core/shell/CommandPolicy.h"

#include "Velmoras/model/Localized.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'; }

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Whether a placeholder begins at `open` (the first of its two opening braces).
bool placeholderAt(QStringView line, qsizetype open) {
    qsizetype i = open + 2;
    const qsizetype size = line.size();
    while (i < size && isBlank(line[i])) ++i;
    if (i >= size || !isNameStart(line[i])) return false;
    while (i < size && (isNameChar(line[i]) || isBlank(line[i]))) ++i;
    // Blanks within and after the name were consumed above, so {{ app name }} arrives here at its
    // closing braces.
    return i + 1 < size && line[i] == u'}' && line[i + 1] == u'}';
}

QString unfilledPlaceholderText() {
    return pickLocalized(u"Paramètre non renseigné dans la commande"_s, u"Unfilled parameter in the command"_s);
}

QString emptyCommandText() { return pickLocalized(u"Commande vide"_s, u"Empty command"_s); }

}  // namespace

CommandPolicy::System CommandPolicy::currentSystem() {
#ifdef Q_OS_MACOS
    return System::macOS;
#else
    return System::other;
#endif
}

CommandPolicy& CommandPolicy::shared() {
    static CommandPolicy instance;
    return instance;
}

CommandPolicy::System CommandPolicy::system() const { return system_.load(std::memory_order_acquire); }

void CommandPolicy::setSystem(System system) { system_.store(system, std::memory_order_release); }

bool CommandPolicy::hasUnfilledPlaceholder(const QString& commandLine) {
    const QStringView line(commandLine);
    // The search resumes at open + 1 so that overlapping braces are found: in {{{name}} the pair
    // at 0 fails because a brace follows it, and the pair at 1 matches.
    for (qsizetype open = line.indexOf(u"{{"); open >= 0; open = line.indexOf(u"{{", open + 1)) {
        if (placeholderAt(line, open)) return true;
    }
    return false;
}

QString CommandPolicy::unavailableText() {
    return pickLocalized(u"Indisponible sur ce système"_s, u"Unavailable on this system"_s);
}

CommandTable CommandPolicy::tableOf(System system) {
    return system == System::macOS ? CommandTable::macOS : CommandTable::linuxDesktop;
}

CommandVerdict CommandPolicy::verdictForCatalogCommand(const QString& commandLine, CommandTable table) const {
    if (commandLine.trimmed().isEmpty()) return {CommandVerdict::Kind::empty, emptyCommandText()};
    if (hasUnfilledPlaceholder(commandLine)) return {CommandVerdict::Kind::unfilledPlaceholder, unfilledPlaceholderText()};
    if (table != tableOf(system())) return {CommandVerdict::Kind::unavailableOnThisSystem, unavailableText()};
    return {};
}

}  // namespace velmoras
