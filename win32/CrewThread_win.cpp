#include <windows.h>

#include "win32/CrewThread.h"
#include "win32/Handles.h"
#include "win32/SrwLock.h"

namespace korvane {

struct CrewThread::State {
  SrwLock lock;
  CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
  Job job = nullptr;
  void* context = nullptr;
  bool busy = false;
  bool closing = false;
  UniqueHandle thread;

  static DWORD WINAPI Run(void* parameter) noexcept {
    auto& state = *static_cast<State*>(parameter);
    for (;;) {
      Job job = nullptr;
      void* context = nullptr;
      {
        const SrwLock::Exclusive hold(state.lock);
        while (!state.closing && state.job == nullptr) hold.Wait(state.changed);
        if (state.job == nullptr) return 0;
        job = state.job;
        context = state.context;
      }
      job(context);
      {
        const SrwLock::Exclusive hold(state.lock);
        state.job = nullptr;
        state.busy = false;
      }
      ::WakeAllConditionVariable(&state.changed);
    }
  }
};

CrewThread::CrewThread() : state_(std::make_unique<State>()) {
  state_->thread.reset(::CreateThread(nullptr, 0, &State::Run, state_.get(), 0, nullptr));
}

CrewThread::~CrewThread() {
  if (!state_->thread) return;
  {
    const SrwLock::Exclusive hold(state_->lock);
    state_->closing = true;
  }
  ::WakeAllConditionVariable(&state_->changed);
  ::WaitForSingleObject(state_->thread.get(), INFINITE);
}

unsigned CrewThread::Processors() noexcept {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

bool CrewThread::Started() const noexcept { return static_cast<bool>(state_->thread); }

void CrewThread::Hand(Job job, void* context) noexcept {
  {
    const SrwLock::Exclusive hold(state_->lock);
    state_->job = job;
    state_->context = context;
    state_->busy = true;
  }
  ::WakeAllConditionVariable(&state_->changed);
}

void CrewThread::Wait() noexcept {
  const SrwLock::Exclusive hold(state_->lock);
  while (state_->busy) hold.Wait(state_->changed);
}

}  // namespace korvane
