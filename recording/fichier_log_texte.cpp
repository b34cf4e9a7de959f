#include "recording/fichier_log_texte.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "recording/fichier_resultat_texte.h"
#include "sensors/acquisition_plan.h"
#include "core/nombres.h"
#include "core/noms_fichiers.h"
#include "core/texte.h"

namespace {

// Beyond any installation's sensor count: a damaged count cannot make the
// reader loop for long.
constexpr int MAX_ENTREES = 100 * MAX_RESEAUX_RECORDS;

std::string Nom(const char* champ, std::size_t taille) {
    return std::string(champ, strnlen(champ, taille));
}

int Borne(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }

int Nb_Racks(const InstallConfig* config) {
    return config ? Borne(config->Nb_Racks, MAX_RACKS_RECORDS) : 0;
}
int Nb_Reseaux(const InstallConfig* config) {
    return config ? Borne(config->Nb_Reseaux, MAX_RESEAUX_RECORDS) : 0;
}

class Ecrivain {
public:
    void section(const char* nom) { texte_ += std::string("[") + nom + "]\r\n"; }
    void cle(const std::string& cle, const std::string& valeur) {
        texte_ += cle + "=" + valeur + "\r\n";
    }
    void cle(const std::string& cle, long long valeur) { this->cle(cle, std::to_string(valeur)); }
    std::string texte_;
};

int Entier(const std::string& texte) { return std::atoi(texte.c_str()); }

// Cells of an entry "(a;b;c;...;)": at most 10, else none.
int Cellules_Entree(const std::string& valeur, char cellules[][TAILLE_CHAMP]) {
    if (valeur.empty() || valeur[0] != '(') return -1;
    std::string corps = valeur;
    if (!corps.empty() && corps.back() == ')') corps.pop_back();
    std::vector<char> ligne(corps.begin(), corps.end());
    ligne.push_back('\0');
    return Decoupe_Champs(ligne.data(), cellules, 1, 10);
}

}  // namespace

std::string Texte_Fichier_Log(const ParamBlock& p, const InstallConfig* config,
                              RackRecord* const* racks, NetworkRecord* const* reseaux) {
    Ecrivain e;
    e.section("PARAMETRES");
    for (const Reglage& r : Table_Reglages()) {
        if (r.cle_etat) e.cle(r.cle_etat, Texte_Reglage_Etat(p, r));
    }

    const int nb_racks = racks ? Nb_Racks(config) : 0;
    e.section("ETAT_IO_RACK");
    for (int r = 1; r <= nb_racks; ++r) {
        const RackRecord* rack = racks[r];
        e.cle("Etat_Input_" + std::to_string(r), rack ? rack->Etat_Input : 0);
        e.cle("Etat_Output_" + std::to_string(r), rack ? rack->Etat_Output : 0);
    }

    const int nb_reseaux = reseaux ? Nb_Reseaux(config) : 0;
    e.section("TOPZERO_RESEAUX");
    const std::string date = Nom(p.TopZeroDate, sizeof p.TopZeroDate);
    const std::string heure = Nom(p.TopZeroHeure, sizeof p.TopZeroHeure);
    e.cle("TopZeroDate", date.size() == 10 ? date : std::string());
    e.cle("TopZeroHeure", heure.size() == 8 ? heure : std::string());
    int k = 0;
    for (int n = 1; n <= nb_reseaux; ++n) {
        const NetworkRecord* reseau = reseaux[n];
        if (!reseau) continue;
        for (int s = 1; s <= Borne(reseau->nb_capteurs, MAX_CAPTEURS_RECORDS); ++s) {
            const SensorRecord& c = reseau->capteur[s];
            e.cle("TZ_" + std::to_string(++k),
                  "(" + std::to_string(n) + ";" + std::to_string(s) + ";" +
                      Nom(c.libelle, sizeof c.libelle) + ";" + std::to_string(c.type) + ";" +
                      Texte_Nombre_General(c.ref_topzero_1[1], 10) + ";" +
                      Texte_Nombre_General(c.ref_topzero_2[1], 10) + ";)");
        }
    }
    e.cle("Nbres_capteurs", k);

    e.section("CAPTEURS_ACTIFS_RESEAUX");
    k = 0;
    for (int n = 1; n <= nb_reseaux; ++n) {
        const NetworkRecord* reseau = reseaux[n];
        if (!reseau) continue;
        for (int s = 1; s <= Borne(reseau->nb_capteurs, MAX_CAPTEURS_RECORDS); ++s) {
            const SensorRecord& c = reseau->capteur[s];
            int32_t type = 0;
            if (c.rack >= 1 && c.rack <= nb_racks && racks[c.rack] && c.voie >= 0 &&
                c.voie <= MAX_VOIES) {
                type = racks[c.rack]->Voie[c.voie].Type;
            }
            e.cle("CA_" + std::to_string(++k), "(" + std::to_string(n) + ";" + std::to_string(s) +
                                                   ";" + Nom(c.libelle, sizeof c.libelle) + ";" +
                                                   std::to_string(type) + ";)");
        }
    }
    e.cle("Nbres_capteurs", k);

    e.section("ACTIFS_RACKS");
    for (int r = 1; r <= nb_racks; ++r) {
        e.cle("AR_" + std::to_string(r), racks[r] ? racks[r]->Etat_Rack : 0);
    }
    return e.texte_;
}

