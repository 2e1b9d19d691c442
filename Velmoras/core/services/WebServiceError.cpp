/*
 * Turns a web-service error into the sentence shown to the user, in French or English. A server
 * error has its code looked up in a fixed table that pairs groups of codes with one text per
 * language; an HTTP error skips the table and puts its status number into a generic sentence. Both
 * paths end in systemLocaleText, which is handed the two versions. The table is constant and the
 * functions keep no state between calls.
 */
#include "Velmoras/core/services/WebServiceError.h"

#include "Velmoras/model/Localized.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// One row of the table: codes that share a message, so a synonym is added to the list rather than
// as a new row.
struct ErrorText {
    // The list only refers to its array, which lives as long as the static table; a copied row
    // would still point into that table.
    std::initializer_list<const char16_t*> codes;
    // Zero-terminated UTF-16, because serverMessage converts it without passing a length.
    const char16_t* french;
    const char16_t* english;
};

// In the order of comparison; the first row naming the code wins.
const ErrorText kErrorTexts[] = {
    {{u"missing_fields"}, u"Données incomplètes envoyées au serveur.", u"Incomplete data sent to server."},
    {{u"invalid_nonce", u"nonce_reused", u"invalid_timestamp"}, u"Requête expirée. Réessayez.",
     u"Request expired. Please retry."},
    {{u"invalid_app_version", u"invalid_platform"}, u"Version/plateforme non acceptée par l’API.",
     u"Version/platform not accepted by API."},
    {{u"rate_limited"}, u"Trop de tentatives. Réessayez dans quelques minutes.",
     u"Too many attempts. Retry in a few minutes."},
    {{u"insecure_transport"}, u"Connexion non sécurisée bloquée par le serveur.",
     u"Insecure connection blocked by server."},
    {{u"invalid_questions", u"invalid_questions_count"},
     u"Questions de récupération invalides. Choisissez des questions prises en charge.",
     u"Invalid recovery questions. Choose supported questions."},
    {{u"invalid_answers"}, u"Réponses de récupération invalides.", u"Invalid recovery answers."},
    {{u"invalid_vault_backup"}, u"Pack coffre invalide.", u"Invalid vault pack."},
    {{u"invalid_recovery_key"}, u"Clé de secours invalide.", u"Invalid backup key."},
    {{u"register_recovery_failed"}, u"Enregistrement web impossible.", u"Unable to register web backup."},
    {{u"document_protection_register_failed"}, u"Enregistrement Protection documents impossible.",
     u"Document Protection registration failed."},
    {{u"document_protection_sync_failed"}, u"Resynchronisation Protection documents impossible.",
     u"Document Protection sync failed."},
    {{u"document_protection_delete_failed", u"delete_recovery_failed"}, u"Suppression du secours web impossible.",
     u"Unable to delete web backup."},
    {{u"missing_recovery_master_key"}, u"Configuration serveur incomplète: clé maître recovery absente.",
     u"Server misconfiguration: missing recovery master key."},
    {{u"missing_recovery_answer_pepper"}, u"Configuration serveur incomplète: pepper des réponses absent.",
     u"Server misconfiguration: missing recovery answer pepper."},
    {{u"document_protection_recovery_requires_mariadb"},
     u"Configuration serveur invalide: MariaDB requis pour le secours web.",
     u"Server misconfiguration: MariaDB required for web backup."},
    // Raised by the client while no service address is configured; nothing is sent.
    {{u"service_not_configured"}, u"Service web non configuré : aucune adresse n’est définie, rien n’a été envoyé.",
     u"Web service not configured: no address is set, nothing was sent."},
    // Raised by the client when the configured address is not HTTPS; nothing is sent.
    {{u"insecure_endpoint"}, u"Adresse du service web non sécurisée (HTTPS requis).",
     u"Web service address is not secure (HTTPS required)."},
};

}  // namespace

// Scans rows, then the codes within each row: "nonce_reused" fails on the first row, matches the
// second code of the next and returns "Request expired. Please retry." in English.
QString WebServiceError::serverMessage(const QString& code) {
    for (const ErrorText& row : kErrorTexts) {
        for (const char16_t* candidate : row.codes) {
            if (code == QStringView(candidate)) {
                // French goes first and English second, here and in the calls below; swapping them
                // would compile unnoticed.
                return systemLocaleText(QString::fromUtf16(row.french), QString::fromUtf16(row.english));
            }
        }
    }
    // The raw code stays visible, so a code without a row can still be identified; an empty code
    // leaves just the prefix.
    return systemLocaleText(u"Erreur serveur: "_s + code, u"Server error: "_s + code);
}

QString WebServiceError::errorDescription() const {
    // Returning here keeps the unused status 0 of a server error out of the text.
    if (kind_ == Kind::server) return serverMessage(code_);
    const QString status = QString::number(statusCode_);
    // Status 503 reads "Server HTTP error (503)" in English.
    return systemLocaleText(u"Erreur HTTP serveur ("_s + status + u')', u"Server HTTP error ("_s + status + u')');
}

}  // namespace velmoras
