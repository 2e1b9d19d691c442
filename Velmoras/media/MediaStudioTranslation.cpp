// Subtitle translation of MediaStudioModel: the cues of an SRT file handed to the main view's
// translation task and written back, paired by position.
#include "Velmoras/media/MediaStudioModel.h"

#include "Velmoras/media/engine/SubtitleFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace velmoras {

const QStringList& MediaStudioModel::subtitleTranslationLanguages() {
    static const QStringList codes{u"fr"_s, u"en"_s, u"es"_s, u"de"_s, u"it"_s, u"pt"_s, u"ja"_s, u"zh"_s,
                                   u"ko"_s, u"ar"_s, u"ru"_s, u"nl"_s, u"pl"_s, u"sv"_s, u"tr"_s};
    return codes;
}

namespace {

struct KeptCue {
    QString index;
    QString timing;
    QString text;
};

}  // namespace

void MediaStudioModel::translateSRTFile(const QString& srtPath, const QString& targetLanguage,
                                        std::function<void(const std::optional<QString>& path)> done) {
    // The target becomes part of a file name: only the offered codes pass.
    if (!subtitleTranslationLanguages().contains(targetLanguage)) {
        done(std::nullopt);
        return;
    }
    QFile file(srtPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > SubtitleFiles::maximumFileBytes) {
        done(std::nullopt);
        return;
    }
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        done(std::nullopt);
        return;
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    QList<KeptCue> cues;
    for (const QString& raw : text.split(u"\n\n"_s)) {
        const QStringList lines = raw.trimmed().split(u'\n');
        if (lines.size() < 3) continue;
        const QString body = lines.mid(2).join(u'\n').trimmed();
        if (body.isEmpty()) continue;
        cues.append({lines.at(0), lines.at(1), body});
    }
    if (cues.isEmpty()) {
        done(std::nullopt);
        return;
    }
    QStringList sources;
    for (const KeptCue& cue : cues) sources << cue.text;
    const QFileInfo info(srtPath);
    const QString target = info.absolutePath() + u'/' + info.completeBaseName() + u'_' + targetLanguage + u".srt"_s;

    // One answer wins: the view side's, or the time-out's.
    auto settled = std::make_shared<bool>(false);
    const QPointer<MediaStudioModel> self(this);
    const auto finish = [self, settled, cues, target, done](const TranslationResult& result) {
        if (*settled) return;
        *settled = true;
        if (!self) return;
        if (!result.ok) {
            self->pendingTranslationRequests = QVariant();
            self->translationContinuation = QVariant();
            self->setMediaTranslationTrigger(false);
            self->appendLog(self->localized(u"Traduction sous-titres échouée : "_s, u"Subtitle translation failed: "_s) + result.error);
            done(std::nullopt);
            return;
        }
        QStringList blocks;
        for (qsizetype i = 0; i < cues.size(); ++i)
            blocks << cues.at(i).index + u'\n' + cues.at(i).timing + u'\n' +
                          (i < result.texts.size() ? result.texts.at(i) : cues.at(i).text) + u'\n';
        const QByteArray data = blocks.join(u'\n').toUtf8();
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
            done(std::nullopt);
            return;
        }
        done(target);
    };
    // The batch and target are in place with the trigger down; the trigger rises a moment later.
    setMediaTranslationTrigger(false);
    pendingTranslationRequests = QVariant::fromValue(sources);
    mediaTranslationTargetLang = targetLanguage;
    QTimer::singleShot(translationStageDelayMs, this, [this, sources, targetLanguage, finish] {
        queueTranslation(sources, targetLanguage, finish);
    });
    QTimer::singleShot(translationTimeoutMs, this, [this, settled] {
        if (*settled) return;
        // Nobody answered: the waiting job is let go, and a late answer finds nothing to resume.
        failTranslation(localized(u"délai de traduction dépassé"_s, u"translation timed out"_s));
    });
}

}  // namespace velmoras