LecteurIni Lecteur_Texte(const std::string& texte) { return Lecteur_Texte_Ini(texte, TAILLE_VALEUR_ETAT); }

namespace {

// The folder of the last run: the stored path less its name's components,
// the last one and one more per sub-folder the base name names.  Empty when
// the path has no folder.
std::string Dossier_Stocke(const std::string& chemin, const std::string& seul) {
    std::size_t composants = 1;
    for (char c : seul) composants += (c == '\\' || c == '/') ? 1 : 0;
    std::size_t fin = chemin.size();
    for (; composants > 0; --composants) {
        const std::size_t barre = fin == 0 ? std::string::npos : chemin.find_last_of("\\/", fin - 1);
        if (barre == std::string::npos) return std::string();
        fin = barre;
    }
    return chemin.substr(0, fin + 1);
}

void Noms_Jour(ParamBlock& p, const std::string& seul, const std::string& nom, const std::string& chemin) {
    Copie_Bornee(p.NomFichier_Seul, sizeof p.NomFichier_Seul, seul.c_str());
    Copie_Bornee(p.NomFichier, sizeof p.NomFichier, nom.c_str());
    Copie_Bornee(p.Chemin_NomFichier, sizeof p.Chemin_NomFichier, chemin.c_str());
}

}  // namespace

void Noms_Par_Defaut(ParamBlock& p, const std::string& client,
                     const std::string& repertoire_defaut, int jour, int mois, int annee,
                     std::vector<FauteLecture>* refus) {
    // The customer's text names the file, in the default folder or a
    // sub-folder of it.
    RefusNom pourquoi = Refus_Nom(client);
    std::string seul = client + ".TXT";
    std::string nom = Nom_Date(seul, jour, mois, annee);
    if (pourquoi == RefusNom::Aucun && Chemin_Dans(repertoire_defaut, nom).empty())
        pourquoi = RefusNom::Trop_Long;
    if (pourquoi != RefusNom::Aucun) {
        if (refus)
            refus->push_back(Faute_Nom(std::string(p.Chemin_Param_Ini, strnlen(p.Chemin_Param_Ini, sizeof p.Chemin_Param_Ini)),
                                       "Client", client, pourquoi));
        seul = ".TXT";
        nom = Nom_Date(seul, jour, mois, annee);
    }
    Noms_Jour(p, seul, nom, Chemin_Dans(repertoire_defaut, nom));
}

