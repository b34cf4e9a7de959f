#include "sites/bridges/site_dialogues.h"

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/param.h"
#include "core/porte.h"
#include "views/common/dialogue.h"

namespace {

SitePont* Moteur_Courant = nullptr;
GenreDialogue Genre_Courant = GenreDialogue::Offset;

const std::vector<ChampDialogue>& Champs(const SitePont& e) {
    return Genre_Courant == GenreDialogue::Offset ? e.profil->dialogue_offset
                                                  : e.profil->dialogue_seuil;
}

void Montre_Champs(HWND d, const SitePont& e, int chiffres = 4) {
    const std::vector<std::string> textes =
        Textes_Dialogue(e.site, *e.profil, Genre_Courant, chiffres);
    const std::vector<ChampDialogue>& champs = Champs(e);
    for (std::size_t i = 0; i < champs.size() && i < textes.size(); ++i)
        SetDlgItemTextA(d, champs[i].controle, textes[i].c_str());
}

void Montre_Date(HWND d, const SitePont& e) {
    const QuelmSite& s = e.site;
    const bool offset = Genre_Courant == GenreDialogue::Offset;
    const std::string texte = std::string(offset ? s.heure_offset : s.heure_seuil) + "  " +
                              (offset ? s.date_offset : s.date_seuil);
    SetDlgItemTextA(d, SITE_DLG_DATE, texte.c_str());
}

// Nothing taken: each refused field shows its value again, and the operator
// is told which, by the labels he sees and the bounds the site file is read
// back with.
void Refuse_Champs(HWND d, const SitePont& e, const std::vector<std::size_t>& refus) {
    const std::vector<std::string> textes = Textes_Dialogue(e.site, *e.profil, Genre_Courant);
    const std::vector<ChampDialogue>& champs = Champs(e);
    std::string libelles;
    for (std::size_t i : refus) {
        if (i >= champs.size() || i >= textes.size()) continue;
        SetDlgItemTextA(d, champs[i].controle, textes[i].c_str());
        libelles += (libelles.empty() ? "" : " ") + Nom_Bornes(champs[i].libelle, Bornes_Reel_Site(champs[i].champ));
    }
    Saisie_Refusee(d, libelles);
    if (!refus.empty() && refus[0] < champs.size()) {
        HWND premier = GetDlgItem(d, champs[refus[0]].controle);
        SetFocus(premier);
        SendMessageA(premier, EM_SETSEL, 0, -1);
    }
}

}  // namespace

void Prepare_Dialogue_Site(SitePont* moteur, GenreDialogue genre) {
    Moteur_Courant = moteur;
    Genre_Courant = genre;
}

INT_PTR CALLBACK Dialogue_Site_Proc(HWND d, UINT message, WPARAM w, LPARAM) {
    SitePont* e = Moteur_Courant;
    if (!e || !e->profil) return FALSE;
    const ParamBlock* p = pParam;
    switch (message) {
    case WM_INITDIALOG:
        Ouvre_Dialogue(e->site, Genre_Courant, p->Texte_Date, p->Texte_Heure);
        Montre_Champs(d, *e);
        Montre_Date(d, *e);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case SITE_DLG_VALIDER: {
            std::vector<std::string> textes;
            for (const ChampDialogue& c : Champs(*e)) {
                char texte[256] = {};
                GetDlgItemTextA(d, c.controle, texte, sizeof texte);
                textes.push_back(texte);
            }
            const std::vector<std::size_t> refus =
                Valide_Textes_Dialogue(e->site, *e->profil, Genre_Courant, textes, p->Texte_Date, p->Texte_Heure);
            if (!refus.empty()) Refuse_Champs(d, *e, refus);
            Montre_Date(d, *e);
            break;
        }
        case SITE_DLG_SORTIR:
            Sortie_Dialogue(e->site, *e->profil, Genre_Courant);
            EndDialog(d, 1);
            break;
        case SITE_DLG_ANNULER:
            Annule_Dialogue(e->site, *e->profil, Genre_Courant);
            Montre_Champs(d, *e);
            Montre_Date(d, *e);
            break;
        case SITE_DLG_FERMER:
            EndDialog(d, 1);
            break;
        case SITE_DLG_RAZ:
            if (Genre_Courant == GenreDialogue::Seuil && Raz_Dialogue_Seuil(e->site, *e->profil))
                Montre_Champs(d, *e, 6);
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR Ouvre_Dialogue_Site(HWND fenetre, SitePont& moteur, GenreDialogue genre,
                            const char* modele) {
    // Without an operator the site's offsets and thresholds stay as they are.
    if (!Action_Operateur()) return DIALOGUE_NON_OUVERT;
    LPCDLGTEMPLATEA t = Modele_Dialogue(modele);
    if (!t) return -1;
    Prepare_Dialogue_Site(&moteur, genre);
    const INT_PTR r = Porte_Dialogue(Module_Programme(), t, fenetre, Dialogue_Site_Proc, 0);
    Prepare_Dialogue_Site(nullptr, genre);
    return r;
}

namespace {

INT_PTR CALLBACK A_Propos_Proc(HWND d, UINT message, WPARAM w, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) EndDialog(d, IDOK);
    return TRUE;
}

}  // namespace

void A_Propos_Site(HWND fenetre, const char* modele) {
    Ouvre_Dialogue_Vue(fenetre, modele, A_Propos_Proc);
}
