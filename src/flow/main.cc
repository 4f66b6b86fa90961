// quorvane: the avatar-creation chapter of Quorvane Annals: The Lower Vault.
// It takes no options; everything happens on the console.
#include "console/platform.h"
#include "console/tone.h"
#include "flow/creation.h"
#include "sheet/sheet_file.h"

namespace {
// Runs in the signal handler: only what is safe there.
void clean_up_after_interrupt() {
  stop_sound();
  remove_temporary_sheet();
}
}  // namespace

int main() {
  platform_console_setup();
  platform_on_interrupt(clean_up_after_interrupt);
  int status = run_creation();
  platform_console_restore();
  return status;
}
