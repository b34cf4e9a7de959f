// Figures for the soak benchmark (bench/soak).  Only when the environment
// variable TARVANE_CHIFFRES names a file does the controller append to it:
//   - once, when the first acquisition cycle has handed its values to the
//     views: the time (Unix ms) and the time since the process was created;
//   - then once a minute: the cycles run, the wall and CPU time of the cycle
//     handler (the notices to every open view included), the CPU time of the
//     whole interface thread per cycle (the drawing that follows included),
//     the process's handles, GDI and USER objects.
// Without the variable these calls return at once and nothing is written.
#pragma once

// Around each WM_TIMER of the acquisition cycle.
void Chiffres_Debut_Cycle();
void Chiffres_Fin_Cycle();
