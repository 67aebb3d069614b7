#include "standard_streams.h"

#include <cerrno>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#else
#include <unistd.h>
#endif

namespace kelvaro::cli {

#if defined(_WIN32)

namespace {

UINT ConsoleOutputCodePageAtStart = 0;

void RestoreConsoleOutputCodePage() { SetConsoleOutputCP(ConsoleOutputCodePageAtStart); }

bool IsConsole(std::FILE* stream) {
  DWORD mode = 0;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {
  bool console = false;
  for (std::FILE* stream : {stdout, stderr}) {
    _setmode(_fileno(stream), _O_BINARY);
    if (IsConsole(stream)) {
      // Through its default buffering the C run-time (msvcrt, Wine's at least) hands a console
      // the text a byte at a time, and the console does not decode a UTF-8 sequence split so.
      // Unbuffered, each write reaches it whole.
      std::setvbuf(stream, nullptr, _IONBF, 0);
      console = true;
    }
  }
  // The console is the user's, shared with the shell that started the program.
  if (console && GetConsoleOutputCP() != CP_UTF8) {
    ConsoleOutputCodePageAtStart = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleOutputCodePage);
  }
}

bool IsTerminal(std::FILE* stream) { return IsConsole(stream); }

int FailedWriteError(std::FILE* stream) {
  // A write to a pipe fails when its reader has gone, the one failure a pipe has; the run-time's
  // errno for it varies, and the system's last error is not always kept.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_PIPE) return EPIPE;
  return errno;
}

#else

void PrepareStandardStreams() {}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

int FailedWriteError(std::FILE*) { return errno; }

#endif

}  // namespace kelvaro::cli
