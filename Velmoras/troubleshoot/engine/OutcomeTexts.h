#pragma once

#include "Velmoras/model/CommandTable.h"
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

#include <QStringList>

// The closing texts of a diagnosis that the run logs and the outcome panel shows.
namespace velmoras::troubleshoot {

// The apology after repairs that were tried and failed; the Linux one sends the user to the
// hardware maker and the distribution's support instead of Apple.
Texts escalationApology(CommandTable table);

// "Non vérifié sur ce système" / "Not checked on this system".
Texts notCheckedHere();

// A category none of whose probes can run on this system.
Texts categoryNotChecked();

// "N vérification(s) non effectuée(s) sur ce système" and its English.
Texts uncheckedCount(int count);

// The repairs and fixes the user approved that could not run on this system (the service they
// drive is absent: nothing was done), named in each language before the closing verdict.
Texts actionsNotRunHere(const QStringList& namesFR, const QStringList& namesEN);

// Problems remain, but no repair was tried (none could run, or the user declined them).
Texts noRepairTried();

}  // namespace velmoras::troubleshoot
