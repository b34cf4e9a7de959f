#include "core/fenetres.h"

#include "core/globals.h"
#include "core/procedures.h"

namespace {
constexpr unsigned VUE = FENETRE_VUE;
constexpr unsigned VUE_MIN = FENETRE_VUE | FENETRE_MINIMISE_TOUT;
}  // namespace

const FenetreDeclaree Table_Fenetres[] = {
    {"TTYWndClass", TTYWndProc, &hWndTTY, 105, 300, 0},
    {"RackVisuWndClass", nullptr, &hWndRackVisu, 402, 0, VUE_MIN},
    {"VEKMUZVisuWndClass", nullptr, &hWndVEKMUZVisu, 402, 0, VUE_MIN},
    {"GroupeVisuWndClass", GroupeVisuWndProc, &hWndGroupeVisu, 404, 0, VUE_MIN},
    {"ControleVisuWndClass", nullptr, &hWndControleVisu, 404, 0, VUE_MIN},
    {"TopVisuWndClass", nullptr, &hWndTopVisu, 404, 0, VUE_MIN},
    {"MonoVisuWndClass", nullptr, &hWndMonoVisu, 404, 0, VUE},
    {"AlarmeWndClass", nullptr, &hWndAlarme, 119, 0, VUE},
    {"AvertissementWndClass", AvertissementWndProc, &hWndAvertissement, 120, 0, VUE},
    {"NORVAWndClass", nullptr, &hWndNORVA, 120, 0, VUE_MIN},
    {"DEBUGNORVAWndClass", nullptr, &hWndDEBUGNORVA, 120, 0, VUE},
    {"CIRCULANTWndClass", nullptr, &hWndCIRCULANT, 120, 0, VUE},
    {"ARVELWndClass", ARVELWndProc, &hWndARVEL, 120, 0, VUE},
    {"CONFIGWndClass", nullptr, &hWndCONFIG, 120, 0, VUE},
    {"DEBUGARVELWndClass", DEBUGARVELWndProc, &hWndDEBUGARVEL, 120, 0, VUE},
    {"TYPETRAITEMENTWndClass", TYPETRAITEMENTWndProc, &hWndTYPETRAITEMENT, 120, 0, 0},
    {"PointMesureVisuWndClass", nullptr, &hWndPointMesureVisu, 120, 0, VUE},
    {"OPENGLWndClass", nullptr, &hWndOPENGL, 120, 0, 0},
    {"FeuilleTraitementWndClass", nullptr, &hWndFeuilleTraitement, 404, 301, VUE_MIN},
    {"ChoixTraitementVisuWndClass", nullptr, &hWndChoixTraitementVisu, 120, 0, VUE},
    {"OptionGraphiqueClass", nullptr, &hWndOptionGraphique, 120, 0, VUE},
    {"SelectionRefClass", nullptr, &hWndSelectionRef, 120, 0, VUE},
    {"MORTANVisuClass", nullptr, &hWndMORTANVisu, 120, 0, VUE_MIN},
    {"VARDELLEVisuClass", nullptr, &hWndVARDELLEVisu, 120, 0, VUE_MIN},
    {"QUELMDebugClass", nullptr, &hWndQUELMDebug, 120, 0, 0},
};

const int NOMBRE_FENETRES = static_cast<int>(sizeof Table_Fenetres / sizeof Table_Fenetres[0]);

int Enregistre_Classes(HINSTANCE instance) {
    for (int i = 0; i < NOMBRE_FENETRES; ++i) {
        const FenetreDeclaree& f = Table_Fenetres[i];
        WNDCLASSA wc{};
        wc.lpfnWndProc = f.procedure ? f.procedure : Procedure_Attente;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(f.icone));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszMenuName = f.menu ? MAKEINTRESOURCEA(f.menu) : nullptr;
        wc.lpszClassName = f.classe;
        if (!RegisterClassA(&wc)) {
            for (int j = i - 1; j >= 0; --j) UnregisterClassA(Table_Fenetres[j].classe, instance);
            return 0;
        }
    }
    return 1;
}

LRESULT CALLBACK Procedure_Attente(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY) {
        for (int i = 0; i < NOMBRE_FENETRES; ++i) {
            HWND* global = Table_Fenetres[i].handle;
            if (*global == h) *global = nullptr;
        }
    }
    return DefWindowProcA(h, m, w, l);
}

void Toutes_Vues_Absentes() {
    for (int i = 0; i < NOMBRE_FENETRES; ++i)
        if (Table_Fenetres[i].drapeaux & FENETRE_VUE) *Table_Fenetres[i].handle = nullptr;
}

void Minimise_Tout() {
    for (int i = 0; i < NOMBRE_FENETRES; ++i) {
        const FenetreDeclaree& f = Table_Fenetres[i];
        if (!(f.drapeaux & FENETRE_MINIMISE_TOUT)) continue;
        HWND h = *f.handle;
        if (h && !IsIconic(h)) ShowWindow(h, SW_MINIMIZE);
    }
}
