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

// The French words and the English words looked for (tests may extend them).
const QStringList& frenchOnlyWords();
const QStringList& englishOnlyWords();

}  // namespace velmoras::test
