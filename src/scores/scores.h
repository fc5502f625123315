// The high-score menus and the online submission, as the scene owns and drives them.
#pragma once

#include "scores/conn_thread.h"
#include "scores/exit_game_menu.h"
#include "scores/record_input_menu.h"
#include "scores/records_menu.h"
