#pragma once

#include "Velmoras/platform/LocalModels.h"
#include "Velmoras/platform/MetadataIndex.h"
#include "Velmoras/smartsort/engine/SmartSortContentRules.h"
#include "Velmoras/smartsort/engine/SmartSortDocumentText.h"
#include "Velmoras/smartsort/engine/SmartSortMLClassifier.h"
#include "Velmoras/smartsort/engine/SmartSortOCR.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// Everything the content analysis of a scan works with, made once and shared (every piece is
// stateless and safe to use from several threads).
struct SmartSortContentServices {
    std::shared_ptr<LocalModels> models;
    std::shared_ptr<MetadataIndex> metadata;
    std::shared_ptr<SmartSortOCR> ocr;
    std::shared_ptr<SmartSortDocumentText> documents;
    std::shared_ptr<SmartSortMLClassifier> classifier;
    std::shared_ptr<SmartSortContentRules> rules;

    // This system's services: its local models and metadata index, the recognisers (the
    // tools-folder tesseract given by `bundledTesseract`, then the one on the search path).
    static SmartSortContentServices standard(std::function<std::optional<QString>()> bundledTesseract = {},
                                             SmartSortToolRunner run = smartSortRunTool);
};

}  // namespace velmoras
