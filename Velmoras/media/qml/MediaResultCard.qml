import QtQuick
import Velmoras.Kit

// The result card of the last finished run, as the workspace chooses it: the GIF Studio and
// Icon Composer cards after a studio run (or the one line when no pack came back), the download
// card after a video-link batch, the audio-extraction card, and the conversion and optimisation
// card for every other batch.
Loader {
    id: card
    required property var workspace
    objectName: "mediaResultCard"
    readonly property string kind: workspace.resultCardKind
    sourceComponent: kind === "videoURL" ? videoURLCard
                   : kind === "gifStudio" || kind === "iconComposer" ? studioCard
                   : kind === "iconComposerEmpty" ? emptyText : conversionCard

    Component { id: videoURLCard; VideoURLResultCard { vp: card.workspace.videoURLPanel } }
    Component { id: studioCard; MediaStudioResultCard { workspace: card.workspace } }
    Component { id: conversionCard; MediaConversionResultCard { workspace: card.workspace } }
    Component {
        id: emptyText
        Item {
            Text {
                objectName: "mediaResultEmptyText"
                anchors.centerIn: parent
                text: card.workspace.resultCard.emptyText
                color: Theme.textSecondary
                font.pixelSize: 12
            }
        }
    }
}
