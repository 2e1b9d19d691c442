#pragma once

#include "Velmoras/model/CommandTable.h"
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

#include <QStringList>

#include <optional>

// The closing texts of a diagnosis that the run logs and the outcome panel shows.
namespace velmoras::troubleshoot {

// The apology after repairs that were tried and failed; the Linux one sends the user to the
// hardware maker and the distribution's support instead of Apple.
Texts escalationApology(CommandTable table);

// "Non vérifié sur ce système" / "Not checked on this system".
Texts notCheckedHere();

// The same, naming the program(s) a line calls that are not installed.
Texts notCheckedMissingPrograms(const QString& names);

// The same, naming the service a line found absent ("NetworkManager").
Texts notCheckedRequiring(const QString& service);

// Both languages of a not-checked text made in either of them (any of the three forms above);
// none for any other text.
std::optional<Texts> notCheckedInBothLanguages(const QString& text);

// A category none of whose probes can run on this system.
Texts categoryNotChecked();

// "N vérification(s) non effectuée(s) sur ce système" and its English.
Texts uncheckedCount(int count);

// The repairs and fixes the user approved that could not run on this system (the service they
// drive is absent: nothing was done), named in each language before the closing verdict.
Texts actionsNotRunHere(const QStringList& namesFR, const QStringList& namesEN);

// Problems remain, but no repair was tried (the user declined them).
Texts noRepairTried();

// Problems remain, and every repair the user approved found what it drives absent here: none
// could be tried. Names what they need ("NetworkManager") when their lines said.
Texts noRepairCouldRunHere(const QStringList& services);

// The question after an approved repair or fix that could not run here: says so (nothing was
// done, with what it needs when its line said) before offering another.
Texts couldNotRunTryAnother(const std::optional<QString>& service);

}  // namespace velmoras::troubleshoot
