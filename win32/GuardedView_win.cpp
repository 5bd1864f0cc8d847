// MinGW's GCC has no __try, so a vectored exception handler catches the
// faults. It redirects the faulting thread to Recover, which jumps back into
// RunArmed with __builtin_longjmp (no SEH unwinding happens on the way).
// Recover runs on a small scratch stack inside the guard's own record, so the
// handler never writes over the frames of the exception dispatch.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "win32/GuardedView.h"

#if defined(__i386__)
#define KORVANE_REGISTER_ARG __attribute__((fastcall))
#else
#define KORVANE_REGISTER_ARG
#endif

namespace korvane {
namespace {

struct GuardState {
  uintptr_t begin;
  size_t length;
  GuardState* outer;  // the guard that was armed when this one started
  void* jump[5];      // __builtin_setjmp buffer
  unsigned char stack[256];
};

DWORD gSlot = TLS_OUT_OF_INDEXES;  // this thread's innermost armed GuardState
INIT_ONCE gInstall = INIT_ONCE_STATIC_INIT;

// Entered from the exception handler with the state in the first register
// argument (rcx on x86-64, ecx through fastcall on i686).
[[noreturn]] __attribute__((noinline, used)) void KORVANE_REGISTER_ARG Recover(GuardState* state) {
  __builtin_longjmp(state->jump, 1);
}

bool IsGuardedFault(const EXCEPTION_RECORD& rec) {
  if (rec.ExceptionCode != EXCEPTION_ACCESS_VIOLATION &&
      rec.ExceptionCode != EXCEPTION_IN_PAGE_ERROR) {
    return false;
  }
  // Parameter 0 is the kind of access: 0 for a read. Writes and executions
  // are program faults, never storage faults of a read-only view.
  return rec.NumberParameters >= 2 && rec.ExceptionInformation[0] == 0;
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& rec = *info->ExceptionRecord;
  if (!IsGuardedFault(rec)) return EXCEPTION_CONTINUE_SEARCH;
  const DWORD lastError = ::GetLastError();
  auto* state = static_cast<GuardState*>(::TlsGetValue(gSlot));
  ::SetLastError(lastError);
  const uintptr_t address = rec.ExceptionInformation[1];
  while (state != nullptr && !(address >= state->begin && address - state->begin < state->length)) {
    state = state->outer;
  }
  if (state == nullptr) return EXCEPTION_CONTINUE_SEARCH;

  // Disarm this guard and those inside it, then enter Recover as if the
  // faulting instruction had called it.
  ::TlsSetValue(gSlot, state->outer);
  CONTEXT& ctx = *info->ContextRecord;
  const uintptr_t top =
      reinterpret_cast<uintptr_t>(state->stack + sizeof state->stack) & ~uintptr_t{15};
#if defined(__x86_64__)
  const uintptr_t sp = top - 8;  // rsp at a function's entry is 8 below a 16-byte boundary
  *reinterpret_cast<DWORD64*>(sp) = ctx.Rip;
  ctx.Rsp = sp;
  ctx.Rcx = reinterpret_cast<DWORD64>(state);
  ctx.Rip = reinterpret_cast<DWORD64>(&Recover);
#elif defined(__i386__)
  const uintptr_t sp = top - 4;
  *reinterpret_cast<DWORD*>(sp) = ctx.Eip;
  ctx.Esp = sp;
  ctx.Ecx = reinterpret_cast<DWORD>(state);
  ctx.Eip = reinterpret_cast<DWORD>(&Recover);
#else
#error "ReadViewGuarded supports x86-64 and i686"
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

BOOL CALLBACK Install(PINIT_ONCE, PVOID, PVOID*) {
  gSlot = ::TlsAlloc();
  if (gSlot == TLS_OUT_OF_INDEXES) return FALSE;
  // First in line: a guarded fault must never reach other handlers.
  return ::AddVectoredExceptionHandler(1, &OnException) != nullptr;
}

// Holds no object with a destructor: a fault comes back here through the
// jump, past whatever `read` had on the stack.
__attribute__((noinline)) bool RunArmed(GuardState& state, FunctionRef<void()>& read) {
  if (__builtin_setjmp(state.jump) != 0) return false;
  ::TlsSetValue(gSlot, &state);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  read();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  return true;
}

// Puts the outer guard back on every way out, also when `read` throws.
// When a fault in an outer guard's view jumps over an inner guard's call,
// this destructor of the inner call is skipped; that is harmless, as the
// handler has already made the catching guard's outer one current.
class RestoreOuter {
 public:
  explicit RestoreOuter(GuardState* outer) : outer_(outer) {}
  RestoreOuter(const RestoreOuter&) = delete;
  RestoreOuter& operator=(const RestoreOuter&) = delete;
  ~RestoreOuter() { ::TlsSetValue(gSlot, outer_); }

 private:
  GuardState* outer_;
};

}  // namespace

bool ReadViewGuarded(const void* view, size_t length, FunctionRef<void()> read) {
  if (!::InitOnceExecuteOnce(&gInstall, &Install, nullptr, nullptr)) {
    // Without the handler a fault would end the program; reading unguarded is
    // what the caller would do anyway, so do not refuse to read.
    read();
    return true;
  }
  GuardState state;
  state.begin = reinterpret_cast<uintptr_t>(view);
  state.length = length;
  state.outer = static_cast<GuardState*>(::TlsGetValue(gSlot));
  RestoreOuter restore(state.outer);
  return RunArmed(state, read);
}

}  // namespace korvane
