#include "runtime/synth_step.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace chidon::runtime {
namespace {

using Complex = std::complex<double>;

constexpr std::size_t kPoints = kStepTaps * kStepPhases;  // the step, kStepPhases points a sample
constexpr std::size_t kTransformSize = 4 * kPoints;       // room enough that the cepstrum hardly wraps
constexpr double kCutoff = 0.45;                          // of the sample rate: 21.6 kHz at 48 kHz
constexpr double kKaiserBeta = 9.0;                       // stop band about 90 dB down

double besselI0(double x) {
  double sum = 1;
  double term = 1;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// A low-pass impulse of linear phase: a Kaiser-windowed sinc, kPoints long.
std::vector<double> windowedSinc() {
  std::vector<double> h(kPoints);
  const double middle = static_cast<double>(kPoints - 1) / 2;
  for (std::size_t i = 0; i < kPoints; ++i) {
    const double t = (static_cast<double>(i) - middle) / kStepPhases;  // in samples
    const double x = 2 * kCutoff * t;
    const double sinc = x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double r = (static_cast<double>(i) - middle) / middle;
    h[i] = sinc * besselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1 - r * r))) / besselI0(kKaiserBeta);
  }
  return h;
}

// The impulse of minimum phase with the same magnitude response, through the real cepstrum: its energy
// comes as early as it can, so that the step it makes starts at its edge.
std::vector<double> minimumPhase(const std::vector<double>& h) {
  std::vector<Complex> x(kTransformSize);
  for (std::size_t i = 0; i < h.size(); ++i) x[i] = h[i];
  fourierTransform(x, false);
  for (Complex& v : x) v = std::log(std::max(std::abs(v), 1e-12));
  fourierTransform(x, true);  // the real cepstrum, times kTransformSize
  const double scale = 1.0 / kTransformSize;
  for (std::size_t i = 0; i < kTransformSize; ++i) {
    // Folded onto the causal side.
    const bool edge = i == 0 || i == kTransformSize / 2;
    const double factor = edge ? 1.0 : (i < kTransformSize / 2 ? 2.0 : 0.0);
    x[i] = x[i].real() * scale * factor;
  }
  fourierTransform(x, false);
  for (Complex& v : x) v = std::exp(v);
  fourierTransform(x, true);
  std::vector<double> out(h.size());
  for (std::size_t i = 0; i < h.size(); ++i) out[i] = x[i].real() * scale;
  return out;
}

StepResidual makeStepResidual() {
  const std::vector<double> h = minimumPhase(windowedSinc());
  // The step is the impulse's running integral (trapezoids), scaled to end at exactly 1.
  std::vector<double> step(kPoints);
  for (std::size_t i = 1; i < kPoints; ++i) step[i] = step[i - 1] + (h[i - 1] + h[i]) / 2;
  const double total = step.back();
  StepResidual residual;
  for (std::size_t k = 0; k < kStepTaps; ++k) {
    for (std::size_t j = 0; j <= kStepPhases; ++j) {
      const std::size_t i = k * kStepPhases + j;
      residual.values[k * (kStepPhases + 1) + j] = i < kPoints ? step[i] / total - 1.0 : 0.0;
    }
  }
  return residual;
}

}  // namespace

void fourierTransform(std::vector<Complex>& x, bool inverse) {
  const std::size_t n = x.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j |= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // One table of turns for the largest stage; the smaller stages take every second, fourth... entry.
  const double sign = inverse ? 1.0 : -1.0;
  std::vector<Complex> turn(n / 2);
  for (std::size_t k = 0; k < turn.size(); ++k) {
    const double angle = sign * 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    turn[k] = {std::cos(angle), std::sin(angle)};
  }
  for (std::size_t half = 1; half < n; half *= 2) {
    const std::size_t stride = n / (2 * half);
    for (std::size_t start = 0; start < n; start += 2 * half) {
      for (std::size_t k = 0; k < half; ++k) {
        // On the parts themselves: complex arithmetic's care for infinities costs a call per product.
        Complex& even = x[start + k];
        Complex& odd = x[start + half + k];
        const Complex w = turn[k * stride];
        const double re = odd.real() * w.real() - odd.imag() * w.imag();
        const double im = odd.real() * w.imag() + odd.imag() * w.real();
        odd = {even.real() - re, even.imag() - im};
        even = {even.real() + re, even.imag() + im};
      }
    }
  }
}

const StepResidual& stepResidual() {
  static const StepResidual residual = makeStepResidual();
  return residual;
}

}  // namespace chidon::runtime
