// platform/process/process.h: process set-up and the only ways out of the
// process. Every end of a run, whatever its status, goes through Exit().
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::process {

// Makes the process safe to run: opens /dev/null on any of descriptors 0, 1
// and 2 that is closed (so no file or socket opened later becomes standard
// error), ignores SIGPIPE, and routes any unhandled failure (an exception
// nobody caught, memory exhausted) to Fail(). Call at the top of main.
void Init();

// Hands `size` bytes to standard error in one write, repeated only for what a
// partial write left; an interrupted write is retried, and while a
// non-blocking standard error is full it waits until it can take more.
// Returns false when the bytes could not all be written (a reader gone, a
// full or failing device); callers that can live with a lost line ignore it.
bool WriteToStandardError(const char* data, size_t size);

// Flushes the C streams, then ends the process at once
// with `status`: no destructors, no atexit handlers, no library clean-up, so
// background threads that are still running can neither crash nor hang it.
[[noreturn]] void Exit(int status);

// Writes the failure report to standard error (a fixed heading line,
// `message`, a blank line and a call-stack listing) and ends the process
// with status 2.
[[noreturn]] void Fail(std::string_view message);

}  // namespace platform::process
