#pragma once

class TZorvak;

// For a test of the built program, which no test framework drives (morandel.exe under Wine):
// with MORANDEL_RUN_REPORT naming a file, each run of the button writes to it what the window
// then shows, as "summary=", "lines=", "first=" and "last=" lines (UTF-8). Without the variable
// nothing is connected. A file that can't be written is left alone: the window goes on as ever.
void reportRunsIfAsked(TZorvak& window);
