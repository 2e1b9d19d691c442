// What the rules' conditions say about the files they can hold for, so that the matcher need not
// read what no rule can look at. Read from the rule source with a strict, conservative reading:
// a condition is only understood when it is made of
//   filesize < N, filesize <= N, N > filesize, N >= filesize   (N decimal or 0x…, KB or MB)
//   $string at N
// joined by "and" / "or" and parentheses; anything else at a place that matters leaves the
// rule not understood, and one such rule that can report a match turns the limit off.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoras::yaralimits {

// A string whose only use is being found at this offset ("$a at 0").
struct OffsetString {
    std::string identifier;  // with its "$"
    std::uint64_t offset = 0;

    bool operator==(const OffsetString&) const = default;
};

// One rule as read from its source.
struct RuleSizeLimit {
    std::string name;
    bool isPrivate = false;
    bool isGlobal = false;
    // For every file larger than this many bytes, the condition's value depends only on where
    // `offsetStrings` are found (none: it is false); absent when it may depend on anything.
    std::optional<std::uint64_t> decidedBeyond;
    std::vector<OffsetString> offsetStrings;
};

// The rules of one source file in their order; absent when the text cannot be read with
// certainty (an include, an unknown construct between rules, an unbalanced rule).
std::optional<std::vector<RuleSizeLimit>> readRuleSizeLimits(std::string_view source);

// A rule as the compiler built it: what the reading is checked against, and the byte length
// of a fixed string (absent when the string is not one fixed run of bytes).
struct CompiledRule {
    std::string name;
    bool isPrivate = false;
    bool isGlobal = false;
    std::function<std::optional<std::uint64_t>(const std::string& identifier)> fixedLength;
};

// For a file larger than `fullScanUpTo` bytes only its first `prefixBytes` bytes can change a
// result (0: no rule can match it).
struct ScanLimit {
    std::uint64_t fullScanUpTo = 0;
    std::uint64_t prefixBytes = 0;

    bool operator==(const ScanLimit&) const = default;
};

// The limit for a whole rule set, absent when any rule that can report (not private, or global)
// is not understood, or when the reading and the compiled rules differ in any rule's name,
// flags or order.
std::optional<ScanLimit> scanLimitOf(const std::vector<RuleSizeLimit>& read, const std::vector<CompiledRule>& compiled);

}  // namespace velmoras::yaralimits
