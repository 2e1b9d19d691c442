/*
 * Builds the content services in order of dependency: models and metadata, the recognisers, the
 * document reader, the classifier, and last the rules that use the latter two.
 */
#include "Velmoras/smartsort/engine/SmartSortContentServices.h"

namespace velmoras {

SmartSortContentServices SmartSortContentServices::standard(std::function<std::optional<QString>()> bundledTesseract,
                                                            SmartSortToolRunner run) {
    SmartSortContentServices s;
    s.models = LocalModels::current();
    s.metadata = MetadataIndex::current();
    auto vision = std::make_shared<SmartSortVisionOCRBackend>(s.models);
    // The runner is copied because the reader and the classifier need it too.
    auto tesseract = std::make_shared<SmartSortTesseractOCRBackend>(
        SmartSortTesseractOCRBackend::Setup{run, std::move(bundledTesseract), {}, 60});
    s.ocr = std::make_shared<SmartSortOCR>(vision, tesseract);
    s.documents = std::make_shared<SmartSortDocumentText>(SmartSortDocumentText::Setup{s.ocr, run, {}, 60});
    s.classifier = std::make_shared<SmartSortMLClassifier>(SmartSortMLClassifier::Setup{s.models, s.metadata, s.ocr, run, {}, 30, {}});
    // Availability is asked once here and stays fixed for these rules.
    s.rules = std::make_shared<SmartSortContentRules>(
        SmartSortContentRules::Setup{s.classifier, s.documents, s.models->localClassificationAvailable(), {}});
    return s;
}

}  // namespace velmoras
