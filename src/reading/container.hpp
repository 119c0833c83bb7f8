// The containers' reading into the one picture: the reader of each chosen
// by the container.
#pragma once

#include "reading/container_kinds.hpp"

/// The picture of a container's bytes (those before its SAUCE record);
/// recordRows, when a record gives it, is the least height of a PCBoard file.
ContainerReading ReadContainer(Container container, FileBytes bytes, int recordRows = 0);
