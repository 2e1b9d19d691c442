import QtQuick
import Velmoras.Kit

// The result card of the last finished batch, as the workspace chooses it: a video-link batch
// shows the download card, every other batch the conversion and optimisation card.
Loader {
    id: card
    required property var workspace
    objectName: "mediaResultCard"
    readonly property string kind: workspace.resultCardKind
    sourceComponent: kind === "videoURL" ? videoURLCard : conversionCard

    Component { id: videoURLCard; VideoURLResultCard { vp: card.workspace.videoURLPanel } }
    Component { id: conversionCard; MediaConversionResultCard { workspace: card.workspace } }
}
