#pragma once
// The PC speaker: tones and music strings go into a queue of 32 notes and sound while the game goes on;
// a call waits only while the queue is full (or, in foreground music mode, until the music has played).

#include <string_view>

namespace chidon::Speaker {

inline constexpr double kTicksPerSecond = 18.2;

// A tone of frequencyHz for ticks clock ticks (18.2 a second, fractions allowed). 0 Hz is a pause.
void tone(double frequencyHz, float ticks);
// A music string (T O L < > P N A-G # + - . MN ML MS MF MB). An invalid string is an error report.
void play(std::string_view music);

}  // namespace chidon::Speaker
