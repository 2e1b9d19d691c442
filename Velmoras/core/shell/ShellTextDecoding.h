#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velmoras::ShellTextDecoding {

// UTF-8, each invalid sequence replaced by U+FFFD. Never fails.
QString lenient(QByteArrayView bytes);

// UTF-8, or an empty text when the bytes are not valid UTF-8.
QString strict(QByteArrayView bytes);

}  // namespace velmoras::ShellTextDecoding
