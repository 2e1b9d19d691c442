/*
 * Works out, from YARA rule source, the file size beyond which a rule's condition is settled and
 * how many leading bytes still matter there. readRuleSizeLimits pulls tokens from a Lexer and
 * hands each body to readRuleBody, which collects the condition's tokens; readExpression turns
 * them into a Reading by recursion, combining parts with bothHold and eitherHolds. scanLimitOf
 * then checks the rules against the compiled ones and folds them into one ScanLimit. Doubt goes
 * one way: an expression not understood becomes a Reading without limits, and text that cannot be
 * read makes the whole result absent.
 */
#include "RuleSizeLimits.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace velmoras::yaralimits {

namespace {

// `bad` is a literal or comment left open and makes the reading fail; `end` is the normal stop
// between rules but a failure inside a rule body.
enum class Kind { word, stringRef, number, text, regex, hex, punct, end, bad };

// The text is a view into the rule source, so the source must outlive the tokens; names and
// identifiers that are kept longer are copied into strings.
struct Token {
    Kind kind = Kind::end;
    std::string_view text;
};

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits rule source into tokens. What follows "=" may be a hex string ({ … }) or a regular
// expression (/ … /), as may what follows "matches"; elsewhere "{" and "/" are punctuation.
class Lexer {
public:
    explicit Lexer(std::string_view source) : s_(source) {}

    Token next() {
        if (!skipSpaceAndComments()) return {Kind::bad, {}};
        if (i_ >= s_.size()) return remember({Kind::end, {}});
        const size_t start = i_;
        const char c = s_[i_];
        // The previous token decides, because "{" also opens a rule body. Without this, the "}" of
        // a hex string would be taken for the end of the rule.
        const bool literalMayFollow = last_.kind == Kind::punct ? last_.text == "="
                                                                  : last_.kind == Kind::word && last_.text == "matches";
        if (c == '"') return remember(quoted(start));
        if (c == '{' && literalMayFollow) return remember(hex(start));
        if (c == '/' && literalMayFollow) return remember(regex(start));
        if (c == '$' || c == '#' || c == '@' || c == '!') {
            size_t j = i_ + 1;
            while (j < s_.size() && isWordChar(s_[j])) ++j;
            if (j < s_.size() && s_[j] == '*') ++j;
            // A lone "$" is still a string reference, but a lone "#", "@" or "!" falls through,
            // which lets "!=" be matched as a pair below.
            if (j > i_ + 1 || c == '$') {
                i_ = j;
                return remember({Kind::stringRef, s_.substr(start, j - start)});
            }
        }
        if (isWordChar(c)) {
            size_t j = i_;
            while (j < s_.size() && isWordChar(s_[j])) ++j;
            i_ = j;
            // Prefix and suffix stay in the token: "100KB" and "0x1F" are one number each, and
            // numberOf decides later whether they are valid.
            const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
            return remember({digit ? Kind::number : Kind::word, s_.substr(start, j - start)});
        }
        // Tried before single characters: "==" split into two "=" would let a following "/" or "{"
        // start a literal.
        static constexpr std::string_view pairs[] = {"<=", ">=", "==", "!=", "..", "<<", ">>"};
        for (std::string_view p : pairs)
            if (s_.substr(i_, 2) == p) {
                i_ += 2;
                return remember({Kind::punct, s_.substr(start, 2)});
            }
        ++i_;
        return remember({Kind::punct, s_.substr(start, 1)});
    }

private:
    Token remember(Token t) {
        last_ = t;
        return t;
    }

    // False on a comment left open.
    bool skipSpaceAndComments() {
        for (;;) {
            while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
            if (s_.substr(i_, 2) == "//") {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_.substr(i_, 2) == "/*") {
                const size_t close = s_.find("*/", i_ + 2);
                if (close == std::string_view::npos) return false;
                i_ = close + 2;
            } else {
                return true;
            }
        }
    }

    Token quoted(size_t start) {
        // A backslash skips the character after it, so an escaped quote does not close the string.
        // At the very end of the source that skip takes j past the end, hence the size test before
        // s_[j] is read.
        size_t j = start + 1;
        while (j < s_.size() && s_[j] != '"' && s_[j] != '\n') j += s_[j] == '\\' ? 2 : 1;
        if (j >= s_.size() || s_[j] != '"') return {Kind::bad, {}};
        i_ = j + 1;
        return {Kind::text, s_.substr(start, i_ - start)};
    }

