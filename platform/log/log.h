// platform/log/log.h: the line logger on standard error.
//
// Every line is "YYYY/MM/DD HH:MM:SS ", the text and a line feed, in local
// time, handed to the descriptor in one write under a lock. Only the caller
// of WriteFinishedLine() learns whether a line was written; any other line
// that cannot be written is lost.
#pragma once

#include <ctime>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform::log {

// One operand of a line: its text, and whether it is a text operand or the
// default form of some other value (an error, a byte list). The difference
// matters only to Fatal(), which puts no blank next to a text operand.
struct Operand {
  std::string text;
  bool is_text = true;
};

Operand Text(std::string_view text);
Operand Error(
    const Status& status);  // the status's message, not a text operand

// "YYYY/MM/DD HH:MM:SS " for `local`, each field zero-filled to its width.
std::string FormatPrefix(const std::tm& local);

// The operands of an ordinary line, joined by single blanks.
std::string JoinOrdinary(std::initializer_list<Operand> operands);
// The operands of a fatal line: a blank only between two adjacent operands
// of which neither is text.
std::string JoinFatal(std::initializer_list<Operand> operands);

// Writes one ordinary line.
void Println(std::initializer_list<Operand> operands);

// The prefix of a line written now: FormatPrefix() of the local time.
std::string PrefixNow();

// Writes one finished line (prefix and line feed included), such as a
// ByteListLine, whole in one write under the lock (see
// process::WriteToStandardError). Returns false when it could not be.
bool WriteFinishedLine(std::span<const char> line);

// Writes one fatal line, then ends the process with status 1 through
// platform::process::Exit, whether or not the line could be written.
[[noreturn]] void Fatal(std::initializer_list<Operand> operands);

}  // namespace platform::log
