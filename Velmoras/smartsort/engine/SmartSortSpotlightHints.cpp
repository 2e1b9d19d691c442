/*
 * Refines the category and destination of already sorted items from their Spotlight metadata.
 * Metadata comes either from a hash the caller supplies or from a MetadataIndex read in parallel,
 * keyed by path; applyRules then runs an ordered list of rules over each item that has an entry
 * and no custom prediction. Rules change the item in place, so their order decides the result:
 * early ones may return, later ones may overwrite what earlier ones set. Some rules set a new
 * prediction through applyHint, others only redirect the folder through applyFolder.
 */
#include "Velmoras/smartsort/engine/SmartSortSpotlightHints.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderMatcher.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using P = SmartSortNamePrediction;
using C = SmartSortFileCategory;

// Tells whether an image rule may overrule the earlier prediction: only when there was none, or
// when it was manualSort or references.
bool replaceable(std::optional<P> p) { return !p || *p == P::manualSort || *p == P::references; }
// Stricter than replaceable: an item predicted as references is not open, so R7 to R10 leave it
// alone.
bool open(std::optional<P> p) { return !p || *p == P::manualSort; }

bool commercial(P p) { return p == P::invoices || p == P::purchaseOrders || p == P::quotes || p == P::shippingDocuments; }
// The predictions that may take the place of a commercial one. Each result
// smartSortSpotlightDocumentHint can return is in this set, so a new result there must be added
// here too.
bool hintTarget(P p) { return commercial(p) || p == P::tax || p == P::contracts || p == P::business; }

// `reason` is a bare pointer, copied into a QString only in applyHint: pass a string literal or
// something else that outlives the call. `confidence` is stored with the decision and never
// compared here; rule order, not the higher number, settles conflicts.
struct Hint {
    P prediction;
    double confidence;
    const char16_t* reason;
};

// Replaces the whole classification. The subfolder, its reason and the ML confidence belonged to
// the previous prediction, so they are cleared rather than left beside the new one. Without a
// resolver the destination becomes empty instead of keeping the old path.
void applyHint(SmartSortFileItem& item, const Hint& hint, const QString& folder, C category, const SmartSortDestinationResolver& destination) {
    item.semanticPrediction = hint.prediction;
    item.predictedFolder = folder;
    item.predictedSubfolder.reset();
    item.subfolderReason.reset();
    item.destinationPath = destination ? destination(hint.prediction, category) : QString();
    item.classificationDecision =
        SmartSortClassificationDecision{hint.prediction, hint.confidence, QString::fromUtf16(hint.reason), SmartSortClassificationSource::spotlightHint, {}};
    item.mlConfidence.reset();
}

// Moves the item to another folder while its prediction and decision stay as they were. An item
// that was open before this call is therefore still open after it.
void applyFolder(SmartSortFileItem& item, const QString& folder, const QString& path) {
    item.predictedFolder = folder;
    item.destinationPath = path;
}

// Entries are in lower case because R5 lowers the creator before matching; a capital letter here
// would not match. The site lists below follow the same rule for the download origin.
const QStringList& creatorApps() {
    static const QStringList apps{u"adobe photoshop"_s, u"adobe illustrator"_s, u"sketch"_s,   u"figma"_s,    u"affinity"_s,
                                  u"pixelmator"_s,      u"procreate"_s,         u"adobe indesign"_s, u"canva"_s, u"gimp"_s,
                                  u"inkscape"_s,        u"blender"_s,           u"cinema 4d"_s, u"maya"_s};
    return apps;
}

const QStringList& socialSites() {
    static const QStringList sites{u"reddit.com"_s, u"imgur.com"_s,    u"twitter.com"_s, u"x.com"_s,
                                   u"instagram.com"_s, u"facebook.com"_s, u"tiktok.com"_s, u"threads.net"_s};
    return sites;
}

const QStringList& wallpaperSites() {
    static const QStringList sites{u"unsplash.com"_s, u"pexels.com"_s, u"wallpaper"_s, u"wallhaven.cc"_s};
    return sites;
}

