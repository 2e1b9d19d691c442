// The PDF compression form, the three conversion forms, the presets page and the per-file sheet
// drawn offscreen in French and in English: every text each row shows, row by row and in order,
// and the rows that come, stay or step as the settings change. Any QML warning fails. With
// VELMORAS_SHOTS_DIR set, each page is also saved as an image there.
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/media/MediaWorkspaceTestSupport.h"
#include "tests/support/QmlTestHelper.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// One text as each language shows it.
struct Txt {
    // Both texts are kept side by side so that an expected row is written once and expectRows
    // picks the language of the run. Values that don't change with the language are built with S,
    // the others with T.
    QString fr;
    QString en;
};
// French comes first, as in pick() and in the struct. Both arguments have the same type, so a
// swapped pair compiles and shows up only as a failed comparison in both runs.
Txt T(const QString& fr, const QString& en) { return {fr, en}; }
// For texts that must read the same in French and English, such as "WebP" or "192 kbps". A text
// wrapped in S that later gets a translation will fail in one of the two languages.
Txt S(const QString& same) { return {same, same}; }
using Row = QList<Txt>;

// Section titles are expected in capitals, accents included: "Général" becomes "GÉNÉRAL". Write
// them here in normal case, since both languages go through toUpper.
Row section(const Txt& title) { return {{title.fr.toUpper(), title.en.toUpper()}}; }
Row toggle(const Txt& title) { return {title}; }
// A switch with the line under its title that tells what it cannot do here.
Row toggle(const Txt& title, const Txt& note) { return {title, note}; }
// A form stepper: the value under the title and again between the buttons.
Row stepper(const Txt& title, const Txt& value, const Txt& subtitle) { return {title, value, subtitle, S(u"−"_s), value, S(u"+"_s)}; }
// A per-file stepper: the caption under the title, the value only between the buttons.
Row perFileStepper(const Txt& title, const Txt& caption, const QString& value) {
    // Five texts where a form stepper has six: the value appears once only, between the buttons.
    // The value is a plain QString because the values used here ("Auto", "128", "170") are the
    // same in both languages.
    return {title, caption, S(u"−"_s), S(value), S(u"+"_s)};
}
// A menu or segmented picker row: title, subtitle, then the shown choice or every segment.
Row picker(const Txt& title, const Txt& subtitle, const QList<Txt>& shown) { return Row{title, subtitle} + shown; }
// The whole set of cards is a single row, so three cards give six texts in the order name,
// description, name, description. The function changes nothing and only marks the kind of row in
// the tables below.
Row cards(const QList<Txt>& namesAndDescriptions) { return namesAndDescriptions; }

// The switch that closes the conversion forms and the per-file sheets, and stands before the tip
// of the PDF form. A change of its wording is made here once for all of them.
const Txt kKeepDates = T(u"Conserver la date de modification source"_s, u"Preserve source modification date"_s);
const Txt kNoLimit = T(u"Aucune limite"_s, u"No limit"_s);

// The texts of an item and of its descendants that are on screen, in tree order.
QStringList shownTexts(QQuickItem* item) {
    // Walks depth first, an item's own text before those of its children, and siblings in
    // childItems() order. The expected rows are compared in that same order, so moving an item in
    // the QML can fail a row even when its wording is unchanged.
    QStringList out;
    // isVisible() is the effective visibility, which takes hidden parents into account, so one
    // test drops a whole hidden branch. A null item gives an empty list, which is how a row that
    // was never created shows up as a mismatch in expectRows.
    if (!item || !item->isVisible()) return out;
    // The match is by class name because these Qt classes are private, and inherits() also accepts
    // the types QML derives from them. Text inputs count as well as labels, as an editable value
    // is part of what the row shows.
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")) {
        const QString text = item->property("text").toString();
        // An empty label takes no place in the list. A row whose optional note is blank is
        // therefore described without it, like the one-argument toggle.
        if (!text.isEmpty()) out << text;
    }
    for (QQuickItem* child : item->childItems()) out << shownTexts(child);
    return out;
}

// Every test runs once per language through GetParam(). The helpers below find items by object
// name under root, so those names are part of what the QML has to keep.
class MediaSettingsFormsQmlTest : public MediaTabQmlFixture<MediaWorkspaceHarness> {
protected:
    MediaSettingsFormsQmlTest() : MediaTabQmlFixture(u"media-forms-"_s) {
        // Option labels picked by the language setting itself (the tunings) follow it too.
        SettingsStore::standard().setString(appLanguageDefaultsKey, GetParam().french ? u"french"_s : u"english"_s);
    }
    // The store outlives the fixture, so the language key is written again for whatever test comes
    // next. It is set to English in both runs, not to the value found before the test.
    ~MediaSettingsFormsQmlTest() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }

    // Goes through the same clicks as a user. The settings button is pressed only while the sheet
    // is closed, so the helper can be called with the sheet already open. An empty subTab is for
    // the presets page, which has no sub-tabs.
    void openPage(const QString& tab, const QString& subTab) {
        if (!h.state.mediaShowAdvancedSettings()) click(u"mediaSettingsButton"_s);
        click(u"mediaSettingsTab_"_s + tab);
        if (!subTab.isEmpty()) click(u"mediaSettingsSubTab_"_s + subTab);
    }

    // Each row of a form view as drawn: its on-screen texts, scrolled into view one by one.
    QList<QStringList> drawnRows(const QString& viewName) {
        // The result has one entry per row that the view counts, including rows that gave no text,
        // so an index in it is also the row number in the view.
        QList<QStringList> rows;
        QObject* view = findByObjectName(root.get(), viewName);
        if (!view) {
            // ADD_FAILURE stands in for ASSERT here because a fatal assertion needs a function
            // that returns void. The empty result then also fails the size check in expectRows.
            ADD_FAILURE() << "no view " << viewName.toStdString();
            return rows;
        }
        // Pending changes are handled before the count is read. Otherwise a row that just came or
        // went, such as the VBR quality, could leave the count out of step with the page.
        settle();
        const int count = view->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            // A ListView creates items only around its viewport, so itemAtIndex would return null
            // for a row far below. Each row is brought into view first. Contain scrolls no further
            // than is needed to show the row.
            QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 4 /* ListView.Contain */));
            QmlTestHelper::processEvents(5);
            // Stays null when the view has no item at this index. shownTexts then returns an empty
            // list, and the row is reported as different instead of being skipped.
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            rows << shownTexts(item);
        }
        // The loop leaves the view on its last rows. Going back to the top lets the clicks and
        // images that follow start from the position where the page opens.
        toTop(view);
        return rows;
    }

    // Back where the page opens: above the first row, its top margin shown too.
    void toTop(QObject* view) {
        // contentY is measured from originY, which a ListView may move as it creates and drops
        // rows, so zero is not a fixed top. With an originY of 0 and a top margin of 16, the view
        // goes to -16.
        view->setProperty("contentY", view->property("originY").toReal() - view->property("topMargin").toReal());
        settle();
    }

    // The page as it opens and scrolled to its end.
    void shotPage(const QString& viewName, const QString& name) {
        // Without the variable the helper ends before it looks for the view, so a normal run
        // neither scrolls the page nor needs the view for images. The assertion below leaves this
        // helper only, not the test that called it.
        if (qEnvironmentVariable("VELMORAS_SHOTS_DIR").isEmpty()) return;
        QObject* view = findByObjectName(root.get(), viewName);
        ASSERT_NE(view, nullptr);
        shot(name);
        // Positioning at the end comes first because it makes the view create its last rows.
        // contentHeight is an estimate until then, and the end computed below depends on it.
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        settle();
        // Below the last row, its bottom margin shown too.
        const qreal end = view->property("originY").toReal() + view->property("contentHeight").toReal() +
                          view->property("bottomMargin").toReal() - view->property("height").toReal();
        // A page shorter than the view gives an end above its current position: a content of 300
        // and a bottom margin of 10 in a view of 500 give -190 from an origin of 0. The larger
        // value keeps such a page where it is.
        view->setProperty("contentY", std::max(end, view->property("contentY").toReal()));
        settle();
        shot(name + u"-end"_s);
        // Clicks often follow an image, and they need the first rows to be back in view.
        toTop(view);
    }

    // Compares row counts first, then each row's texts in full, so an extra, missing or reordered
    // text fails as much as a wrong one.
    void expectRows(const QString& viewName, const QList<Row>& expected) {
        const QList<QStringList> drawn = drawnRows(viewName);
        // The loop reads drawn[i] for every expected row, so the sizes must match before it
        // starts. A mismatch leaves expectRows only; the calling test goes on with its next line.
        ASSERT_EQ(drawn.size(), expected.size()) << viewName.toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QStringList want;
            // The choice follows the language the run started with. A test that changes the
            // language halfway can't use expectRows after the change and compares the drawn rows
            // itself.
            for (const Txt& t : expected[i]) want << (fr() ? t.fr : t.en);
            // A non-fatal check, so one run lists every row that differs. The row number in the
            // message starts at 0, as in the tables above the call.
            EXPECT_EQ(drawn[i], want) << viewName.toStdString() << " row " << i;
        }
    }
};

