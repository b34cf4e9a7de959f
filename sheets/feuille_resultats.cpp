// Results files of the sheet window: the operator's toggle, the day's files
// of the sheets that record while the group view records, the header and the
// record lines of every recording sheet, and the save-threshold test.
//
// Each recording sheet has its own file, its own count and, for the day's
// file, its own change of day: what happens to one (a sheet chosen in the
// list, a file that fails) changes nothing for the others.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ajout_entier.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/noms_systeme.h"
#include "core/param.h"
#include "recording/choix_fichier.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_resultat_texte.h"
#include "recording/fichiers_programme.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/relecture_fichier.h"
#include "sheets/resultats_feuille.h"

namespace {

FichierResultatsFeuille Fichiers[NB_FEUILLES];
// What was last told of each sheet's name taken (its rank and who has its
// own name): told once, again only when that changes.
std::string Nom_Pris_Dit[NB_FEUILLES];

SheetRecord* Feuille(int s) {
    return s >= 0 && s < NB_FEUILLES ? Table_Feuilles[s] : nullptr;
}

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

// A path that would not fit its field is left empty, never cut: cut, it
// would name another file.
void Copie(char* cible, std::size_t taille, const std::string& texte) {
    if (texte.size() < taille)
        std::memcpy(cible, texte.c_str(), texte.size() + 1);
    else if (taille > 0)
        cible[0] = '\0';
}

void Coche(HWND h, bool coche) {
    const Etat_Fenetre_Feuilles* e = Etat_Feuilles(h);
    if (e && e->Menu_Feuilles)
        CheckMenuItem(e->Menu_Feuilles, FT_ENREGISTREMENT_RESULTATS,
                      MF_BYCOMMAND | (coche ? MF_CHECKED : MF_UNCHECKED));
}

OperationsResultatsFeuille Operations() {
    OperationsResultatsFeuille o;
    o.ouvre = [](const std::string& chemin, bool& cree) -> void* {
        HANDLE h = Ouvre_Fichier_Ajout(chemin.c_str(), &cree, Debut_Entete_Resultats_Feuille);
        return h == INVALID_HANDLE_VALUE ? nullptr : h;
    };
    o.ajoute = [](void* fichier, const std::vector<std::string>& morceaux, unsigned long& code) {
        return Ajoute_Entier(static_cast<HANDLE>(fichier), morceaux, __FILE__, __LINE__, &code);
    };
    o.erreur_ouverture = [](const std::string& chemin) { return Erreur_Ouverture_Ajout(chemin); };
    o.ferme = [](void* fichier) { CloseHandle(static_cast<HANDLE>(fichier)); };
    o.retire_si_vide = [](const std::string& chemin) {
        WIN32_FILE_ATTRIBUTE_DATA a;
        if (GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &a) && a.nFileSizeHigh == 0 &&
            a.nFileSizeLow == 0)
            DeleteFileA(chemin.c_str());
    };
    return o;
}

// The file is closed and marked so (a null handle): no later line can reach
// an object that reuses the closed handle's value.
void Ferme(int slot) {
    if (SheetRecord* f = Feuille(slot)) Ferme_Fichier_Feuille(Fichiers[slot], f->fichier_resultats, Operations());
}

std::string Entete(const SheetRecord& f) {
    return Entete_Resultats(f, Champ(pParam->Texte_Date, sizeof pParam->Texte_Date).c_str(),
                            Champ(pParam->Texte_Heure, sizeof pParam->Texte_Heure).c_str(),
                            Capteurs_Partages());
}

std::string Qui_Feuille(const SheetRecord& f) {
    char qui[TAILLE_TEXTE_FEUILLE + 128];
    std::snprintf(qui, sizeof qui, Texte_Programme(MSG_FICHIER_DE_FEUILLE),
                  Champ(f.chemin_fe, sizeof f.chemin_fe).c_str());
    return qui;
}

// The files the program writes beside the day's file, for the day of the
// parameter block.
std::vector<FichierPris> Fichiers_Programme() {
    const ParamBlock* p = pParam;
    return Fichiers_Jour_Programme(p->Jour, p->Mois, p->Annee);
}

