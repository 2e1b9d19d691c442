#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmoras {

// The pictures shown on the desktop now, which cleaning must never offer.
class DesktopPictures {
public:
    virtual ~DesktopPictures() = default;
    // The picture files, as the desktop names them (not normalised); empty when unknown.
    virtual QStringList currentPicturePaths() = 0;

    static std::shared_ptr<DesktopPictures> current();
    static void setCurrent(std::shared_ptr<DesktopPictures> pictures);
};

// The Linux side: gsettings' picture-uri and picture-uri-dark of org.gnome.desktop.background.
class GSettingsDesktopPictures final : public DesktopPictures {
public:
    // Runs argv (no shell) and returns its standard output; empty when it cannot run.
    using CommandRunner = std::function<QByteArray(const QStringList& argv)>;

    explicit GSettingsDesktopPictures(CommandRunner runCommand = {});
    QStringList currentPicturePaths() override;

    // The file path of one gsettings answer ("'file:///home/a/b.jpg'"); empty for other forms.
    static QString pathFromGSettingsValue(const QByteArray& value);

private:
    CommandRunner runCommand_;
};

}  // namespace velmoras
