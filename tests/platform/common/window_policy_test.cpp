// The window's rules without a window: where the screen stands and how it is scaled, which key does
// what, and how screenshots are named.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/window_policy.h"

namespace platform {
namespace {

// The drawable size is the window's in pixels and the source size the screen image's.
struct LayoutCase {
  const char* rule;
  int drawableWidth, drawableHeight, sourceWidth, sourceHeight;
  // False fits a 4:3 picture into the window, whatever the image's own shape; true keeps graphics
  // pixels square and takes whole multiples of 320x200.
  bool integerScale;
  ScreenLayout expected;
};

TEST(WindowLayout, ScreenStandsAt4to3OrWholeMultiples) {
  // At 1920x1080 the 4:3 width is 1080 * 4 / 3 = 1440, which leaves (1920 - 1440) / 2 = 240 on the
  // left; 1440 / 320 = 4.5 and 1080 / 200 = 5.4 round down to the multiples 4 and 5. At 2000x1001
  // the width 1334.67 becomes 1335, and the odd pixel of the 665 left over goes to the right. With
  // integer scaling 1024x768 holds 320x200 three times, so text mode also gets 960x600, where 960
  // / 640 rounds down to 1.
  const LayoutCase cases[] = {
      {"a 4:3 window is filled; 1600x1200 is 5x6 whole pixels, no smoothing left",
       1600,
       1200,
       320,
       200,
       false,
       {{0, 0, 1600, 1200}, 5, 6}},
      {"a wide window has bars left and right", 1920, 1080, 320, 200, false, {{240, 0, 1440, 1080}, 4, 5}},
      {"a tall window has bars above and below", 1024, 1000, 320, 200, false, {{0, 116, 1024, 768}, 3, 3}},
      {"the 4:3 width is rounded to the nearest pixel",
       2000,
       1001,
       320,
       200,
       false,
       {{332, 0, 1335, 1001}, 4, 5}},
      {"text mode's 640x400 is shown at 4:3 too", 1600, 1200, 640, 400, false, {{0, 0, 1600, 1200}, 2, 3}},
      {"a window smaller than the screen still gets a pre-scale of 1",
       300,
       200,
       320,
       200,
       false,
       {{16, 0, 267, 200}, 1, 1}},
      {"integer scaling: square pixels at the largest multiple that fits",
       1920,
       1080,
       320,
       200,
       true,
       {{160, 40, 1600, 1000}, 5, 5}},
      {"integer scaling of text mode: the size graphics have at their multiple, 3 x 320x200, from text "
       "mode's whole multiple on",
       1024,
       768,
       640,
       400,
       true,
       {{32, 84, 960, 600}, 1, 1}},
      {"at an even multiple text mode's pixels are whole too",
       1400,
       900,
       640,
       400,
       true,
       {{60, 50, 1280, 800}, 2, 2}},
      {"graphics at that size, pixel for pixel", 1400, 900, 320, 200, true, {{60, 50, 1280, 800}, 4, 4}},
      {"a window that holds the graphics screen once shows text mode at that size as well",
       330,
       210,
       640,
       400,
       true,
       {{5, 5, 320, 200}, 1, 1}},
      {"integer scaling in a window too small for one multiple shrinks to fit",
       300,
       150,
       320,
       200,
       true,
       {{30, 0, 240, 150}, 1, 1}},
      {"nothing to draw in an empty window", 0, 600, 320, 200, false, {}},
      {"nothing to draw from an empty image", 800, 600, 0, 0, true, {}},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(layoutScreen(c.drawableWidth, c.drawableHeight, c.sourceWidth, c.sourceHeight, c.integerScale),
              c.expected)
        << c.rule;
  }
}

TEST(WindowLayout, PreScaleNeverExceedsTheOutput) {
  // The smooth step only ever enlarges, by less than one multiple, whatever the window's size.
  for (int width = 320; width <= 2600; width += 37) {
    // The odd steps of 37 and 41 make the sizes leave many different remainders rather than only
    // round ones.
    for (int height = 240; height <= 2000; height += 41) {
      for (const auto& [sourceWidth, sourceHeight] : {std::pair{320, 200}, std::pair{640, 400}}) {
        const ScreenLayout layout = layoutScreen(width, height, sourceWidth, sourceHeight, false);
        const int scaledWidth = sourceWidth * layout.preScaleX;
        const int scaledHeight = sourceHeight * layout.preScaleY;
        // An output narrower than the image still has a pre-scale of 1, so the stretched width is
        // then larger than the output and neither bound applies.
        if (layout.output.width >= sourceWidth) {
          EXPECT_LE(scaledWidth, layout.output.width);
          // One more multiple would no longer fit. With an output of 1440 from 320, 1280 fits and
          // 1600 does not.
          EXPECT_GT(scaledWidth + sourceWidth, layout.output.width);
        }
        if (layout.output.height >= sourceHeight) {
          EXPECT_LE(scaledHeight, layout.output.height);
          EXPECT_GT(scaledHeight + sourceHeight, layout.output.height);
        }
        // Rounding the 4:3 size or halving the bars must not push the picture past the right or
        // bottom edge.
        EXPECT_LE(layout.output.x + layout.output.width, width);
        EXPECT_LE(layout.output.y + layout.output.height, height);
      }
    }
  }
}

TEST(WindowSize, FirstSizeIsAMultipleOf320x240) {
  struct Case {
    const char* rule;
    // A scale of 0 means none was chosen, and a desktop of 0x0 that its size is not known.
    int scale, desktopWidth, desktopHeight;
    Size expected;
  };
  // Nine tenths of 1920x1080 is 1728x972, which holds 320 five times but 240 only four, so the
  // smaller count gives 1280x960. On 300x200 the count would be 0 and is raised to 1. A chosen
  // scale skips the desktop check, so 3 gives 960x720 even on 640x480.
  const Case cases[] = {
      {"--scale 2 asks for twice 320x240", 2, 1920, 1080, {640, 480}},
      {"the chosen scale holds even on a small desktop", 3, 640, 480, {960, 720}},
      {"no scale: the largest multiple inside nine tenths of the desktop", 0, 1920, 1080, {1280, 960}},
      {"no scale on a tiny desktop: at least one multiple", 0, 300, 200, {320, 240}},
      {"no scale and no desktop size known: three multiples", 0, 0, 0, {960, 720}},
      {"absurd scales are held to sixteen", 100, 1920, 1080, {5120, 3840}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(initialWindowSize(c.scale, c.desktopWidth, c.desktopHeight), c.expected) << c.rule;
  }
}

constexpr KeyModifiers kNone{};
// The three flags are Shift, left Alt and right Alt, in that order. The two Alts are kept apart
// because text input treats them differently.
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kLeftAlt{false, true, false};
constexpr KeyModifiers kRightAlt{false, false, true};

// The last two flags say that the key repeats while held and that it is a modifier on its own. The
// place, Caps Lock and Ctrl keep their defaults; at() sets those.
KeyPress press(Key key, KeyModifiers modifiers = kNone) {
  return {key, modifiers, false, false};
}
KeyPress held(Key key, KeyModifiers modifiers = kNone) {
  return {key, modifiers, true, false};
}

TEST(WindowKeys, KeyPressesGoToTheGameOrTheWindow) {
  struct Case {
    const char* rule;
    KeyPress press;
    KeyAction expected;
  };
  // An action carries a byte for the game or a command for the window, not both. An expected value
  // of {} is neither: the press is dropped.
  constexpr auto game = [](std::uint8_t key) { return KeyAction{WindowCommand::None, key}; };
  constexpr auto window = [](WindowCommand command) { return KeyAction{command, {}}; };
  // The game's bytes are the ASCII control codes: 13, 8, 27 and 9. Alt has to be looked at before
  // the key itself, or Alt+Enter would also send 13 and Alt+Esc 27. Repeats pass for keys where
  // more of the same makes sense, such as Backspace and the volume, and are dropped where each one
  // would toggle again or write another file.
  const Case cases[] = {
      {"Enter (keypad Enter too)", press(Key::Enter), game(13)},
      {"Shift does not change Enter", press(Key::Enter, kShift), game(13)},
      {"Backspace", press(Key::Backspace), game(8)},
      {"Esc", press(Key::Escape), game(27)},
      {"Tab", press(Key::Tab), game(9)},
      {"a held key repeats for the game", held(Key::Backspace), game(8)},
      {"other keys give nothing: keys without a place that types are not the game's", press(Key::Other), {}},
      {"F10 toggles the sound", press(Key::F10), window(WindowCommand::ToggleMute)},
      {"F8 lowers the sound", press(Key::F8), window(WindowCommand::VolumeDown)},
      {"F9 raises it, also while held", held(Key::F9), window(WindowCommand::VolumeUp)},
      {"F11 toggles fullscreen", press(Key::F11), window(WindowCommand::ToggleFullscreen)},
      {"Alt+Enter toggles fullscreen and is no Enter", press(Key::Enter, kLeftAlt),
       window(WindowCommand::ToggleFullscreen)},
      {"right Alt with Enter as well", press(Key::Enter, kRightAlt), window(WindowCommand::ToggleFullscreen)},
      {"F12 saves a screenshot", press(Key::F12), window(WindowCommand::Screenshot)},
      {"a held F12 saves one screenshot, not a stream", held(Key::F12), {}},
      {"a held Alt+Enter does not flicker", held(Key::Enter, kLeftAlt), {}},
      {"other Alt combinations belong to the window", press(Key::Escape, kLeftAlt), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(keyDownAction(c.press), c.expected) << c.rule;
}

KeyPress at(KeyPosition position, KeyModifiers modifiers = kNone, bool capsLock = false,
            bool control = false) {
  // The key is Other, so only the place and the modifiers can decide the character.
  KeyPress press{Key::Other, modifiers, false, false};
  press.position = position;
  press.capsLock = capsLock;
  press.control = control;
  return press;
}

TEST(WindowKeys, AKeyTypesTheCharacterOfItsPlaceOnTheUsLayout) {
  struct Case {
    const char* rule;
    KeyPress press;
    std::optional<std::uint8_t> expected;
  };
  // For letters Shift and Caps Lock cancel each other: either one gives a capital, both give a
  // small letter. Other keys follow Shift alone, and keypad keys neither. The character comes from
  // the place and not from the layout the user has set, so a Hebrew layout reaches the same bytes
  // as a US one. Ctrl or either Alt makes the result empty.
  const Case cases[] = {
      {"a letter, small", at(KeyPosition::A), 'a'},
      {"the last letter", at(KeyPosition::Z), 'z'},
      {"Shift makes a capital", at(KeyPosition::Q, kShift), 'Q'},
      {"so does Caps Lock", at(KeyPosition::M, kNone, true), 'M'},
      {"Shift with Caps Lock gives a small letter again", at(KeyPosition::M, kShift, true), 'm'},
      {"the key a Hebrew layout puts tav on gives the game's key for tav", at(KeyPosition::Comma), ','},
      {"and final tsadi", at(KeyPosition::Period), '.'},
      {"and final pe", at(KeyPosition::Semicolon), ';'},
      {"a digit", at(KeyPosition::Digit0), '0'},
      {"another", at(KeyPosition::Digit9), '9'},
      {"Shift on a digit gives the US symbol above it", at(KeyPosition::Digit1, kShift), '!'},
      {"Caps Lock leaves digits alone", at(KeyPosition::Digit5, kNone, true), '5'},
      {"space", at(KeyPosition::Space), ' '},
      {"hyphen", at(KeyPosition::Minus), '-'},
      {"the last key of the main block", at(KeyPosition::Slash), '/'},
      {"and with Shift", at(KeyPosition::Slash, kShift), '?'},
      {"the apostrophe's key with Shift", at(KeyPosition::Apostrophe, kShift), '"'},
      {"keypad digits are digits, Shift or not", at(KeyPosition::Keypad7, kShift), '7'},
      {"the keypad's last key", at(KeyPosition::KeypadDivide), '/'},
      {"nothing with Ctrl held", at(KeyPosition::C, kNone, false, true), std::nullopt},
      {"nothing with left Alt: the window's shortcuts", at(KeyPosition::F, kLeftAlt), std::nullopt},
      {"nothing with right Alt either", at(KeyPosition::F, kRightAlt), std::nullopt},
      {"a key without a place gives nothing", at(KeyPosition::None), std::nullopt},
  };
  for (const Case& c : cases) {
    // The command has to be None in every case, so a key that types never sets off something in
    // the window as well.
    EXPECT_EQ(keyDownAction(c.press), (KeyAction{WindowCommand::None, c.expected})) << c.rule;
  }
  EXPECT_EQ(usLayoutCharacter(KeyPosition::None, false, false), std::nullopt);
  // 200 is a value no place has; it must give nothing rather than a lookup beyond the known
  // places.
  EXPECT_EQ(usLayoutCharacter(static_cast<KeyPosition>(200), false, false), std::nullopt)
      << "past the last place there is nothing";
}

// Dismissing needs a press that is new, is not a modifier alone, has no Alt and is not one of the
// window's own keys. Shift does not matter.
TEST(WindowKeys, OnlyAPlainNewKeyTakesAnErrorReportAway) {
  struct Case {
    const char* rule;
    KeyPress press;
    bool dismisses;
  };
  // A repeat is refused because the key went down while the report was not yet there, and
  // accepting it would take the report away unread. The fourth flag, set in the case of the lone
  // modifier, keeps reaching for Shift or Alt from doing the same.
  const Case cases[] = {
      {"a letter", press(Key::Other), true},
      {"a key of the game", press(Key::Escape), true},
      {"Shift held with it", press(Key::Other, kShift), true},
      {"the window's own keys do their work instead", press(Key::F12), false},
      {"a held F12 neither saves nor dismisses", held(Key::F12), false},
      {"a held key was pressed before the report", held(Key::Other), false},
      {"a modifier on its own", {Key::Other, kNone, false, true}, false},
      {"anything with Alt belongs to the window", press(Key::Other, kLeftAlt), false},
      {"right Alt too", press(Key::Other, kRightAlt), false},
  };
  for (const Case& c : cases) EXPECT_EQ(dismissesReport(c.press), c.dismisses) << c.rule;
}

TEST(WindowVolume, StepsOfTenBetweenTenAndFull) {
  struct Case {
    const char* rule;
    int percent;
    WindowCommand command;
    int expected;
  };
  // From 10 a step down would give 0, so it is held at 10; from 100 a step up is held at 100.
  // Silence is left to the mute switch, which keeps the percentage for when the sound returns.
  const Case cases[] = {
      {"F8 lowers by a step", 100, WindowCommand::VolumeDown, 90},
      {"F9 raises by a step", 50, WindowCommand::VolumeUp, 60},
      {"never above full", 100, WindowCommand::VolumeUp, 100},
      {"never down to silence, which is the mute key's", 10, WindowCommand::VolumeDown, 10},
      {"other commands leave it", 70, WindowCommand::Screenshot, 70},
  };
  for (const Case& c : cases) EXPECT_EQ(steppedVolume(c.percent, c.command), c.expected) << c.rule;
}

TEST(WindowKeys, TextInputGivesPrintableAsciiAndHebrewLetters) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* rule;
    std::string text;
    // Only left Alt drops the text here. Right Alt must let it through, although keyDownAction()
    // leaves both to the window.
    KeyModifiers modifiers;
    Bytes expected;
  };
  // Hebrew letters U+05D0 to U+05EA become 0x80 to 0x9A in the same order: the bytes D7 A9 are
  // U+05E9, which is 0x19 past alef, so 0x99. U+05C1 and U+05EF lie outside that range on either
  // side. After a broken sequence decoding goes on at the next byte that can start a character, so
  // "\xD7q" still gives q. The euro literal is split before the b because b is a hex digit and
  // would be taken into the escape \xAC.
  const Case cases[] = {
      {"a letter as it is", "a", kNone, {0x61}},
      {"Shift's capital as it is", "A", kShift, {0x41}},
      {"the ends of printable ASCII", " ~", kNone, {0x20, 0x7E}},
      {"control characters and DEL are dropped", "\t\r\x7F", kNone, {}},
      // shin lamed vav final-mem, as typed (logical order): each letter its own byte, in typing order
      {"a Hebrew word", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", kNone, {0x99, 0x8C, 0x85, 0x8D}},
      {"alef and tav, the ends of the alphabet", "\xD7\x90\xD7\xAA", kNone, {0x80, 0x9A}},
      {"final kaf stands between yod and kaf", "\xD7\x9A", kNone, {0x8A}},
      {"Hebrew points and marks are dropped (U+05C1, U+05EF)", "\xD7\x81\xD7\xAF", kNone, {}},
      {"other letters are dropped", "\xC3\xA9", kNone, {}},
      {"three- and four-byte characters are dropped whole",
       "\xE2\x82\xAC"
       "b\xF0\x9F\x98\x80",
       kNone,
       {0x62}},
      {"a stray continuation byte is skipped", "\x80z", kNone, {0x7A}},
      {"a cut-off sequence at the end is dropped", "a\xD7", kNone, {0x61}},
      {"a lead byte without its continuation does not swallow the next key", "\xD7q", kNone, {0x71}},
      {"text typed with left Alt belongs to the window", "x", kLeftAlt, {}},
      {"right Alt is AltGr, which types characters", "@", kRightAlt, {0x40}},
  };
  for (const Case& c : cases) EXPECT_EQ(textInputKeys(c.text, c.modifiers), c.expected) << c.rule;
}

TEST(WindowSound, TheSoundKeysChangeTheSoundAndSaySo) {
  struct Case {
    const char* rule;
    // The fields are whether there is a sound device, whether it is muted, and the volume in
    // percent.
    SoundState before;
    WindowCommand command;
    SoundState after;
    std::string notice;
  };
  const SoundState playing{true, false, 100};
  const SoundState muted{true, true, 100};
  const SoundState none{false, false, 100};
  // A missing device is checked before the command, so the state stays untouched and the notice
  // gives the reason. The volume keys leave the mute switch alone: muted at 100 becomes muted at
  // 90. A volume key at its limit still returns a notice, so the user sees that the press arrived.
  const Case cases[] = {
      {"F10 mutes", playing, WindowCommand::ToggleMute, muted, "sound off"},
      {"F10 again brings the sound back", muted, WindowCommand::ToggleMute, playing, "sound on"},
      {"F8 lowers the volume", playing, WindowCommand::VolumeDown, {true, false, 90}, "volume 90%"},
      {"F9 at full stays full", playing, WindowCommand::VolumeUp, playing, "volume 100%"},
      {"the volume moves while muted, for later",
       muted,
       WindowCommand::VolumeDown,
       {true, true, 90},
       "volume 90%"},
      {"without a sound device F10 changes nothing and says why", none, WindowCommand::ToggleMute, none,
       "no sound device"},
      {"and so does the volume", none, WindowCommand::VolumeUp, none, "no sound device"},
      {"other commands leave the sound and say nothing", muted, WindowCommand::Screenshot, muted, ""},
  };
  for (const Case& c : cases) {
    // applySoundCommand() changes the state it is given, so it works on a copy; the cases are
    // constant. The call has to come before the second check, which looks at what it left behind.
    SoundState sound = c.before;
    EXPECT_EQ(applySoundCommand(sound, c.command), c.notice) << c.rule;
    EXPECT_EQ(sound, c.after) << c.rule;
  }
}

TEST(WindowTitle, TheTitleShowsANoticeOrWhatIsUnusualAboutTheSound) {
  struct Case {
    const char* rule;
    SoundState sound;
    std::string notice;
    std::string title;
  };
  // The order of precedence is the notice, then a missing device, then mute. Full sound without a
  // notice leaves the bare name, and the volume appears only through a notice.
  const Case cases[] = {
      {"playing, nothing to say", {true, false, 100}, "", "chidon"},
      {"muted, from the start with --mute", {true, true, 100}, "", "chidon - sound off"},
      {"no sound device, from the start", {false, false, 100}, "", "chidon - no sound device"},
      {"no device counts, not the mute switch", {false, true, 100}, "", "chidon - no sound device"},
      {"a notice while it shows",
       {true, false, 100},
       "saved /home/p/chidon-001.png",
       "chidon - saved /home/p/chidon-001.png"},
      {"a notice stands in for the sound's state while it shows",
       {true, true, 100},
       "volume 50%",
       "chidon - volume 50%"},
  };
  for (const Case& c : cases) EXPECT_EQ(windowTitle(c.sound, c.notice), c.title) << c.rule;
}

TEST(WindowScreenshots, FirstFreeNameIsTaken) {
  struct Case {
    const char* rule;
    std::string directory;
    std::set<std::string> existing;
    std::optional<std::string> expected;
  };
  std::set<std::string> first999;
  // Fills the whole three-digit range, so the next free number is the first that needs four
  // digits.
  for (int n = 1; n <= 999; ++n) {
    const std::string digits = std::to_string(n);
    // Pads to three digits: "7" gets two zeros and becomes 007. The minimum keeps the unsigned
    // subtraction from wrapping round if there were more than three digits.
    first999.insert("/d/chidon-" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits +
                    ".png");
  }
  // Numbers are tried upwards from 1 and the first free one wins, so with only 002 taken the
  // answer is 001. The slash is added only when the directory is neither empty nor already ends in
  // one.
  const Case cases[] = {
      {"the first shot", "/d", {}, "/d/chidon-001.png"},
      {"after two shots, the third", "/d", {"/d/chidon-001.png", "/d/chidon-002.png"}, "/d/chidon-003.png"},
      {"a gap is used before a later number", "/d", {"/d/chidon-002.png"}, "/d/chidon-001.png"},
      {"a trailing slash makes no double slash", "/d/", {}, "/d/chidon-001.png"},
      {"no directory: the bare name", "", {}, "chidon-001.png"},
      {"past 999 the number grows", "/d", first999, "/d/chidon-1000.png"},
  };
  for (const Case& c : cases) {
    // Whether a name is taken is asked through the function passed in, so a set of names stands in
    // for the disk and no file is created.
    EXPECT_EQ(
        nextScreenshotPath(c.directory, [&](const std::string& path) { return c.existing.count(path) > 0; }),
        c.expected)
        << c.rule;
  }
  // With every name reported as taken the search must still end, so it has an upper limit and then
  // returns no path.
  EXPECT_EQ(nextScreenshotPath("/d", [](const std::string&) { return true; }), std::nullopt)
      << "when every name is taken nothing is overwritten";
}

}  // namespace
}  // namespace platform
