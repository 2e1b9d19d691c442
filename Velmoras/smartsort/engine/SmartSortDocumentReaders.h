#pragma once

#include "Velmoras/smartsort/engine/SmartSortToolRunner.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmoras {

// Readers of the text inside documents, each bounded in what it reads. Pure file readers,
// callable from any thread.

// The largest word/document.xml a Word document may hold for us to read it.
inline constexpr qint64 smartSortDocxMemberLimit = 32LL * 1024 * 1024;

// At most `maxBytes` of a file decoded as UTF-8, else as ISO Latin-1. When the read stops at
// the cap, a character cut there (an incomplete trailing UTF-8 sequence) is dropped first.
// None when the file cannot be opened.
std::optional<QString> smartSortReadTextPrefix(const QString& path, qint64 maxBytes);

// At most `maxBytes` of a file as strict UTF-8 (a character cut at the cap dropped); none when
// the file cannot be opened or is not UTF-8.
std::optional<QString> smartSortReadUtf8Prefix(const QString& path, qint64 maxBytes);

// The bytes as strict UTF-8; none when they are not.
std::optional<QString> smartSortStrictUtf8(const QByteArray& bytes);

// Decodes bytes that may end in the middle of a UTF-8 character: strict UTF-8 after dropping
// an incomplete final sequence when `truncated`, else ISO Latin-1.
QString smartSortDecodeTextBytes(const QByteArray& bytes, bool truncated);

// The readable text of an RTF document: groups, control words and the header tables dropped,
// paragraphs as line breaks, \'hh as Windows-1252, \uN as Unicode.
QString smartSortRtfPlainText(const QByteArray& rtf);

// The text of an RTF file, an RTFD package (its TXT.rtf) or a Word 97 document (through catdoc
// or antiword when one is installed, with a time limit); none when unreadable.
std::optional<QString> smartSortRichDocumentText(const QString& path, const QString& lowercasedExtension,
                                                 const SmartSortToolRunner& run, CancellationToken* cancel);

// word/document.xml of a .docx read straight from the archive (never unpacked to disk): its
// size checked first (at most smartSortDocxMemberLimit, read with the same cap), strict UTF-8,
// every tag replaced by one space. None when the file is no zip, the member is missing or too
// large, or the text is not UTF-8.
std::optional<QString> smartSortDocxTaggedText(const QString& path);

// The first `count` user-perceived characters of a text.
QString smartSortLeftCharacters(const QString& text, qsizetype count);

}  // namespace velmoras