// The day's path of `slot`: the sheet's name, apart from the program's files
// and the files the other recording sheets hold, its rank among the sheets
// of its name given by the order of their sheet files (the slot's order for
// one file opened twice).
CheminJourChoisi Chemin_Jour_Feuille(int slot, const std::vector<FichierPris>& programme) {
    const ParamBlock* p = pParam;
    const SheetRecord& f = *Feuille(slot);
    const std::string nom = Champ(f.nom_fe, sizeof f.nom_fe);
    const std::string fe = Champ(f.chemin_fe, sizeof f.chemin_fe);
    DemandeCheminJour d;
    d.chemin = [&](int rang) {
        return Chemin_Fichier_Jour_Feuille(
            Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier),
            Champ(p->NomFichier, sizeof p->NomFichier),
            Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul), p->Jour, p->Mois, p->Annee, nom,
            rang);
    };
    d.actuel = Fichiers[slot].chemin;
    d.programme = programme;
    d.meme = Meme_Nom_Fichier;
    std::vector<std::pair<std::string, int>> devant;
    for (int s = 0; s < NB_FEUILLES; ++s) {
        const SheetRecord* autre = Feuille(s);
        if (s == slot || !autre || autre->active != 1) continue;
        if (Feuille_Enregistre(autre) && !Fichiers[s].chemin.empty())
            d.feuilles.push_back({Fichiers[s].chemin, Qui_Feuille(*autre)});
        if (!Meme_Nom_Fichier(Champ(autre->nom_fe, sizeof autre->nom_fe), nom)) continue;
        const std::string fe_autre = Champ(autre->chemin_fe, sizeof autre->chemin_fe);
        const int ordre = Compare_Noms_Fichiers(fe_autre, fe);
        if (ordre < 0 || (ordre == 0 && s < slot)) devant.emplace_back(fe_autre, s);
    }
    std::sort(devant.begin(), devant.end(), [](const auto& a, const auto& b) {
        const int ordre = Compare_Noms_Fichiers(a.first, b.first);
        return ordre != 0 ? ordre < 0 : a.second < b.second;
    });
    for (const auto& a : devant) d.devant.push_back(Qui_Feuille(*Feuille(a.second)));
    return Choix_Chemin_Jour(d);
}

// A sheet whose own name is taken writes under another rank: told once (at
// the recording's start, or when the sheet starts recording), naming where
// its records go and who has its name.
void Dit_Nom_Pris(int slot, const CheminJourChoisi& c) {
    if (c.rang == 1 || c.qui.empty() || c.chemin.empty()) {
        if (c.rang == 1) Nom_Pris_Dit[slot].clear();
        return;
    }
    const std::string cle = std::to_string(c.rang) + "\n" + c.qui;
    if (Nom_Pris_Dit[slot] == cle) return;
    Nom_Pris_Dit[slot] = cle;
    const SheetRecord& f = *Feuille(slot);
    char texte[4 * TAILLE_TEXTE_FEUILLE + 256];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_FEUILLE_NOM_PRIS),
                  Champ(f.chemin_fe, sizeof f.chemin_fe).c_str(), c.chemin.c_str(), c.propre.c_str(), c.qui.c_str());
    Avis(texte);
}

// A new day's file, as the controller names it for the others: its path
// while a recording runs, and its name.
void Nomme_Fichier_Traitement(const std::string& chemin) {
    ParamBlock* p = pParam;
    if (p->Sauvegarde_Active == 1) Copie(p->Chemin_Fichier_TM, sizeof p->Chemin_Fichier_TM, chemin);
    const std::size_t barre = chemin.find_last_of("\\/");
    Copie(p->NomFichier_Traitement, sizeof p->NomFichier_Traitement,
          barre == std::string::npos ? chemin : chemin.substr(barre + 1));
}

// `slot` records into its day's file: the one it holds while it is still the
// day's, else the day's file opened (a new day, or a file that could not be
// opened, tried again).  A sheet without a name (a new one still in the
// wizard) gets none, and a sheet that records into the file the operator
// chose keeps it.
void Fichier_Jour(int slot, const std::vector<FichierPris>& programme = Fichiers_Programme()) {
    SheetRecord* f = Feuille(slot);
    if (!f || f->active != 1 || f->nom_fe[0] == '\0') return;
    FichierResultatsFeuille& e = Fichiers[slot];
    if (f->enregistrement == 1 && !e.du_jour) return;
    f->enregistrement = 1;
    const ParamBlock* p = pParam;
    const CheminJourChoisi choisi = Chemin_Jour_Feuille(slot, programme);
    const std::string& chemin = choisi.chemin;
    Dit_Nom_Pris(slot, choisi);
    const bool nouveau = chemin != e.chemin || !f->fichier_resultats;
    // A loss under way at the change of day is told closed on the old day's
    // file before anything of the new one.
    Annonce_Ecriture(Prend_Fichier_Jour(e, f->fichier_resultats, {p->Jour, p->Mois, p->Annee},
                                        chemin, Operations()));
    std::memset(f->chemin_resultats, 0, sizeof f->chemin_resultats);
    Copie(f->chemin_resultats, sizeof f->chemin_resultats, chemin);
    if (nouveau && f->fichier_resultats) Nomme_Fichier_Traitement(chemin);
}

