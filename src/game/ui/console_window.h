// The console: a window that slides down over whatever is shown, with the latest lines of the log.
#pragma once

void con_showup();
