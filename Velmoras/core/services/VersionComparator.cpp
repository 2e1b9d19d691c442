#include "Velmoras/core/services/VersionComparator.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

enum class PartKind { number, string, period };

struct Part {
    PartKind kind;
    QString text;
};

PartKind kindOf(QChar c) {
    if (c.isDigit()) return PartKind::number;
    if (c == u'.' || c.isSpace()) return PartKind::period;
    return PartKind::string;
}

QList<Part> split(const QString& version) {
    QList<Part> parts;
    for (const QChar c : version) {
        const PartKind kind = kindOf(c);
        if (!parts.isEmpty() && parts.last().kind == kind && kind != PartKind::period) {
            parts.last().text += c;
        } else {
            parts.append(Part{kind, QString(c)});
        }
    }
    return parts;
}

int compareNumbers(const QString& a, const QString& b) {
    // Digit runs of any length: strip leading zeros, then longer is larger, then by text.
    QString x = a, y = b;
    while (x.size() > 1 && x.startsWith(u'0')) x.remove(0, 1);
    while (y.size() > 1 && y.startsWith(u'0')) y.remove(0, 1);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int compareVersions(const QString& a, const QString& b) {
    const QList<Part> left = split(a);
    const QList<Part> right = split(b);
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const Part& l = left[i];
        const Part& r = right[i];
        if (l.kind == r.kind) {
            if (l.kind == PartKind::number) {
                if (const int c = compareNumbers(l.text, r.text)) return c;
            } else if (l.kind == PartKind::string) {
                const int c = l.text.compare(r.text);
                if (c != 0) return c < 0 ? -1 : 1;
            }
            continue;
        }
        // Different kinds: a number beats text ("1.0.1" > "1.0b"), a period beats text
        // ("1.0.1" > "1.0a"), a number beats a period.
        if (l.kind == PartKind::string) return -1;
        if (r.kind == PartKind::string) return 1;
        return l.kind == PartKind::number ? 1 : -1;
    }
    if (left.size() == right.size()) return 0;
    // The longer one wins, unless its next part is a pre-release word.
    const bool leftLonger = left.size() > right.size();
    const QList<Part>& longer = leftLonger ? left : right;
    // Trailing zero parts add nothing: "1.0" and "1.0.0" are the same version.
    bool onlyZeros = true;
    for (qsizetype i = common; i < longer.size() && onlyZeros; ++i) {
        const Part& p = longer[i];
        onlyZeros = p.kind == PartKind::period || (p.kind == PartKind::number && compareNumbers(p.text, u"0"_s) == 0);
    }
    if (onlyZeros) return 0;
    const Part& next = longer[common];
    const int longerWins = next.kind == PartKind::string ? -1 : 1;
    return leftLonger ? longerWins : -longerWins;
}

}  // namespace velmoras
