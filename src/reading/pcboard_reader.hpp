// PCBoard art (.PCB): text with "@X" and two hex digits (background, then
// foreground) to set the colour, as the PCBoard host reads it to a caller.
#pragma once

#include "reading/container_kinds.hpp"

/// The picture a PCBoard file draws on the DOS console as the host hands it
/// on: its @X codes become colours (@X00 saves the colour, @XFF restores
/// it), @CLS@ clears, the rest goes to the console as ANSI art does.
/// Blinking bit 7, as callers see it. recordRows: its record's height.
ContainerReading ReadPcBoard(FileBytes bytes, int recordRows = 0);