// One record line to every recording sheet, each numbered by its own count,
// each whole or lost on its own; the losses are told without a box.
void Ecrit_Lignes() {
    // A replayed record carries the replayed line's date and time, and no
    // number of its own.
    const bool simulation = pParam->Mode_Simulation_Fichier == 1;
    const std::string date =
        simulation ? Champ(Colonnes_Relecture[1].texte, sizeof Colonnes_Relecture[1].texte)
                   : Champ(pParam->Texte_Date, sizeof pParam->Texte_Date);
    const std::string heure =
        simulation ? Champ(Colonnes_Relecture[2].texte, sizeof Colonnes_Relecture[2].texte)
                   : Champ(pParam->Texte_Heure, sizeof pParam->Texte_Heure);
    const OperationsResultatsFeuille ops = Operations();
    for (int s = 0; s < NB_FEUILLES; ++s) {
        SheetRecord* f = Feuille(s);
        if (!Feuille_Enregistre(f)) continue;
        const auto entete = [f] { return Entete(*f); };
        const auto ligne = [&](uint32_t numero) {
            return Ligne_Resultats(*f, simulation ? std::string() : std::to_string(numero), date.c_str(),
                                   heure.c_str());
        };
        Annonce_Ecriture(
            Ecrit_Enregistrement_Feuille(Fichiers[s], f->fichier_resultats, entete, ligne, date, heure, ops));
    }
}

void Bascule_Enregistrement(HWND h) {
    SheetRecord* f = Feuille(Feuille_Affichee);
    if (!f) return;
    FichierResultatsFeuille& e = Fichiers[Feuille_Affichee];
    if (f->enregistrement == 0) {
        char chemin[TAILLE_CHEMIN_CHOIX] = {};
        // Cancelled, or nobody to choose: the sheet does not record.
        if (Choix_Fichier_Texte(h, 0, chemin) != 0 || chemin[0] == '\0' ||
            std::strlen(chemin) >= sizeof f->chemin_resultats) {
            Coche(h, false);
            return;
        }
        Ferme(Feuille_Affichee);
        const bool arrete = e.arrete;
        e = FichierResultatsFeuille{};
        e.arrete = arrete;
        e.chemin = chemin;
        std::memcpy(f->chemin_resultats, chemin, std::strlen(chemin) + 1);
        // The operator's own file keeps every byte: only one of the
        // program's results files is repaired.
        HANDLE fichier = Ouvre_Fichier_Choisi(chemin, Debut_Entete_Resultats_Feuille, &e.fin_de_ligne_due);
        if (fichier == INVALID_HANDLE_VALUE) {
            // The operator chose the file: he is told at once, and the
            // sheet does not record.
            Coche(h, false);
            Boite_Message(h, D3[70], "", MB_OK);
            return;
        }
        // The header comes with the first record, never alone.
        f->fichier_resultats = fichier;
        f->enregistrement = 1;
        Coche(h, true);
        return;
    }
    Ferme(Feuille_Affichee);
    // A day's file the operator stops is not given back to the sheet before
    // the next recording.
    const bool arrete = e.arrete || e.du_jour;
    e = FichierResultatsFeuille{};
    e.arrete = arrete;
    std::memset(f->chemin_resultats, 0, sizeof f->chemin_resultats);
    Coche(h, false);
    f->enregistrement = 0;
}

// The start of a recording: the sheet shown records into its day's file.  A
// file that cannot be opened is not told here (the start may be the
// restore's, with nobody there): the sheet records, and its file is tried
// again at every record due, whose loss is told.
void Depart_Enregistrement(HWND h) {
    // Every start, the operator's, the restore's or the circulation's,
    // opens a new block in each day's file, numbered from 1 again, as in
    // the daily file: a recording the program ended by itself left them
    // open.
    for (FichierResultatsFeuille& e : Fichiers) {
        e.arrete = false;
        if (e.du_jour) e.compteur = 0;
    }
    Fichier_Jour(Feuille_Affichee);
    const SheetRecord* f = Feuille(Feuille_Affichee);
    Coche(h, f && f->enregistrement == 1);
}

