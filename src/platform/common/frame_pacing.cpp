#include "platform/common/frame_pacing.h"

#include <algorithm>
#include <cmath>

#include "runtime/backend.h"

namespace chidon::platform {
namespace {

constexpr int kFallbackRefreshHz = 60;
// A present that falls on the very start of a refresh (as a wait timed to it does) counts in that
// refresh, not the one before, whatever the rounding of the clock's arithmetic.
constexpr double kRefreshTolerance = 1e-9;

}  // namespace

FramePacing framePacingAt(int refreshHz) {
  FramePacing pacing;
  pacing.frameSeconds = 1.0 / (refreshHz > 0 ? refreshHz : kFallbackRefreshHz);
  return pacing;
}

bool framePending(const FramePacing& pacing, std::uint64_t screenChanges) {
  return pacing.redrawRequested || screenChanges != pacing.presentedChanges;
}

bool presentDue(const FramePacing& pacing, std::uint64_t screenChanges, double nowSeconds) {
  return framePending(pacing, screenChanges) && nowSeconds >= pacing.nextPresentSeconds;
}

double nextPresentSeconds(const FramePacing& pacing, std::uint64_t screenChanges) {
  return framePending(pacing, screenChanges) ? pacing.nextPresentSeconds : runtime::kForever;
}

void framePresented(FramePacing& pacing, std::uint64_t screenChanges, double nowSeconds) {
  if (pacing.firstPresentSeconds < 0) pacing.firstPresentSeconds = nowSeconds;
  const double refresh =
      std::floor((nowSeconds - pacing.firstPresentSeconds) / pacing.frameSeconds + kRefreshTolerance);
  pacing.nextPresentSeconds = pacing.firstPresentSeconds + (refresh + 1) * pacing.frameSeconds;
  pacing.presentedChanges = screenChanges;
  pacing.redrawRequested = false;
}

void answerSoon(FramePacing& pacing, double nowSeconds) {
  pacing.nextPresentSeconds = std::min(pacing.nextPresentSeconds, nowSeconds);
}

}  // namespace chidon::platform
