#include "sites/bridges/site_dialogues.h"

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/lecteur_ini.h"
#include "core/param.h"
#include "core/porte.h"
#include "views/common/dialogue.h"

namespace {

// The state of one run of an offset or threshold dialog.
struct DialogueSite {
    SitePont* moteur;
    GenreDialogue genre;
    const EcrivainReglages* ecrit;
    // What each box showed: only a box whose text the operator changed is
    // read at "Valider".
    BoitesMontrees boites;
};

const std::vector<ChampDialogue>& Champs(const DialogueSite& s) {
    return Champs_Dialogue(*s.moteur->profil, s.genre);
}

void Montre_Date(HWND d, const DialogueSite& s) {
    const QuelmSite& q = s.moteur->site;
    const bool offset = s.genre == GenreDialogue::Offset;
    const std::string texte = std::string(offset ? q.heure_offset : q.heure_seuil) + "  " +
                              (offset ? q.date_offset : q.date_seuil);
    SetDlgItemTextA(d, SITE_DLG_DATE, texte.c_str());
}

// Every box as the site file keeps its value, and the date and time of the
// values in use.
void Montre_Boites(HWND d, DialogueSite& s) {
    for (const ChampDialogue& c : Champs(s)) {
        const BoiteSite b = Boite_Champ(*s.moteur, c);
        if (b.nombre)
            s.boites.Montre_Nombre(d, c.controle, b.valeur);
        else
            s.boites.Montre(d, c.controle, b.texte);
    }
    Montre_Date(d, s);
}

// "Valider": the boxes the operator changed, each read whole; refused, none
// is taken and each refused box shows again what it showed; taken, their
// keys are written, and only once the site file holds them are they in use.
void Valide(HWND d, DialogueSite& s) {
    const std::vector<ChampDialogue>& champs = Champs(s);
    std::vector<SaisieSite> saisies;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        if (!s.boites.Changee(d, champs[i].controle)) continue;
        double x = 0.0;
        const bool nombre = Lit_Boite_Nombre(d, champs[i].controle, x);
        saisies.push_back({i, nombre, x});
    }
    if (saisies.empty()) return;
    const ProfilSite& p = *s.moteur->profil;
    const ValidationSite v = Valide_Saisies(p, s.genre, saisies);
    if (!v.refus.empty()) {
        SaisiesRefusees refus(d);
        for (std::size_t i : v.refus) {
            const ChampDialogue& c = champs[i];
            s.boites.Montre(d, c.controle, s.boites.Montree(c.controle));
            refus.Ajoute(Nom_Bornes(c.libelle, Bornes_Reel_Site(c.champ)),
                         GetDlgItem(d, c.controle));
        }
        refus.Dit();
        return;
    }
    const ParamBlock* q = pParam;
    std::vector<CleIni> cles;
    Ecrit_Reglages(p, s.genre, v, q->Texte_Date, q->Texte_Heure,
                   [&cles](const char* section, const char* cle, const char* valeur) {
                       cles.push_back({section, cle, valeur});
                       return true;
                   });
    // Not written, nothing changes: the values in use stay the file's, the
    // boxes keep what was typed.
    if (!*s.ecrit || !(*s.ecrit)(d, cles)) return;
    Applique_Validation(*s.moteur, s.genre, v, q->Texte_Date, q->Texte_Heure);
    for (const auto& [position, valeur] : v.valeurs)
        s.boites.Montre_Nombre(d, champs[position].controle, valeur);
    Montre_Date(d, s);
}

INT_PTR CALLBACK Dialogue_Site_Proc(HWND d, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(d, DWLP_USER, l);
    auto* s = reinterpret_cast<DialogueSite*>(GetWindowLongPtrA(d, DWLP_USER));
    if (!s) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        Montre_Boites(d, *s);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case SITE_DLG_VALIDER:
            Valide(d, *s);
            break;
        case SITE_DLG_ANNULER:
            // Back to what the file keeps; what was typed is dropped.
            Montre_Boites(d, *s);
            break;
        case SITE_DLG_SORTIR:
        case SITE_DLG_FERMER:
            // Only "Valider" writes: what was typed since is dropped.
            EndDialog(d, 1);
            break;
        case SITE_DLG_RAZ:
            // The thresholds to 0 in the boxes, taken as any entry by
            // "Valider".
            if (s->genre == GenreDialogue::Seuil && s->moteur->profil->dialogue_seuil_raz)
                for (const ChampDialogue& c : Champs(*s)) SetDlgItemTextA(d, c.controle, "0");
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR Ouvre_Dialogue_Site(HWND fenetre, SitePont& moteur, GenreDialogue genre, const char* modele,
                            const EcrivainReglages& ecrit) {
    // Without an operator the site's offsets and thresholds stay as they are.
    if (!Action_Operateur()) return DIALOGUE_NON_OUVERT;
    LPCDLGTEMPLATEA t = Modele_Dialogue(modele);
    if (!t || !moteur.profil) return -1;
    DialogueSite etat{&moteur, genre, &ecrit, {}};
    return Porte_Dialogue(Module_Programme(), t, fenetre, Dialogue_Site_Proc,
                          reinterpret_cast<LPARAM>(&etat));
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
