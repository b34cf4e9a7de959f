// What the system said of a failure, for the messages that tell it: a file
// made read-only, held by another program or on a full disk fails for
// different reasons, and the operator must read the one that happened.
#pragma once
#include <string>

// The system's text of `code` (GetLastError) in its own language, followed by
// the code: "Access denied (erreur du système 5)".  Code 0: a failure the
// system gave no code for, said so.
std::string Texte_Erreur_Systeme(unsigned long code);
