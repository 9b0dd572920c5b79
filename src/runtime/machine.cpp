/*
 * Owns the run's one machine and points to the attached backend without owning it; asking for a
 * backend while none is attached throws ProgramEnd.
 */
#include "runtime/machine.h"

#include <memory>

#include "runtime/program.h"
#include "runtime/screen.h"

namespace chidon::runtime {
namespace {

std::unique_ptr<Machine> theMachine = std::make_unique<Machine>();
Backend* theBackend = nullptr;

}  // namespace

Machine& machine() {
  return *theMachine;
}

// References obtained from machine() earlier dangle after this.
void resetMachine() {
  theMachine = std::make_unique<Machine>();
  Screen::setTextMode();
  Screen::resetPalette();
}

void attachBackend(Backend& b) {
  theBackend = &b;
}
void detachBackend() {
  theBackend = nullptr;
}

Backend& backend() {
  if (theBackend == nullptr) throw ProgramEnd{Ending::Error, "internal: no backend attached"};
  return *theBackend;
}

}  // namespace chidon::runtime
