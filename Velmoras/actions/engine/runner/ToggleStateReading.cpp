/*
 * Reads the bytes a switch's check printed as on, off or unknown: one helper decodes and
 * normalises them, and both readers compare its text with fixed words.
 */
#include "Velmoras/actions/engine/runner/ToggleStateReading.h"

#include <QString>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString normalized(const QByteArray& output) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(output);
    // An empty text matches none of the words, so undecodable bytes mean "not on" to
    // isToggleOutputOn and no answer to toggleOutputState.
    if (decoder.hasError()) return {};
    return text.trimmed().toLower();
}

}  // namespace

bool isToggleOutputOn(const QByteArray& output) {
    const QString text = normalized(output);
    return text == u"1"_s || text == u"true"_s || text == u"yes"_s;
}

std::optional<bool> toggleOutputState(const QByteArray& output) {
    const QString text = normalized(output);
    if (text == u"1"_s || text == u"true"_s || text == u"yes"_s) return true;
    if (text == u"0"_s || text == u"false"_s || text == u"no"_s) return false;
    return std::nullopt;
}

}  // namespace velmoras
