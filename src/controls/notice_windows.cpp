/*
 * Opens a text window, holds it until the dialog key wait returns, then closes it.
 */
#include "controls/notice_windows.h"

#include "core/key_input.h"
#include "gfx/widgets.h"

namespace quelm {

namespace {

const char kRefusal[5][27] = {
    "       ERROR WINDOW       ", "   This function is not   ", " allowed during receiving.", "-",
    "Press any key to continue.",
};

}  // namespace

void noticeWindow(const char* lines, int x, int y, int count) {
  OpenTextWindow(lines, x, y, count);
  // An extended key sends 0 first; its second byte left unread would reach the next key wait as a
  // key of its own.
  if (waitDialogKey() == 0) waitDialogKey();
  CloseTextWindow();
}

void showRefusalWindow() { noticeWindow(&kRefusal[0][0], 65, 220, 5); }

}  // namespace quelm
