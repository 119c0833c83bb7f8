// The batch's slots, one a planned input, and the worker threads that run
// them: each worker claims a run of the slots waiting at once, and the
// planner, while it waits for one, runs slots as a worker does.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.hpp"
#include "cli/run_request.hpp"
#include "report/report_writer.hpp"

struct Slot {
  Job Work;
  JobLog Log;
  std::string Failure;
  JobOutcome Outcome;
  bool Skipped = false;      // the interrupt came before it began
  bool Interrupted = false;  // it failed as the interrupt came: neither converted nor failed
  bool Direct = false;       // run by the planner in its turn, writing its lines at once
  bool Cheap = false;        // Direct because it fails unread: no barrier to the slots after it
  std::atomic<bool> Done = false;
  int Number = 0;          // the input's, from 1
  ReportedInput Reported;  // with --report: its part
};

/// One slot's job, with its part of the report; skipped once an interrupt came.
void RunSlot(const CommandLine& line, const std::string& date, Slot& slot,
             const ReportWriter* report);

// Threads that run the slots given them, first given first. Each claims a
// run of the slots waiting at once, its share of them up to kChunk, so that
// a busy run takes the lock about once a run and not twice a slot; the
// planner, while it waits, claims and runs slots too, so that it does not
// stand as one thread more than the workers asked.
class Workers {
 public:
  // The threads start as slots come and none is idle: a run of one image
  // starts none. Of count workers, the planner is one: count - 1 threads.
  Workers(int count, const CommandLine& line, const std::string& date, const ReportWriter* report)
      : line_(line), date_(date), report_(report), count_(static_cast<std::size_t>(count)) {}
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  bool Any() const { return count_ > 0; }
  // The slots to the workers, under one lock; a worker is woken only when
  // one waits. False when no worker can take them (none could be started):
  // the planner then runs them in its turn.
  bool GiveAll(const std::vector<Slot*>& slots);
  /// Told once, with how many threads there are, when no more can be started.
  void OnShort(std::function<void(std::size_t)> told) { onShort_ = std::move(told); }
  // Runs slots waiting, as a worker, until the slot is done; or waits for it
  // when none waits.
  void AwaitDone(Slot& slot);

 private:
  static constexpr std::size_t kChunk = 8;

  // Takes the next slots under the lock, runs them without it, and takes it again.
  void Claim(std::unique_lock<std::mutex>& lock);
  void Work();

  const CommandLine& line_;
  const std::string& date_;
  const ReportWriter* report_;
  std::size_t count_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Slot*> queue_;
  int idle_ = 0;
  std::atomic<Slot*> awaited_ = nullptr;
  bool stop_ = false;
  std::vector<std::thread> threads_;
  std::function<void(std::size_t)> onShort_;
};
