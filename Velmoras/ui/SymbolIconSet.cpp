/*
 * Translates dotted symbol names into the SVG files bundled as Qt resources. One constant table
 * drives it all: its keys are announced to the symbol catalogue, and its values are the file names
 * from which resource paths are built. A lookup registers the keys first, lets the resolver settle
 * on one name, then reads the table, with a question mark standing in for a name the table lacks.
 * The table and the registration are both set up on first use, so callers need no start-up step.
 */
#include "Velmoras/ui/SymbolIconSet.h"

#include "Velmoras/model/SymbolCatalog.h"
#include "Velmoras/model/SymbolResolver.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// Keys are matched exactly, including case and suffixes such as `.fill`. The file name has to be
// looked up because no single rule derives it from the key: `trash.fill` keeps its suffix and
// becomes `trash-fill`, while `bolt.fill` drops it and becomes `bolt`. Where the filled symbol
// holds the short name, the plain one may carry `-outline`: `lock.shield.fill` gives `lock-shield`
// and `lock.shield` gives `lock-shield-outline`. Check both variants before renaming a value, or
// one symbol will show the other's drawing.
const QHash<QString, QString>& SymbolIconSet::table() {
    // Built once, on the first call, and C++ guarantees that even if several threads arrive
    // together. Several keys may share a file: `externaldrive.fill` and
    // `externaldrive.connected.to.line.below.fill` both give `externaldrive-fill`, so replacing
    // that drawing changes both. A key can have only one file, because the hash inserts the pairs
    // in order and a later one replaces an earlier one with the same key;
    // `photo.on.rectangle.angled` therefore ends up as `photo-on-rectangle-angled`. The group
    // headings only help the reader, since the lookup knows nothing of them.
    static const QHash<QString, QString> t{
        // Tabs.
        {u"sparkle.magnifyingglass"_s, u"sparkle-magnifyingglass"_s},
        {u"desktopcomputer"_s, u"desktopcomputer"_s},
        {u"stethoscope"_s, u"stethoscope"_s},
        {u"wrench.and.screwdriver.fill"_s, u"wrench-screwdriver"_s},
        {u"trash.fill"_s, u"trash-fill"_s},
        {u"square.on.square.fill"_s, u"square-on-square"_s},
        {u"folder.badge.gearshape"_s, u"folder-gearshape"_s},
        {u"arrow.triangle.2.circlepath.camera.fill"_s, u"camera-circlepath"_s},
        {u"photo.badge.magnifyingglass.fill"_s, u"photo-magnifyingglass"_s},
        {u"memorychip.fill"_s, u"memorychip"_s},
        {u"shield.lefthalf.filled.badge.checkmark"_s, u"shield-checkmark"_s},
        {u"lock.document.fill"_s, u"lock-document"_s},
        {u"terminal.fill"_s, u"terminal-fill"_s},
        {u"doc.plaintext.fill"_s, u"doc-plaintext"_s},
        // Troubleshooting categories.
        {u"antenna.radiowaves.left.and.right"_s, u"antenna-radiowaves"_s},
        {u"cable.connector"_s, u"cable-connector"_s},
        {u"display"_s, u"display"_s},
        {u"envelope.fill"_s, u"envelope-fill"_s},
        {u"exclamationmark.arrow.circlepath"_s, u"exclamationmark-arrow-circlepath"_s},
        {u"gauge.with.dots.needle.33percent"_s, u"gauge"_s},
        {u"icloud.fill"_s, u"icloud-fill"_s},
        {u"printer.fill"_s, u"printer-fill"_s},
        {u"speaker.wave.3.fill"_s, u"speaker-wave-3-fill"_s},
        // Action categories.
        {u"archivebox.fill"_s, u"archivebox"_s},
        {u"clock.arrow.2.circlepath"_s, u"clock-arrows"_s},
        {u"app.badge.fill"_s, u"app-badge-fill"_s},
        {u"folder.fill"_s, u"folder-fill"_s},
        {u"bolt.fill"_s, u"bolt"_s},
        {u"network"_s, u"network"_s},
        {u"lock.shield.fill"_s, u"lock-shield"_s},
        {u"gearshape.2.fill"_s, u"gearshape-2"_s},
        {u"slider.horizontal.3"_s, u"slider-horizontal"_s},
        {u"cpu.fill"_s, u"cpu"_s},
        {u"sparkles"_s, u"sparkles"_s},
        {u"rectangle.3.group.fill"_s, u"rectangle-3-group"_s},
        {u"internaldrive.fill"_s, u"internaldrive"_s},
        {u"hammer.fill"_s, u"hammer"_s},
        {u"textformat.size"_s, u"textformat-size"_s},
        {u"keyboard.fill"_s, u"keyboard"_s},
        {u"safari.fill"_s, u"safari"_s},
        {u"externaldrive.connected.to.line.below.fill"_s, u"externaldrive-fill"_s},
        // The uninstaller's list, panel and sheets.
        {u"chevron.right"_s, u"chevron-right"_s},
        {u"arrow.left"_s, u"arrow-left"_s},
        {u"square"_s, u"square"_s},
        {u"checkmark.square.fill"_s, u"checkmark-square-fill"_s},
        {u"list.bullet.rectangle"_s, u"list-bullet-rectangle"_s},
        {u"app.fill"_s, u"app-fill"_s},
        {u"app.dashed"_s, u"app-dashed"_s},
        {u"app.badge.checkmark"_s, u"app-badge-checkmark"_s},
        {u"stop.fill"_s, u"stop-fill"_s},
        {u"folder.badge.questionmark"_s, u"folder-questionmark"_s},
        {u"arrow.uturn.backward.circle.fill"_s, u"arrow-uturn-backward-circle-fill"_s},
        {u"folder"_s, u"folder"_s},
        // Older stand-ins and generic symbols of the model's catalogue.
        {u"questionmark.circle"_s, u"questionmark-circle"_s},
        {u"circle"_s, u"circle"_s},
        {u"square.grid.2x2.fill"_s, u"square-grid-fill"_s},
        {u"square.grid.2x2"_s, u"square-grid"_s},
        {u"photo.on.rectangle.angled"_s, u"photo-on-rectangle"_s},
        {u"arrow.triangle.2.circlepath"_s, u"arrow-circlepath"_s},
        {u"magnifyingglass"_s, u"magnifyingglass"_s},
        {u"play.rectangle"_s, u"play-rectangle"_s},
        {u"waveform"_s, u"waveform"_s},
        {u"app.badge"_s, u"app-badge"_s},
        {u"globe"_s, u"globe"_s},
        {u"externaldrive"_s, u"externaldrive"_s},
        {u"externaldrive.fill"_s, u"externaldrive-fill"_s},
        {u"wifi"_s, u"wifi"_s},
        {u"square.stack.3d.down.forward"_s, u"square-stack-3d"_s},
        {u"doc.fill"_s, u"doc-fill"_s},
        {u"brain"_s, u"brain"_s},
        {u"questionmark.folder"_s, u"questionmark-folder"_s},
        {u"checkmark.seal"_s, u"checkmark-seal"_s},
        {u"lock.fill"_s, u"lock-fill"_s},
        {u"clock.arrow.circlepath"_s, u"clock-circlepath"_s},
        {u"lock.shield"_s, u"lock-shield-outline"_s},
        {u"text.bubble"_s, u"text-bubble"_s},
        {u"text.bubble.fill"_s, u"text-bubble-fill"_s},
        // Shell, banners, panels and sheets.
        {u"shield.fill"_s, u"shield-fill"_s},
        {u"checkmark.circle.fill"_s, u"checkmark-circle-fill"_s},
        {u"checkmark.circle"_s, u"checkmark-circle"_s},
        {u"xmark.circle.fill"_s, u"xmark-circle-fill"_s},
        {u"exclamationmark.triangle.fill"_s, u"exclamationmark-triangle"_s},
        {u"exclamationmark.circle.fill"_s, u"exclamationmark-circle"_s},
        {u"info.circle.fill"_s, u"info-circle"_s},
        {u"gearshape.fill"_s, u"gearshape"_s},
        {u"ladybug.fill"_s, u"ladybug"_s},
        {u"arrow.down.circle.fill"_s, u"arrow-down-circle"_s},
        {u"arrow.clockwise"_s, u"arrow-clockwise"_s},
        {u"arrow.up.right.square"_s, u"arrow-up-right-square"_s},
        {u"checkmark.shield.fill"_s, u"checkmark-shield"_s},
        {u"sparkles.rectangle.stack.fill"_s, u"sparkles-stack"_s},
        {u"sidebar.leading"_s, u"sidebar-leading"_s},
        {u"trash"_s, u"trash"_s},
        {u"chevron.up.chevron.down"_s, u"chevron-updown"_s},
        // Menu-bar panel.
        {u"shield.lefthalf.filled"_s, u"shield-lefthalf"_s},
        {u"lock.open.fill"_s, u"lock-open-fill"_s},
        {u"macwindow"_s, u"macwindow"_s},
        {u"bolt.circle"_s, u"bolt-circle"_s},
        // Guided troubleshooting.
        {u"hand.raised.fill"_s, u"hand-raised-fill"_s},
        {u"questionmark.circle.fill"_s, u"questionmark-circle-fill"_s},
        {u"chevron.left"_s, u"chevron-left"_s},
        {u"chevron.down"_s, u"chevron-down"_s},
        {u"house.fill"_s, u"house-fill"_s},
        {u"externaldrive.badge.wifi"_s, u"externaldrive-badge-wifi"_s},
        {u"wand.and.stars"_s, u"wand-and-stars"_s},
        {u"xmark.circle"_s, u"xmark-circle"_s},
        {u"checkmark.seal.fill"_s, u"checkmark-seal-fill"_s},
        {u"power"_s, u"power"_s},
        {u"circle.dotted"_s, u"circle-dotted"_s},
        {u"point.bottomleft.forward.to.point.topright.scurvepath.fill"_s, u"scurvepath-fill"_s},
        {u"arrow.clockwise.circle"_s, u"arrow-clockwise-circle"_s},
        {u"arrow.up.circle.fill"_s, u"arrow-up-circle-fill"_s},
        {u"list.bullet.circle.fill"_s, u"list-bullet-circle-fill"_s},
        {u"flame.fill"_s, u"flame-fill"_s},
        {u"exclamationmark.circle"_s, u"exclamationmark-circle-outline"_s},
        {u"exclamationmark.triangle"_s, u"exclamationmark-triangle-outline"_s},
        {u"wrench.and.screwdriver"_s, u"wrench-and-screwdriver"_s},
        {u"speaker.wave.2.fill"_s, u"speaker-wave-2-fill"_s},
        // Duplicate finder.
        {u"largecircle.fill.circle"_s, u"largecircle-fill-circle"_s},
        // Settings, welcome, review and sensor sheets.
        {u"menubar.rectangle"_s, u"menubar-rectangle"_s},
        {u"key.fill"_s, u"key-fill"_s},
        {u"bell.badge.fill"_s, u"bell-badge-fill"_s},
        {u"doc.text.fill"_s, u"doc-text-fill"_s},
        {u"star"_s, u"star"_s},
        {u"star.fill"_s, u"star-fill"_s},
        {u"thermometer.medium"_s, u"thermometer-medium"_s},
        {u"fan.fill"_s, u"fan-fill"_s},
        {u"clock.fill"_s, u"clock-fill"_s},
        // Smart cleaning.
        {u"magnifyingglass.circle.fill"_s, u"magnifyingglass-circle-fill"_s},
        {u"chart.bar.fill"_s, u"chart-bar-fill"_s},
        {u"power.circle.fill"_s, u"power-circle-fill"_s},
        {u"arrow.counterclockwise"_s, u"arrow-counterclockwise"_s},
        {u"list.bullet"_s, u"list-bullet"_s},
        {u"eye"_s, u"eye"_s},
        // File recovery.
        {u"music.note.list"_s, u"music-note-list"_s},
        {u"film.stack"_s, u"film-stack"_s},
        {u"doc.text"_s, u"doc-text"_s},
        {u"photo.on.rectangle.angled"_s, u"photo-on-rectangle-angled"_s},
        {u"square.and.arrow.down"_s, u"square-and-arrow-down"_s},
        {u"xmark.octagon.fill"_s, u"xmark-octagon-fill"_s},
        {u"externaldrive.badge.xmark"_s, u"externaldrive-badge-xmark"_s},
        {u"hare.fill"_s, u"hare-fill"_s},
        {u"tortoise.fill"_s, u"tortoise-fill"_s},
        // The antimalware tab.
        {u"gearshape"_s, u"gearshape"_s},
        {u"play.fill"_s, u"play-fill"_s},
        {u"list.bullet.rectangle.portrait"_s, u"list-bullet-rectangle"_s},
        {u"tray"_s, u"tray"_s},
        {u"tray.full.fill"_s, u"tray-full-fill"_s},
        {u"tray.and.arrow.down.fill"_s, u"tray-arrow-down-fill"_s},
        {u"arrow.uturn.backward"_s, u"arrow-uturn-backward"_s},
        {u"line.3.horizontal.decrease.circle"_s, u"line-decrease-circle"_s},
        {u"line.3.horizontal.decrease.circle.fill"_s, u"line-decrease-circle-fill"_s},
        {u"eye.slash"_s, u"eye-slash"_s},
        {u"exclamationmark.shield"_s, u"exclamationmark-shield"_s},
        {u"exclamationmark.shield.fill"_s, u"exclamationmark-shield-fill"_s},
        {u"checkmark.shield"_s, u"checkmark-shield-outline"_s},
        {u"network.slash"_s, u"network-slash"_s},
        {u"doc"_s, u"doc-outline"_s},
    };
    // The reference stays valid until static objects are destroyed at exit, so callers can read
    // through it without copying the table.
    return t;
}

