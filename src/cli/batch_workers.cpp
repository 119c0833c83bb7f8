// The batch's workers: threads that claim the planned slots a run at a
// time, and the planner running slots while it waits.
#include "cli/batch_workers.hpp"

#include <algorithm>
#include <system_error>

#include "platform/host/host_signals.hpp"

void RunSlot(const CommandLine& line, const std::string& date, Slot& slot,
             const ReportWriter* report) {
  if (HostInterruptSignal() != 0) {
    slot.Skipped = true;
    return;
  }
  ReportFacts facts;
  slot.Failure =
      RunJob(line, date, slot.Work, slot.Log, slot.Outcome, report != nullptr ? &facts : nullptr);
  slot.Interrupted = HostInterruptSignal() != 0 && !slot.Failure.empty();
  if (report == nullptr || slot.Interrupted) return;
  slot.Reported = report->Write(slot.Number, slot.Work.Input.Shown(), slot.Failure, facts);
  if (slot.Failure.empty()) slot.Failure = slot.Reported.Failure;
}

Workers::~Workers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool Workers::GiveAll(const std::vector<Slot*>& slots) {
  std::lock_guard lock(mutex_);
  if (idle_ == 0 && threads_.size() + 1 < count_) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // The system gives no more threads (memory, a process limit): the
      // run goes on with those it has.
      count_ = threads_.size() + 1;
      if (onShort_) onShort_(threads_.size());
    }
  }
  if (threads_.empty()) return false;
  queue_.insert(queue_.end(), slots.begin(), slots.end());
  if (idle_ > 0) wake_.notify_one();
  return true;
}

void Workers::AwaitDone(Slot& slot) {
  std::unique_lock lock(mutex_);
  while (!slot.Done && !queue_.empty()) Claim(lock);
  awaited_ = &slot;
  done_.wait(lock, [&] { return slot.Done.load(); });
  awaited_ = nullptr;
}

void Workers::Claim(std::unique_lock<std::mutex>& lock) {
  const std::size_t takers = threads_.size() + 1;
  const std::size_t n = std::clamp<std::size_t>(queue_.size() / takers, 1, kChunk);
  Slot* claimed[kChunk];
  for (std::size_t i = 0; i < n; ++i) {
    claimed[i] = queue_.front();
    queue_.pop_front();
  }
  // Another waiting takes a share of what is left.
  if (!queue_.empty() && idle_ > 0) wake_.notify_one();
  lock.unlock();
  for (std::size_t i = 0; i < n; ++i) {
    RunSlot(line_, date_, *claimed[i], report_);
    claimed[i]->Done = true;
    // The planner waits for this one: told under the lock, so that it is
    // waiting by then (it names the slot before it looks at Done).
    if (awaited_ == claimed[i]) {
      std::lock_guard told(mutex_);
      done_.notify_one();
    }
  }
  lock.lock();
}

void Workers::Work() {
  // An interrupt goes to the planner, which may be waiting on a list.
  HostLeaveInterruptsToOthers();
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    --idle_;
    if (stop_) return;
    Claim(lock);
  }
}
