/*
 * Finds which file names contain a search text, over names folded and joined into one buffer with
 * a NUL after each. The constructor fills the buffer, the start offsets and a bit sketch in one
 * pass. A search asks the sketch first through mayContain(), then steps from name to name with
 * nextMatch(). The text passed in must be folded in the same locale as the names.
 */
#include "Velmoras/smartsort/review/SmartSortNameIndex.h"

#include "Velmoras/smartsort/SmartSortScreenRules.h"

#include <algorithm>

namespace velmoras {

// The shift keeps the top 12 bits of the 32-bit product, so keys run from 0 to 4095 and fit the
// sketch. Two inputs sharing a key can only cause a needless search, not a missed name.
std::size_t SmartSortNameIndex::unitKey(char16_t a) { return (quint32(a) * 0x9E3779B1u) >> 20; }

std::size_t SmartSortNameIndex::pairKey(char16_t a, char16_t b) {
    return ((quint32(a) << 16 | quint32(b)) * 0x85EBCA77u) >> 20;
}

SmartSortNameIndex::SmartSortNameIndex(const QList<SmartSortFileItem>& items, const QLocale& locale) {
    names_.reserve(items.size());
    starts_.reserve(items.size() + 1);
    for (const SmartSortFileItem& item : items) {
        names_.append(item.fileName);
        starts_.append(text_.size());
        const QString folded = smartsortui::searchFolded(item.fileName, locale);
        for (qsizetype i = 0; i < folded.size(); ++i) {
            mark(unitKey(folded[i].unicode()));
            if (i > 0) mark(pairKey(folded[i - 1].unicode(), folded[i].unicode()));
        }
        text_ += folded;
        text_ += QChar(u'\0');
    }
    starts_.append(text_.size());
}

bool SmartSortNameIndex::describes(const QList<SmartSortFileItem>& items) const {
    if (items.size() != names_.size()) return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].fileName != names_[i]) return false;
    return true;
}

bool SmartSortNameIndex::mayContain(QStringView folded) const {
    for (qsizetype i = 0; i < folded.size(); ++i) {
        if (!marked(unitKey(folded[i].unicode()))) return false;
        if (i > 0 && !marked(pairKey(folded[i - 1].unicode(), folded[i].unicode()))) return false;
    }
    return true;
}

int SmartSortNameIndex::nextMatch(QStringView folded, int from) const {
    const int count = size();
    if (from < 0) from = 0;
    if (from >= count) return -1;
    if (folded.isEmpty()) return from;
    const QStringView text(text_);
    qsizetype at = starts_[from];
    for (;;) {
        const qsizetype found = text.indexOf(folded, at);
        if (found < 0) return -1;
        // The name holding the match: the last one that starts at or before it.
        const auto next = std::upper_bound(starts_.cbegin() + from, starts_.cend(), found);
        // With the folded names "ab" and "cd" the starts are 0, 3 and 6: a match at 3 has its
        // upper bound at index 2, hence file 1.
        const int file = static_cast<int>(next - starts_.cbegin()) - 1;
        // A match running over the end of its name (only a text holding a NUL can) is none; a
        // later match in the same name would run over too.
        if (found + folded.size() < starts_[file + 1]) return file;
        from = file + 1;
        if (from >= count) return -1;
        at = starts_[from];
    }
}

}  // namespace velmoras
