/*
 * Lists the installed faces by PostScript name and looks up the family and style of one name. Both
 * public functions go through faceTable(), which asks fontconfig on the first call, under a mutex,
 * and keeps the answer until the process ends. The table is not changed after that, so its
 * reference stays usable once the lock is released.
 */
#include "Velmoras/platform/InstalledFonts.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <fontconfig/fontconfig.h>

namespace velmoras {

namespace {

struct FaceTable {
    QStringList names;
    QHash<QString, InstalledFontFace> faces;
};

// Read once: the installed fonts do not change while the program runs.
const FaceTable& faceTable() {
    static QMutex mutex;
    static std::optional<FaceTable> table;
    const QMutexLocker lock(&mutex);
    if (table) return *table;
    table.emplace();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
    // The empty pattern matches every font of the current configuration (null).
    FcFontSet* set = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_POSTSCRIPT_NAME, 0, &name) != FcResultMatch || !name) continue;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
        const QString key = QString::fromUtf8(reinterpret_cast<const char*>(name)).trimmed();
        if (key.isEmpty() || table->faces.contains(key)) continue;
        // These values stand when fontconfig has no plain integer for the property, since a failed
        // get leaves the variable untouched.
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
        table->names.append(key);
        // Bold starts at demibold, so a medium face is not bold; oblique counts as italic.
        table->faces.insert(key, {QString::fromUtf8(reinterpret_cast<const char*>(family)), weight >= FC_WEIGHT_DEMIBOLD,
                                  slant != FC_SLANT_ROMAN});
    }
    // The name and family strings belong to the set, so it is freed only after they were copied.
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return *table;
}

}  // namespace

QStringList installedFontPostScriptNames() { return faceTable().names; }

std::optional<InstalledFontFace> installedFontFace(const QString& postScriptName) {
    const FaceTable& table = faceTable();
    const auto it = table.faces.constFind(postScriptName);
    if (it == table.faces.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace velmoras
