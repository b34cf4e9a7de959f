#include "app/entree.h"

#include "app/globals.h"
#include "app/maree_controleur.h"
#include "app/param.h"
#include "app/procedures.h"
#include "app/noms_fichiers.h"
#include "app/trace.h"
#include "fem/calcul3d.h"
#include "tide/maree_rapport.h"

const ClasseFenetre Table_Classes[NOMBRE_CLASSES] = {
    {"TTYWndClass", TTYWndProc, 105, 300},
    {"RackVisuWndClass", RackVisuWndProc, 402, 0},
    {"VEKMUZVisuWndClass", VEKMUZVisuWndProc, 402, 0},
    {"GroupeVisuWndClass", GroupeVisuWndProc, 404, 0},
    {"ControleVisuWndClass", ControleVisuWndProc, 404, 0},
    {"TopVisuWndClass", TopVisuWndProc, 404, 0},
    {"MonoVisuWndClass", MonoVisuWndProc, 404, 0},
    {"AlarmeWndClass", AlarmeWndProc, 119, 0},
    {"AvertissementWndClass", AvertissementWndProc, 120, 0},
    {"NORVAWndClass", NORVAWndProc, 120, 0},
    {"DEBUGNORVAWndClass", DEBUGNORVAWndProc, 120, 0},
    {"CIRCULANTWndClass", CIRCULANTWndProc, 120, 0},
    {"ARVELWndClass", ARVELWndProc, 120, 0},
    {"CONFIGWndClass", CONFIGWndProc, 120, 0},
    {"DEBUGARVELWndClass", DEBUGARVELWndProc, 120, 0},
    {"TYPETRAITEMENTWndClass", TYPETRAITEMENTWndProc, 120, 0},
    {"PointMesureVisuWndClass", PointMesureVisuWndProc, 120, 0},
    {"OPENGLWndClass", OPENGLWndProc, 120, 0},
    {"FeuilleTraitementWndClass", FeuilleTraitementWndProc, 404, 301},
    {"ChoixTraitementVisuWndClass", ChoixTraitementVisuWndProc, 120, 0},
    {"OptionGraphiqueClass", OptionGraphiqueWndProc, 120, 0},
    {"SelectionRefClass", SelectionRefWndProc, 120, 0},
    {"MORTANVisuClass", MORTANVisuWndProc, 120, 0},
    {"VARDELLEVisuClass", VARDELLEVisuWndProc, 120, 0},
    {"QUELMDebugClass", QUELMDebugWndProc, 120, 0},
};

char Titre_Controleur[64] = "";

namespace {
void Rapport_Solveur(const char* fichier, int ligne, const char* variable, int genre, float valeur) {
    Message_Erreur_Ligne(nullptr, fichier, ligne, variable, genre, valeur);
}
}  // namespace

void Raccorde_Services() {
    // The surface solver has no window of its own: its reports go to the
    // program's error box.
    Rapport_Erreur_Calcul3D = Rapport_Solveur;
    // Nor has the tide computation: its reports go to the error log and,
    // once per cause, to the screen.
    Rapport_Erreur_Maree = Rapport_Maree_Programme;
}

int Tarvane_WinMain(HINSTANCE instance, HINSTANCE precedente, LPSTR, int affichage) {
    if (precedente == nullptr) {
        if (!InitApplication(instance)) return 0;
    }
    hInstAppli = instance;
    Raccorde_Services();
    hWndTTY = InitInstance(instance, affichage);
    if (!hWndTTY) return 0;
    return Boucle_Messages();
}

int Boucle_Messages() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The confirmed quit asks for the parameter record to go; it goes only
    // here, once no message queued for a view can reach it any more.
    if (Liberation_ParamBlock_Demandee) Libere_ParamBlock_Fin();
    return static_cast<int>(msg.wParam);
}

int InitApplication(HINSTANCE instance) {
    if (!Active_Instance_Precedente()) return 0;
    Copie_Bornee(Titre_Controleur, sizeof Titre_Controleur, "Tarvane");

    for (int i = 0; i < NOMBRE_CLASSES; ++i) {
        const ClasseFenetre& c = Table_Classes[i];
        WNDCLASSA wc{};
        wc.style = 0;
        wc.lpfnWndProc = c.procedure;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(c.icone));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszMenuName = c.menu ? MAKEINTRESOURCEA(c.menu) : nullptr;
        wc.lpszClassName = c.nom;
        if (!RegisterClassA(&wc)) {
            for (int j = i - 1; j >= 0; --j) UnregisterClassA(Table_Classes[j].nom, instance);
            return 0;
        }
    }
    return 1;
}

int Active_Instance_Precedente() {
    HWND trouve = FindWindowA("TTYWndClass", nullptr);
    if (!trouve) return 1;
    HWND popup = GetLastActivePopup(trouve);
    if (!popup) popup = trouve;
    if (IsIconic(trouve)) ShowWindow(trouve, SW_RESTORE);
    SetForegroundWindow(popup);
    return 0;
}

HWND InitInstance(HINSTANCE instance, int affichage) {
    pParam = Cree_ParamBlock(instance);
    if (!pParam) return nullptr;
    HWND h = CreateWindowExA(0, "TTYWndClass", Titre_Controleur,
                             WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX,
                             CW_USEDEFAULT, CW_USEDEFAULT, 760, 590, nullptr, nullptr, instance,
                             nullptr);
    if (!h) return nullptr;
    ShowWindow(h, affichage);
    UpdateWindow(h);
    return h;
}
