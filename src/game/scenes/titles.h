// The pictures at start-up and the closing picture. Each call returns when its last picture is gone.
#pragma once

// Starts the title song even when "-notitles" leaves the pictures out.
void show_titles();

void show_order_form();
