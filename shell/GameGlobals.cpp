/*
 * Defines the two shared values once, for every screen to link against.
 */
#include "shell/GameGlobals.h"

int MUSIC = 1;
int SELECTED_CHAR = 0;
