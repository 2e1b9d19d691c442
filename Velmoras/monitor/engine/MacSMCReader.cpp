/*
 * Reads temperatures and fan speeds from the System Management Controller, and a graphics
 * temperature from the I/O registry through ioreg. A controller value takes two calls: the first
 * asks for the key's size and type, and the second must carry that size to fetch the bytes.
 * Decoders then use the type text to turn the bytes into a number. A failed key gives nothing and
 * the callers move on to the next one, while temperatures must also pass a plausibility check.
 */
#include "Velmoras/monitor/engine/MacSMCReader.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QtEndian>

#include <cstring>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

// Byte positions in the one block layout used for both requests and replies. They have to match
// the controller's own structure, padding included, since the block is handled as raw bytes.
constexpr int keyOffset = 0;
constexpr int dataSizeOffset = 28;
constexpr int dataTypeOffset = 32;
constexpr int resultOffset = 37;
constexpr int commandOffset = 39;
constexpr int bytesOffset = 44;
constexpr quint8 readKeyInfo = 9;
constexpr quint8 readBytes = 5;

// Reads in the machine's own byte order and without a bounds check; the blocks passed in have
// already had their length checked by call.
quint32 nativeWord(const QByteArray& block, int offset) {
    quint32 value = 0;
    std::memcpy(&value, block.constData() + offset, sizeof value);
    return value;
}

std::optional<QByteArray> call(MachHost& host, const QByteArray& request) {
    const auto reply = host.systemManagementControllerCall(request);
    // The length check must come first, because the result byte here and the fields read later sit
    // at fixed offsets. A result byte other than 0 means the request failed.
    if (!reply || reply->size() < smcBlockSize) return std::nullopt;
    if (static_cast<quint8>(reply->at(resultOffset)) != 0) return std::nullopt;
    return reply;
}

// Unpacks a four-character code from the highest byte down, so 0x73703738 becomes "sp78". A zero
// byte ends the text early, and a byte outside ASCII makes the whole result empty.
QString typeText(quint32 code) {
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>((code >> shift) & 0xFF);
        if (byte == 0) break;
        if (byte > 0x7F) return {};
        text.append(QLatin1Char(static_cast<char>(byte)));
    }
    return text;
}

std::optional<double> celsiusFrom(const QString& text) {
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    // Figures above 150 are taken as hundredths of a degree: 4512 becomes 45.12, while 150 stays
    // 150.
    return *value > 150 ? *value / 100.0 : *value;
}

}  // namespace

// Packs the first four bytes with the first character highest, so "FNum" becomes 0x464E756D.
// Longer keys are cut; shorter ones are not padded.
quint32 smcKeyCode(const QString& key) {
    const QByteArray bytes = key.toUtf8().left(4);
    quint32 code = 0;
    for (const char c : bytes) code = code * 256 + static_cast<unsigned char>(c);
    return code;
}

QByteArray smcRequestBlock(quint32 keyCode, quint32 dataSize, quint8 command) {
    // The block starts zero-filled so that the fields not set here reach the controller as 0.
    QByteArray block(smcBlockSize, '\0');
    std::memcpy(block.data() + keyOffset, &keyCode, sizeof keyCode);
    std::memcpy(block.data() + dataSizeOffset, &dataSize, sizeof dataSize);
    block[commandOffset] = static_cast<char>(command);
    return block;
}

std::optional<SMCValue> readSMCKey(MachHost& host, const QString& key) {
    const quint32 code = smcKeyCode(key);
    const auto info = call(host, smcRequestBlock(code, 0, readKeyInfo));
    if (!info) return std::nullopt;
    const quint32 size = nativeWord(*info, dataSizeOffset);
    // The value area of the block holds at most 32 bytes. A size of 0 or above that is refused
    // before it is sent back in the second request.
    if (size < 1 || size > 32) return std::nullopt;
    const auto data = call(host, smcRequestBlock(code, size, readBytes));
    if (!data) return std::nullopt;
    // The bytes come from the second reply but the type comes from the first, which is the one
    // that describes the key.
    return SMCValue{data->mid(bytesOffset, static_cast<qsizetype>(size)), typeText(nativeWord(*info, dataTypeOffset))};
}

std::optional<double> decodeSMCTemperature(const QByteArray& bytes, const QString& dataType) {
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    // A signed fixed-point number with 8 fraction bits, high byte first: 0x2D80 is 11648, and
    // divided by 256 gives 45.5. The type names compared here are four characters long, so the
    // trailing space in "ui8 " is part of the name.
    if (dataType == u"sp78"_s && bytes.size() >= 2) return qFromBigEndian<qint16>(raw) / 256.0;
    if (dataType == u"flt "_s && bytes.size() >= 4) return static_cast<double>(qFromBigEndian<float>(raw));
    if (dataType == u"ui8 "_s && bytes.size() >= 1) return static_cast<double>(raw[0]);
    if (dataType == u"ui16"_s && bytes.size() >= 2) return static_cast<double>(qFromBigEndian<quint16>(raw));
    return std::nullopt;
}

