#pragma once

#include <QString>

// The user-defaults keys of the application services (web service, reminders, install id). Every
// reader and writer takes its key from here; no key is spelled at its point of use.


namespace velmoras {

// Address of the maker's web service (HTTPS). The review endpoint lives on this host.
inline const QString webServiceHostDefaultsKey = QStringLiteral("velmora.webservice.host");
// The API base URL below which the vault recovery endpoints live (HTTPS).
inline const QString webServiceAPIBaseDefaultsKey = QStringLiteral("velmora.webservice.apiBase");
// The values used while the two keys above hold nothing: none. Until an address is configured
// the service counts as not configured and no request leaves the machine.
inline const QString webServiceDefaultHost = QString();
inline const QString webServiceDefaultAPIBase = QString();

// The HTTPS address of the appcast feed the update checks read. Empty (and no feed built in):
// update checks are off and nothing is asked of the network.
inline const QString updateFeedDefaultsKey = QStringLiteral("velmora.updates.feed");

// The install id that identifies this installation to the review service. It lives in the
// keychain under this account; the user defaults hold a copy under the same key only while the
// keychain refuses it.
inline const QString reviewAppInstallIDKey = QStringLiteral("velmora.review.app_install_id");

// Cleaning reminders.
inline const QString cleanReminderEnabledDefaultsKey = QStringLiteral("velmora.cleanreminder.enabled");
inline const QString cleanReminderFrequencyDefaultsKey = QStringLiteral("velmora.cleanreminder.frequency");
inline const QString cleanReminderHourDefaultsKey = QStringLiteral("velmora.cleanreminder.hour");
inline const QString cleanReminderMinuteDefaultsKey = QStringLiteral("velmora.cleanreminder.minute");
inline const QString cleanReminderMessageDefaultsKey = QStringLiteral("velmora.cleanreminder.message");
inline const QString cleanReminderCustomDaysDefaultsKey = QStringLiteral("velmora.cleanreminder.customdays");

}  // namespace velmoras
