#pragma once

#include <QString>

// The running-time notice shown before a show starts.
namespace runningtime {

// Whole minutes a show of `slides` slides takes at `intervalMs` milliseconds each: below 200 seconds the
// time is stretched by a fifth, from 200 seconds on 40 seconds are added (pauses and reading).
int minutes(int slides, int intervalMs);
// The same in seconds, before they are cut to whole minutes.
double seconds(int slides, int intervalMs);

// Five lines joined by line feed + carriage return, none after the last.
QString notice(int minutes);

} // namespace runningtime
