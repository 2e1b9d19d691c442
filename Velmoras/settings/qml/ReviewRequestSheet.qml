import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The review request: the form (name, optional e-mail, stars, comment, message line, Later /
// Never / Send) or, after a sent review, the thank-you screen. Esc closes it; every closing runs
// the model's dismissal.
VLSheet {
    id: sheet
    required property var review
    property bool french: false

    readonly property bool wanted: review ? review.showReviewRequestPopup : false
    readonly property bool thankYou: review ? review.reviewShowThankYouScreen : false
    function tr(fr, en) { return french ? fr : en }

    objectName: "reviewSheet"
    width: thankYou ? 560 : 600
    height: (thankYou ? thanks.implicitHeight + 44 : form.implicitHeight + 40)
    backgroundColor: Theme.sheetBackground
    initialFocusItem: thankYou ? null : firstNameField
    onWantedChanged: wanted ? open() : close()
    onClosed: if (review && review.showReviewRequestPopup) review.showReviewRequestPopup = false

    contentItem: Item {
        Column {
            id: form
            objectName: "reviewForm"
            visible: !sheet.thankYou
            x: 20; y: 20
            width: sheet.width - 40
            spacing: 14
            Text {
                objectName: "reviewTitle"
                text: sheet.tr("Votre avis compte", "Your feedback matters")
                font.pixelSize: 20
                font.bold: true
                color: Theme.textPrimary
            }
            Text {
                objectName: "reviewSubtitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: sheet.tr("Laissez une note et un commentaire. Votre avis sera vérifié avant publication.",
                               "Leave a rating and a comment. Your review will be verified before publication.")
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            TextField {
                id: firstNameField
                objectName: "reviewFirstName"
                width: parent.width
                text: sheet.review ? sheet.review.reviewFirstName : ""
                onTextEdited: sheet.review.reviewFirstName = text
                placeholderText: sheet.tr("Prénom", "First name")
            }
            TextField {
                objectName: "reviewEmail"
                width: parent.width
                text: sheet.review ? sheet.review.reviewEmail : ""
                onTextEdited: sheet.review.reviewEmail = text
                placeholderText: sheet.tr("Email (facultatif)", "Email (optional)")
            }
            Column {
                spacing: 8
                Text {
                    objectName: "reviewRatingLabel"
                    text: sheet.tr("Note", "Rating")
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Row {
                    spacing: 6
                    Repeater {
                        model: 5
                        delegate: AbstractButton {
                            required property int index
                            readonly property int value: index + 1
                            readonly property bool filled: value <= (sheet.review ? sheet.review.reviewRating : 0)
                            objectName: "reviewStar_" + value
                            width: 22; height: 22
                            contentItem: SymbolIcon {
                                name: parent.filled ? "star.fill" : "star"
                                size: 19
                                color: parent.filled ? Theme.yellow : Theme.withOpacity(Theme.textSecondary, 0.7)
                            }
                            onClicked: sheet.review.reviewRating = value
                        }
                    }
                }
            }
            ScrollView {
                width: parent.width
                height: Math.min(160, Math.max(120, comment.implicitHeight))
                TextArea {
                    id: comment
                    objectName: "reviewComment"
                    text: sheet.review ? sheet.review.reviewComment : ""
                    onTextChanged: if (sheet.review && sheet.review.reviewComment !== text) sheet.review.reviewComment = text
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 13
                    background: Rectangle {
                        radius: 8
                        color: Theme.controlBase
                        border.width: 1
                        border.color: Theme.withOpacity(Theme.textSecondary, 0.25)
                    }
                }
            }
            Text {
                objectName: "reviewMessage"
                readonly property string error: sheet.review ? sheet.review.reviewSubmitError : ""
                readonly property string success: sheet.review ? sheet.review.reviewSubmitSuccess : ""
                visible: error.length > 0 || success.length > 0
                width: parent.width
                wrapMode: Text.WordWrap
                text: error.length > 0 ? error : success
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: error.length > 0 ? Theme.red : Theme.green
            }
            Row {
                id: buttons
                width: parent.width
                spacing: 10
                readonly property real buttonWidth: (width - 2 * spacing) / 3
                ProminentButton {
                    objectName: "reviewLater"
                    // The label centred on the stretched button.
                    leftPadding: Math.max(10, (width - contentItem.implicitWidth) / 2)
                    rightPadding: leftPadding
                    width: buttons.buttonWidth
                    bordered: true
                    tint: Theme.secondaryButtonTint
                    text: sheet.tr("Plus tard", "Later")
                    onClicked: sheet.review.remindLater()
                }
                ProminentButton {
                    objectName: "reviewNever"
                    // The label centred on the stretched button.
                    leftPadding: Math.max(10, (width - contentItem.implicitWidth) / 2)
                    rightPadding: leftPadding
                    width: buttons.buttonWidth
                    bordered: true
                    tint: Theme.secondaryButtonTint
                    text: sheet.tr("Non, ne plus me rappeler", "No, don't remind me")
                    onClicked: sheet.review.neverRemind()
                }
                ProminentButton {
                    objectName: "reviewSend"
                    // The label centred on the stretched button.
                    leftPadding: Math.max(10, (width - contentItem.implicitWidth) / 2)
                    rightPadding: leftPadding
                    width: buttons.buttonWidth
                    enabled: sheet.review ? !sheet.review.reviewSubmitBusy : false
                    text: sheet.tr("Envoyer", "Submit")
                    onClicked: sheet.review.submitReviewForm()
                    BusyIndicator {
                        objectName: "reviewSendBusy"
                        visible: sheet.review ? sheet.review.reviewSubmitBusy : false
                        running: visible
                        width: 16; height: 16
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
        Column {
            id: thanks
            objectName: "reviewThankYou"
            visible: sheet.thankYou
            x: 22; y: 22
            width: sheet.width - 44
            spacing: 16
            Item { width: 1; height: 8 }
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "checkmark.circle.fill"
                size: 64
                color: Theme.green
            }
            Text {
                objectName: "reviewThankYouTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: sheet.tr("Merci pour votre commentaire", "Thank you for your feedback")
                font.pixelSize: 24
                font.bold: true
                color: Theme.textPrimary
            }
            Text {
                objectName: "reviewThankYouText"
                x: 8
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: sheet.tr("Votre avis nous aide à faire évoluer Velmoras. Il est bien reçu et en attente de modération.",
                               "Your review helps us improve Velmoras. It has been received and is awaiting moderation.")
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            ProminentButton {
                objectName: "reviewThankYouClose"
                // The label centred on the stretched button.
                leftPadding: Math.max(10, (width - contentItem.implicitWidth) / 2)
                rightPadding: leftPadding
                width: parent.width
                topPadding: 10
                bottomPadding: 10
                text: sheet.tr("Fermer", "Close")
                onClicked: sheet.review.closeThankYouScreen()
            }
        }
    }
}