// Key order is priority. A value that cannot be read, decoded or believed does not end the search;
// the next key is tried.
std::optional<double> readFirstSMCTemperature(MachHost& host, const QStringList& keys) {
    for (const QString& key : keys) {
        const auto value = readSMCKey(host, key);
        if (!value) continue;
        const auto celsius = decodeSMCTemperature(value->bytes, value->dataType);
        if (celsius && isPlausibleTemperature(*celsius)) return celsius;
    }
    return std::nullopt;
}

std::optional<qint64> decodeSMCFanSpeed(const QByteArray& bytes, const QString& dataType) {
    if (bytes.size() < 2) return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint16 raw = qFromBigEndian<quint16>(data);
    // The two lowest bits are a fraction, and the shift drops them: 0x1F40 is 8000, which gives
    // 2000 rpm.
    if (dataType == u"fpe2"_s) return raw >> 2;
    if (dataType == u"ui16"_s) return raw;
    if (dataType == u"ui8 "_s) return data[0];
    // For a type not named above, the raw number is accepted only if it looks like a fan speed,
    // from 200 to 8000.
    if (raw >= 200 && raw <= 8000) return raw;
    return std::nullopt;
}

FanList readSMCFans(MachHost& host) {
    // One fan is assumed when the count cannot be read or is outside 1 to 8, so fan 0 is still
    // tried. If it does not answer, the list stays empty.
    int count = 1;
    if (const auto fans = readSMCKey(host, u"FNum"_s); fans && !fans->bytes.isEmpty()) {
        const int n = static_cast<unsigned char>(fans->bytes.at(0));
        if (n >= 1 && n <= 8) count = n;
    }
    FanList list;
    for (int index = 0; index < count; ++index) {
        // The limit of 8 keeps the index to one digit, so the key is exactly four characters, such
        // as "F0Ac".
        const auto value = readSMCKey(host, u"F"_s + QString::number(index) + u"Ac"_s);
        if (!value) continue;
        const auto rpm = decodeSMCFanSpeed(value->bytes, value->dataType);
        // The label uses the controller's index rather than the list position, so if fan 1 does
        // not answer the list reads Fan 0, Fan 2.
        if (rpm && *rpm >= 0) list.append({u"Fan "_s + QString::number(index), *rpm});
    }
    return list;
}

std::optional<double> readRegistryGPUTemperature(const CommandRunner& run) {
    const auto registry = [&](const QString& className) {
        return run(u"/usr/sbin/ioreg"_s, {u"-r"_s, u"-l"_s, u"-w"_s, u"0"_s, u"-c"_s, className}, false, 4.0);
    };
    // The first pattern whose capture reads decides for that text: a value in range is the
    // answer, any other ends that text.
    const auto decide = [](const QString& text, const QStringList& patterns) -> std::optional<std::optional<double>> {
        for (const QString& pattern : patterns) {
            const auto capture = firstMatchCapture(pattern, text);
            if (!capture) continue;
            const auto celsius = celsiusFrom(*capture);
            if (!celsius) continue;
            if (isPlausibleTemperature(*celsius)) return std::optional<double>(celsius);
            return std::optional<double>();
        }
        return std::nullopt;
    };
    // Order matters, because the first pattern with a readable figure decides for the whole text.
    // The plain "Temperature" entry is the least specific and stands last.
    static const QStringList acceleratorPatterns = {
        u"\"Tg[0-9]+a Latest\"\\s*=\\s*([0-9]+)"_s,
        u"\"TCGC\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s,
        u"\"TG0P\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s,
        u"\"TG0D\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s,
        u"\"GPU Die Temperature\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s,
        u"\"GPU Temperature\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s,
        u"\"Temperature\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s,
    };
    for (const QString& className : {u"IntelAccelerator"_s, u"AMDRadeonAccelerator"_s, u"IOAccelerator"_s,
                                     u"IOGPU"_s, u"AppleIntelFramebuffer"_s}) {
        const auto text = registry(className);
        if (!text) continue;
        // Both levels must hold a value: the outer one is empty when no pattern gave a figure, the
        // inner one when the figure was out of range. Either way the next class is tried.
        if (const auto decided = decide(*text, acceleratorPatterns); decided && *decided) return *decided;
    }
    // Reached only when no accelerator class gave a plausible temperature. The platform device has
    // its own shorter pattern list, and an out-of-range figure here ends the search with nothing.
    const auto platform = registry(u"IOPlatformExpertDevice"_s);
    if (!platform) return std::nullopt;
    const auto decided = decide(*platform, {u"\"TG[0-9][A-Z]\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s,
                                            u"\"TC[0-9]G\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s});
    if (decided && *decided) return *decided;
    return std::nullopt;
}

}  // namespace velmoras::monitor::mac
