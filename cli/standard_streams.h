#pragma once

#include <cstdio>

namespace kelvaro::cli {

// Makes standard output and standard error carry the program's UTF-8 text unchanged. On Windows:
// binary mode, so that lines end in "\n" as on every other platform and no byte is translated;
// a console shows the text as UTF-8 for the run (its previous output code page comes back at
// exit); and a stream that is a console writes each block whole, never a character split across
// writes. Elsewhere the streams already do so, and nothing changes. Called once, first thing.
void PrepareStandardStreams();

// Whether the stream is a terminal (on Windows, a console) rather than a file or a pipe.
bool IsTerminal(std::FILE* stream);

// The errno value of a write to the stream that has just failed. A pipe whose reader has gone
// gives EPIPE everywhere, as on POSIX systems; the C run-time of Windows reports it as another
// error (EINVAL).
int FailedWriteError(std::FILE* stream);

}  // namespace kelvaro::cli
