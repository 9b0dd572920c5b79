#pragma once
// The band-limited step that the speaker synth puts at every edge of its square wave: a unit step with
// nothing above the sampling limit, of minimum phase, so that it starts exactly at its edge (nothing
// sounds before a tone begins) and settles within kStepTaps samples. The synth adds the difference
// between this step and the ideal one to the samples after each edge.

#include <array>
#include <complex>
#include <cstddef>
#include <vector>

namespace chidon::runtime {

inline constexpr std::size_t kStepTaps = 32;    // samples after an edge that its correction reaches
inline constexpr std::size_t kStepPhases = 32;  // where in a sample an edge falls, in steps of 1/32

// residual[k * (kStepPhases + 1) + j]: the band-limited step less the ideal one, kStepTaps samples long,
// at k + j / kStepPhases samples after the edge (j = kStepPhases repeats the next row's first value, so a
// row interpolates on its own). The first value is -1: at the edge the band-limited step has not risen.
struct StepResidual {
  std::array<double, kStepTaps*(kStepPhases + 1)> values{};
};

// Made once, on first use.
const StepResidual& stepResidual();

// The discrete Fourier transform in place (x.size() a power of two), the inverse without its 1/n: what
// the step is made with, and what the sound's spectrum is measured with.
void fourierTransform(std::vector<std::complex<double>>& x, bool inverse);

}  // namespace chidon::runtime
