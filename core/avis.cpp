#include "core/avis.h"

#include <cstring>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/trace.h"

namespace {

ListeAvis& Liste() {
    static ListeAvis liste;
    return liste;
}

// erreur.log may be unwritable (a full disk is one of the faults told here):
// the warning is still listed.
void Ecrit_Log(const std::string& ligne) {
    if (Repertoire_Application[0] == '\0') return;
    std::string chemin(Repertoire_Application, strnlen(Repertoire_Application, sizeof Repertoire_Application));
    chemin += "\\erreur.log";
    HANDLE f = CreateFileA(chemin.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD ecrits = 0;
    Ecriture_Fichier_Trace(f, ligne.data(), static_cast<DWORD>(ligne.size()), &ecrits, nullptr, __FILE__,
                           __LINE__);
    CloseHandle(f);
}

// Top centre of the screen, over every window of the program.
void Montre_Fenetre() {
    if (!hWndAvis) {
        constexpr int LARGEUR = 560, HAUTEUR = 230;
        const int x = (GetSystemMetrics(SM_CXSCREEN) - LARGEUR) / 2;
        hWndAvis = CreateWindowExA(WS_EX_TOPMOST, "AvisWndClass", Texte_Programme(MSG_AVERTISSEMENT),
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, x > 0 ? x : 0,
                                   40, LARGEUR, HAUTEUR, nullptr, nullptr, hInstAppli, nullptr);
        if (!hWndAvis) return;
    }
    SendMessageA(hWndAvis, WM_COMMAND, AVIS_MISE_A_JOUR, 0);
}

}  // namespace

void Avis(const char* texte, const char* titre, UINT icone) {
    const std::string t = texte ? texte : "";
    const std::string c = titre ? titre : "";
    SYSTEMTIME maintenant;
    GetLocalTime(&maintenant);
    char date[16] = {}, heure[16] = {};
    Formate_Date_Heure(maintenant, date, heure);
    Ecrit_Log(Ligne_Avis_Log(date, heure, c, t));
    Liste().Ajoute(date, heure, c, t);
    // A test that stands in for the operator sees the warning as a box that
    // does not wait; no window is shown then, as no box is.
    if (Boite_Message_Observee(t.c_str(), c.c_str(), icone | MB_OK)) return;
    Montre_Fenetre();
}

const ListeAvis& Avis_En_Cours() { return Liste(); }

void Efface_Avis() { Liste().Efface(); }
