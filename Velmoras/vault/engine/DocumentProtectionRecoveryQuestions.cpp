/*
 * Keeps the built-in table of recovery questions, each an id with a French and an English label,
 * and finds one entry by its id. The lookup walks the same table that the list function hands out,
 * so the two cannot disagree.
 */
#include "Velmoras/vault/engine/DocumentProtectionRecoveryQuestions.h"

using namespace Qt::StringLiterals;

namespace velmoras {

const QList<DocumentProtectionRecoveryQuestionTemplate>& documentProtectionRecoveryQuestions() {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. An id that is changed or dropped here no longer resolves where it was
    // stored.
    static const QList<DocumentProtectionRecoveryQuestionTemplate> questions{
        {u"first_pet"_s, u"Le nom de mon premier animal"_s, u"Name of my first pet"_s},
        {u"mother_maiden_name"_s, u"Le nom de jeune fille de ma mère"_s, u"My mother's maiden name"_s},
        {u"childhood_street"_s, u"Le nom de ma rue d'enfance"_s, u"Name of my childhood street"_s},
        {u"first_school"_s, u"Le nom de ma première école"_s, u"Name of my first school"_s},
        {u"favorite_teacher"_s, u"Le prénom de mon professeur préféré"_s, u"First name of my favorite teacher"_s},
        {u"birth_city"_s, u"Ma ville de naissance"_s, u"My birth city"_s},
        {u"childhood_nickname"_s, u"Mon surnom d'enfance"_s, u"My childhood nickname"_s},
        {u"favorite_book"_s, u"Le titre de mon livre préféré"_s, u"Title of my favorite book"_s},
        {u"favorite_movie"_s, u"Le titre de mon film préféré"_s, u"Title of my favorite movie"_s},
        {u"first_job"_s, u"Le nom de mon premier emploi"_s, u"Name of my first job"_s},
        {u"best_friend_first_name"_s, u"Le prénom de mon meilleur ami d'enfance"_s,
         u"First name of my childhood best friend"_s},
        {u"first_car_model"_s, u"Le modèle de ma première voiture"_s, u"Model of my first car"_s},
        {u"favorite_dish"_s, u"Mon plat préféré"_s, u"My favorite dish"_s},
    };
    return questions;
}

std::optional<DocumentProtectionRecoveryQuestionTemplate> documentProtectionRecoveryQuestion(const QString& id) {
    // Exact, case-sensitive match: first_pet is found, First_Pet gives no value.
    for (const auto& question : documentProtectionRecoveryQuestions())
        if (question.id == id) return question;
    return std::nullopt;
}

}  // namespace velmoras
