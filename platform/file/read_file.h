// platform/file/read_file.h: reads a whole file into memory.
#pragma once

#include <string>

#include "platform/memory/bytes.h"
#include "platform/status.h"

namespace platform {

// Reads `name` (relative to the working directory unless absolute) to its
// end, whatever size the file reports, so pipes and /proc files come whole.
// On success `out` holds exactly the file's bytes; its capacity may exceed
// them by a few bytes, enough to round the length up to a 16-byte block
// without moving the data. A file whose size is known is read straight into
// memory of that size; a regular file of 8 MiB or more in parts on every
// usable core (each thread backing its own part), all of them ended before
// this returns. On failure `out` is left empty and the status reads
// "<step> <name>: <system message>", step being "open" or "read".
Status ReadWholeFile(const std::string& name, memory::Bytes* out);

// Reads `name` whole as text, as ReadWholeFile does, if it is a regular file.
// Anything else (a FIFO, a device, a socket) is refused without being read
// ("read <name>: not a regular file"), and opening never waits for a FIFO's
// writer, so a stray pipe can never block the caller. On failure `out` is
// left empty.
Status ReadRegularFile(const std::string& name, std::string* out);

}  // namespace platform
