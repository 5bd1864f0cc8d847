// SIGBUS (and SIGSEGV) handlers, installed once, jump back into RunArmed with
// siglongjmp when the faulting address lies in a view that this thread has
// armed; every other fault goes on to the handler that was there before.
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>

#include <atomic>
#include <cstdint>

#include "win32/GuardedView.h"

namespace korvane {
namespace {

struct GuardState {
  uintptr_t begin;
  size_t length;
  GuardState* outer;
  sigjmp_buf jump;
};

constinit thread_local GuardState* tArmed = nullptr;

struct sigaction gPreviousBus;
struct sigaction gPreviousSegv;
pthread_once_t gInstall = PTHREAD_ONCE_INIT;

// Hands the signal to the handler installed before ours.
void PassOn(int sig, siginfo_t* info, void* context) {
  const struct sigaction& previous = sig == SIGBUS ? gPreviousBus : gPreviousSegv;
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    if (previous.sa_sigaction != nullptr) {
      previous.sa_sigaction(sig, info, context);
      return;
    }
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
    return;
  }
  // The default action: a fault happens again when the handler returns and
  // ends the process as it would have without us; a sent signal is re-raised.
  ::signal(sig, SIG_DFL);
  if (info->si_code <= 0) ::raise(sig);
}

void OnFault(int sig, siginfo_t* info, void* context) {
  // si_code > 0: raised by the kernel for this thread's own access.
  if (info->si_code > 0) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (GuardState* state = tArmed; state != nullptr; state = state->outer) {
      if (address >= state->begin && address - state->begin < state->length) {
        tArmed = state->outer;
        siglongjmp(state->jump, 1);
      }
    }
  }
  PassOn(sig, info, context);
}

void Install() {
  struct sigaction action = {};
  action.sa_sigaction = &OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &gPreviousBus);
  ::sigaction(SIGSEGV, &action, &gPreviousSegv);
}

// Holds no object with a destructor: a fault comes back here through the
// jump, past whatever `read` had on the stack.
__attribute__((noinline)) bool RunArmed(GuardState& state, FunctionRef<void()>& read) {
  // Saving the signal mask lets the jump out of the handler unblock the signal.
  if (sigsetjmp(state.jump, 1) != 0) return false;
  tArmed = &state;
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
  ~RestoreOuter() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    tArmed = outer_;
  }

 private:
  GuardState* outer_;
};

}  // namespace

bool ReadViewGuarded(const void* view, size_t length, FunctionRef<void()> read) {
  ::pthread_once(&gInstall, &Install);
  GuardState state;
  state.begin = reinterpret_cast<uintptr_t>(view);
  state.length = length;
  state.outer = tArmed;
  RestoreOuter restore(state.outer);
  return RunArmed(state, read);
}

}  // namespace korvane
