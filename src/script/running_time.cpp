/*
 * Estimates how long a show runs from its slide count and pace, and builds the notice that tells
 * it in minutes.
 */
#include "script/running_time.h"

#include <QStringList>

#include <cmath>

namespace runningtime {

double seconds(int slides, int intervalMs) {
    // Only whole seconds count. 30 slides at 10000 ms give 300 s, which becomes 340 s and 5
    // minutes; 15 slides give 150 s, stretched to 180 s, or 3 minutes.
    const double secondsPerSlide = std::floor(intervalMs / 1000.0);
    const double seconds = slides * secondsPerSlide;
    return seconds < 200 ? seconds * 1.2 : seconds + 40;
}

int minutes(int slides, int intervalMs) {
    return static_cast<int>(std::floor(seconds(slides, intervalMs) / 60));
}

QString notice(int minutes) {
    const QString indent(15, u' ');
    const QStringList lines = {
        indent + QStringLiteral("  Die Vorführung des gewählten Moduls"),
        indent + QStringLiteral("             beträgt ca.    ") + QString::number(minutes) +
            QStringLiteral("   Minuten"),
        QString(),
        indent + QStringLiteral(" Sie können die DEMO  jederzeit  anhalten -"),
        indent + QStringLiteral("   langsamer oder schneller laufen lassen"),
    };
    return lines.join(QStringLiteral("\n\r"));
}

} // namespace runningtime
