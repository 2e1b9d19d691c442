#include "Velmoras/actions/engine/runner/ToggleStateReading.h"

#include <QString>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace velmoras {

bool isToggleOutputOn(const QByteArray& output) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(output);
    if (decoder.hasError()) return false;
    text = text.trimmed().toLower();
    return text == u"1"_s || text == u"true"_s || text == u"yes"_s;
}

}  // namespace velmoras
