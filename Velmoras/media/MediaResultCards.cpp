/*
 * Builds the texts, symbols, colors and reveal paths that describe a finished media run, in French
 * or English, without touching the files themselves. mediaResultCardKind picks which card suits
 * the results, and a builder per kind tallies the results once for the header, chips and summary,
 * then fills one row per result or generated file. The toMap methods flatten cards and rows into
 * string-keyed maps. PDF merges and history entries have their own smaller builders. The builders
 * share no changing state: each works from its arguments and returns a new value.
 */
#include "Velmoras/media/MediaResultCards.h"

#include "Velmoras/core/shell/PlatformWords.h"
#include "Velmoras/media/MediaScreenText.h"
#include "Velmoras/media/VideoURLPanelState.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/RelativeDateTimeText.h"

#include <QFileInfo>
#include <QLocale>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The typographic minus sign, not the ASCII hyphen, put in front of sizes and percentages that
// were saved.
const QString minus = u"\u2212"_s;

QString bytes(qint64 count, bool french) { return ByteCountFormatter::fileSize(count, french); }
QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }
// The path without its last component, written as the path is (nothing is read from disk).
QString folderOf(const QString& path) {
    // For example "/a/b.mp4" gives "/a", "/b.mp4" gives "/", and "b.mp4" has no slash and gives an
    // empty text. The root needs its own case because left(0) would drop the slash.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return {};
    return slash == 0 ? u"/"_s : path.left(slash);
}
// A message that is present but empty counts as no message, so the result is treated as an
// ordinary one.
bool hasMessage(const MediaOptimizationJobResult& r) { return r.errorMessage && !r.errorMessage->isEmpty(); }
// A success that produced its file; a success with a message kept the original (already done).
bool produced(const MediaOptimizationJobResult& r) { return r.success && !hasMessage(r); }
// Whole percent of `part` over `whole`, truncated toward zero; 0 when the whole is below 1.
qint64 percentOf(qint64 part, qint64 whole) { return whole < 1 ? 0 : part * 100 / whole; }
QString count(qsizetype n) { return QString::number(n); }

QVariantList chipList(const QList<MediaResultChip>& chips) {
    QVariantList out;
    for (const MediaResultChip& c : chips)
        out << QVariantMap{{u"symbol"_s, c.symbol}, {u"color"_s, c.color}, {u"text"_s, c.text}};
    return out;
}

// Shared by the conversion and audio cards so that failures look the same on both.
MediaResultChip failedChip(qsizetype failures, bool french) {
    return {u"xmark.circle.fill"_s, u"red"_s, count(failures) + pick(french, u" échec(s)"_s, u" failed"_s)};
}

}  // namespace

// The keys are plain strings that readers look up by name, so renaming one here breaks them
// without a compile error.
QVariantMap MediaResultRow::toMap() const {
    return {{u"rowId"_s, id},          {u"symbol"_s, symbol},          {u"color"_s, color},
            {u"renamed"_s, renamed},   {u"name"_s, name},              {u"outputName"_s, outputName},
            {u"pathLine"_s, pathLine}, {u"detail"_s, detail},          {u"detailColor"_s, detailColor},
            {u"folder"_s, folder},     {u"message"_s, message},        {u"messageColor"_s, messageColor},
            {u"revealPath"_s, revealPath}};
}

QVariantMap MediaResultCard::toMap() const {
    QVariantMap map{{u"kind"_s, kind},
                    {u"state"_s, state},
                    {u"symbol"_s, symbol},
                    {u"color"_s, color},
                    {u"title"_s, title},
                    {u"countLine"_s, countLine},
                    {u"message"_s, message},
                    {u"chips"_s, chipList(chips)},
                    {u"hasSummary"_s, summary.has_value()},
                    {u"revealLabel"_s, revealLabel},
                    {u"revealPath"_s, revealPath},
                    {u"secondRevealLabel"_s, secondRevealLabel},
                    {u"secondRevealPath"_s, secondRevealPath},
                    {u"newRunLabel"_s, newRunLabel},
                    {u"newRunSymbol"_s, newRunSymbol},
                    {u"emptyText"_s, emptyText}};
    // The optional summary is spread over flat keys. Without a summary a default box fills them,
    // so the keys are present either way and hasSummary tells the two cases apart.
    const MediaResultSummaryBox box = summary.value_or(MediaResultSummaryBox{});
    map.insert(u"summarySymbol"_s, box.symbol);
    map.insert(u"summaryCaption"_s, box.caption);
    map.insert(u"summaryValue"_s, box.value);
    map.insert(u"summaryNote"_s, box.note);
    map.insert(u"summaryNoteColor"_s, box.noteColor);
    map.insert(u"summaryColor"_s, box.color);
    return map;
}