void applyRules(SmartSortFileItem& item, const SmartSortSpotlightMeta& meta, const SmartSortDestinationResolver& destination) {
    // The prediction before any rule ran. R2, R3 and R5 test this copy, not the current value, so
    // R5 can still replace a hint R2 or R3 has just set. A 1920x1080 image created by "Adobe
    // Photoshop" with no prediction becomes wallpapers in R2, then creativeProjects in R5.
    const std::optional<P> p0 = item.semanticPrediction;
    const bool image = item.category == C::images;
    const auto width = meta.pixelWidth, height = meta.pixelHeight;

    // R0 screenshot
    if (image && meta.isScreenCapture) {
        // The subtype is set even when the prediction is already screenshots; in that case the
        // existing decision and its confidence are kept. Either way the return stops the size
        // rules from reading a screenshot as a wallpaper.
        item.imageSubtype = SmartSortImageSubtype::screenshot;
        if (item.semanticPrediction != P::screenshots)
            applyHint(item, {P::screenshots, 0.98, u"spotlight-screenshot"}, pickLocalized(u"Captures d'écran"_s, u"Screenshots"_s),
                      C::images, destination);
        return;
    }
    // R1 web icon
    if (image && smartSortLooksLikeWebIcon(item.fileName, width, height)) {
        if (item.semanticPrediction != P::webAssets)
            applyHint(item, {P::webAssets, 0.97, u"spotlight-pwa"}, pickLocalized(u"Assets Web & Dev"_s, u"Web & Dev Assets"_s), C::images,
                      destination);
        return;
    }
    // R2 wallpaper by size
    if (image && width && height && *height > 0) {
        const double ratio = double(*width) / double(*height);
        // Both ratio bounds are exclusive: 1920x1080 (about 1.78) and 2560x1600 (1.6) pass,
        // 1920x1280 (exactly 1.5) does not. The range does not overlap R3's, so at most one of the
        // two fires.
        if (ratio > 1.5 && ratio < 1.9 && *width >= 1920 && !meta.isScreenCapture && replaceable(p0))
            applyHint(item, {P::wallpapers, 0.8, u"spotlight-wallpaper"}, pickLocalized(u"Fonds d'écran"_s, u"Wallpapers"_s), C::images,
                      destination);
    }
    // R3 logo by size (a height of 0 gives no finite ratio: the test fails)
    if (image && width && height) {
        const double ratio = double(*width) / double(*height);
        // Comparing with true means an unknown alpha channel does not count as one. A 512x512
        // image with alpha passes; the same image without it, or wider than 1024, does not.
        if (ratio > 0.8 && ratio < 1.25 && *width <= 1024 && meta.hasAlphaChannel == true && replaceable(p0))
            applyHint(item, {P::logos, 0.78, u"spotlight-icon"}, pickLocalized(u"Logos & Icônes"_s, u"Logos & Icons"_s), C::images,
                      destination);
    }
    // R4 large download
    if (image && item.imageSubtype == SmartSortImageSubtype::downloaded && width && *width >= 2000 && meta.hasAlphaChannel == false)
        item.imageSubtype = SmartSortImageSubtype::photo;
    // R5 creator application
    if ((image || item.category == C::design3D) && meta.creator) {
        const QString creator = meta.creator->toLower();
        if (smartSortTextContainsAny(creatorApps(), creator) && replaceable(p0)) {
            applyHint(item, {P::creativeProjects, 0.74, u"spotlight-creator-app"}, pickLocalized(u"Projets créatifs"_s, u"Creative Projects"_s),
                      item.category, destination);
            return;
        }
    }
    // R6 document hint
    if (item.category == C::documents) {
        // A hint that is found must also get past the current prediction:
        // smartSortSpotlightHintMayReplace keeps an invoice as it is, for example.
        if (const auto candidate = smartSortSpotlightDocumentHint(item.fileName, meta);
            candidate && smartSortSpotlightHintMayReplace(item.semanticPrediction, *candidate))
            applyHint(item, {*candidate, 0.69, u"spotlight-document-hint"}, localizedFolderName(*candidate), C::documents, destination);
    }

    // Tests the current prediction, not p0, so a hint set by R2, R3 or R6 ends the rules here. As
    // it is not tested again, R9 can replace a folder chosen by R7 or R8, and R10 can replace what
    // R9 set.
    if (!open(item.semanticPrediction)) return;  // one reading for R7 to R10
    // R7 video length
    if (item.category == C::videos && meta.durationSeconds) {
        // Under 10 seconds is a short clip, 2700 seconds (45 minutes) or more a film or episode.
        // Lengths in between keep their folder.
        const QString base = destinationPath(C::videos);
        if (*meta.durationSeconds < 10) applyFolder(item, u"Clips courts"_s, base + u"/Clips courts"_s);
        else if (*meta.durationSeconds >= 2700) applyFolder(item, u"Films & Épisodes"_s, base + u"/Films & Épisodes"_s);
    }
    // R8 audio tags
    if (item.category == C::music) {
        const QString base = destinationPath(C::music);
        // A podcast genre wins over the album, and the album over any other genre. The branches
        // exclude each other: when an album name cannot be cleaned or joined, the genre is not
        // tried and the item keeps its folder.
        if (meta.musicalGenre && meta.musicalGenre->toLower().contains(u"podcast"_s)) {
            applyFolder(item, u"Podcasts"_s, base + u"/Podcasts"_s);
        } else if (meta.album && !meta.album->isEmpty()) {
            // Names from the file's own tags: one folder name, and it must stay under the music folder.
            const QString wanted = meta.author ? *meta.author + u" — "_s + *meta.album : *meta.album;
            if (const auto folder = smartSortCleanFolderComponent(wanted))
                if (const auto path = smartSortContainedJoin(base + u"/Albums"_s, *folder)) applyFolder(item, *folder, *path);
        } else if (meta.musicalGenre && !meta.musicalGenre->isEmpty()) {
            if (const auto genre = smartSortCleanFolderComponent(*meta.musicalGenre))
                if (const auto path = smartSortContainedJoin(base + u'/' + pickLocalized(u"Par genre"_s, u"By genre"_s), *genre))
                    applyFolder(item, *genre, *path);
        }
    }
    // R9 download origin
    if (meta.whereFroms && !meta.whereFroms->isEmpty()) {
        // Only the first recorded origin counts. Social sites are checked first and for every
        // category, wallpaper sites for images only.
        const QString origin = meta.whereFroms->first().toLower();
        if (smartSortTextContainsAny(socialSites(), origin))
            applyHint(item, {P::socialMedia, 0.72, u"spotlight-referrer-social"}, pickLocalized(u"Réseaux sociaux"_s, u"Social Media"_s),
                      item.category, destination);
        else if (image && smartSortTextContainsAny(wallpaperSites(), origin))
            applyHint(item, {P::wallpapers, 0.7, u"spotlight-referrer-wallpaper"}, pickLocalized(u"Fonds d'écran"_s, u"Wallpapers"_s),
                      C::images, destination);
    }
    // R10 content type
    if (meta.contentType) {
        const QString type = meta.contentType->toLower();
        // "com.apple.icns" does not contain "icon", hence its own test. The icon test comes before
        // the script test, so a type containing both words is taken as an icon.
        if (type.contains(u"icon"_s) || *meta.contentType == u"com.apple.icns"_s)
            applyHint(item, {P::logos, 0.68, u"spotlight-uti-icon"}, pickLocalized(u"Logos & Icônes"_s, u"Logos & Icons"_s), item.category,
                      destination);
        else if (type.contains(u"source-code"_s) || type.contains(u"script"_s))
            applyFolder(item, u"Code"_s, destinationPath(C::code) + u"/Code"_s);  // <home>/Documents/Code/Code
    }
}

}  // namespace

