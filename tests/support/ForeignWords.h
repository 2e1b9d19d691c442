#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace velmoras::test {

// What a user reads on a screen: the text of every shown item under `root` (texts, labels,
// buttons, fields, tool tips that are open), in tree order, without empty ones.
QStringList shownTexts(QObject* root);

// Words of the other language in texts meant to be French (`french`) or English: each finding
// is "word « text »". The lists hold words that belong to one language only; names, paths and
// numbers never match them. `allowed` lists whole texts that may read the same in both
// languages (a product name, a command line).
QStringList foreignWords(const QStringList& texts, bool french, const QStringList& allowed = {});

// Words naming a macOS thing that this desktop calls otherwise (the Finder, the Mac, Time Machine,
// launchd's agents, WindowServer, the menu bar…): each finding is "word « text »". Product names
// of things with no counterpart here (Safari, Xcode) are not looked for: their lines say they have
// no meaning here; nor is hardware this desktop reads as well (Thunderbolt).
QStringList macOSWords(const QStringList& texts, const QStringList& allowed = {});
const QStringList& macOSOnlyWords();

// Each of `words` (a word or a phrase, whole, whatever the case of its first letter) that a text
// of `texts` holds, as "word « text »". A word that is also plain English is written in the form
// that names the thing ("~/Library", "Library/"), so that the plain word does not match.
// `allowed` lists whole texts not read; `names` are taken out of each text before it is read
// (a product name that holds one of the words, "Wake on LAN").
QStringList wordsFound(const QStringList& texts, const QStringList& words, const QStringList& allowed = {},
                       const QStringList& names = {});

// The French words and the English words looked for (tests may extend them).
const QStringList& frenchOnlyWords();
const QStringList& englishOnlyWords();

}  // namespace velmoras::test
