// The five front-end menus the scene owns and drives.
#pragma once

#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/start_game_menu.h"