QString mediaRevealInFileManagerLabel(bool french) {
    // The card's own words; only the name of the file manager is this system's.
    if (textsNameMacOS()) return pick(french, u"Voir dans le Finder"_s, u"Reveal in Finder"_s);
    return pick(french, u"Voir dans le gestionnaire de fichiers"_s, u"Reveal in file manager"_s);
}

QString mediaResultCardKind(const std::optional<MediaManualResultKind>& kind, const MediaJobResultList& results,
                            bool hasIconPackResult) {
    // The order decides: a manual result of one of these two kinds wins over whatever the list
    // holds. An empty optional equals neither kind and falls through to the batch tests.
    if (kind == MediaManualResultKind::gifStudio) return u"gifStudio"_s;
    if (kind == MediaManualResultKind::iconComposer) return hasIconPackResult ? u"iconComposer"_s : u"iconComposerEmpty"_s;
    // Only when neither batch test matches does the list, even an empty one, count as a
    // conversion. The names returned here have to match the kind that each builder writes into its
    // card.
    if (isVideoURLExtractionBatch(results)) return u"videoURL"_s;
    if (isAudioExtractionBatch(results)) return u"audioExtraction"_s;
    return u"conversion"_s;
}

MediaResultCard conversionResultCard(const MediaJobResultList& results, bool french) {
    MediaResultCard card;
    card.kind = u"conversion"_s;
    // The first result speaks for the whole run: its mode selects the wording, the summary box and
    // the row layout for all results.
    const bool conversion = !results.isEmpty() && results.first().operationMode == MediaOperationMode::convert;
    qsizetype successes = 0, failures = 0, processed = 0, alreadyDone = 0;
    qint64 originalTotal = 0, optimizedTotal = 0;
    // Points into the caller's list, which outlives this function's use of it; only the path is
    // copied out at the end.
    const MediaOptimizationJobResult* firstProcessed = nullptr;
    for (const MediaOptimizationJobResult& r : results) {
        if (!r.success) {
            ++failures;
            continue;
        }
        ++successes;
        // A success with a message kept its original file, so it counts as a success but adds
        // nothing to the byte totals, which cover only files that were really produced.
        if (hasMessage(r)) {
            ++alreadyDone;
            continue;
        }
        ++processed;
        originalTotal += r.originalBytes;
        optimizedTotal += r.optimizedBytes;
        if (!firstProcessed) firstProcessed = &r;
    }
    const qint64 saving = originalTotal - optimizedTotal;

    // The state follows failures first, then successes. Files that were already done count as
    // successes, so one of them beside a failure makes the run partial, not failed.
    if (failures == 0) {
        card.state = u"complete"_s;
        card.symbol = u"checkmark.circle.fill"_s;
        card.color = u"green"_s;
        card.title = conversion ? pick(french, u"Conversion terminée"_s, u"Conversion complete"_s)
                                : pick(french, u"Optimisation terminée"_s, u"Optimization complete"_s);
    } else if (successes > 0) {
        card.state = u"partial"_s;
        card.symbol = u"exclamationmark.circle.fill"_s;
        card.color = u"accent"_s;
        card.title = conversion ? pick(french, u"Conversion avec des erreurs"_s, u"Conversion completed with errors"_s)
                                : pick(french, u"Terminée avec des erreurs"_s, u"Completed with errors"_s);
    } else {
        card.state = u"failed"_s;
        card.symbol = u"xmark.circle.fill"_s;
        card.color = u"red"_s;
        card.title = conversion ? pick(french, u"Échec de la conversion"_s, u"Conversion failed"_s)
                                : pick(french, u"Échec de l'optimisation"_s, u"Optimization failed"_s);
    }
    card.countLine = count(results.size()) + pick(french, u" fichier(s) traité(s)"_s, u" file(s) processed"_s);

    // The chips split the run into three separate groups: produced, already done and failed.
    // Together they add up to the number in the count line, and a group of zero gets no chip.
    if (processed >= 1)
        card.chips << MediaResultChip{u"checkmark.circle.fill"_s, u"green"_s, count(processed) + pick(french, u" succès"_s, u" success"_s)};
    if (alreadyDone >= 1)
        card.chips << MediaResultChip{conversion ? u"doc.fill"_s : u"checkmark.seal.fill"_s, u"accent"_s,
                                      count(alreadyDone) + pick(french, u" déjà optimisé(s)"_s, u" already optimized"_s)};
    if (failures >= 1) card.chips << failedChip(failures, french);

    // A conversion reports how many files it made, since a change of format is not judged by its
    // size. If it produced nothing, both totals are 0 and the branch below adds no box either.
    if (conversion && processed >= 1) {
        card.summary = MediaResultSummaryBox{u"arrow.2.squarepath"_s,
                                             pick(french, u"Fichiers convertis"_s, u"Files converted"_s),
                                             count(processed) + pick(french, u" fichier(s)"_s, u" file(s)"_s),
                                             {},
                                             {},
                                             u"accent"_s};
    } else if (saving >= 1) {
        // With totals of 1000 bytes before and 750 after, the saving is 250 and the note reads
        // "(25%)". The percentage is taken over the produced files only. When the run saved
        // nothing, there is no box.
        card.summary = MediaResultSummaryBox{u"arrow.down.circle.fill"_s,
                                             pick(french, u"Espace libéré"_s, u"Space freed"_s),
                                             minus + bytes(saving, french),
                                             originalTotal >= 1 ? u"("_s + QString::number(percentOf(saving, originalTotal)) + u"%)"_s
                                                                : QString(),
                                             u"green"_s,
                                             u"green"_s};
    }

    for (const MediaOptimizationJobResult& r : results) {
        MediaResultRow row;
        // The result's own UUID identifies the row, so two results for the same file still get
        // different ids.
        row.id = r.id.toString(QUuid::WithoutBraces);
        const bool message = hasMessage(r);
        if (!r.success) {
            row.symbol = u"xmark.circle.fill"_s;
            row.color = u"red"_s;
        } else if (message) {
            row.symbol = u"checkmark.seal.fill"_s;
            row.color = u"accent"_s;
        } else {
            row.symbol = u"checkmark.circle.fill"_s;
            row.color = u"green"_s;
            // Only a row with a produced file can be revealed; failed and already-done rows keep
            // an empty path.
            row.revealPath = r.outputPath;
        }
        const QString inputName = nameOf(r.inputPath);
        // Produced conversions show where the file went, with both names if they differ. The other
        // rows, failed conversions included, take the branch below and show a saving or a message.
        if (produced(r) && conversion) {
            const QString outputName = nameOf(r.outputPath);
            row.renamed = inputName != outputName;
            row.name = inputName;
            // The output name is filled in only when it differs from the input name, so an
            // unchanged name is not given twice.
            row.outputName = row.renamed ? outputName : QString();
            row.folder = folderOf(r.outputPath);
        } else {
            row.name = inputName;
            if (produced(r)) {
                const qint64 saved = r.originalBytes - r.optimizedBytes;
                // A file going from 2000 to 1500 bytes saved 500, so the percentage shown is 25.
                // It is relative to this file's original size, not to the run's total.
                row.detail = minus + bytes(saved, french) + u" ("_s + minus + QString::number(percentOf(saved, r.originalBytes)) + u"%)"_s;
                row.detailColor = u"green"_s;
            }
            if (message) {
                row.message = *r.errorMessage;
                // The color tells the two uses of a message apart: a note on a success, or the
                // error of a failure.
                row.messageColor = r.success ? u"accent"_s : u"red"_s;
            }
        }
        card.rows << row;
    }

    // The card's button leads to the first produced file in list order; without one, the label and
    // path both stay empty.
    if (firstProcessed) {
        card.revealLabel = mediaRevealInFileManagerLabel(french);
        card.revealPath = firstProcessed->outputPath;
    }
    card.newRunSymbol = u"arrow.counterclockwise"_s;
    card.newRunLabel = conversion ? pick(french, u"Nouvelle conversion"_s, u"New conversion"_s)
                                  : pick(french, u"Nouvelle optimisation"_s, u"New optimization"_s);
    return card;
}

