#pragma once

namespace chidon::Random {

// Seeds the generator; under --seed N the run's seed replaces x.
void seed(double x);
// Uniform in [0, 1).
double next();

}  // namespace chidon::Random
