#include "Velmoras/core/shell/ShellTextDecoding.h"

#include <QStringDecoder>

namespace velmoras::ShellTextDecoding {

QString lenient(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

QString strict(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return {};
    return text;
}

}  // namespace velmoras::ShellTextDecoding
