// The module that holds this code: the library, or a test program that
// links the same pieces.
#pragma once

#include <windows.h>

#include <string>

namespace korvane::shellext {

HMODULE ThisModule() noexcept;

// The module's full path, of any length; empty when it cannot be had.
std::wstring ThisModulePath();

// The folder of the module's file with a trailing backslash; empty when the
// path cannot be had.
std::wstring ThisModuleFolder();

}  // namespace korvane::shellext