SmartSortSpotlightMeta smartSortSpotlightMeta(const FileMetadata& m) {
    // The values are matched to fields by position, so this order must follow the declaration of
    // SmartSortSpotlightMeta. Width and height have the same type: swapping them would still
    // compile and would invert the ratios in R2 and R3.
    return SmartSortSpotlightMeta{m.pixelWidth, m.pixelHeight, m.hasAlphaChannel, m.isScreenCapture, m.durationSeconds, m.musicalGenre,
                                  m.album,      m.author,      m.pageCount,       m.creator,         m.whereFroms,      m.contentType,
                                  m.dateAdded};
}

// Returns one entry per path whose metadata could be read; the others are simply absent, and their
// items are later skipped. Blocks the calling thread until all paths are read.
QHash<QString, SmartSortSpotlightMeta> smartSortReadSpotlightMetadata(const QStringList& paths, MetadataIndex& index) {
    QThreadPool pool;
    // A pool of its own, of one to eight threads, keeps these reads off Qt's global pool.
    // `index.metadata` is called from several of them at once, so it must allow concurrent calls.
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
    const QList<std::optional<FileMetadata>> read =
        QtConcurrent::blockingMapped(&pool, paths, [&index](const QString& path) { return index.metadata(path); });
    QHash<QString, SmartSortSpotlightMeta> result;
    result.reserve(paths.size());
    // blockingMapped returns its results in input order, so read[i] belongs to paths[i].
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (read[i]) result.insert(paths[i], smartSortSpotlightMeta(*read[i]));
    return result;
}

