// One long-lived thread that runs the jobs its owner hands it, one at a time:
// the owner hands a job, goes on with its own work, then waits for the job to
// have returned. The thread is started with the object and ended (after the
// job under way) when the object goes.
#pragma once

#include <memory>

namespace korvane {

class CrewThread {
 public:
  using Job = void (*)(void* context) noexcept;

  CrewThread();
  ~CrewThread();
  CrewThread(const CrewThread&) = delete;
  CrewThread& operator=(const CrewThread&) = delete;

  // The processors this process may run on.
  static unsigned Processors() noexcept;

  // False when the system gave no thread; then Hand and Wait must not be used.
  bool Started() const noexcept;

  // Runs job(context) on the thread; only when no job is under way.
  void Hand(Job job, void* context) noexcept;
  // Returns when the job handed last has returned.
  void Wait() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korvane
