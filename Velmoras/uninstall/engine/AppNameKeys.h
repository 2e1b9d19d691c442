#pragma once

#include "Velmoras/uninstall/engine/DeepUninstallTypes.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace velmoras {

// The letters, marks and digits of the text (any script), in order.
QString alphanumericOnly(const QString& text);
// Lower-cased, every ".app" removed, alphanumerics only: "Visual Studio Code.app",
// "visual-studio-code" and "Visual Studio Code" give "visualstudiocode".
QString appNameKey(const QString& text);
// The pieces between characters that are neither letters nor numbers; case and order kept.
QStringList nameWords(const QString& text);
// Case and diacritics folded (the accents of "Café" dropped), then lower-cased.
QString foldedCaseAndDiacritics(const QString& text);

// An ordered list of name keys without repeats.
struct NameKeyList {
    QStringList keys;
    QSet<QString> seen;
};
// Normalises the text (lower-cased, ".app" removed, alphanumerics only) and appends it when it
// has 3 characters or more and is new.
void addNameKey(const QString& text, NameKeyList& list);

// The search key of a typed trace search: folded, ".app" removed, "-" made a blank, trimmed,
// alphanumerics only; when shorter than 3 characters the folded, trimmed text. Empty when that
// too is shorter than 3 characters (the search is refused).
QString traceSearchKey(const QString& query);

// The identity of a trace search by a typed name: the key as pattern, bundle-id variants of
// its words (com.<key>, com.<key>.app, com.<key>.desktop, group.com.<key>), strict, extended.
DeepUninstallNative::Identity makeTraceSearchIdentity(const QString& query, const QString& userHome);

}  // namespace velmoras
