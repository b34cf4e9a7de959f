// Every window class of the program, one row each, in the order the classes
// are registered.  The window table (core/fenetres.cpp), the handle globals
// (core/globals.h) and the procedure declarations (core/procedures.h) are all
// expanded from this list, so a new window is one row here plus its own files.
//
// FENETRE(class, procedure, handle global, icon, class menu (0: none), flags, order)
// A window with no behaviour of its own (the bridge sites' debug window) has
// Procedure_Attente (core/fenetres.h).
//
// The flags are those of core/fenetres.h: VUE (handle cleared when the
// controller starts), VUE_MIN (that, and minimised by minimise-all), 0.
// The order places the window among the subscribers of an event
// (core/abonnements.h): a smaller order is told first, equal orders in the
// order they subscribed.  It is stated here, not taken from the order the
// windows happen to be created in, so the fan-out of a cycle is the same
// whatever the operator opened first.  0 for the windows that hear no event.
#pragma once

#define LISTE_FENETRES(FENETRE)                                                                      \
    FENETRE("TTYWndClass", TTYWndProc, hWndTTY, 105, 300, 0, 1)                                       \
    FENETRE("RackVisuWndClass", RackVisuWndProc, hWndRackVisu, 402, 0, VUE_MIN, 10)                   \
    FENETRE("VEKMUZVisuWndClass", VEKMUZVisuWndProc, hWndVEKMUZVisu, 402, 0, VUE_MIN, 20)             \
    FENETRE("GroupeVisuWndClass", GroupeVisuWndProc, hWndGroupeVisu, 404, 0, VUE_MIN, 30)             \
    FENETRE("ControleVisuWndClass", ControleVisuWndProc, hWndControleVisu, 404, 0, VUE_MIN, 80)       \
    FENETRE("TopVisuWndClass", TopVisuWndProc, hWndTopVisu, 404, 0, VUE_MIN, 0)                       \
    FENETRE("MonoVisuWndClass", MonoVisuWndProc, hWndMonoVisu, 404, 0, VUE, 90)                       \
    FENETRE("AlarmeWndClass", AlarmeWndProc, hWndAlarme, 119, 0, VUE, 0)                              \
    FENETRE("AvertissementWndClass", AvertissementWndProc, hWndAvertissement, 120, 0, VUE, 0)         \
    FENETRE("NORVAWndClass", NORVAWndProc, hWndNORVA, 120, 0, VUE_MIN, 60)                            \
    FENETRE("DEBUGNORVAWndClass", DEBUGNORVAWndProc, hWndDEBUGNORVA, 120, 0, VUE, 0)                  \
    FENETRE("CIRCULANTWndClass", CIRCULANTWndProc, hWndCIRCULANT, 120, 0, VUE, 0)                     \
    FENETRE("ARVELWndClass", ARVELWndProc, hWndARVEL, 120, 0, VUE, 70)                                \
    FENETRE("CONFIGWndClass", CONFIGWndProc, hWndCONFIG, 120, 0, VUE, 0)                              \
    FENETRE("DEBUGARVELWndClass", DEBUGARVELWndProc, hWndDEBUGARVEL, 120, 0, VUE, 0)                  \
    FENETRE("TYPETRAITEMENTWndClass", TYPETRAITEMENTWndProc, hWndTYPETRAITEMENT, 120, 0, 0, 0)        \
    FENETRE("PointMesureVisuWndClass", PointMesureVisuWndProc, hWndPointMesureVisu, 120, 0, VUE, 0)   \
    FENETRE("OPENGLWndClass", OPENGLWndProc, hWndOPENGL, 120, 0, 0, 0)                                \
    FENETRE("FeuilleTraitementWndClass", FeuilleTraitementWndProc, hWndFeuilleTraitement, 404, 301,  \
            VUE_MIN, 100)                                                                             \
    FENETRE("ChoixTraitementVisuWndClass", ChoixTraitementVisuWndProc, hWndChoixTraitementVisu, 120, \
            0, VUE, 0)                                                                                \
    FENETRE("OptionGraphiqueClass", OptionGraphiqueWndProc, hWndOptionGraphique, 120, 0, VUE, 0)      \
    FENETRE("SelectionRefClass", SelectionRefWndProc, hWndSelectionRef, 120, 0, VUE, 0)               \
    FENETRE("MORTANVisuClass", MORTANVisuWndProc, hWndMORTANVisu, 120, 0, VUE_MIN, 40)                \
    FENETRE("VARDELLEVisuClass", VARDELLEVisuWndProc, hWndVARDELLEVisu, 120, 0, VUE_MIN, 50)          \
    FENETRE("QUELMDebugClass", Procedure_Attente, hWndQUELMDebug, 120, 0, 0, 0)                       \
    /* Not a view: warnings raised before the start-up command are kept. */                           \
    FENETRE("AvisWndClass", AvisWndProc, hWndAvis, 120, 0, 0, 0)
