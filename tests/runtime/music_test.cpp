/*
 * Checks the parser that turns a music string into notes, each with a frequency, a sounding time
 * and a silent time. The settings object goes in and out of each parse: tempo, octave, note
 * length, articulation and background mode are changed by the string and stay for the next one
 * that gets the same object. Tests of carrying over therefore reuse one object, while the tables
 * make a fresh one for each case to start from the defaults. Times are worked out from the whole
 * note, which lasts 4 * 60 / tempo seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/music.h"

namespace chidon {

namespace {

using runtime::MusicNote;
using runtime::MusicSettings;
using runtime::parseMusic;

// Equal temperament from A 440, to the hundredth.
constexpr double kC2 = 130.81, kD2 = 146.83, kEFlat2 = 155.56, kE2 = 164.81, kF2 = 174.61, kG2 = 196.00,
                 kA2 = 220.00, kB2 = 246.94, kC3 = 261.63;

// A note of the given frequency lasting the given seconds, of which 7/8 sound (the normal articulation).
MusicNote normal(double hz, double seconds) {
  // The two parts add up to the full length: a note of 0.5 s sounds for 0.4375 s and is silent for
  // 0.0625 s.
  return {hz, seconds * 7 / 8, seconds / 8};
}
MusicNote pause(double seconds) {
  // A pause is a note of frequency 0, and its whole length counts as sound, not as silence.
  return {0, seconds, 0};
}

// The notes of a parse; none when it failed.
std::vector<MusicNote> notesOf(const runtime::Result<std::vector<MusicNote>>& parse) {
  // A failed parse and a string without notes look the same here, so the callers check error() as
  // well.
  return parse ? *parse : std::vector<MusicNote>();
}

void expectNotes(const std::vector<MusicNote>& actual, const std::vector<MusicNote>& expected,
                 const std::string& what) {
  // A different count ends the helper here, before the loop could index past the shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The expected frequencies are rounded to hundredths, so they get a wider tolerance than the
    // times.
    EXPECT_NEAR(actual[i].frequencyHz, expected[i].frequencyHz, 0.01) << what << ", note " << i + 1;
    EXPECT_NEAR(actual[i].soundSeconds, expected[i].soundSeconds, 1e-9) << what << ", note " << i + 1;
    EXPECT_NEAR(actual[i].silenceSeconds, expected[i].silenceSeconds, 1e-9) << what << ", note " << i + 1;
  }
}

TEST(MusicTest, TheOpeningTune) {
  MusicSettings settings;
  // A string of settings alone succeeds with no notes, and small letters work as commands.
  const auto mode = parseMusic("mbt255", settings);
  EXPECT_EQ(mode.error(), "");
  EXPECT_TRUE(notesOf(mode).empty());
  EXPECT_TRUE(settings.background);
  EXPECT_EQ(settings.tempo, 255);

  const auto tune = parseMusic("o2c1d4f4e4d4g2g2g4a4e4f4d2d2d4f4e4d4c4o3c4o2b4A4G4", settings);
  EXPECT_EQ(tune.error(), "");
  // About 0.941 s, so the quarter notes written w / 4 last about 0.235 s.
  const double w = 4 * 60.0 / 255;  // a whole note at tempo 255
  expectNotes(notesOf(tune), {normal(kC2, w),     normal(kD2, w / 4), normal(kF2, w / 4), normal(kE2, w / 4),
                              normal(kD2, w / 4), normal(kG2, w / 2), normal(kG2, w / 2), normal(kG2, w / 4),
                              normal(kA2, w / 4), normal(kE2, w / 4), normal(kF2, w / 4), normal(kD2, w / 2),
                              normal(kD2, w / 2), normal(kD2, w / 4), normal(kF2, w / 4), normal(kE2, w / 4),
                              normal(kD2, w / 4), normal(kC2, w / 4), normal(kC3, w / 4), normal(kB2, w / 4),
                              normal(kA2, w / 4), normal(kG2, w / 4)},
              "opening tune");
  EXPECT_EQ(settings.octave, 2) << "the octave carries over to the next string";
}

TEST(MusicTest, TheVictoryTune) {
  MusicSettings settings;
  // A length given to P is for that pause only: after "L2 E-P24 P8" it is L8, not P8, that sets
  // the length of the F notes. The minus belongs to the E and makes it E flat.
  const auto tune = parseMusic("T180 o2 P2 P8 L8 GGG L2 E-P24 P8 L8 FFF L2 D", settings);
  EXPECT_EQ(tune.error(), "");
  const double w = 4 * 60.0 / 180;
  expectNotes(notesOf(tune),
              {pause(w / 2), pause(w / 8), normal(kG2, w / 8), normal(kG2, w / 8), normal(kG2, w / 8),
               normal(kEFlat2, w / 2), pause(w / 24), pause(w / 8), normal(kF2, w / 8), normal(kF2, w / 8),
               normal(kF2, w / 8), normal(kD2, w / 2)},
              "victory tune");
}

TEST(MusicTest, NotesLengthsAndArticulation) {
  struct Case {
    const char* music;
    std::vector<MusicNote> notes;  // at the defaults: tempo 120 (a whole note 2 s), octave 4, length 4
  };
  // Octave steps stop at the ends: "<" at octave 0 and ">" at octave 6 change nothing. N counts
  // semitones from 1, the C of octave 0, so N46 is 45 semitones up, three octaves and nine
  // semitones, which is the A of octave 3 at 440 Hz. N0 is a pause of the current length. Staccato
  // splits a note 3/4 to 1/4 but leaves a pause whole.
  const Case cases[] = {
      {"O3A", {normal(440, 0.5)}},
      {"o3 a 8", {normal(440, 0.25)}},
      {"O3 A# O3A+ O3B-", {normal(466.16, 0.5), normal(466.16, 0.5), normal(466.16, 0.5)}},
      {"O3 > A < < A", {normal(880, 0.5), normal(220, 0.5)}},
      {"O0 < C O6 > B", {normal(32.70, 0.5), normal(3951.07, 0.5)}},
      // Each dot adds half of the length so far: a quarter (0.5 s) dotted twice is 9/4 of it.
      {"O3 A4. A4.. A. A4...",
       {normal(440, 0.75), normal(440, 1.125), normal(440, 0.75), normal(440, 1.6875)}},
      {"L2 O3A L16 A", {normal(440, 1), normal(440, 0.125)}},
      {"P2 P4. P64 P8..", {pause(1), pause(0.75), pause(2.0 / 64), pause(0.5625)}},
      {"N46.", {normal(440, 0.75)}},
      {"N1 N46 N84 N0", {normal(32.70, 0.5), normal(440, 0.5), normal(3951.07, 0.5), pause(0.5)}},
      {"T60 O3 A", {normal(440, 1)}},
      {"ML O3A MS O3A MN O3A", {{440, 0.5, 0}, {440, 0.375, 0.125}, normal(440, 0.5)}},
      {"MS P4", {pause(0.5)}},
      {"", {}},
  };
  for (const Case& c : cases) {
    MusicSettings settings;
    const auto parse = parseMusic(c.music, settings);
    EXPECT_EQ(parse.error(), "") << c.music;
    expectNotes(notesOf(parse), c.notes, c.music);
  }
}

TEST(MusicTest, SettingsCarryOverToTheNextString) {
  MusicSettings settings;
  EXPECT_EQ(parseMusic("T60 L8 O5 MS MB", settings).error(), "");
  EXPECT_EQ(settings.tempo, 60);
  EXPECT_EQ(settings.length, 8);
  EXPECT_EQ(settings.octave, 5);
  EXPECT_EQ(settings.articulation, MusicSettings::Articulation::Staccato);
  EXPECT_TRUE(settings.background);
  // Two steps down from octave 5 give the A of octave 3. At tempo 60 an eighth lasts 4 / 8 = 0.5
  // s, of which staccato sounds 0.375 s.
  expectNotes(notesOf(parseMusic("<< A", settings)), {{440, 0.375, 0.125}}, "after the settings");
  EXPECT_TRUE(parseMusic("MF ML", settings));
  EXPECT_FALSE(settings.background);
  EXPECT_EQ(settings.articulation, MusicSettings::Articulation::Legato);
}

TEST(MusicTest, InvalidStringsSayWhatAndWhere) {
  struct Case {
    // A std::string, not a C string, so that a case can hold a NUL byte.
    std::string music;
    std::string error;
  };
  // Characters count from 1. A missing number is reported at its command, a number out of range at
  // its first digit, and the command is named in capitals even when written small. The dotted note
  // starts at 0.5 s and grows by half with each dot: 21 dots give about 2494 s, the 22nd about
  // 3741 s, which is over the hour, and that dot is character 24. The digits are repeated from the
  // text, so a number too big for an integer is still shown as written, cut with dots when very
  // long.
  const Case cases[] = {
      {"CDX", "unknown command 'X' at character 3"},
      {"C;", "unknown command ';' at character 2"},
      {"T", "missing number after T at character 1"},
      {"C O", "missing number after O at character 3"},
      {"P.", "missing number after P at character 1"},
      {"T300", "number 300 out of range for T (32..255) at character 2"},
      {"T31", "number 31 out of range for T (32..255) at character 2"},
      {"O7", "number 7 out of range for O (0..6) at character 2"},
      {"L0", "number 0 out of range for L (1..64) at character 2"},
      {"c65", "number 65 out of range for C (1..64) at character 2"},
      {"N85", "number 85 out of range for N (0..84) at character 2"},
      {"T99999999999", "number 99999999999 out of range for T (32..255) at character 2"},
      {"MX", "unknown command 'M' (MN, ML, MS, MF or MB expected) at character 1"},
      {"M", "unknown command 'M' (MN, ML, MS, MF or MB expected) at character 1"},
      // What the message repeats of the string stays one short line.
      {"C\nD", "unknown command '\\n' at character 2"},
      {std::string("C\0", 2), "unknown command '\\x00' at character 2"},
      {"C4" + std::string(25, '.'), "a note or pause longer than an hour at character 24"},
      {"T" + std::string(1000000, '9'),
       "number 99999999999999999999... out of range for T (32..255) at character 2"},
  };
  for (const Case& c : cases) {
    MusicSettings settings;
    const auto parse = parseMusic(c.music, settings);
    EXPECT_EQ(parse.error(), c.error) << c.music;
    EXPECT_FALSE(parse) << c.music << " gives no notes";
  }
}

}  // namespace

}  // namespace chidon
