/*
 * Places trimmed text on the clipboard with a marker for clipboard managers, then hands the
 * schedule a closure that clears the clipboard later if it still holds that text.
 */
#include "Velmoras/platform/SecretClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace velmoras {

SecretClipboard::SecretClipboard(Schedule schedule, std::chrono::milliseconds clearAfter)
    : schedule_(std::move(schedule)), clearAfter_(clearAfter) {
    if (!schedule_) {
        schedule_ = [](std::chrono::milliseconds delay, std::function<void()> work) {
            QTimer::singleShot(delay, qApp, std::move(work));
        };
    }
}

void SecretClipboard::copyTrimmedText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    auto* data = new QMimeData;
    data->setText(trimmed);
    data->setData(passwordManagerHintType, passwordManagerHintValue.toUtf8());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    clipboard->setMimeData(data, QClipboard::Clipboard);

    auto expected = std::make_shared<QString>(trimmed);
    QPointer<QClipboard> guard(clipboard);
    // The closure captures a guarded pointer and its own copy of the text, not this object, so it
    // can still run after the SecretClipboard is gone.
    schedule_(clearAfter_, [guard, expected]() {
        if (!guard) return;
        // Only our own text goes: whatever the user copied since stays.
        if (guard->text(QClipboard::Clipboard) == *expected) guard->clear(QClipboard::Clipboard);
        expected->fill(QChar(u' '));
    });
}

}  // namespace velmoras
