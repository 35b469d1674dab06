#include <clocale>

#include "console.h"
#include "dialogue.h"

int main() {
  // The result does not matter: numbers are read and written in the classic locale anyway.
  std::setlocale(LC_ALL, "Russian");
  const Console console = open_console();
  const int status = run_dialogue(console.in, console.out, console.err, console.charset);
  wait_for_key();
  return status;
}
