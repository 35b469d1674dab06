#include "console.h"
#include "dialogue.h"

int main() {
  const Console console = open_console();
  const int status = run_dialogue(console.in, console.out, console.err, console.charset);
  wait_for_key();
  return status;
}
