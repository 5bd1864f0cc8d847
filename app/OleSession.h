// OLE for the user-interface thread (the shell's browse dialog needs it).
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <ole2.h>

namespace korvane {

class OleSession {
 public:
  OleSession() noexcept : initialized_(SUCCEEDED(::OleInitialize(nullptr))) {}
  ~OleSession() { End(); }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

  void End() noexcept {
    if (initialized_) ::OleUninitialize();
    initialized_ = false;
  }

 private:
  bool initialized_;
};

}  // namespace korvane
