/* Answers a window of the installer as a user would: waits for a visible window that shows
   WORDS (in its title or in any of its controls), writes that text on standard output in UTF-8,
   and presses the button with the control ID BUTTON (1 OK or Next, 2 Cancel, 4 Retry, 6 Yes,
   7 No; 0 presses none). Ends with status 1 if no such window appears within 120 seconds (Wine
   on a busy machine can take long to draw a page), or if it still shows the words after four
   presses.
   Usage: answer-dialog.exe WORDS BUTTON */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

struct search {
  const wchar_t *words;
  HWND window;
  wchar_t text[2048];
};

static int shows_words(HWND control, struct search *search) {
  wchar_t text[2048];
  if (GetWindowTextW(control, text, 2048) > 0 && wcsstr(text, search->words) != NULL) {
    wcscpy(search->text, text);
    return 1;
  }
  return 0;
}

static BOOL CALLBACK look_at_control(HWND control, LPARAM data) {
  return !shows_words(control, (struct search *)data);
}

static BOOL CALLBACK look_at_window(HWND window, LPARAM data) {
  struct search *search = (struct search *)data;
  if (!IsWindowVisible(window)) return TRUE;
  search->text[0] = L'\0';
  if (!shows_words(window, search)) EnumChildWindows(window, look_at_control, data);
  if (search->text[0] == L'\0') return TRUE;
  search->window = window;
  return FALSE;
}

/* msvcrt's wide output speaks the C locale, which has no Cyrillic. */
static void put_utf8(FILE *stream, const wchar_t *text) {
  char bytes[8192];
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL) > 0)
    fputs(bytes, stream);
}

static void find_window(struct search *search) {
  search->window = NULL;
  EnumWindows(look_at_window, (LPARAM)search);
}

int wmain(int argc, wchar_t **argv) {
  if (argc != 3) {
    fputs("usage: answer-dialog.exe WORDS BUTTON\n", stderr);
    return 2;
  }
  struct search search = {argv[1], NULL, {0}};
  int button = _wtoi(argv[2]);
  for (int tries = 0; tries < 1200 && search.window == NULL; ++tries) {
    find_window(&search);
    if (search.window == NULL) Sleep(100);
  }
  if (search.window == NULL) {
    fputs("answer-dialog.exe: no window shows the words ", stderr);
    put_utf8(stderr, search.words);
    fputs("\n", stderr);
    return 1;
  }
  put_utf8(stdout, search.text);
  fputs("\n", stdout);
  if (button == 0) return 0;
  /* A page that has just appeared may not take a button yet, so it is pressed again while the
     words stay; but only after five seconds, since a second press on a page that was merely slow
     to go would answer the next one too. */
  for (int presses = 0; presses < 4 && search.window != NULL; ++presses) {
    Sleep(500);
    PostMessageW(search.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 (LPARAM)GetDlgItem(search.window, button));
    for (int tries = 0; tries < 50 && search.window != NULL; ++tries) {
      Sleep(100);
      find_window(&search);
    }
  }
  if (search.window != NULL) {
    fprintf(stderr, "answer-dialog.exe: the window does not take button %d: ", button);
    put_utf8(stderr, search.words);
    fputs("\n", stderr);
    return 1;
  }
  return 0;
}
