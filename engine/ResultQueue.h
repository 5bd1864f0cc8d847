// The one way back from a worker: results of one type queued in order on the
// worker's threads and taken in batches on the thread that shows them. The
// first result put into an empty queue calls the consumer's wake-up once (a
// window posts itself one message); whoever takes the queue then takes every
// result queued by then, so nothing per result goes through the message
// queue and the cost stays linear however fast results come.
#pragma once

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "win32/SrwLock.h"

namespace korvane {

template <class T>
class TResultQueue {
 public:
  // `Wake` runs on the producer's thread, with nothing held: when a result
  // comes into an empty queue, and when the producer has finished.
  explicit TResultQueue(std::function<void()> Wake = nullptr) : wake_(std::move(Wake)) {}
  TResultQueue(const TResultQueue&) = delete;
  TResultQueue& operator=(const TResultQueue&) = delete;

  void Push(T Item) {
    bool wake = false;
    {
      const SrwLock::Exclusive hold(lock_);
      wake = items_.empty();
      items_.push_back(std::move(Item));
    }
    if (wake && wake_) wake_();
  }

  // Every result queued so far, in order; the queue is then empty.
  std::vector<T> TakeAll() {
    std::vector<T> taken;
    const SrwLock::Exclusive hold(lock_);
    taken.swap(items_);
    return taken;
  }

  // The producer's last word: no result comes after it.
  void Finish() {
    finished_.store(true);
    if (wake_) wake_();
  }
  // Read before TakeAll: once true, the taking that follows holds every
  // result that is left.
  bool Finished() const { return finished_.load(); }

 private:
  const std::function<void()> wake_;
  SrwLock lock_;
  std::vector<T> items_;
  std::atomic<bool> finished_ = false;
};

}  // namespace korvane
