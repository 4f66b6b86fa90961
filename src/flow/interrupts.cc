#include "flow/interrupts.h"

#include "console/platform.h"
#include "sheet/sheet_file.h"
#include "sound/tone.h"

namespace {
// Runs in the signal handler: only what is safe there.
void clean_up_after_interrupt() {
  stop_sound();
  remove_temporary_sheet();
}
}  // namespace

void handle_interrupts() { platform_on_interrupt(clean_up_after_interrupt); }
