/*
 * Computes a scanning emblem's pulse, ring angle and satellite places from sine and cosine waves
 * of the time alone. now() supplies that time, frame() evaluates the waves for one kind, and
 * frameMap() repacks the result under string keys for QML. The one piece of shared state is the
 * replacement clock, which has no lock, so it must not be set while another thread reads the time.
 */
#include "Velmoras/kit/ScanningHeroWaves.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr double piOver3 = 1.0471975511965976;
constexpr double piOver4 = 0.7853981633974483;
// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 referenceDateMs = 978307200000LL;

// The static inside the function is built on first use, so the clock can be set at any point of
// start-up. An empty function stands for the system clock.
std::function<double()>& clockOverride() {
    static std::function<double()> clock;
    return clock;
}

}  // namespace

ScanningHeroWaves::Frame ScanningHeroWaves::frame(const QString& kind, double t) {
    Frame f;
    if (kind == u"recovery"_s) {
        // The pulse swings between 0.91 and 1.01.
        f.pulse = 0.96 + 0.05 * std::sin(2 * t);
        f.a = std::sin(1.2 * t);
        f.b = std::cos(0.9 * t);
        f.c = std::sin(1.5 * t + piOver4);
        // The ring turns 40 degrees a second, a full turn in 9 seconds; at t = 10 the 400 degrees
        // wrap to 40.
        f.ringAngle = std::fmod(40 * t, 360.0);
        // Each satellite has a resting place plus a small drift: here x stays between -70 and -62.
        f.satellites = {{-66 + 4 * f.a, -30 + 4 * f.b, 10 * f.b},
                        {62 + 4 * f.c, -18 + 5 * f.a, -8 * f.a},
                        {8 + 3 * f.b, 60 + 4 * f.c, 6 * f.c}};
    } else if (kind == u"smartSort"_s) {
        f.pulse = 0.96 + 0.05 * std::sin(2 * t);
        f.a = std::sin(1.1 * t);
        f.b = std::cos(1.3 * t);
        f.c = std::sin(0.9 * t + piOver3);
        f.d = std::cos(1.2 * t + piOver4);
        f.satellites = {{-66 + 5 * f.a, -30 + 4 * f.b, 8 * f.b},
                        {64 + 4 * f.c, -16 + 5 * f.a, -10 * f.a},
                        {-20 + 3 * f.b, 58 + 4 * f.c, 7 * f.c},
                        {50 + 4 * f.d, 44 + 3 * f.b, 6 * f.d}};
    } else {
        // Any kind not matched above lands here, "duplicates" included, and its ring angle stays
        // 0.
        f.pulse = 0.96 + 0.05 * std::sin(2.2 * t);
        f.a = std::sin(1.1 * t);
        f.b = std::cos(1.4 * t);
        f.c = std::sin(0.9 * t + piOver3);
        f.satellites = {{-66 + 5 * f.a, -34 + 4 * f.b, 8 * f.b},
                        {64 + 4 * f.c, -16 + 5 * f.a, -10 * f.a},
                        {-12 + 3 * f.b, 58 + 4 * f.c, 7 * f.c}};
    }
    return f;
}

QVariantMap ScanningHeroWaves::frameMap(const QString& kind, double t) {
    const Frame f = frame(kind, t);
    QVariantList satellites;
    for (const Satellite& s : f.satellites)
        satellites.append(QVariantMap{{u"x"_s, s.x}, {u"y"_s, s.y}, {u"angle"_s, s.angle}});
    return {{u"pulse"_s, f.pulse}, {u"ringAngle"_s, f.ringAngle}, {u"satellites"_s, satellites}};
}

double ScanningHeroWaves::now() {
    if (clockOverride()) return clockOverride()();
    // Dividing by a double keeps the fraction of a second: 1500 ms after the reference date gives
    // 1.5. Without it the motion would jump once a second.
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch() - referenceDateMs) / 1000.0;
}

void ScanningHeroWaves::setClock(std::function<double()> clock) { clockOverride() = std::move(clock); }

}  // namespace velmoras