MediaResultCard audioExtractionResultCard(const MediaJobResultList& results, bool french) {
    MediaResultCard card;
    card.kind = u"audioExtraction"_s;
    qsizetype successes = 0, failures = 0, extracted = 0;
    qint64 totalBefore = 0, totalAfter = 0;
    const MediaOptimizationJobResult* firstExtracted = nullptr;
    for (const MediaOptimizationJobResult& r : results) {
        if (!r.success) {
            ++failures;
            continue;
        }
        ++successes;
        // Unlike the conversion card, this one has no "already done" group: a success with a
        // message is counted in successes but not as extracted, and it gets no chip.
        if (!produced(r)) continue;
        ++extracted;
        totalBefore += r.originalBytes;
        totalAfter += r.optimizedBytes;
        if (!firstExtracted) firstExtracted = &r;
    }
    // Never below 0: with 100 bytes before and 120 after, the gain is 0 and the summary leaves the
    // note out.
    const qint64 gain = std::max<qint64>(totalBefore - totalAfter, 0);

    // The state rests on the success flag alone, while the chips and the summary rest on extracted
    // files.
    if (failures == 0) {
        card.state = u"complete"_s;
        card.symbol = u"waveform.circle.fill"_s;
        card.color = u"green"_s;
        card.title = pick(french, u"Extraction audio terminée"_s, u"Audio extraction complete"_s);
    } else if (successes > 0) {
        card.state = u"partial"_s;
        card.symbol = u"exclamationmark.triangle.fill"_s;
        card.color = u"audio"_s;
        card.title = pick(french, u"Extraction audio partielle"_s, u"Audio extraction partially complete"_s);
    } else {
        card.state = u"failed"_s;
        card.symbol = u"xmark.octagon.fill"_s;
        card.color = u"red"_s;
        card.title = pick(french, u"Échec de l'extraction audio"_s, u"Audio extraction failed"_s);
    }
    card.countLine = count(results.size()) + pick(french, u" fichier(s) traité(s)"_s, u" file(s) processed"_s);

    if (extracted >= 1)
        card.chips << MediaResultChip{u"checkmark.circle.fill"_s, u"green"_s,
                                      count(extracted) + pick(french, u" audio extrait(s)"_s, u" audio extracted"_s)};
    if (failures >= 1) card.chips << failedChip(failures, french);
    // The box shows the size of the extracted audio itself; the gain is only a side note, present
    // from one byte on.
    if (extracted >= 1)
        card.summary = MediaResultSummaryBox{{},
                                             pick(french, u"Audio extrait"_s, u"Extracted audio"_s),
                                             bytes(totalAfter, french),
                                             gain >= 1 ? u"• gain "_s + bytes(gain, french) : QString(),
                                             u"green"_s,
                                             u"audio"_s};

    for (const MediaOptimizationJobResult& r : results) {
        MediaResultRow row;
        row.id = r.id.toString(QUuid::WithoutBraces);
        // The icon, the color and the reveal path depend on a produced file, so a success that
        // carries a message is drawn in red and cannot be revealed.
        const bool usable = produced(r);
        row.symbol = usable ? u"waveform.circle.fill"_s : u"xmark.circle.fill"_s;
        row.color = usable ? u"audio"_s : u"red"_s;
        // Set for every row, unlike in a conversion, so the input and output names are both given
        // even when they are equal.
        row.renamed = true;
        row.name = nameOf(r.inputPath);
        row.outputName = nameOf(r.outputPath);
        // The message takes the place of the sizes and folder. A failure without a message matches
        // neither branch and shows only its names and symbol.
        if (hasMessage(r)) {
            row.message = *r.errorMessage;
            row.messageColor = u"red"_s;
        } else if (r.success) {
            row.detail = pick(french, u"Avant "_s, u"Before "_s) + bytes(r.originalBytes, french) + u" • Audio "_s +
                         bytes(r.optimizedBytes, french);
            row.detailColor = u"secondary"_s;
            row.folder = folderOf(r.outputPath);
        }
        if (usable) row.revealPath = r.outputPath;
        card.rows << row;
    }

    if (firstExtracted) {
        card.revealLabel = mediaRevealInFileManagerLabel(french);
        card.revealPath = firstExtracted->outputPath;
    }
    card.newRunSymbol = u"waveform.badge.plus"_s;
    card.newRunLabel = pick(french, u"Nouvelle extraction audio"_s, u"New audio extraction"_s);
    return card;
}