void Lit_Parametres_Etat(const LecteurIni& lire, ParamBlock& p, const std::string& client,
                         const std::string& repertoire_defaut, int jour, int mois, int annee,
                         double tick_s, std::vector<std::string>* hors_bornes, bool garde_absents,
                         std::vector<FauteLecture>* noms_refuses) {
    const char* S = "PARAMETRES";
    const auto refuse = [noms_refuses](const char* cle, const std::string& valeur, RefusNom pourquoi) {
        if (noms_refuses) noms_refuses->push_back(Faute_Nom("", cle, valeur, pourquoi));
    };
    // A name of the results folder or of a sub-folder, never one outside it:
    // "..\\..\\windows\\win.TXT" would send the records elsewhere.
    const std::string seul = lire(S, "NomFichier_Seul");
    RefusNom pourquoi = Refus_Nom(seul);
    if (pourquoi != RefusNom::Aucun) refuse("NomFichier_Seul", seul, pourquoi);
    bool garde = pourquoi == RefusNom::Aucun && !seul.empty();
    if (garde) {
        const std::string nom = Nom_Date(seul, jour, mois, annee);
        // The folder of the last run, whatever the length of the name that
        // followed it; the default folder when there is none or the path
        // would not fit.
        const std::string dossier = Dossier_Stocke(lire(S, "Chemin&NomFichier"), seul);
        std::string chemin = dossier.empty() ? std::string() : Chemin_Dans(dossier, nom);
        if (chemin.empty()) chemin = Chemin_Dans(repertoire_defaut, nom);
        if (chemin.empty()) {
            refuse("NomFichier_Seul", seul, RefusNom::Trop_Long);
            garde = false;
        } else {
            Noms_Jour(p, seul, nom, chemin);
        }
    }
    if (!garde) Noms_Par_Defaut(p, client, repertoire_defaut, jour, mois, annee, noms_refuses);

    for (const Reglage& r : Table_Reglages()) {
        if (!r.cle_etat || (r.drapeaux & (REGLAGE_ETAT_NOM | REGLAGE_ETAT_DECIDE))) continue;
        std::string texte = lire(S, r.cle_etat);
        if (texte.empty() && garde_absents) continue;
        if (r.drapeaux & REGLAGE_NOM) {
            const RefusNom refus_nom = Refus_Nom(texte);
            if (refus_nom != RefusNom::Aucun) {
                refuse(r.cle_etat, texte, refus_nom);
                texte = r.defaut;
            }
        }
        if (!Valeur_Dans_Bornes(r, texte)) {
            if (hors_bornes) hors_bornes->push_back(r.cle_etat);
            texte = r.defaut;
        }
        Affecte_Reglage(p, r, texte);
    }
    Fixe_Periode_Acq(p, p.Periode_Acq, tick_s);
    p.Base_Temps = std::atoi(p.Timing_bases_String);
    p.SauveParametres = 1;
}

bool Etat_Endommage(const LecteurIni& lire, const InstallConfig* config) {
    const std::string sauve = lire("PARAMETRES", "SauveParametres");
    char* fin = nullptr;
    std::strtol(sauve.c_str(), &fin, 10);
    if (sauve.empty() || fin == sauve.c_str()) return true;
    // The writer always ends with these; a file cut short lacks them.
    if (lire("TOPZERO_RESEAUX", "Nbres_capteurs").empty()) return true;
    if (lire("CAPTEURS_ACTIFS_RESEAUX", "Nbres_capteurs").empty()) return true;
    for (int r = 1; r <= Nb_Racks(config); ++r) {
        if (lire("ACTIFS_RACKS", ("AR_" + std::to_string(r)).c_str()).empty()) return true;
    }
    return false;
}

void Lit_Etat_Racks(const LecteurIni& lire, const InstallConfig* config, RackRecord* const* racks) {
    if (!racks) return;
    for (int r = 1; r <= Nb_Racks(config); ++r) {
        RackRecord* rack = racks[r];
        if (!rack) continue;
        rack->Etat_Input = Entier(lire("ETAT_IO_RACK", ("Etat_Input_" + std::to_string(r)).c_str()));
        rack->Etat_Output = Entier(lire("ETAT_IO_RACK", ("Etat_Output_" + std::to_string(r)).c_str()));
    }
}

void Lit_Actifs_Racks(const LecteurIni& lire, const InstallConfig* config, RackRecord* const* racks) {
    if (!racks) return;
    for (int r = 1; r <= Nb_Racks(config); ++r) {
        if (racks[r]) racks[r]->Etat_Rack = Entier(lire("ACTIFS_RACKS", ("AR_" + std::to_string(r)).c_str()));
    }
}

