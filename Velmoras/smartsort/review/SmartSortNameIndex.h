#pragma once

#include "Velmoras/model/smartsort/SmartSortFileItem.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace velmoras {

// The file names of one group, folded once (lower case in the user's locale, the results
// search's rule) and laid end to end in one buffer, so that a search walks that buffer from where
// it stopped and goes no further than the next match it needs. A sketch of the characters and
// character pairs of the names lets a search pass over a group that cannot hold a match without
// reading it.
class SmartSortNameIndex {
public:
    SmartSortNameIndex() = default;
    SmartSortNameIndex(const QList<SmartSortFileItem>& items, const QLocale& locale);

    // Whether this index still describes these files: the same names in the same order.
    bool describes(const QList<SmartSortFileItem>& items) const;
    int size() const { return static_cast<int>(names_.size()); }
    // False only when no name can contain the folded text.
    bool mayContain(QStringView folded) const;
    // The first file at or after `from` whose folded name contains the folded text, or -1. An
    // empty text matches every file.
    int nextMatch(QStringView folded, int from) const;

private:
    static constexpr std::size_t sketchBits = 4096;
    static std::size_t unitKey(char16_t a);
    static std::size_t pairKey(char16_t a, char16_t b);
    void mark(std::size_t key) { sketch_[key / 64] |= quint64(1) << (key % 64); }
    bool marked(std::size_t key) const { return (sketch_[key / 64] >> (key % 64)) & 1; }

    QStringList names_;
    QString text_;             // the folded names, each followed by a NUL
    QList<qsizetype> starts_;  // where each folded name starts, then the end of the buffer
    std::array<quint64, sketchBits / 64> sketch_{};
};

}  // namespace velmoras
