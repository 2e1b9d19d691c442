#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace velmoras {

// Puts a secret (a backup key) on the system clipboard for a short while: marked for clipboard
// managers as a password (so they do not keep it in their history) and cleared again after the
// delay when the clipboard still holds it. Main thread only.
class SecretClipboard {
public:
    using Schedule = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    // `schedule` runs the clean-up later (the application's delay scheduler); empty: a Qt timer.
    explicit SecretClipboard(Schedule schedule = {}, std::chrono::milliseconds clearAfter = std::chrono::seconds(60));
    virtual ~SecretClipboard() = default;

    // Trims the text; nothing is done when that leaves it empty. Otherwise replaces the
    // clipboard's contents with it.
    virtual void copyTrimmedText(const QString& text);

    // The MIME type and value clipboard managers read as "do not record".
    static inline const QString passwordManagerHintType = QStringLiteral("x-kde-passwordManagerHint");
    static inline const QString passwordManagerHintValue = QStringLiteral("secret");

private:
    Schedule schedule_;
    std::chrono::milliseconds clearAfter_;
};

}  // namespace velmoras
