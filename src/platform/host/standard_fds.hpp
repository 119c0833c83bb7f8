// The three standard file descriptors, made safe to rely on.
#pragma once

/// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed. Run
/// before anything else is opened: otherwise the next file opened (the
/// terminal, say) would take a closed descriptor's number and be read or
/// written as standard input or output.
void OpenMissingStandardFds();
