// What keeps the library loaded: its live objects and the locks that
// clients took on its class factory.
#pragma once

namespace korvane::shellext {

void ObjectCreated() noexcept;
void ObjectDestroyed() noexcept;
void ServerLocked() noexcept;
void ServerUnlocked() noexcept;

// True when no object lives and no lock is held.
bool CanUnload() noexcept;

}  // namespace korvane::shellext