MediaResultCard gifStudioResultCard(const MediaJobResultList& results, const QString& outputRoot, bool french) {
    MediaResultCard card;
    card.kind = u"gifStudio"_s;
    qsizetype successes = 0, failures = 0;
    // The conditional yields a reference to one of the two counters, and that counter is
    // incremented.
    for (const MediaOptimizationJobResult& r : results) (r.success ? successes : failures) += 1;
    // There is no partial state here: a single failure among many successes already makes the card
    // "failed". The count line carries the exact split.
    card.state = failures == 0 ? u"complete"_s : u"failed"_s;
    card.title = pick(french, u"GIF Studio terminé"_s, u"GIF Studio complete"_s);
    card.countLine = count(successes) + pick(french, u" succès"_s, u" success"_s) + u" • "_s + count(failures) +
                     pick(french, u" échec(s)"_s, u" failed"_s);
    for (const MediaOptimizationJobResult& r : results) {
        MediaResultRow row;
        row.id = r.id.toString(QUuid::WithoutBraces);
        row.symbol = r.success ? u"checkmark.circle.fill"_s : u"xmark.circle.fill"_s;
        row.color = r.success ? u"green"_s : u"red"_s;
        // Rows are named after the output file, not the input, and the full output path goes on a
        // line of its own.
        row.name = nameOf(r.outputPath);
        row.pathLine = r.outputPath;
        if (r.success) {
            row.detail = bytes(r.optimizedBytes, french);
            row.detailColor = u"secondary"_s;
            row.revealPath = r.outputPath;
        } else if (hasMessage(r)) {
            row.message = *r.errorMessage;
            row.messageColor = u"red"_s;
        }
        card.rows << row;
    }
    // The button opens the run's folder instead of a single file. An empty root leaves both label
    // and path empty.
    if (!outputRoot.isEmpty()) {
        card.revealLabel = pick(french, u"Voir dossier"_s, u"Reveal folder"_s);
        card.revealPath = outputRoot;
    }
    card.newRunSymbol = u"arrow.counterclockwise"_s;
    card.newRunLabel = pick(french, u"Nouveau GIF"_s, u"New GIF"_s);
    return card;
}

