// Whole creation runs from arbitrary bytes typed at the console, in process:
// the bytes are the whole of standard input, tones are only written down,
// output is dropped, and the sheet goes to a working directory of the
// fuzzer's own. Every input must end in a finished run with one complete
// sheet (status 0) or at the end of its input with nothing written
// (status 1); anything else, a crash, a hang or a sanitizer report, is a
// finding.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "avatar/avatar.h"
#include "flow/creation.h"
#include "flow/run_outcome.h"
#include "memory_console.h"

namespace {

// A pipe, not a terminal: once the bytes are used up, no more can come.
MemoryConsole console;
char working_directory[64];

void remove_working_directory() {
  remove_run_leftovers();
  if (chdir("/") == 0) rmdir(working_directory);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the machine offers it, so that syncing a sheet to disk
  // costs next to nothing on every run.
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  snprintf(working_directory, sizeof working_directory, "%s/quorvane-fuzz-XXXXXX", base);
  if (!mkdtemp(working_directory) || chdir(working_directory) != 0) abort();
  atexit(remove_working_directory);
  console.output.keep_text = false;
  console.install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Everything a run finds as it was at program start.
  console.start_over(std::string(reinterpret_cast<const char*>(data), size));
  clear_avatar_record();

  int status = run_creation();
  std::string fault = judge_run_outcome(status);
  if (!fault.empty()) {
    fprintf(stderr, "unsound creation run: %s\n", fault.c_str());
    abort();
  }
  remove_run_leftovers();
  return 0;
}