    // A hex string, comments inside it allowed.
    Token hex(size_t start) {
        size_t j = start + 1;
        // Comments are stepped over so that a "}" inside one does not end the string.
        while (j < s_.size() && s_[j] != '}') {
            if (s_.substr(j, 2) == "//") {
                while (j < s_.size() && s_[j] != '\n') ++j;
            } else if (s_.substr(j, 2) == "/*") {
                const size_t close = s_.find("*/", j + 2);
                if (close == std::string_view::npos) return {Kind::bad, {}};
                j = close + 2;
            } else {
                ++j;
            }
        }
        if (j >= s_.size()) return {Kind::bad, {}};
        i_ = j + 1;
        return {Kind::hex, s_.substr(start, i_ - start)};
    }

    // A regular expression up to the first "/" not escaped, then its flags.
    Token regex(size_t start) {
        size_t j = start + 1;
        while (j < s_.size() && s_[j] != '/' && s_[j] != '\n') j += s_[j] == '\\' ? 2 : 1;
        if (j >= s_.size() || s_[j] != '/') return {Kind::bad, {}};
        ++j;
        while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
        i_ = j;
        return {Kind::regex, s_.substr(start, i_ - start)};
    }

    std::string_view s_;
    size_t i_ = 0;
    // A copied lexer carries this along, so looking ahead on a copy tells literals from
    // punctuation just as the original would.
    Token last_;
};

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// A number as the rule language writes it: decimal with an optional KB or MB, or 0x hex.
std::optional<std::uint64_t> numberOf(std::string_view text) {
    std::uint64_t base = 10, scale = 1;
    // The length test leaves at least one digit after the prefix; a bare "0x" is read as decimal
    // and fails at the "x". Hex takes no suffix: in "0x1KB" the "K" is not a digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 2 && (text.ends_with("KB") || text.ends_with("MB"))) {
        scale = text.ends_with("KB") ? 1024 : 1024 * 1024;
        text.remove_suffix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        std::uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = std::uint64_t(c - '0');
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::uint64_t(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        else
            return std::nullopt;
        // Tested before multiplying, since unsigned arithmetic would wrap silently and turn a huge
        // number into a small limit.
        if (value > (kNoLimit - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    if (value > kNoLimit / scale) return std::nullopt;
    return value * scale;
}

// What an expression says for large files: false for every file larger than `falseBeyond`;
// for every file larger than `decidedBeyond`, a value that depends only on `strings`.
// kNoLimit: no such size. decidedBeyond never exceeds falseBeyond.
struct Reading {
    std::uint64_t falseBeyond = kNoLimit;
    std::uint64_t decidedBeyond = kNoLimit;
    std::vector<OffsetString> strings;
};

void appendStrings(std::vector<OffsetString>& to, const std::vector<OffsetString>& from) {
    for (const OffsetString& s : from)
        if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
}

Reading bothHold(const Reading& a, const Reading& b) {
    Reading r;
    r.falseBeyond = std::min(a.falseBeyond, b.falseBeyond);
    r.decidedBeyond = std::max(a.decidedBeyond, b.decidedBeyond);
    // "filesize < 100 and $a at 0" has falseBeyond 99 and decidedBeyond max(99, 0) = 99, so the
    // string is dropped. A part not understood is overruled the same way: its decidedBeyond is
    // kNoLimit, but 99 is smaller and the whole is false from there on.
    if (r.falseBeyond <= r.decidedBeyond) {
        r.decidedBeyond = r.falseBeyond;  // false from there on, whatever the strings
    } else {
        r.strings = a.strings;
        appendStrings(r.strings, b.strings);
    }
    return r;
}

Reading eitherHolds(const Reading& a, const Reading& b) {
    Reading r;
    // An "or" is settled only where both sides are, hence the larger sizes. "filesize < 100 or $a
    // at 0" is decided beyond 99 with $a at 0 still to look at, and has no falseBeyond.
    r.falseBeyond = std::max(a.falseBeyond, b.falseBeyond);
    r.decidedBeyond = std::max(a.decidedBeyond, b.decidedBeyond);
    if (r.decidedBeyond != kNoLimit) {
        r.strings = a.strings;
        appendStrings(r.strings, b.strings);
    }
    return r;
}

bool isPunct(const Token& t, std::string_view p) { return t.kind == Kind::punct && t.text == p; }
// Comparing the kind too keeps an "or" inside a quoted string from splitting a condition.
bool isWord(const Token& t, std::string_view w) { return t.kind == Kind::word && t.text == w; }

// The tokens [from, to) of a condition, read by the language's precedence: "or" below "and",
// both below everything else.
Reading readExpression(const std::vector<Token>& t, size_t from, size_t to) {
    if (from >= to) return {};
    // Parentheses around the whole of it.
    if (isPunct(t[from], "(")) {
        int depth = 0;
        size_t close = to;
        for (size_t k = from; k < to; ++k) {
            if (isPunct(t[k], "(")) ++depth;
            if (isPunct(t[k], ")") && --depth == 0) {
                close = k;
                break;
            }
        }
        // In "(a) or (b)" the first parenthesis closes early; stripping the outer pair would leave
        // "a) or (b", so such a range goes on to the split below.
        if (close == to - 1) return readExpression(t, from + 1, to - 1);
    }
    // The loosest joiner is cut first. "filesize < 1KB and $a at 0 or $b at 4" splits into the
    // "and" part, false beyond 1023, and $b at 4, decided beyond 0; together they are decided
    // beyond 1023 with only $b at 4 left.
    for (std::string_view joiner : {std::string_view("or"), std::string_view("and")}) {
        std::vector<size_t> cuts;
        int depth = 0;
        for (size_t k = from; k < to; ++k) {
            if (isPunct(t[k], "(") || isPunct(t[k], "[")) ++depth;
            if (isPunct(t[k], ")") || isPunct(t[k], "]")) --depth;
            if (depth < 0) return {};
            if (depth == 0 && isWord(t[k], joiner)) cuts.push_back(k);
        }
        if (cuts.empty()) continue;
        Reading whole;
        size_t start = from;
        // The end of the range serves as a last cut, so the loop also reads the part after the
        // final joiner.
        cuts.push_back(to);
        for (size_t i = 0; i < cuts.size(); ++i) {
            const Reading part = readExpression(t, start, cuts[i]);
            whole = i == 0 ? part : joiner == "or" ? eitherHolds(whole, part) : bothHold(whole, part);
            start = cuts[i] + 1;
        }
        return whole;
    }
    // Other lengths yield no limit, so "not $a at 0", four tokens, is not mistaken for its
    // opposite.
    if (to - from != 3) return {};
    const Token &a = t[from], &op = t[from + 1], &b = t[from + 2];
    Reading r;
    if (a.kind == Kind::stringRef && a.text.size() > 1 && a.text[0] == '$' && a.text.back() != '*' &&
        isWord(op, "at") && b.kind == Kind::number) {
        if (const auto offset = numberOf(b.text)) {
            // For any non-empty file the value rests on this string alone. falseBeyond stays at
            // kNoLimit, because the string can be there at any size.
            r.decidedBeyond = 0;
            r.strings.push_back({std::string(a.text), *offset});
        }
        return r;
    }
    // "filesize < N" and its mirror "N > filesize"; "<=" and ">=" alike.
    std::optional<std::uint64_t> limit;
    bool inclusive = false;
    if (isWord(a, "filesize") && b.kind == Kind::number && (isPunct(op, "<") || isPunct(op, "<="))) {
        limit = numberOf(b.text);
        inclusive = isPunct(op, "<=");
    } else if (isWord(b, "filesize") && a.kind == Kind::number && (isPunct(op, ">") || isPunct(op, ">="))) {
        limit = numberOf(a.text);
        inclusive = isPunct(op, ">=");
    }
    if (!limit) return r;
    // The largest size that can still pass: "< 1KB" gives 1023, "<= 1KB" gives 1024. "< 0" is kept
    // at 0 instead of wrapping around.
    const std::uint64_t largest = inclusive ? *limit : (*limit == 0 ? 0 : *limit - 1);
    r.falseBeyond = r.decidedBeyond = largest;
    return r;
}

// Reads one rule from its "{" to its "}"; false when its shape is not the expected one.
bool readRuleBody(Lexer& lexer, RuleSizeLimit& rule) {
    Token token = lexer.next();
    if (!isPunct(token, "{")) return false;
    std::vector<Token> condition;
    bool inCondition = false;
    Token previous;
    int depth = 0;
    for (token = lexer.next();; token = lexer.next()) {
        if (token.kind == Kind::bad || token.kind == Kind::end) return false;
        // Hex strings carry their braces inside their own token, and depth moves only within the
        // condition, so this "}" closes the rule.
        if (isPunct(token, "}") && depth == 0) break;
        // The ":" of a loop such as "for any of them : (" follows another word and stays part of
        // the condition.
        if (isPunct(token, ":") && previous.kind == Kind::word && depth == 0 &&
            (previous.text == "meta" || previous.text == "strings" || previous.text == "condition")) {
            if (inCondition) return false;  // a section after the condition
            inCondition = previous.text == "condition";
            previous = token;
            continue;
        }
        if (inCondition) {
            if (isPunct(token, "(") || isPunct(token, "[")) ++depth;
            if (isPunct(token, ")") || isPunct(token, "]")) --depth;
            if (depth < 0) return false;
            if (isPunct(token, "{") || isPunct(token, "}")) return false;
            condition.push_back(token);
        }
        previous = token;
    }
    if (!inCondition || condition.empty()) return false;
    const Reading reading = readExpression(condition, 0, condition.size());
    // A condition not understood is no failure here: decidedBeyond stays absent, and scanLimitOf
    // judges whether that matters.
    if (reading.decidedBeyond != kNoLimit) {
        rule.decidedBeyond = reading.decidedBeyond;
        rule.offsetStrings = reading.strings;
    }
    return true;
}

}  // namespace

std::optional<std::vector<RuleSizeLimit>> readRuleSizeLimits(std::string_view source) {
    Lexer lexer(source);
    std::vector<RuleSizeLimit> rules;
    RuleSizeLimit rule;
    for (Token token = lexer.next(); token.kind != Kind::end; token = lexer.next()) {
        if (token.kind == Kind::bad) return std::nullopt;
        if (isWord(token, "import")) {
            if (lexer.next().kind != Kind::text) return std::nullopt;
        } else if (isWord(token, "private")) {
            rule.isPrivate = true;
        } else if (isWord(token, "global")) {
            rule.isGlobal = true;
        } else if (isWord(token, "rule")) {
            const Token name = lexer.next();
            if (name.kind != Kind::word) return std::nullopt;
            rule.name = std::string(name.text);
            // Tags, if any, between ":" and the body.
            Lexer probe = lexer;
            if (isPunct(probe.next(), ":")) {
                lexer.next();
                for (;;) {
                    // Each tag is read on a copy first, so the "{" that ends the list is still
                    // unread when readRuleBody asks for it.
                    Lexer ahead = lexer;
                    const Token tag = ahead.next();
                    if (tag.kind != Kind::word) break;
                    lexer = ahead;
                }
            }
            if (!readRuleBody(lexer, rule)) return std::nullopt;
            rules.push_back(std::move(rule));
            // Starts afresh, or the private and global flags would carry over to the next rule.
            rule = RuleSizeLimit{};
        } else {
            return std::nullopt;  // include, or anything not known
        }
    }
    if (rule.isPrivate || rule.isGlobal) return std::nullopt;  // flags without their rule
    return rules;
}

std::optional<ScanLimit> scanLimitOf(const std::vector<RuleSizeLimit>& read, const std::vector<CompiledRule>& compiled) {
    if (read.size() != compiled.size()) return std::nullopt;
    ScanLimit limit;
    for (size_t i = 0; i < read.size(); ++i) {
        const RuleSizeLimit& r = read[i];
        const CompiledRule& c = compiled[i];
        // Rules are paired by position. One difference means the reading and the compiler disagree
        // about the text, so nothing drawn from the reading can be relied on.
        if (r.name != c.name || r.isPrivate != c.isPrivate || r.isGlobal != c.isGlobal) return std::nullopt;
        if (r.isPrivate && !r.isGlobal) continue;  // never reported, and only other conditions use it
        if (!r.decidedBeyond) return std::nullopt;
        // The limit must hold for all the rules at once: with rules decided beyond 99 and 1023, a
        // file of 500 bytes still needs a full scan.
        limit.fullScanUpTo = std::max(limit.fullScanUpTo, *r.decidedBeyond);
        for (const OffsetString& s : r.offsetStrings) {
            const std::optional<std::uint64_t> length = c.fixedLength ? c.fixedLength(s.identifier) : std::nullopt;
            // A string at offset 4 with length 2 needs the first 6 bytes. Without a known length
            // there is no such end, and the subtraction keeps the sum from wrapping to a prefix
            // that is too short.
            if (!length || *length == 0 || s.offset > kNoLimit - *length) return std::nullopt;
            limit.prefixBytes = std::max(limit.prefixBytes, s.offset + *length);
        }
    }
    return limit;
}

}  // namespace velmoras::yaralimits
