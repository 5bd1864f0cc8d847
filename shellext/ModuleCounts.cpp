#include "shellext/ModuleCounts.h"

#include <windows.h>

namespace korvane::shellext {
namespace {

volatile LONG objects = 0;
volatile LONG locks = 0;

}  // namespace

void ObjectCreated() noexcept { ::InterlockedIncrement(&objects); }
void ObjectDestroyed() noexcept { ::InterlockedDecrement(&objects); }
void ServerLocked() noexcept { ::InterlockedIncrement(&locks); }
void ServerUnlocked() noexcept { ::InterlockedDecrement(&locks); }

bool CanUnload() noexcept {
  return ::InterlockedCompareExchange(&objects, 0, 0) == 0 &&
         ::InterlockedCompareExchange(&locks, 0, 0) == 0;
}

}  // namespace korvane::shellext
