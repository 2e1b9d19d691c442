#pragma once

#include <QList>
#include <QString>

#include <utility>
#include <variant>

namespace velmoras {

// A question put to the user at a diagnostic step, and what each answer leads to.
struct UserPrompt {
    enum class UserPromptType {
        yesNo,
        info,  // a message to acknowledge
        multipleChoice,
    };

    // What an answer does to the diagnosis. Equal when the case and its problem key are equal.
    class PromptOutcome {
    public:
        // The answer activates the problem of that key.
        struct ProblemKey {
            QString key;
            bool operator==(const ProblemKey&) const = default;
        };
        // The diagnosis goes on.
        struct ContinueFlow {
            bool operator==(const ContinueFlow&) const = default;
        };
        // The step counts as a problem.
        struct Problem {
            bool operator==(const Problem&) const = default;
        };
        // The user reports the problem solved.
        struct Resolved {
            bool operator==(const Resolved&) const = default;
        };
        // The user stopped.
        struct Cancelled {
            bool operator==(const Cancelled&) const = default;
        };

        using Value = std::variant<ProblemKey, ContinueFlow, Problem, Resolved, Cancelled>;

        static PromptOutcome problemKey(QString key) { return PromptOutcome(ProblemKey{std::move(key)}); }
        static PromptOutcome continueFlow() { return PromptOutcome(ContinueFlow{}); }
        static PromptOutcome problem() { return PromptOutcome(Problem{}); }
        static PromptOutcome resolved() { return PromptOutcome(Resolved{}); }
        static PromptOutcome cancelled() { return PromptOutcome(Cancelled{}); }

        // The diagnosis goes on.
        PromptOutcome() = default;
        explicit PromptOutcome(Value value) : m_value(std::move(value)) {}

        const Value& value() const { return m_value; }
        template <typename Case>
        bool is() const {
            return std::holds_alternative<Case>(m_value);
        }
        template <typename Case>
        const Case* as() const {
            return std::get_if<Case>(&m_value);
        }

        bool operator==(const PromptOutcome&) const = default;

    private:
        Value m_value = ContinueFlow{};
    };

    // One answer of a multiple-choice prompt.
    struct PromptChoice {
        QString id;
        QString labelFR;
        QString labelEN;
        PromptOutcome outcome;

        PromptChoice() = default;
        PromptChoice(QString id, QString labelFR, QString labelEN, PromptOutcome outcome)
            : id(std::move(id)), labelFR(std::move(labelFR)), labelEN(std::move(labelEN)),
              outcome(std::move(outcome)) {}

        bool operator==(const PromptChoice&) const = default;
    };

    QString questionFR;
    QString questionEN;
    UserPromptType type = UserPromptType::yesNo;
    PromptOutcome yesOutcome;
    PromptOutcome noOutcome;
    QList<PromptChoice> choices;  // display order; multiple-choice prompts only

    UserPrompt() = default;
    UserPrompt(QString questionFR, QString questionEN, UserPromptType type, PromptOutcome yesOutcome,
               PromptOutcome noOutcome, QList<PromptChoice> choices = {})
        : questionFR(std::move(questionFR)), questionEN(std::move(questionEN)), type(type),
          yesOutcome(std::move(yesOutcome)), noOutcome(std::move(noOutcome)), choices(std::move(choices)) {}

    bool operator==(const UserPrompt&) const = default;
};

}  // namespace velmoras
