/* Answers a window of the installer as a user would: waits for a visible window that shows
   WORDS (in its title or in any of its controls), writes that text on standard output in UTF-8,
   and presses the button with the control ID BUTTON (1 OK or Next, 2 Cancel, 4 Retry, 6 Yes,
   7 No; 0 presses none). Ends with status 1 if no such window appears within 30 seconds, or if
   it still shows the words 10 seconds after the press.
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
  for (int tries = 0; tries < 300 && search.window == NULL; ++tries) {
    find_window(&search);
    if (search.window == NULL) Sleep(100);
  }
  if (search.window == NULL) {
    fputs("answer-dialog.exe: no window shows the words\n", stderr);
    return 1;
  }
  char text[8192];
  if (WideCharToMultiByte(CP_UTF8, 0, search.text, -1, text, sizeof text, NULL, NULL) > 0)
    printf("%s\n", text);
  if (button == 0) return 0;
  /* A page that has just appeared may not take a button yet: pressed again while it shows the
     words. */
  for (int presses = 0; presses < 10 && search.window != NULL; ++presses) {
    Sleep(500);
    PostMessageW(search.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 (LPARAM)GetDlgItem(search.window, button));
    Sleep(500);
    find_window(&search);
  }
  if (search.window != NULL) {
    fputs("answer-dialog.exe: the window does not take the button\n", stderr);
    return 1;
  }
  return 0;
}