TEST_P(MediaSettingsFormsQmlTest, PdfCompressionFormShowsItsRowsAndSteps) {
    openPage(u"compression"_s, u"pdf"_s);
    // Only the picker's text is a parameter. The cards are fixed, which lets the same table show
    // that they stay as they are when another profile is chosen.
    const auto legendRows = [](const Txt& quality) {
        return QList<Row>{
            section(T(u"Profil & qualité images"_s, u"Profile & image quality"_s)),
            picker(T(u"Profil de qualité Ghostscript"_s, u"Ghostscript quality profile"_s),
                   T(u"Détermine le profil GS utilisé pour la compression PDF"_s, u"Determines the GS profile used for PDF compression"_s),
                   {quality}),
            cards({S(u"Optimal"_s), T(u"/prepress — 300 DPI, couleurs fidèles"_s, u"/prepress — 300 DPI, faithful colors"_s),
                   T(u"Équilibré"_s, u"Balanced"_s), T(u"/ebook — 150 DPI, bon compromis"_s, u"/ebook — 150 DPI, balanced trade-off"_s),
                   T(u"Agressif"_s, u"Aggressive"_s), T(u"/screen — 72 DPI, taille minimale"_s, u"/screen — 72 DPI, minimum size"_s)}),
        };
    };
    // The twelve rows after the legend, apart because they must be identical before and after the
    // profile changes. With the three legend rows the form has fifteen, the tip being row 14.
    const QList<Row> rest{
        section(T(u"Export images du PDF"_s, u"PDF image export"_s)),
        stepper(T(u"DPI export images intégrées"_s, u"Embedded images export DPI"_s), S(u"170 DPI"_s),
                T(u"72–600 DPI. Affecte les images dans le PDF lors de la compression"_s, u"72–600 DPI. Affects images inside PDF during compression"_s)),
        section(T(u"Couleur & optimisation"_s, u"Color & optimization"_s)),
        picker(T(u"Stratégie couleur"_s, u"Color strategy"_s), T(u"Niveaux de gris = fichier plus petit"_s, u"Grayscale = smaller file"_s),
               {T(u"Couleur (original)"_s, u"Color (original)"_s), T(u"Niveaux de gris (-60% sur scans)"_s, u"Grayscale (-60% on scans)"_s)}),
        picker(T(u"Niveau compatibilité PDF"_s, u"PDF compatibility level"_s),
               T(u"1.4 = plus compatible, 1.7 = plus récent"_s, u"1.4 = more compatible, 1.7 = more recent"_s),
               {S(u"1.4"_s), S(u"1.5"_s), S(u"1.6"_s), S(u"1.7"_s)}),
        toggle(T(u"Sous-ensemble de polices (réduit la taille)"_s, u"Subset fonts (reduces size)"_s)),
        toggle(T(u"Dédupliquer les images identiques (Ghostscript)"_s, u"Deduplicate identical images (Ghostscript)"_s)),
        toggle(T(u"Optimiser avec qpdf (recompresser, optimiser images)"_s, u"Optimize with qpdf (recompress, optimize images)"_s)),
        toggle(T(u"Linéariser (fast web view, lecture streaming)"_s, u"Linearize (fast web view, streaming read)"_s)),
        section(T(u"Fichier"_s, u"File"_s)),
        toggle(kKeepDates),
        {T(u"💡 Pour des PDF destinés à l'écran/partage, Agressif suffit. Pour l'impression, utilisez Optimal ou Équilibré."_s,
           u"💡 For screen/sharing PDFs, Aggressive is enough. For printing, use Optimal or Balanced."_s)},
    };
    // The picker's "Equilibre" has no accents while the card's "Équilibré" has them. They are two
    // separate texts compared exactly, so one can't be replaced by the other here.
    expectRows(u"mediaSettingsForm"_s, legendRows(T(u"Equilibre"_s, u"Balanced"_s)) + rest);
    shotPage(u"mediaSettingsForm"_s, u"pdf"_s);
    {
        // The legend spreads out: Optimal at the leading edge of the card, Aggressive at the
        // trailing one, Balanced between them.
        const auto sceneBox = [&](const QString& name) {
            // Boxes are mapped to the scene because each card text has its own parent, which makes
            // their x values impossible to compare directly. A missing item gives an empty box.
            const auto* item = qobject_cast<QQuickItem*>(findByObjectName(root.get(), name));
            return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        const QRectF first = sceneBox(u"mediaSettingCardText_0"_s), middle = sceneBox(u"mediaSettingCardText_1"_s),
                     last = sceneBox(u"mediaSettingCardText_2"_s);
        // The legend's frame is reached by climbing three parents from the first card's text.
        // Adding or removing a wrapper in the QML changes which item this finds, and with it the
        // edges measured below.
        const auto* legend = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaSettingCardText_0"_s))->parentItem()->parentItem()->parentItem();
        const QRectF box = legend->mapRectToScene(QRectF(0, 0, legend->width(), legend->height()));
        // Half a unit of tolerance absorbs fractional layout positions. The middle card is only
        // required to overlap neither neighbour; its exact place is not fixed.
        EXPECT_NEAR(first.left(), box.left(), 0.5);
        EXPECT_NEAR(last.right(), box.right(), 0.5);
        EXPECT_GT(middle.left(), first.right());
        EXPECT_LT(middle.right(), last.left());
    }

    {
        // The tip stands 4 points lower than the form's spacing alone would put it.
        QObject* view = findByObjectName(root.get(), u"mediaSettingsForm"_s);
        // The tip is the last row, and its item may not exist while the view stands at the top.
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        settle();
        // The number in the object name is the row index: three legend rows plus twelve others put
        // the last one at 14. Adding or removing a row above the tip changes this name.
        const auto* tip = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaSettingNote_14"_s));
        ASSERT_NE(tip, nullptr);
        EXPECT_NEAR(tip->y(), 4.0, 0.5);
        // The row must be 4 taller than the tip as well. Moving the tip down without that would
        // push its text past the bottom of its own row.
        EXPECT_NEAR(tip->parentItem()->height(), tip->height() + 4.0, 0.5);
        toTop(view);
    }

    // The profile is the one of every compression; the legend does not follow it.
    h.state.settingsForm()->chooseQuality(3);
    // Entry 3 of the picker is the custom profile. The choice made in the PDF form must reach the
    // shared model, not just the form's own display.
    EXPECT_EQ(h.media->mediaQualityPreset(), MediaQualityPreset::custom);
    expectRows(u"mediaSettingsForm"_s, legendRows(T(u"Personnalisee"_s, u"Custom"_s)) + rest);
    // The other three compression pages are opened without another choice, so the text they show
    // can only come from the profile set above.
    for (const QString& subTab : {u"image"_s, u"video"_s, u"audio"_s}) {
        click(u"mediaSettingsSubTab_"_s + subTab);
        EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingQuality"_s)->property("displayText").toString(), pick(u"Personnalisee"_s, u"Custom"_s))
            << subTab.toStdString();
    }
    // The loop ends on the audio page, and the stepper and segments used next belong to the PDF
    // form.
    click(u"mediaSettingsSubTab_pdf"_s);

    // One step down takes 170 to 162. Both labels of the stepper are read because each could keep
    // an old value on its own.
    click(u"mediaSettingMinus_pdfImageExportDPI"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_pdfImageExportDPI"_s), u"162 DPI"_s);
    EXPECT_EQ(textOf(u"mediaSettingStepperValue_pdfImageExportDPI"_s), u"162 DPI"_s);
    // A level no segment offers (from a preset) lights none; a segment writes its own text.
    MediaOptimizationAdvancedSettings settings = h.media->mediaAdvancedSettings();
    // The settings are copied, changed in one field and set again as a whole, so the other values,
    // the 162 DPI among them, stay. "1.3" lies below the first segment, 1.4.
    settings.pdfCompatibilityLevel = u"1.3"_s;
    h.media->setMediaAdvancedSettings(settings);
    settle();
    // Indexes 0 to 3 stand for 1.4, 1.5, 1.6 and 1.7. All four are checked because falling back to
    // the nearest segment would show a level that is not the stored one.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(findByObjectName(root.get(), u"mediaSettingSegment_pdfCompatibilityLevel_"_s + QString::number(i))->property("checked").toBool());
    click(u"mediaSettingSegment_pdfCompatibilityLevel_0"_s);
    EXPECT_EQ(h.media->mediaAdvancedSettings().pdfCompatibilityLevel, u"1.4"_s);
    EXPECT_TRUE(findByObjectName(root.get(), u"mediaSettingSegment_pdfCompatibilityLevel_0"_s)->property("checked").toBool());
}

TEST_P(MediaSettingsFormsQmlTest, ImageConversionFormShowsEveryRowWhateverTheFormat) {
    openPage(u"conversion"_s, u"image"_s);
    // The format's name is the only thing that varies, so calling this twice checks that a change
    // of target leaves the other rows alone.
    const auto rows = [](const QString& format) {
        return QList<Row>{
            section(T(u"Format de sortie"_s, u"Output format"_s)),
            picker(T(u"Format cible par défaut"_s, u"Default target format"_s),
                   T(u"Appliqué aux nouveaux fichiers ajoutés. Modifiable par fichier."_s, u"Applied to newly added files. Adjustable per file."_s),
                   {S(format)}),
            cards({S(u"WebP"_s), T(u"Web, petite taille, bonne qualité"_s, u"Web, small size, good quality"_s), S(u"HEIC"_s),
                   S(u"Apple, 50% vs JPEG"_s), S(u"AVIF"_s), T(u"Meilleure compression, plus lent"_s, u"Best compression, slower"_s)}),
            section(T(u"Qualité après conversion"_s, u"Post-conversion quality"_s)),
            stepper(T(u"Qualité image de sortie"_s, u"Output image quality"_s), S(u"85 %"_s),
                    T(u"20–100 %. Appliqué lors de la conversion"_s, u"20–100 %. Applied during conversion"_s)),
            stepper(T(u"Redimensionner après conversion (côté long)"_s, u"Resize after conversion (long edge)"_s), kNoLimit,
                    T(u"0 = pas de redimensionnement"_s, u"0 = no resize"_s)),
            section(T(u"Couleur & encodage"_s, u"Color & encoding"_s)),
            toggle(T(u"Convertir en niveaux de gris"_s, u"Convert to grayscale"_s)),
            toggle(T(u"JPEG progressif (affichage progressif)"_s, u"Progressive JPEG (progressive display)"_s)),
            picker(T(u"Sous-échantillonnage chrominance"_s, u"Chroma subsampling"_s),
                   T(u"4:2:0 = plus compact, 4:4:4 = fidèle couleurs"_s, u"4:2:0 = smaller, 4:4:4 = faithful colors"_s),
                   {S(u"4:2:0 (défaut, petite taille)"_s)}),
            section(T(u"Options WebP"_s, u"WebP options"_s)),
            toggle(T(u"WebP sans perte (lossless)"_s, u"WebP lossless"_s)),
            stepper(T(u"Niveau compression WebP"_s, u"WebP compression level"_s), S(u"4"_s),
                    T(u"0–6 (6 = plus petit, plus lent)"_s, u"0–6 (6 = smallest, slowest)"_s)),
            section(T(u"Métadonnées"_s, u"Metadata"_s)),
            toggle(T(u"Retirer les métadonnées EXIF lors de la conversion"_s, u"Remove EXIF metadata during conversion"_s)),
            toggle(kKeepDates),
        };
    };
    expectRows(u"mediaSettingsForm"_s, rows(u"WebP"_s));
    shotPage(u"mediaSettingsForm"_s, u"conversion-image"_s);
    // TIFF keeps the WebP section, the progressive switch and the cards.
    h.state.settingsForm()->choose(u"convertImageDefaultFormat"_s, 5);
    // Entry 5 of the picker's list is TIFF. Inserting a format before it shifts the index and
    // makes this line fail before the rows are compared.
    EXPECT_EQ(h.media->mediaAdvancedSettings().convertImageDefaultFormat, MediaOptimizationTargetFormat::tiff);
    expectRows(u"mediaSettingsForm"_s, rows(u"TIFF"_s));

    // The stored 0 reads "No limit", and one step up gives 100 px.
    click(u"mediaSettingPlus_convertImageMaxLongEdge"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertImageMaxLongEdge"_s), u"100 px"_s);
    // Starting from 85, four steps must land on exactly 100. The click after them checks that the
    // upper limit holds and that the text does not go past it.
    for (int i = 0; i < 4; ++i) click(u"mediaSettingPlus_convertImageQualityPercent"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertImageQualityPercent"_s), u"100 %"_s);
    click(u"mediaSettingPlus_convertImageQualityPercent"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertImageQualityPercent"_s), u"100 %"_s);
}

TEST_P(MediaSettingsFormsQmlTest, VideoConversionFormKeepsItsTwentyRowsForAnAudioTarget) {
    openPage(u"conversion"_s, u"video"_s);
    // Twenty rows, built the same way for any target format. The long notes are part of the
    // comparison, including the one saying that the hardware encoder is not available on Linux.
    const auto rows = [](const QString& format) {
        return QList<Row>{
            section(T(u"Format de sortie"_s, u"Output format"_s)),
            picker(T(u"Format cible par défaut"_s, u"Default target format"_s),
                   T(u"Vidéo vers vidéo ou extraction audio (MP3/AAC/…)"_s, u"Video-to-video or audio extraction (MP3/AAC/...)"_s), {S(format)}),
            cards({S(u"MP4"_s), T(u"Compatible partout, H.264"_s, u"Universal, H.264"_s), S(u"MOV"_s),
                   T(u"Apple natif, édition ProRes"_s, u"Apple native, ProRes editing"_s), S(u"WebM"_s),
                   T(u"Web, VP9/AV1, ouvert"_s, u"Web, VP9/AV1, open"_s)}),
            section(T(u"Encodeur & qualité"_s, u"Encoder & quality"_s)),
            picker(T(u"Préréglage encodeur"_s, u"Encoder preset"_s),
                   T(u"Rapide = moins bon, Qualité = meilleur mais plus lent"_s, u"Fast = lower quality, Quality = better but slower"_s),
                   {T(u"Rapide"_s, u"Fast"_s), T(u"Equilibre"_s, u"Balanced"_s), T(u"Qualite"_s, u"Quality"_s)}),
            stepper(T(u"CRF vidéo de conversion"_s, u"Conversion video CRF"_s), S(u"23"_s),
                    T(u"14–45. 18–23 = qualité visuelle. 24–28 = bon compromis. 29+ = petit fichier"_s,
                      u"14–45. 18–23 = visual quality. 24–28 = good tradeoff. 29+ = small file"_s)),
            section(T(u"Résolution & FPS"_s, u"Resolution & FPS"_s)),
            stepper(T(u"Résolution max après conversion"_s, u"Max resolution after conversion"_s), kNoLimit,
                    T(u"0 = garder résolution d'origine"_s, u"0 = keep original resolution"_s)),
            stepper(T(u"FPS max après conversion"_s, u"Max FPS after conversion"_s), kNoLimit,
                    T(u"0 = garder les FPS d'origine, 12–120"_s, u"0 = keep original FPS, 12–120"_s)),
            section(T(u"Codec & encodeur"_s, u"Codec & encoder"_s)),
            picker(T(u"Codec vidéo"_s, u"Video codec"_s),
                   T(u"H.264 = compatible, H.265/AV1 = meilleure compression"_s, u"H.264 = compatible, H.265/AV1 = better compression"_s),
                   {S(u"H.264 (libx264)"_s)}),
            toggle(T(u"Encodeur matériel (VideoToolbox)"_s, u"Hardware encoder (VideoToolbox)"_s),
                   T(u"VideoToolbox n'existe pas sous Linux : la vidéo est encodée par le logiciel."_s,
                     u"VideoToolbox does not exist on Linux: the video is encoded in software."_s)),
            picker(T(u"Tuning encodeur"_s, u"Encoder tuning"_s),
                   T(u"Optimise pour un type de contenu spécifique"_s, u"Optimizes for a specific content type"_s), {T(u"Aucun"_s, u"None"_s)}),
            toggle(T(u"Forcer pixel format YUV 4:2:0 (compatibilité)"_s, u"Force YUV 4:2:0 pixel format (compatibility)"_s)),
            section(T(u"Audio & métadonnées"_s, u"Audio & metadata"_s)),
            picker(T(u"Codec audio"_s, u"Audio codec"_s),
                   T(u"Codec utilisé pour la piste audio de la vidéo convertie"_s, u"Codec used for converted video audio track"_s),
                   {S(u"AAC (universel)"_s)}),
            stepper(T(u"Bitrate audio"_s, u"Audio bitrate"_s), S(u"192 kbps"_s),
                    T(u"64–320 kbps. 192 = bon équilibre qualité/taille"_s, u"64–320 kbps. 192 = good quality/size balance"_s)),
            toggle(T(u"Supprimer la piste audio (vidéo muette)"_s, u"Remove audio track (mute video)"_s)),
            toggle(T(u"Retirer les métadonnées lors de la conversion"_s, u"Remove metadata during conversion"_s)),
            toggle(kKeepDates),
        };
    };
    expectRows(u"mediaSettingsForm"_s, rows(u"MP4"_s));
    shotPage(u"mediaSettingsForm"_s, u"conversion-video"_s);
    // Entry 5 is MP3, a target without pictures. The resolution, frame rate and video codec rows
    // are still expected, with only the picker's text changed to "MP3 (audio)".
    h.state.settingsForm()->choose(u"convertVideoDefaultFormat"_s, 5);
    EXPECT_EQ(h.media->mediaAdvancedSettings().convertVideoDefaultFormat, MediaOptimizationTargetFormat::mp3);
    expectRows(u"mediaSettingsForm"_s, rows(u"MP3 (audio)"_s));

    // A stored value outside the range steps back into it from either side.
    MediaOptimizationAdvancedSettings settings = h.media->mediaAdvancedSettings();
    // Below the range of 14 to 45, while the audio bitrate of 400 on the next line is above 64 to
    // 320. The two fields cover both ends of a stepper in one update.
    settings.convertVideoCRF = 10;
    settings.convertVideoAudioBitrateKbps = 400;
    h.media->setMediaAdvancedSettings(settings);
    settle();
    // Minus must stay enabled although 10 is already under the minimum; a button disabled by a
    // simple comparison with the minimum would leave the value stuck on this side.
    ASSERT_TRUE(enabled(u"mediaSettingMinus_convertVideoCRF"_s));
    // Pressing minus raises the value here, from 10 to 14, because the result is brought into the
    // range. The second click starts from the minimum itself and must leave it at 14.
    click(u"mediaSettingMinus_convertVideoCRF"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertVideoCRF"_s), u"14"_s);
    click(u"mediaSettingMinus_convertVideoCRF"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertVideoCRF"_s), u"14"_s);
    // The audio rows are near the bottom, so their buttons may not exist until the view is
    // scrolled there.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"mediaSettingsForm"_s), "positionViewAtEnd");
    settle();
    ASSERT_TRUE(enabled(u"mediaSettingPlus_convertVideoAudioBitrateKbps"_s));
    // The mirror case: plus lowers 400 to the maximum of 320.
    click(u"mediaSettingPlus_convertVideoAudioBitrateKbps"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertVideoAudioBitrateKbps"_s), u"320 kbps"_s);
    // The frame rate stepper is in the upper half of the form, so the view goes back before it is
    // clicked.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"mediaSettingsForm"_s), "positionViewAtBeginning");
    settle();
    // From 0, shown as "No limit", one click gives 1, so this stepper moves by single frames.
    click(u"mediaSettingPlus_convertVideoMaxFPS"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertVideoMaxFPS"_s), u"1 fps"_s);
}

TEST_P(MediaSettingsFormsQmlTest, AudioConversionFormShowsTheVbrQualityOnlyInVbr) {
    openPage(u"conversion"_s, u"audio"_s);
    // The eight rows above the place where the VBR quality appears. Splitting the table there lets
    // the same head and tail serve with and without the extra row.
    const QList<Row> head{
        section(T(u"Format de sortie"_s, u"Output format"_s)),
        picker(T(u"Format cible par défaut"_s, u"Default target format"_s),
               T(u"Appliqué aux nouveaux fichiers audio ajoutés"_s, u"Applied to newly added audio files"_s), {S(u"AAC"_s)}),
        cards({S(u"AAC"_s), T(u"Apple, efficace, universel"_s, u"Apple, efficient, universal"_s), S(u"FLAC"_s),
               T(u"Sans perte, qualité maximale"_s, u"Lossless, maximum quality"_s), S(u"OGG"_s),
               T(u"Open source, petit fichier"_s, u"Open source, small file"_s)}),
        section(T(u"Bitrate & canaux"_s, u"Bitrate & channels"_s)),
        stepper(T(u"Bitrate de conversion"_s, u"Conversion bitrate"_s), S(u"192 kbps"_s),
                T(u"64–320 kbps. AAC 128+ = qualité d'écoute normale. 192+ = hi-fi"_s, u"64–320 kbps. AAC 128+ = normal listening. 192+ = hi-fi"_s)),
        picker(T(u"Fréquence d'échantillonnage"_s, u"Sample rate"_s),
               T(u"Auto = conserve la fréquence d'origine"_s, u"Auto = keeps original sample rate"_s), {S(u"Auto"_s)}),
        section(T(u"Mode VBR"_s, u"VBR mode"_s)),
        picker(T(u"Mode bitrate"_s, u"Bitrate mode"_s),
               T(u"CBR = constant, VBR = variable (meilleure qualité/taille)"_s, u"CBR = constant, VBR = variable (better quality/size)"_s),
               {T(u"CBR (débit constant)"_s, u"CBR (constant bitrate)"_s), T(u"VBR (débit variable)"_s, u"VBR (variable bitrate)"_s)}),
    };
    // The five rows that follow the bitrate mode in CBR, and the VBR quality in VBR. They must
    // move down by one without changing.
    const QList<Row> tail{
        stepper(T(u"Niveau compression FLAC"_s, u"FLAC compression level"_s), S(u"5"_s),
                T(u"0–12 (0 = rapide, 12 = maximum compression)"_s, u"0–12 (0 = fast, 12 = max compression)"_s)),
        toggle(T(u"Normaliser le volume (EBU R128)"_s, u"Normalize loudness (EBU R128)"_s)),
        toggle(T(u"HE-AAC (efficace à bas bitrate ≤ 64 kbps)"_s, u"HE-AAC (efficient at low bitrate ≤ 64 kbps)"_s),
               T(u"Nécessite l'encodeur libfdk_aac de ffmpeg, absent du ffmpeg de Debian : sans lui, l'AAC standard est utilisé."_s,
                 u"Needs ffmpeg's libfdk_aac encoder, which Debian's ffmpeg lacks: without it, plain AAC is used."_s)),
        toggle(T(u"Forcer audio mono lors de la conversion"_s, u"Force mono during conversion"_s)),
        toggle(kKeepDates),
    };
    // CBR is the starting mode: 8 + 5 = 13 rows. Choosing VBR below gives 14, the new one at index
    // 8.
    expectRows(u"mediaSettingsForm"_s, head + tail);
    const Row vbrQuality =
        stepper(T(u"Qualité VBR"_s, u"VBR quality"_s), S(u"4"_s), T(u"0–9 MP3 (0=meilleur), 0–10 Vorbis"_s, u"0–9 MP3 (0=best), 0–10 Vorbis"_s));
    click(u"mediaSettingSegment_convertAudioVBRMode_1"_s);
    expectRows(u"mediaSettingsForm"_s, head + QList<Row>{vbrQuality} + tail);
    shotPage(u"mediaSettingsForm"_s, u"conversion-audio-vbr"_s);
    click(u"mediaSettingSegment_convertAudioVBRMode_0"_s);
    // Going back to CBR removes the row but must not reset the setting behind it: the quality is
    // still 4 in the model, ready for the next switch to VBR.
    EXPECT_FALSE(shown(u"mediaSettingValue_convertAudioVBRQuality"_s));
    EXPECT_EQ(h.media->mediaAdvancedSettings().convertAudioVBRQuality, 4);

    // 48 kbps (from a preset) goes to the floor with either button.
    MediaOptimizationAdvancedSettings settings = h.media->mediaAdvancedSettings();
    // Below the minimum of 64. The whole settings object is set again, so the mode chosen above is
    // kept.
    settings.convertAudioBitrateKbps = 48;
    h.media->setMediaAdvancedSettings(settings);
    settle();
    ASSERT_TRUE(enabled(u"mediaSettingMinus_convertAudioBitrateKbps"_s));
    // Plus goes to 64 and not to 48 plus one step, because the range is applied to the result.
    // Minus is then pressed at the minimum and must change nothing.
    click(u"mediaSettingPlus_convertAudioBitrateKbps"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertAudioBitrateKbps"_s), u"64 kbps"_s);
    click(u"mediaSettingMinus_convertAudioBitrateKbps"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_convertAudioBitrateKbps"_s), u"64 kbps"_s);

    // The sample rates read the same in both languages; "44,100 Hz" stores 44100.
    QObject* rates = findByObjectName(root.get(), u"mediaSettingChoice_convertAudioSampleRateHz"_s);
    ASSERT_NE(rates, nullptr);
    // The list order matters, since a choice is passed on as an index. The thousands comma is
    // expected in French too, so formatting these labels by locale would break the comparison.
    EXPECT_EQ(rates->property("model").toStringList(),
              (QStringList{u"Auto"_s, u"22,050 Hz"_s, u"32,000 Hz"_s, u"44,100 Hz"_s, u"48,000 Hz"_s, u"96,000 Hz"_s}));
    // Sends the signal a ComboBox gives when the user picks an entry, without opening its popup.
    // The signal alone does not move the selection, so the displayed text checked below shows that
    // the picker follows the stored value.
    QMetaObject::invokeMethod(rates, "activated", Q_ARG(int, 3));
    settle();
    EXPECT_EQ(h.media->mediaAdvancedSettings().convertAudioSampleRateHz, 44100);
    EXPECT_EQ(rates->property("displayText").toString(), u"44,100 Hz"_s);
}

TEST_P(MediaSettingsFormsQmlTest, PresetsPageSavesListsAndApplies) {
    openPage(u"presets"_s, {});
    EXPECT_EQ(findByObjectName(root.get(), u"mediaPresetNameField"_s)->property("placeholderText").toString(),
              pick(u"Nom du préréglage"_s, u"Preset name"_s));
    EXPECT_EQ(textOf(u"mediaPresetSave"_s), pick(u"Enregistrer"_s, u"Save"_s));
    // Save can be pressed before any name has been entered.
    EXPECT_TRUE(enabled(u"mediaPresetSave"_s));
    // The presets page has no image, video or audio sub-tabs, which is why it is opened with an
    // empty sub-tab name.
    EXPECT_FALSE(shown(u"mediaSettingsSubTab_image"_s));
    EXPECT_EQ(textOf(u"mediaSettingsSubtitle"_s), pick(u"Gérer vos préréglages personnalisés"_s, u"Manage your custom presets"_s));
    shot(u"presets-empty"_s);

    // A name that looks like markup is shown as typed.
    h.state.setMediaPresetDraftName(u"  <b>Web</b> "_s);
    // Saving trims the spaces around the name, keeps the tags and empties the draft. The object
    // names of the new row are built from the trimmed name.
    click(u"mediaPresetSave"_s);
    EXPECT_EQ(h.state.mediaPresetDraftName(), QString());
    const QString name = u"<b>Web</b>"_s;
    EXPECT_EQ(textOf(u"mediaPresetName_"_s + name), name);
    // The text property returns the same string whether or not the tags are interpreted, so
    // comparing the text is not enough. The format shows that the tags are drawn as characters.
    EXPECT_EQ(findByObjectName(root.get(), u"mediaPresetName_"_s + name)->property("textFormat").toInt(), 0 /* Text.PlainText */);
    EXPECT_FALSE(shown(u"mediaPresetsEmpty"_s));
    EXPECT_EQ(textOf(u"mediaPresetApply_"_s + name), pick(u"Appliquer"_s, u"Apply"_s));
    // Saved this very second: a second ago, not "in 0 sec.".
    EXPECT_EQ(textOf(u"mediaPresetDate_"_s + name), pick(u"il y a 1\u00A0s"_s, u"1 sec. ago"_s));
    // Name and date take the width; Apply and the bin sit together at the trailing end.
    const auto* apply = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaPresetApply_"_s + name));
    const auto* bin = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaPresetDelete_"_s + name));
    ASSERT_TRUE(apply && bin);
    // The gap between Apply's right edge and the bin's left edge is 8. The next check puts the
    // bin's right edge on that of their parent, so no space is left at the end.
    EXPECT_NEAR(bin->x() - (apply->x() + apply->width()), 8.0, 0.5);
    EXPECT_NEAR(bin->parentItem()->width() - (bin->x() + bin->width()), 0.0, 0.5);
    // The row ends before the scroll bar begins.
    const auto* bar = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaPresetListBar"_s));
    ASSERT_NE(bar, nullptr);
    // The bin and the scroll bar have different parents, so both edges are taken in scene
    // coordinates. The 10 is added because the row goes on past the bin by that much.
    EXPECT_LT(bin->mapToScene(QPointF(bin->width(), 0)).x() + 10 /* the row's own margin */, bar->mapToScene(QPointF(0, 0)).x());
    shot(u"presets-list"_s);

    // The profile is moved to another value first, so that finding custom after Apply proves that
    // the click changed it.
    h.media->setMediaQualityPreset(MediaQualityPreset::high);
    click(u"mediaPresetApply_"_s + name);
    EXPECT_EQ(h.media->mediaQualityPreset(), MediaQualityPreset::custom);
    EXPECT_EQ(h.state.mediaSettingsTab(), u"compression"_s);
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), u"Compression • Image"_s);

    // Apply left the page for the Compression tab, and the bin can only be clicked on the presets
    // page.
    click(u"mediaSettingsTab_presets"_s);
    click(u"mediaPresetDelete_"_s + name);
    EXPECT_TRUE(h.media->mediaAdvancedPresets().isEmpty());
    EXPECT_EQ(textOf(u"mediaPresetsEmpty"_s), pick(u"Aucun préréglage utilisateur enregistré."_s, u"No user preset saved yet."_s));
}

// A name typed in the field outlives a tab change and the sheet's closing; Save empties the field,
// and Apply shows the Compression tab on the sub-tab it had.
TEST_P(MediaSettingsFormsQmlTest, PresetNameIsKeptUntilSavedAndApplyKeepsTheSubTab) {
    // Starts on Video because Image is the sub-tab the footer names when none was chosen. Ending
    // on Image at the close of the test would show that Apply had reset it.
    openPage(u"compression"_s, u"video"_s);
    click(u"mediaSettingsTab_presets"_s);
    // The same pointer is used after the tab change and after the sheet was closed and opened
    // again, so the test relies on the field item living through both.
    auto* field = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaPresetNameField"_s));
    ASSERT_NE(field, nullptr);
    // The window passes key events to the item with active focus. Without this the letters would
    // not reach the field.
    field->forceActiveFocus();
    for (const QChar c : u"Voix"_s) {
        // The key code is 0 and the letter travels in the event's text, which is what a text field
        // inserts. Each press has its release, as with a real keyboard.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
    settle();
    // Typing must write through to the state at once. The earlier presets test covers the other
    // way in, setting the draft from the state.
    EXPECT_EQ(h.state.mediaPresetDraftName(), u"Voix"_s);
    click(u"mediaSettingsTab_conversion"_s);
    click(u"mediaSettingsClose"_s);
    click(u"mediaSettingsButton"_s);
    click(u"mediaSettingsTab_presets"_s);
    EXPECT_EQ(field->property("text").toString(), u"Voix"_s);
    click(u"mediaPresetSave"_s);
    // The field and the state's draft are both checked: a field whose binding was broken by typing
    // would go on showing "Voix" after the state was emptied.
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(h.state.mediaPresetDraftName(), QString());
    // Fatal, because first() on the next line needs a non-empty list.
    ASSERT_EQ(h.media->mediaAdvancedPresets().size(), 1);
    EXPECT_EQ(h.media->mediaAdvancedPresets().first().name, u"Voix"_s);

    click(u"mediaPresetApply_Voix"_s);
    EXPECT_EQ(h.state.mediaSettingsTab(), u"compression"_s);
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), pick(u"Compression • Vidéo"_s, u"Compression • Video"_s));
}

const Txt kNotice = T(u"Ces réglages s'appliquent uniquement à ce fichier. Laissez vide pour utiliser les réglages globaux."_s,
                      u"These settings apply only to this file. Leave unchanged to use global settings."_s);
const Txt kGeneral = T(u"Général"_s, u"General"_s);

TEST_P(MediaSettingsFormsQmlTest, PerFileSheetShowsTheRowsOfEachKind) {
    // One file per kind of sheet: its name, the icon expected in the header and the full list of
    // rows. The rows come from the file's kind, which these names carry in their extension.
    struct Sheet {
        const char* file;
        const char* icon;
        QList<Row> rows;
    };
    // The last two rows of every sheet, built once. Each sheet lists them explicitly so that its
    // table shows the complete order.
    const Row generalRows[] = {section(kGeneral), toggle(kKeepDates)};
    // The capitals in "photo.JPG" check that the extension is recognised in any case. "notes.txt"
    // is of no media kind and gets only the notice and the general rows. The audio and PDF
    // steppers start on a number, 128 or 170, where the image and video ones read "Auto".
    const QList<Sheet> sheets{
        {"photo.JPG", "photo",
         {{kNotice}, section(T(u"Qualité"_s, u"Quality"_s)), perFileStepper(T(u"Qualité forcée (%)"_s, u"Forced quality (%)"_s), S(u"0 = auto"_s), u"Auto"_s),
          perFileStepper(T(u"Dimension max (px)"_s, u"Max dimension (px)"_s), T(u"0 = aucune limite"_s, u"0 = no limit"_s), u"Auto"_s),
          toggle(T(u"Convertir en niveaux de gris"_s, u"Convert to grayscale"_s)), toggle(T(u"JPEG progressif"_s, u"Progressive JPEG"_s)),
          section(T(u"Métadonnées"_s, u"Metadata"_s)), toggle(T(u"Retirer les métadonnées EXIF"_s, u"Remove EXIF metadata"_s)), generalRows[0],
          generalRows[1]}},
        {"clip.mp4", "film",
         {{kNotice}, section(T(u"Qualité"_s, u"Quality"_s)), perFileStepper(T(u"CRF forcé (0=auto)"_s, u"Forced CRF (0=auto)"_s), S(u"0–45"_s), u"Auto"_s),
          perFileStepper(T(u"Résolution max (px)"_s, u"Max resolution (px)"_s), T(u"0 = aucune limite"_s, u"0 = no limit"_s), u"Auto"_s),
          perFileStepper(T(u"FPS max (0=auto)"_s, u"Max FPS (0=auto)"_s), S(u"0–120"_s), u"Auto"_s), section(S(u"Audio"_s)),
          toggle(T(u"Supprimer la piste audio"_s, u"Remove audio track"_s)), generalRows[0], generalRows[1]}},
        {"song.flac", "music.note",
         {{kNotice}, section(S(u"Bitrate"_s)), perFileStepper(S(u"Bitrate (kbps)"_s), S(u"64–320"_s), u"128"_s),
          toggle(T(u"Forcer mono"_s, u"Force mono"_s)), toggle(T(u"Normaliser le volume (EBU R128)"_s, u"Normalize loudness (EBU R128)"_s)),
          perFileStepper(T(u"Niveau compression FLAC"_s, u"FLAC compression level"_s), S(u"0–12"_s), u"5"_s), generalRows[0], generalRows[1]}},
        {"doc.pdf", "doc.richtext",
         {{kNotice}, section(S(u"Images"_s)), perFileStepper(T(u"DPI images exportées"_s, u"Exported images DPI"_s), S(u"72–600"_s), u"170"_s),
          section(T(u"Optimisation"_s, u"Optimization"_s)), toggle(T(u"Sous-ensemble de polices"_s, u"Subset fonts"_s)),
          toggle(T(u"Linéariser (fast web view)"_s, u"Linearize (fast web view)"_s)), generalRows[0], generalRows[1]}},
        {"notes.txt", "questionmark.folder", {{kNotice}, generalRows[0], generalRows[1]}},
    };
    for (const Sheet& sheet : sheets) {
        const QString path = h.file(QString::fromUtf8(sheet.file));
        h.state.openMediaPerFileSettings(path);
        settle();
        // Adds the file's name to each failure from here to the end of the iteration, those inside
        // expectRows included, where the view's name is the same for all sheets.
        SCOPED_TRACE(sheet.file);
        EXPECT_EQ(textOf(u"mediaPerFileName"_s), QString::fromUtf8(sheet.file));
        EXPECT_EQ(findByObjectName(root.get(), u"mediaPerFileTypeIcon"_s)->property("name").toString(), QString::fromUtf8(sheet.icon));
        // The notice starts at the very top of its row, unlike the tip of the PDF form, which is
        // moved down by 4.
        EXPECT_NEAR(qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaPerFileNotice"_s))->y(), 0.0, 0.5);
        expectRows(u"mediaPerFileForm"_s, sheet.rows);
        // The file's switches read in the plain 12-point font, not the forms' semibold.
        const QFont switchFont = findByObjectName(root.get(), u"mediaSettingToggle_preserveFileDatesTitle"_s)->property("font").value<QFont>();
        // pixelSize() returns -1 for a font sized in points, so this also checks that the size was
        // set in pixels.
        EXPECT_EQ(switchFont.pixelSize(), 12);
        EXPECT_EQ(switchFont.weight(), QFont::Normal);
        // The suffix is put in lower case for the image name: photo.JPG gives "perfile-jpg".
        shotPage(u"mediaPerFileForm"_s, u"perfile-"_s + QFileInfo(path).suffix().toLower());
        // Each sheet is closed before the next file opens its own, so every pass starts from the
        // same state.
        click(u"mediaSettingsCloseIconPerFile"_s);
    }
}

// A long name is cut in its middle and leaves room for the badge; Reset shows with the override.
TEST_P(MediaSettingsFormsQmlTest, PerFileHeaderCutsALongNameBesideTheBadge) {
    const QString clip = h.file(u"holiday-2024-summer-trip-to-the-mountains-with-the-whole-family-final-cut.mov"_s);
    h.state.openMediaPerFileSettings(clip);
    settle();
    // Apply is pressed with nothing changed, and that alone gives the file its own settings. The
    // second opening then shows the badge and Reset.
    click(u"mediaPerFileApply"_s);
    h.state.openMediaPerFileSettings(clip);
    settle();
    ASSERT_TRUE(shown(u"mediaPerFileCustomBadge"_s));
    EXPECT_TRUE(shown(u"mediaPerFileReset"_s));
    EXPECT_EQ(textOf(u"mediaPerFileReset"_s), pick(u"Réinitialiser"_s, u"Reset"_s));
    auto* name = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaPerFileName"_s));
    auto* badge = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaPerFileCustomBadge"_s));
    ASSERT_TRUE(name && badge);
    // Truncation proves that the name really was too long for its place. Without it the comparison
    // below would hold for any short name and show nothing.
    EXPECT_TRUE(name->property("truncated").toBool());
    // The right edge of the name must stop before the left edge of the badge. Scene coordinates
    // make the check independent of how the header nests the two.
    EXPECT_LT(name->mapToScene(QPointF(name->width(), 0)).x(), badge->mapToScene(QPointF(0, 0)).x());
    // The close symbol stands alone: an 18-point symbol, no button frame.
    auto* close = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaSettingsCloseIconPerFile"_s));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->width(), 18.0);
    EXPECT_EQ(close->height(), 18.0);
    shot(u"perfile-long-name"_s);
    click(u"mediaSettingsCloseIconPerFile"_s);
}

TEST_P(MediaSettingsFormsQmlTest, PerFileSteppersLeaveAutoAndComeBackIntoRange) {
    const QString song = h.file(u"song.mp3"_s);
    h.state.openMediaPerFileSettings(song);
    settle();
    MediaSettingsForm* form = h.state.perFileForm();
    // A draft bitrate of 0 reads "Auto"; minus takes it to the floor, plus one step up.
    MediaOptimizationAdvancedSettings draft = form->draft();
    // Set on a copy of the draft and handed over with showDraft, since the steppers alone don't
    // bring the value back to 0. The copy keeps its 0 and is used again for the second button.
    draft.audioBitrateKbps = 0;
    form->showDraft(MediaAssetType::audio, u"mp3"_s, false, draft);
    settle();
    EXPECT_EQ(textOf(u"mediaSettingValue_audioBitrateKbps"_s), u"Auto"_s);
    // Minus is enabled at "Auto" although 0 is already below the minimum of 64.
    ASSERT_TRUE(enabled(u"mediaSettingMinus_audioBitrateKbps"_s));
    click(u"mediaSettingMinus_audioBitrateKbps"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_audioBitrateKbps"_s), u"64"_s);
    // Shows the untouched copy again, so plus starts from "Auto" and not from the 64 that minus
    // left.
    form->showDraft(MediaAssetType::audio, u"mp3"_s, false, draft);
    settle();
    // From 0, plus gives 16, one step, and the result is not raised to 64. Minus and plus
    // therefore leave "Auto" in different ways, and both results are fixed here.
    click(u"mediaSettingPlus_audioBitrateKbps"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_audioBitrateKbps"_s), u"16"_s);
    // The steps have changed the sheet's draft only. The file has no settings of its own until
    // Apply is pressed, and Apply then stores the 16 as it stands.
    EXPECT_FALSE(h.media->hasMediaPerFileSettings(song));
    click(u"mediaPerFileApply"_s);
    EXPECT_EQ(h.media->effectiveMediaSettings(song).audioBitrateKbps, 16);
}

// A language change while a page is open redraws it at once: every title, subtitle, option and
// tip, the preset rows' buttons and dates, the file sheet's header and notice.
TEST_P(MediaSettingsFormsQmlTest, ALanguageChangeRedrawsTheOpenPages) {
    // Changes the harness's language first and announces it second, so whatever redraws on the
    // call already reads the new one. Each call switches to the other language.
    const auto flip = [&] {
        h.french = !h.french;
        h.state.languageDidChange();
        settle();
    };
    // Follows the current language, where pick() stays with the one the run started in. After an
    // odd number of flips the two give opposite answers.
    const auto now = [&](const QString& french, const QString& english) { return h.french ? french : english; };

    openPage(u"compression"_s, u"pdf"_s);
    flip();
    QList<QStringList> rows = drawnRows(u"mediaSettingsForm"_s);
    // Fatal, as the checks below read rows up to index 14.
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows[0], QStringList{now(u"PROFIL & QUALITÉ IMAGES"_s, u"PROFILE & IMAGE QUALITY"_s)});
    EXPECT_EQ(rows[1], (QStringList{now(u"Profil de qualité Ghostscript"_s, u"Ghostscript quality profile"_s),
                                    now(u"Détermine le profil GS utilisé pour la compression PDF"_s, u"Determines the GS profile used for PDF compression"_s),
                                    now(u"Equilibre"_s, u"Balanced"_s)}));
    // Index 2 of the cards row is the name of the second card, after the first card's name and
    // description. value() returns an empty string for a short row instead of reading past its
    // end.
    EXPECT_EQ(rows[2].value(2), now(u"Équilibré"_s, u"Balanced"_s));
    EXPECT_EQ(rows[6], (QStringList{now(u"Stratégie couleur"_s, u"Color strategy"_s), now(u"Niveaux de gris = fichier plus petit"_s, u"Grayscale = smaller file"_s),
                                    now(u"Couleur (original)"_s, u"Color (original)"_s),
                                    now(u"Niveaux de gris (-60% sur scans)"_s, u"Grayscale (-60% on scans)"_s)}));
    // Giving the segments new labels must not lose which one is selected.
    EXPECT_TRUE(findByObjectName(root.get(), u"mediaSettingSegment_pdfColorStrategy_0"_s)->property("checked").toBool());
    EXPECT_EQ(rows[14], QStringList{now(u"💡 Pour des PDF destinés à l'écran/partage, Agressif suffit. Pour l'impression, utilisez Optimal ou Équilibré."_s,
                                        u"💡 For screen/sharing PDFs, Aggressive is enough. For printing, use Optimal or Balanced."_s)});

    // The preset is saved before the second flip, so its row exists in one language and has to be
    // redrawn in the other, date included.
    click(u"mediaSettingsTab_presets"_s);
    h.state.setMediaPresetDraftName(u"Web"_s);
    click(u"mediaPresetSave"_s);
    flip();
    EXPECT_EQ(textOf(u"mediaPresetApply_Web"_s), now(u"Appliquer"_s, u"Apply"_s));
    EXPECT_EQ(textOf(u"mediaPresetDate_Web"_s), now(u"il y a 1\u00A0s"_s, u"1 sec. ago"_s));
    EXPECT_EQ(textOf(u"mediaPresetSave"_s), now(u"Enregistrer"_s, u"Save"_s));
    EXPECT_EQ(findByObjectName(root.get(), u"mediaPresetNameField"_s)->property("placeholderText").toString(),
              now(u"Nom du préréglage"_s, u"Preset name"_s));
    click(u"mediaSettingsClose"_s);

    // The settings sheet was closed first. The file sheet is opened before the third flip, so its
    // header and rows must change while it is on screen.
    h.state.openMediaPerFileSettings(h.file(u"scan.pdf"_s));
    settle();
    flip();
    EXPECT_EQ(textOf(u"mediaPerFileTitle"_s), now(u"Réglages du fichier"_s, u"File settings"_s));
    EXPECT_EQ(textOf(u"mediaPerFileApply"_s), now(u"Appliquer"_s, u"Apply"_s));
    rows = drawnRows(u"mediaPerFileForm"_s);
    // Eight rows: the notice, five of the PDF kind and the two general ones. The indexes below, up
    // to 6, depend on it.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0], QStringList{now(u"Ces réglages s'appliquent uniquement à ce fichier. Laissez vide pour utiliser les réglages globaux."_s,
                                       u"These settings apply only to this file. Leave unchanged to use global settings."_s)});
    EXPECT_EQ(rows[2].value(0), now(u"DPI images exportées"_s, u"Exported images DPI"_s));
    EXPECT_EQ(rows[5], QStringList{now(u"Linéariser (fast web view)"_s, u"Linearize (fast web view)"_s)});
    EXPECT_EQ(rows[6], QStringList{now(u"GÉNÉRAL"_s, u"GENERAL"_s)});
    click(u"mediaSettingsCloseIconPerFile"_s);
}

// The profile pickers over the file list and the smart scan keep the profile across a language
// change: only their titles change.
TEST_P(MediaSettingsFormsQmlTest, ProfilePickersKeepTheirChoiceAcrossALanguageChange) {
    h.media->setMediaQualityPreset(MediaQualityPreset::aggressive);
    settle();
    // Reads the text the closed picker displays, which shows both the chosen entry and the
    // language of its label.
    const auto shownProfile = [&](const QString& picker) {
        return findByObjectName(root.get(), picker)->property("displayText").toString();
    };
    EXPECT_EQ(shownProfile(u"mediaQualityPicker"_s), pick(u"Agressif"_s, u"Aggressive"_s));
    h.french = !h.french;
    h.state.languageDidChange();
    settle();
    // The arguments are swapped on purpose: pick() still follows the starting language, while the
    // page is now in the other one.
    EXPECT_EQ(shownProfile(u"mediaQualityPicker"_s), pick(u"Aggressive"_s, u"Agressif"_s));
    // The scan's picker is read first in the changed language and then across the change back, so
    // it meets a language change both before and while it is on screen.
    click(u"mediaPanelMode_scan"_s);
    EXPECT_EQ(shownProfile(u"scanQualityPicker"_s), pick(u"Aggressive"_s, u"Agressif"_s));
    h.french = !h.french;
    h.state.languageDidChange();
    settle();
    EXPECT_EQ(shownProfile(u"scanQualityPicker"_s), pick(u"Agressif"_s, u"Aggressive"_s));
    // Replacing a picker's labels can reset its selection. The model is checked last to show that
    // no such reset was written back as a new profile during the two changes.
    EXPECT_EQ(h.media->mediaQualityPreset(), MediaQualityPreset::aggressive);
}

// Runs every test above in French and again in English. The name given to each value ends the
// test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, MediaSettingsFormsQmlTest,
                         ::testing::Values(MediaTabLanguage{"French", true}, MediaTabLanguage{"English", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
