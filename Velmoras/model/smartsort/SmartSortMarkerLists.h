/*
 * Declares the marker lists that the document-prediction rules read; the strings themselves are
 * defined elsewhere, so including this header copies no list. Each list is a fixed array of
 * pointers to UTF-16 text, and its length is part of its type. A declaration here and its
 * definition therefore have to change together whenever a marker is added or removed. The elements
 * carry no length of their own, so code that reads one as a string relies on its terminating zero.
 */
#pragma once

// Generated once from the vocabulary tables; edit by hand only with care.

#include <array>

// Marker lists of the document-prediction rules, in the order the rules try them.
namespace velmoras::SmartSortMarkers {

// The longest list here, with 61 entries. The number has to equal the size in the definition: with
// too large a number there, the unfilled places at the end would be null pointers rather than
// strings.
extern const std::array<const char16_t*, 61> imageDocument;
extern const std::array<const char16_t*, 1> nameAmendment;
extern const std::array<const char16_t*, 9> nameIdentity;
extern const std::array<const char16_t*, 7> nameHealthCard;
// A list of one marker is still an array, so the same loop serves it and the longer lists, and a
// second marker changes only the number.
extern const std::array<const char16_t*, 1> nameRecto;
extern const std::array<const char16_t*, 1> nameVerso;
extern const std::array<const char16_t*, 13> nameIdentityPaper;
extern const std::array<const char16_t*, 1> nameExport;
extern const std::array<const char16_t*, 8> nameAccounting;
// Topics that occur with both prefixes have separate lists whose lengths can differ: 5 entries
// here against 6 in textBank. An edit to one does not reach the other.
extern const std::array<const char16_t*, 5> nameBank;
extern const std::array<const char16_t*, 11> nameContract;
extern const std::array<const char16_t*, 4> nameDueNotice;
extern const std::array<const char16_t*, 1> nameProof;
extern const std::array<const char16_t*, 4> nameAddress;
extern const std::array<const char16_t*, 8> namePurchase;
extern const std::array<const char16_t*, 1> nameMotivation;
extern const std::array<const char16_t*, 1> nameLetter;
extern const std::array<const char16_t*, 21> nameEmployment;
extern const std::array<const char16_t*, 5> nameMinutes;
extern const std::array<const char16_t*, 13> textTax;
extern const std::array<const char16_t*, 14> textShipping;
extern const std::array<const char16_t*, 7> textPurchaseOrder;
extern const std::array<const char16_t*, 8> textQuote;
extern const std::array<const char16_t*, 7> textAddressProof;
extern const std::array<const char16_t*, 9> textIdentity;
extern const std::array<const char16_t*, 5> textDueNotice;
extern const std::array<const char16_t*, 1> textRecto;
extern const std::array<const char16_t*, 1> textVerso;
extern const std::array<const char16_t*, 13> textIdentityPaper;
extern const std::array<const char16_t*, 9> textHealthCoverage;
extern const std::array<const char16_t*, 12> textPurchaseProof;
extern const std::array<const char16_t*, 2> textInvoiceWord;
extern const std::array<const char16_t*, 11> textInvoiceHeadingWords;
extern const std::array<const char16_t*, 6> textInvoiceAnchorWords;
extern const std::array<const char16_t*, 6> textContract;
extern const std::array<const char16_t*, 1> textLetter;
extern const std::array<const char16_t*, 1> textMotivation;
extern const std::array<const char16_t*, 11> textEmploymentWords;
extern const std::array<const char16_t*, 12> textAccounting;
extern const std::array<const char16_t*, 6> textBank;
extern const std::array<const char16_t*, 7> textExport;
extern const std::array<const char16_t*, 7> textRegistration;
extern const std::array<const char16_t*, 1> textAmendment;
extern const std::array<const char16_t*, 9> textInstallerExtensions;
extern const std::array<const char16_t*, 6> textInstallerWords;

}  // namespace velmoras::SmartSortMarkers