QString iconComposerEmptyResultText(bool french) {
    return pick(french, u"Aucun resultat Icon Composer."_s, u"No Icon Composer result."_s);
}

MediaResultCard iconComposerResultCard(const std::optional<MediaIconPackResult>& pack, bool french) {
    MediaResultCard card;
    // Without a pack only the kind and the empty text are set; all other fields keep their
    // defaults, so this card has no rows and no buttons.
    if (!pack) {
        card.kind = u"iconComposerEmpty"_s;
        card.emptyText = iconComposerEmptyResultText(french);
        return card;
    }
    card.kind = u"iconComposer"_s;
    card.state = pack->success ? u"complete"_s : u"failed"_s;
    card.title = pack->success ? pick(french, u"Icon Composer terminé"_s, u"Icon Composer complete"_s)
                               : pick(french, u"Icon Composer avec erreurs"_s, u"Icon Composer completed with errors"_s);
    card.countLine = count(pack->generatedFiles.size()) + pick(french, u" fichier(s) généré(s)"_s, u" generated file(s)"_s);
    // The message is independent of the success flag: a pack that succeeded can still carry one.
    if (pack->errorMessage && !pack->errorMessage->isEmpty()) card.message = *pack->errorMessage;
    for (const QString& path : pack->generatedFiles) {
        MediaResultRow row;
        // Generated files have no UUID of their own, so the path serves as the row's id; it
        // identifies a row as long as the list names each file once.
        row.id = path;
        row.symbol = u"doc"_s;
        row.color = u"accent"_s;
        row.name = nameOf(path);
        row.revealPath = path;
        card.rows << row;
    }
    card.revealLabel = pick(french, u"Voir dossier"_s, u"Reveal folder"_s);
    card.revealPath = pack->outputDirectory;
    // The second button appears only if a ZIP path is present and not empty; the first one leads
    // to the output folder in any case.
    if (pack->zipPath && !pack->zipPath->isEmpty()) {
        card.secondRevealLabel = pick(french, u"Voir ZIP"_s, u"Reveal ZIP"_s);
        card.secondRevealPath = *pack->zipPath;
    }
    card.newRunSymbol = u"arrow.counterclockwise"_s;
    card.newRunLabel = pick(french, u"Nouveau pack"_s, u"New pack"_s);
    return card;
}

