// The temporary names an output has beside its final one, made so that a
// later run knows them: ".NAME.veltrane-PID-N", held locked by the process
// that made it while it lives. One left by a process that was killed is
// removed by the next run that writes into its directory.
#pragma once

#include <string>

/// A new temporary name beside target, this process's own (unique by its
/// process and a counter its threads share). Within the length a name may
/// have: a long NAME is cut.
std::string HostTemporaryBeside(const std::string& target);

/// Marks the file (open as fd) as in use by this process while it has a
/// temporary name: a lock that ends with the process, however it ends.
void HostHoldOwn(int fd);

/// Removes from dir ("." or a path ending in '/') the temporary files of
/// processes that are gone: regular files of this user named so, whose
/// process is not running and whose lock no one holds. Once per directory
/// for a process; later calls for it cost a comparison.
void HostClearLeftovers(const std::string& dir);

/// The process number in a temporary name, or 0 when the name is none.
long HostTemporaryOwner(const std::string& name);
