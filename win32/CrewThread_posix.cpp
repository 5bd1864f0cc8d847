#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "win32/CrewThread.h"

namespace korvane {

struct CrewThread::State {
  std::mutex lock;
  std::condition_variable changed;
  Job job = nullptr;
  void* context = nullptr;
  bool busy = false;
  bool closing = false;
  std::thread thread;

  void Run() noexcept {
    for (;;) {
      Job next = nullptr;
      void* with = nullptr;
      {
        std::unique_lock hold(lock);
        changed.wait(hold, [this] { return closing || job != nullptr; });
        if (job == nullptr) return;
        next = job;
        with = context;
      }
      next(with);
      {
        const std::lock_guard hold(lock);
        job = nullptr;
        busy = false;
      }
      changed.notify_all();
    }
  }
};

CrewThread::CrewThread() : state_(std::make_unique<State>()) {
  try {
    state_->thread = std::thread([state = state_.get()] { state->Run(); });
  } catch (const std::system_error&) {
    // No thread: Started() says so.
  }
}

CrewThread::~CrewThread() {
  if (!state_->thread.joinable()) return;
  {
    const std::lock_guard hold(state_->lock);
    state_->closing = true;
  }
  state_->changed.notify_all();
  state_->thread.join();
}

unsigned CrewThread::Processors() noexcept {
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

bool CrewThread::Started() const noexcept { return state_->thread.joinable(); }

void CrewThread::Hand(Job job, void* context) noexcept {
  {
    const std::lock_guard hold(state_->lock);
    state_->job = job;
    state_->context = context;
    state_->busy = true;
  }
  state_->changed.notify_all();
}

void CrewThread::Wait() noexcept {
  std::unique_lock hold(state_->lock);
  state_->changed.wait(hold, [this] { return !state_->busy; });
}

}  // namespace korvane
