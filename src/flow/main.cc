// quorvane: the avatar-creation chapter of Quorvane Annals: The Lower Vault.
// It takes no options; everything happens on the console.
#include "console/platform.h"
#include "flow/creation.h"
#include "flow/interrupts.h"
#include "sound/tone.h"

int main() {
  platform_fill_standard_descriptors();
  platform_console_setup();
  handle_interrupts();
  int status = run_creation();
  finish_sound();
  platform_console_restore();
  return status;
}