// The stop of a recording: every day's file is closed and its sheet stops
// recording; a file the operator chose stays his.
void Arret_Enregistrement(HWND h) {
    for (int s = 0; s < NB_FEUILLES; ++s) {
        FichierResultatsFeuille& e = Fichiers[s];
        e.arrete = false;
        SheetRecord* f = Feuille(s);
        if (!f || !e.du_jour) continue;
        Ferme(s);
        f->enregistrement = 0;
    }
    const SheetRecord* f = Feuille(Feuille_Affichee);
    Coche(h, f && f->enregistrement == 1);
}

}  // namespace

void Enregistre_Resultats_Feuilles(HWND h) {
    ParamBlock* p = pParam;
    if (!p) return;
    // The sheet shown records too: one chosen in the list, saved from the
    // wizard or left shown by a close gets its day's file.  The others go on
    // in theirs.
    // The program's own files, once for the record: every sheet keeps out
    // of them.
    const std::vector<FichierPris> programme = Fichiers_Programme();
    const SheetRecord* affichee = Feuille(Feuille_Affichee);
    if (affichee && affichee->enregistrement == 0 && !Fichiers[Feuille_Affichee].arrete) {
        Fichier_Jour(Feuille_Affichee, programme);
        if (affichee->enregistrement == 1 && h) Coche(h, true);
    }
    for (int s = 0; s < NB_FEUILLES; ++s)
        if (Feuille_Enregistre(Feuille(s)) && Fichiers[s].du_jour) Fichier_Jour(s, programme);
    if (p->Type_Sauvegarde_Traitement == 0) {
        p->Seuil_Depasse = Seuil_Sauvegarde_Depasse(Table_Feuilles) ? 1 : 0;
        if (p->Seuil_Depasse == 0) return;
    }
    Ecrit_Lignes();
}

bool Commande_Resultats(HWND h, int id) {
    switch (id) {
    case FT_ENREGISTREMENT_RESULTATS:
        Bascule_Enregistrement(h);
        return true;
    case FT_OUVRE_FICHIER_JOUR:
        Depart_Enregistrement(h);
        return true;
    case FT_FERME_FICHIER_JOUR:
        Arret_Enregistrement(h);
        return true;
    case FT_ENTETE_RESULTATS:
        // The sheet shown records; its next line comes after a header.
        if (SheetRecord* f = Feuille(Feuille_Affichee)) {
            f->enregistrement = 1;
            Fichiers[Feuille_Affichee].compteur = 0;
        }
        return true;
    case FT_ECRIT_RESULTATS:
    case FT_ECRIT_LIGNE_RESULTATS:
        Ecrit_Lignes();
        return true;
    case FT_TYPE_SAUVEGARDE:
        Dialogue_Type_Sauvegarde(h);  // without an operator: threshold and type unchanged
        return true;
    case FT_TEST_SEUIL_SAUVEGARDE:
        pParam->Seuil_Depasse = Seuil_Sauvegarde_Depasse(Table_Feuilles) ? 1 : 0;
        return true;
    default:
        return false;
    }
}

std::vector<FichierPris> Fichiers_Feuilles_Ouvertes() {
    std::vector<FichierPris> tenus;
    for (int s = 0; s < NB_FEUILLES; ++s) {
        const SheetRecord* f = Feuille(s);
        if (!f || f->active != 1) continue;
        char qui[TAILLE_TEXTE_FEUILLE + 128];
        std::snprintf(qui, sizeof qui, Texte_Programme(MSG_FEUILLE_OUVERTE), Champ(f->nom_fe, sizeof f->nom_fe).c_str());
        tenus.push_back({Champ(f->chemin_fe, sizeof f->chemin_fe), qui, true});
        if (Feuille_Enregistre(f) && !Fichiers[s].chemin.empty()) tenus.push_back({Fichiers[s].chemin, Qui_Feuille(*f)});
    }
    const std::string relu = Fichier_Relu();
    if (!relu.empty()) tenus.push_back({relu, Texte_Programme(MSG_FICHIER_RELU)});
    return tenus;
}

const FichierResultatsFeuille& Fichier_Resultats_Feuille(int slot) {
    static const FichierResultatsFeuille hors_table;
    return slot >= 0 && slot < NB_FEUILLES ? Fichiers[slot] : hors_table;
}

void Ferme_Resultats_Feuille(int slot) { Ferme(slot); }

void Nouveau_Bloc_Resultats(int slot) {
    if (slot >= 0 && slot < NB_FEUILLES && Feuille_Enregistre(Feuille(slot))) Fichiers[slot].compteur = 0;
}

void Oublie_Resultats_Feuille(int slot) {
    if (slot < 0 || slot >= NB_FEUILLES) return;
    Ferme(slot);
    Fichiers[slot] = FichierResultatsFeuille{};
    Nom_Pris_Dit[slot].clear();
}
