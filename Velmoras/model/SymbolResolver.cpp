/*
 * Picks a symbol name that can be drawn, by asking the catalogue about one candidate after
 * another. The replacement table supplies the second candidate for the names it lists, the
 * caller's fallback for the rest. Since availability is asked anew on each call, a later
 * registration or override changes the result.
 */
#include "Velmoras/model/SymbolResolver.h"

#include "Velmoras/model/SymbolCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras {

const QHash<QString, QString>& symbolReplacements() {
    static const QHash<QString, QString> table{
        {u"photo.badge.magnifyingglass.fill"_s, u"photo.on.rectangle.angled"_s},
        {u"arrow.triangle.2.circlepath.camera.fill"_s, u"arrow.triangle.2.circlepath"_s},
        {u"sparkle.magnifyingglass"_s, u"magnifyingglass"_s},
        {u"play.rectangle.on.rectangle"_s, u"play.rectangle"_s},
        {u"waveform.and.mic"_s, u"waveform"_s},
        {u"app.badge.checkmark"_s, u"app.badge"_s},
        {u"globe.badge.chevron.backward"_s, u"globe"_s},
        {u"externaldrive.badge.person.crop"_s, u"externaldrive"_s},
        {u"externaldrive.badge.questionmark"_s, u"externaldrive"_s},
        {u"externaldrive.connected.to.line.below.fill"_s, u"externaldrive.fill"_s},
        {u"wifi.router"_s, u"wifi"_s},
        {u"square.stack.3d.down.forward.fill"_s, u"square.stack.3d.down.forward"_s},
        {u"arrow.triangle.2.circlepath.circle.fill"_s, u"arrow.triangle.2.circlepath"_s},
        {u"doc.zipper"_s, u"doc.fill"_s},
        {u"brain.head.profile"_s, u"brain"_s},
        {u"questionmark.folder.fill"_s, u"questionmark.folder"_s},
        {u"text.badge.checkmark"_s, u"checkmark.seal"_s},
        {u"lock.document.fill"_s, u"lock.fill"_s},
        {u"clock.arrow.trianglehead.counterclockwise.rotate.90"_s, u"clock.arrow.circlepath"_s},
        {u"arrow.trianglehead.2.counterclockwise"_s, u"arrow.triangle.2.circlepath"_s},
        {u"arrow.clockwise.shield"_s, u"lock.shield"_s},
        {u"captions.bubble"_s, u"text.bubble"_s},
        {u"captions.bubble.fill"_s, u"text.bubble.fill"_s},
    };
    return table;
}

QString resolvedSymbolName(const QString& name, const QString& fallback) {
    if (isSymbolAvailable(name)) return name;
    const auto& table = symbolReplacements();
    const auto replacement = table.constFind(name);
    // Only one step is taken through the table: "doc.zipper" gives "doc.fill", which is not looked
    // up in turn. The reference stays valid because it points into the static table or at the
    // caller's argument.
    const QString& candidate = replacement != table.constEnd() ? replacement.value() : fallback;
    if (isSymbolAvailable(candidate)) return candidate;
    static const QString questionMark = u"questionmark.circle"_s;
    if (isSymbolAvailable(questionMark)) return questionMark;
    // Returned without a check, so the result is never empty. As "questionmark.circle" is built
    // in, this is reached only under an override that lacks it.
    return u"circle"_s;
}

}  // namespace velmoras