// Returns the dotted symbol names, not the file names. Each key comes once, in the unspecified
// order of a hash, so sort the list before showing it or comparing it with another.
QStringList SymbolIconSet::names() { return table().keys(); }

// Gives a path for whatever name comes in, but does not check that the SVG exists. A new symbol
// therefore needs both an entry in the table and a file of the matching name in the resources;
// with the entry alone, the path returned leads nowhere.
QString SymbolIconSet::resourcePathFor(const QString& name, const QString& fallback) {
    // Must stay ahead of the resolver call, so that the catalogue has already been given this
    // table's names when a name is resolved, even on the very first lookup.
    registerWithCatalog();
    const QString resolved = resolvedSymbolName(name, fallback);
    // The inner lookup supplies the default, so a resolved name without an entry yields
    // `questionmark-circle`. The `questionmark.circle` entry must therefore stay in the table:
    // without it the default would be an empty string and the path would end in `icons/.svg`.
    const QString file = table().value(resolved, table().value(u"questionmark.circle"_s));
    // The leading `:/` is the form that QFile and QIcon read; a QML `source` needs the `qrc:/` URL
    // form instead. If the resolver returns `bolt.fill`, the result is
    // `:/qt/qml/Velmoras/Ui/qml/icons/bolt.svg`. The folder has to match the place where the build
    // puts the icons.
    return u":/qt/qml/Velmoras/Ui/qml/icons/"_s + file + u".svg"_s;
}

// Can be called as often as wanted: the initialiser of the local static runs on the first call
// only, and later calls just find it set. Names are read from the table at that moment, which is
// enough because the table never changes afterwards.
void SymbolIconSet::registerWithCatalog() {
    static const bool registered = [] {
        SymbolCatalog::registerNames(names());
        return true;
    }();
    // The variable exists only for the side effect of its initialiser; this keeps compilers from
    // warning that it is unused.
    Q_UNUSED(registered);
}

}  // namespace velmoras
