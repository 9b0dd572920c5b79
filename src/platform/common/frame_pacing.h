#pragma once
// When a window shows a new frame. A frame is due when the screen has changed since the last one, or
// the window asked to be drawn again (exposed, resized, its renderer reset), and the display has begun a
// refresh since the last present: presents keep to a grid of refreshes from the first one, so there is
// at most one in each refresh, and a present that vsync holds until the refresh does not push the next
// one into the refresh after. Nothing is presented while nothing changed, so a wait for a key does not
// spin.

#include <cstdint>

namespace chidon::platform {

struct FramePacing {
  double frameSeconds = 0.0;           // one refresh of the display
  double firstPresentSeconds = -1.0;   // on the backend's clock, where the grid starts; below zero before
  double nextPresentSeconds = 0.0;     // the start of the refresh after the last present's
  std::uint64_t presentedChanges = 0;  // the screen's change counter as it was last presented
  bool redrawRequested = true;         // the window needs drawing whether or not the screen changed
};

// The pacing of a display that refreshes refreshHz times a second (0 or less when unknown: 60).
FramePacing framePacingAt(int refreshHz);

// The window's picture is stale: the screen changed (its change counter moved) or a redraw was requested.
bool framePending(const FramePacing& pacing, std::uint64_t screenChanges);

// Whether to present at nowSeconds: a frame is pending and a new refresh has begun since the last present.
bool presentDue(const FramePacing& pacing, std::uint64_t screenChanges, double nowSeconds);

// The moment the pending frame falls due, for a wait to wake at; runtime::kForever when none is pending.
double nextPresentSeconds(const FramePacing& pacing, std::uint64_t screenChanges);

// A frame of the screen at screenChanges was presented at nowSeconds.
void framePresented(FramePacing& pacing, std::uint64_t screenChanges, double nowSeconds);

// A key came at nowSeconds: the frame that answers it is due as soon as the screen changes, not at the
// grid's next refresh (a page's canvas is shown at the display's next refresh whenever it is drawn);
// the presents after it keep to the grid.
void answerSoon(FramePacing& pacing, double nowSeconds);

}  // namespace chidon::platform
