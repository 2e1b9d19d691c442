#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmoras {

// The constant tables behind the document subfolder rules: English wordings of the rules' French
// phrases and words, and the suppliers whose invoices get a folder of their own. Built on first
// use, then read-only (any thread).

// French phrase (normalised: lower case, no accents, separators as single blanks) → English
// phrases, as written.
const QHash<QString, QStringList>& smartSortPhraseTranslations();
// French word (same normalised form) → English words or short phrases, as written.
const QHash<QString, QStringList>& smartSortWordTranslations();

struct SmartSortInvoiceSupplier {
    QStringList aliases;  // lower case
    QString displayName;  // the subfolder name
};

// In table order.
const QList<SmartSortInvoiceSupplier>& smartSortInvoiceSuppliers();

}  // namespace velmoras
