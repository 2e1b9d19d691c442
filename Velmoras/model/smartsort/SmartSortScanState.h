/*
 * Holds the current stage of a run as one variant, so the data of one stage can't linger into the
 * next. Assigning a case struct replaces the whole state; readers test it with is() or fetch the
 * payload with as(). Comparison goes through the variant, which checks the case first and then
 * that case's own fields.
 */
#pragma once

#include <QString>

#include <variant>

namespace velmoras {

// Where a smart-sort run stands. Equal when both are the same case with equal payloads
// (doubles compared as numbers, so a NaN never equals anything).
struct SmartSortScanState {
    struct Scanning {
        double progress = 0;
        QString currentFolder;
        friend bool operator==(const Scanning&, const Scanning&) = default;
    };
    struct AnalyzingContent {
        double progress = 0;
        int current = 0;
        int total = 0;
        friend bool operator==(const AnalyzingContent&, const AnalyzingContent&) = default;
    };
    struct MlAnalysis {
        double progress = 0;
        int current = 0;
        int total = 0;
        friend bool operator==(const MlAnalysis&, const MlAnalysis&) = default;
    };
    struct Completed {
        int totalFiles = 0;
        int totalCategories = 0;
        double duration = 0;  // seconds
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Organizing {
        double progress = 0;
        QString currentFile;
        friend bool operator==(const Organizing&, const Organizing&) = default;
    };
    struct OrganizeCompleted {
        int movedCount = 0;
        int taggedCount = 0;
        friend bool operator==(const OrganizeCompleted&, const OrganizeCompleted&) = default;
    };
    struct Error {
        QString message;
        friend bool operator==(const Error&, const Error&) = default;
    };
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };

    // Idle comes first because a default-constructed variant holds its first alternative, which
    // makes a new state idle.
    std::variant<Idle, Scanning, AnalyzingContent, MlAnalysis, Completed, Organizing, OrganizeCompleted, Error> value;

    SmartSortScanState() = default;
    // Lets a case be assigned or returned directly. The template takes other types too; one that
    // the variant can't hold fails to compile in the initializer.
    template <typename Case>
    SmartSortScanState(Case c) : value(std::move(c)) {}  // NOLINT: implicit from a case

    template <typename Case>
    bool is() const {
        return std::holds_alternative<Case>(value);
    }
    template <typename Case>
    const Case* as() const {
        // Null when another case is held. The pointer refers into this state, so don't keep it
        // past the next assignment.
        return std::get_if<Case>(&value);
    }

    friend bool operator==(const SmartSortScanState&, const SmartSortScanState&) = default;
};

}  // namespace velmoras