// Searches the file name, creator and all download origins as one folded text, so new terms must
// be written in the form smartSortFolded produces. The first four groups answer at once, in order:
// a text with both a tax and a shipping term is tax. The remaining groups are weighed together,
// and contradictory signs give no hint.
std::optional<SmartSortNamePrediction> smartSortSpotlightDocumentHint(const QString& fileName, const SmartSortSpotlightMeta& meta) {
    QStringList parts{fileName};
    if (meta.creator) parts << *meta.creator;
    if (meta.whereFroms && !meta.whereFroms->isEmpty()) parts << meta.whereFroms->join(u' ');
    const QString text = smartSortFolded(parts.join(u' '));
    if (text.isEmpty()) return std::nullopt;

    static const QStringList tax{u"impots.gouv"_s, u"dgfip"_s, u"urssaf"_s, u"fiscal"_s, u"avis d'imposition"_s, u"avis d imposition"_s,
                                 u"tax return"_s, u"declaration d'impot"_s, u"declaration impot"_s};
    static const QStringList shipping{u"laposte"_s, u"colissimo"_s, u"chronopost"_s, u"mondialrelay"_s, u"ups"_s, u"fedex"_s, u"dhl"_s,
                                      u"gls"_s, u"tracking"_s, u"shipping"_s, u"expedition"_s, u"bon de livraison"_s, u"delivery note"_s};
    static const QStringList registry{u"inpi"_s, u"infogreffe"_s, u"pappers"_s, u"journal-officiel"_s, u"bodacc"_s,
                                      u"accuse d'enregistrement"_s, u"accuse d enregistrement"_s};
    static const QStringList signature{u"docusign"_s, u"yousign"_s, u"hellosign"_s, u"adobe sign"_s, u"signature electronique"_s,
                                       u"contract"_s};
    static const QStringList purchaseOrder{u"bon de commande"_s, u"purchase order"_s, u"purchase-order"_s, u"po number"_s, u"po#"_s,
                                           u"order number"_s};
    static const QStringList quote{u"devis"_s, u"quotation"_s, u"quote"_s, u"estimate"_s, u"proforma"_s, u"pro forma"_s,
                                   u"offre commerciale"_s};
    static const QStringList delivery{u"bon de livraison"_s, u"delivery note"_s, u"packing slip"_s, u"packing list"_s,
                                      u"bordereau d'expedition"_s, u"bordereau expedition"_s, u"tracking number"_s};
    static const QStringList invoice{u"facture"_s, u"invoice"_s, u"invoice number"_s, u"numero de facture"_s, u"num facture"_s};

    if (smartSortTextContainsAny(tax, text)) return P::tax;
    if (smartSortTextContainsAny(shipping, text)) return P::shippingDocuments;
    if (smartSortTextContainsAny(registry, text)) return P::business;
    if (smartSortTextContainsAny(signature, text)) return P::contracts;
    const bool po = smartSortTextContainsAny(purchaseOrder, text);
    const bool q = smartSortTextContainsAny(quote, text);
    const bool d = smartSortTextContainsAny(delivery, text);
    const bool i = smartSortTextContainsAny(invoice, text) || text.contains(u"fact-"_s) || text.contains(u"fact_"_s);
    // An invoice term counts only on its own: "facture" together with "devis" gives nothing rather
    // than a guess.
    if (i) return !po && !q && !d ? std::optional(P::invoices) : std::nullopt;
    // The looser "fact " also cancels a purchase order or quote. Without it, an order term wins
    // over a quote term. A delivery term never gives a result here; it only blocks the invoice.
    const bool f = text.contains(u"fact "_s);
    if (po) return f ? std::nullopt : std::optional(P::purchaseOrders);
    if (q) return f ? std::nullopt : std::optional(P::quotes);
    if (f && !d) return P::invoices;
    return std::nullopt;
}

// Decides whether a document hint may overrule the current prediction. The invoices test must
// precede the last line, since invoices are commercial too and would otherwise be replaceable. So
// quotes may become tax, while invoices, contracts and references stay as they are.
bool smartSortSpotlightHintMayReplace(std::optional<SmartSortNamePrediction> current, SmartSortNamePrediction candidate) {
    if (!current) return true;
    if (*current == candidate) return false;
    if (*current == P::manualSort) return true;
    if (*current == P::invoices) return false;
    return commercial(*current) && hintTarget(candidate);
}

void smartSortApplySpotlightHints(QList<SmartSortFileItem>& items, const SmartSortDestinationResolver& destination,
                                  const QHash<QString, SmartSortSpotlightMeta>& metadata) {
    if (metadata.isEmpty()) return;
    for (SmartSortFileItem& item : items) {
        const auto it = metadata.constFind(item.path);
        if (it == metadata.cend()) continue;
        // Stored before the custom prediction test, so such an item still carries its metadata
        // although no rule touches it.
        item.spotlightMeta = *it;
        if (item.customPredictionId) continue;
        applyRules(item, *it, destination);
    }
}

// Reads the metadata itself, then hands over to the overload above. The keys are the items' own
// paths, which is what that overload looks up. Blocks for as long as the reads take.
void smartSortApplySpotlightHints(QList<SmartSortFileItem>& items, const SmartSortDestinationResolver& destination, MetadataIndex& index) {
    QStringList paths;
    paths.reserve(items.size());
    for (const SmartSortFileItem& item : items) paths << item.path;
    smartSortApplySpotlightHints(items, destination, smartSortReadSpotlightMetadata(paths, index));
}

}  // namespace velmoras
