// The program's side of the notice table (core/abonnements.h): windows
// subscribe by their handle, events are told by window messages.  A window is
// told only while it is the program's window of its kind (its handle global
// holds it): a window the program let go of hears nothing, as before the
// table.
#pragma once
#include <windows.h>

#include <cstddef>

#include "core/abonnements.h"

// At a window's creation: its lines, at the order of its class in the window
// list.  Nothing for a class that is not in the list.
void Abonne(HWND h, const Abonnement* liste, std::size_t n);
template <std::size_t N>
void Abonne(HWND h, const Abonnement (&liste)[N]) {
    Abonne(h, liste, N);
}
// The same for a window standing in for one of class `classe` (a test's spy
// put in that window's handle global).
void Abonne_Comme(const char* classe, HWND h, const Abonnement* liste, std::size_t n);
template <std::size_t N>
void Abonne_Comme(const char* classe, HWND h, const Abonnement (&liste)[N]) {
    Abonne_Comme(classe, h, liste, N);
}
// At the window's destruction.
void Desabonne(HWND h);

// Sends the event's message to each subscriber in turn (SendMessage: each has
// handled its notice before the next is told).  Returns how many were told.
int Publie(Annonce e, LPARAM rack = 0);
// Posts it instead, for what must run after the current message.
int Publie_Differe(Annonce e, LPARAM rack = 0);
