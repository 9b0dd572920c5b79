#include "platform/common/frame_pacing.h"

#include "runtime/backend.h"

namespace platform {
namespace {

constexpr int kFallbackRefreshHz = 60;
// Vsync holds presents to the refresh; the margin keeps a frame from slipping to every other one.
constexpr double kFrameMargin = 0.9;

}  // namespace

FramePacing framePacingAt(int refreshHz) {
  FramePacing pacing;
  pacing.frameSeconds = kFrameMargin / (refreshHz > 0 ? refreshHz : kFallbackRefreshHz);
  return pacing;
}

bool framePending(const FramePacing& pacing, std::uint64_t screenChanges) {
  return pacing.redrawRequested || screenChanges != pacing.presentedChanges;
}

bool presentDue(const FramePacing& pacing, std::uint64_t screenChanges, double nowSeconds) {
  return framePending(pacing, screenChanges) && nowSeconds >= pacing.lastPresentSeconds + pacing.frameSeconds;
}

double nextPresentSeconds(const FramePacing& pacing, std::uint64_t screenChanges) {
  return framePending(pacing, screenChanges) ? pacing.lastPresentSeconds + pacing.frameSeconds
                                             : runtime::kForever;
}

void framePresented(FramePacing& pacing, std::uint64_t screenChanges, double nowSeconds) {
  pacing.presentedChanges = screenChanges;
  pacing.redrawRequested = false;
  pacing.lastPresentSeconds = nowSeconds;
}

}  // namespace platform