namespace {

SensorRecord* Capteur_Entree(const InstallConfig* config, NetworkRecord* const* reseaux,
                             char cellules[][TAILLE_CHAMP], int nb) {
    if (nb < 3) return nullptr;
    const int n = std::atoi(cellules[0]);
    const int s = std::atoi(cellules[1]);
    if (n < 1 || n > Nb_Reseaux(config) || !reseaux[n]) return nullptr;
    NetworkRecord* reseau = reseaux[n];
    if (s < 1 || s > Borne(reseau->nb_capteurs, MAX_CAPTEURS_RECORDS)) return nullptr;
    SensorRecord& c = reseau->capteur[s];
    if (Nom(c.libelle, sizeof c.libelle) != cellules[2]) return nullptr;
    return &c;
}

int Nb_Entrees(const LecteurIni& lire, const char* section) {
    return Borne(Entier(lire(section, "Nbres_capteurs")), MAX_ENTREES);
}

}  // namespace

std::vector<int> Lit_Capteurs_Actifs(const LecteurIni& lire, const InstallConfig* config,
                                     RackRecord* const* racks, NetworkRecord* const* reseaux) {
    std::vector<int> modifies;
    if (!racks || !reseaux) return modifies;
    const char* S = "CAPTEURS_ACTIFS_RESEAUX";
    const int nb = Nb_Entrees(lire, S);
    for (int k = 1; k <= nb; ++k) {
        char cellules[10][TAILLE_CHAMP];
        const int n = Cellules_Entree(lire(S, ("CA_" + std::to_string(k)).c_str()), cellules);
        if (n < 4) continue;
        SensorRecord* c = Capteur_Entree(config, reseaux, cellules, n);
        if (!c) continue;
        if (c->rack < 1 || c->rack > Nb_Racks(config) || !racks[c->rack]) continue;
        if (c->voie < 0 || c->voie > MAX_VOIES) continue;
        // Only switching the channel off or back on: a stored type the
        // installation does not give this channel would change its columns
        // and its conversion.
        ChannelRecord& voie = racks[c->rack]->Voie[c->voie];
        const int32_t type = std::atoi(cellules[3]);
        if (type != 0 && type != voie.Type) continue;
        voie.Type = type;
        modifies.push_back(c->rack);
    }
    return modifies;
}

bool Lit_TopZero(const LecteurIni& lire, const InstallConfig* config, NetworkRecord* const* reseaux,
                 std::string& date, std::string& heure, std::vector<std::string>* refusees) {
    const char* S = "TOPZERO_RESEAUX";
    date = lire(S, "TopZeroDate");
    if (date.size() != 10) date.clear();
    heure = lire(S, "TopZeroHeure");
    if (heure.size() != 8) heure.clear();
    if (!reseaux) return true;

    // One entry that no longer matches (a sensor relabelled during
    // maintenance) must not cost every other sensor its reference.
    bool toutes = true;
    const int nb = Nb_Entrees(lire, S);
    for (int k = 1; k <= nb; ++k) {
        const std::string cle = "TZ_" + std::to_string(k);
        char cellules[10][TAILLE_CHAMP];
        const int n = Cellules_Entree(lire(S, cle.c_str()), cellules);
        SensorRecord* c = n >= 6 ? Capteur_Entree(config, reseaux, cellules, n) : nullptr;
        if (!c || c->type != std::atoi(cellules[3])) {
            toutes = false;
            if (refusees) refusees->push_back(n >= 3 && cellules[2][0] ? std::string(cellules[2]) : cle);
            continue;
        }
        c->ref_topzero_1[1] = std::atof(cellules[4]);
        c->ref_topzero_2[1] = std::atof(cellules[5]);
    }
    return toutes;
}

std::string Ligne_Erreur_Log(const char* date, const char* heure, const char* texte, int code) {
    return std::string(date ? date : "") + "\t" + (heure ? heure : "") + "\t" + (texte ? texte : "") +
           ":" + std::to_string(code) + "\n";
}
