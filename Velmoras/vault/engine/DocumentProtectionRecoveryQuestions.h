#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// One recovery question offered at vault set-up (only its id is stored).
struct DocumentProtectionRecoveryQuestionTemplate {
    QString id;
    QString labelFR;
    QString labelEN;
    bool operator==(const DocumentProtectionRecoveryQuestionTemplate&) const = default;
};

// The built-in questions, in the order they are offered.
const QList<DocumentProtectionRecoveryQuestionTemplate>& documentProtectionRecoveryQuestions();
std::optional<DocumentProtectionRecoveryQuestionTemplate> documentProtectionRecoveryQuestion(const QString& id);

}  // namespace velmoras
