// The signals the command line's batch answers: an interrupt, a terminate or
// a hang-up is noted, so the run can stop between files, tidy up and say so.
#pragma once

/// From now on SIGINT, SIGTERM and SIGHUP are noted instead of ending the
/// process, and a read or write they interrupt returns EINTR; a write to a
/// closed pipe returns EPIPE instead of ending the process.
void HostWatchInterrupts();

/// The calling thread (a worker) leaves SIGINT, SIGTERM and SIGHUP to the
/// others: the process's thread that waits on a list or a pipe is the one
/// they interrupt, and the wait ends.
void HostLeaveInterruptsToOthers();

/// The signal noted since HostWatchInterrupts, or 0.
int HostInterruptSignal();

/// For tests: forgets a noted signal.
void HostForgetInterrupt();