MediaPdfMergeCard pdfMergeResultCard(const MediaPDFMergeResultSummary& s, bool french) {
    MediaPdfMergeCard card;
    card.success = s.success;
    card.symbol = s.success ? u"doc.on.doc.fill"_s : u"xmark.octagon.fill"_s;
    card.title = s.success ? pick(french, u"Fusion PDF terminée"_s, u"PDF merge complete"_s)
                           : pick(french, u"Échec de la fusion PDF"_s, u"PDF merge failed"_s);
    // The difference is in milliseconds and is cut to whole seconds: 65900 ms gives 65. If either
    // time is invalid, the duration is 0.
    const qint64 seconds = s.startedAt.isValid() && s.finishedAt.isValid() ? s.startedAt.msecsTo(s.finishedAt) / 1000 : 0;
    // If the clock was set back during the merge, the difference can be negative; it is then shown
    // as 0.
    card.subtitle = QString::number(s.sourcePaths.size()) + u" PDF • "_s + formatClockDuration(std::max<qint64>(seconds, 0));
    card.beforeText = pick(french, u"Avant "_s, u"Before "_s) + bytes(s.originalBytes, french);
    card.afterText = pick(french, u"Après "_s, u"After "_s) + bytes(s.mergedBytes, french);
    // A merged file larger than its sources together gives 0 here, and the saving text stays
    // empty, while the before and after sizes are still shown.
    const qint64 saved = std::max<qint64>(s.originalBytes - s.mergedBytes, 0);
    if (saved >= 1) card.savedText = pick(french, u"Gain de "_s, u"Saved "_s) + minus + bytes(saved, french);
    card.outputPath = s.outputPath;
    card.errorText = s.errorMessage.value_or(QString());
    card.showReveal = s.success;
    return card;
}

// The caller passes in the current time, so the relative date depends only on the arguments and
// rows built with the same `now` agree with each other.
MediaHistoryRowTexts mediaHistoryRowTexts(const MediaOptimizationHistoryEntry& entry, const QDateTime& now, bool french) {
    // The locale follows the language chosen for the texts, not the system's, so that the date and
    // the words around it are in one language.
    const QLocale locale = french ? QLocale(QLocale::French, QLocale::France) : QLocale(QLocale::English, QLocale::UnitedStates);
    // Every mode other than convert is labelled as compression.
    const QString mode = entry.operationMode == MediaOperationMode::convert ? pick(french, u"Convertir"_s, u"Convert"_s)
                                                                            : pick(french, u"Compresser"_s, u"Compress"_s);
    MediaHistoryRowTexts texts;
    texts.summary = relativeDateTimeText(entry.createdAt, now, locale) + u" • "_s + mode + u" • "_s +
                    mediaQualityPresetTitle(entry.preset, french);
    texts.counts = QString::number(entry.successCount) + pick(french, u" succès"_s, u" success"_s) + u" • "_s +
                   QString::number(entry.failureCount) + pick(french, u" échec(s)"_s, u" failed"_s);
    const qint64 saved = entry.totalOriginalBytes - entry.totalOptimizedBytes;
    // The saving is always written, unlike on the cards: an entry that saved nothing or grew shows
    // a size of 0. The sign here is the plain hyphen, not the `minus` used above.
    texts.saving = u"-"_s + bytes(saved >= 1 ? saved : 0, french);
    return texts;
}

}  // namespace velmoras
