// Not built yet.
#include "menus/dispatch.h"

void ClickDispatch() {}
