#include "console.h"
#include "dialogue.h"
#include "options.h"

int main(int argc, char* argv[]) {
  const Console console = open_console();
  const Option option = option_in(argc, argv, command_line_words());
  // An option's text is all there is to read: no prompt, no input and no closing wait.
  if (option != Option::none) {
    return show_option(option, command_line_words(), console.out, console.err, console.charset);
  }
  const int status = run_dialogue(console.in, console.out, console.err, console.charset);
  wait_for_key();
  return status;
}
