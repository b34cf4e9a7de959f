#include "recording/fichier_log_texte.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <set>

#include "recording/fichier_resultat_texte.h"
#include "sensors/acquisition_plan.h"
#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "core/noms_fichiers.h"
#include "core/texte.h"
#include "sensors/types_capteurs.h"

namespace {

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

// A whole number and nothing else: "1,5" or "12abc" is no number, and a
// value beyond [min, max] is refused, never wrapped.  The writer puts no
// blank around a number, so a blank is no number either.
bool Entier_Strict(const std::string& texte, long long min, long long max, long long& valeur) {
    long long v = 0;
    if (texte.find_first_of(" \t") != std::string::npos || !Lit_Entier(texte, v) || v < min || v > max)
        return false;
    valeur = v;
    return true;
}

// A finite decimal number in the writer's forms (sign, digits, point,
// exponent) and nothing else.
bool Reel_Strict(const std::string& texte, double& valeur) {
    if (texte.empty() || texte.find_first_not_of("0123456789+-.eE") != std::string::npos ||
        texte.find_first_of("0123456789") == std::string::npos)
        return false;
    char* fin = nullptr;
    const double x = std::strtod(texte.c_str(), &fin);
    // Beyond a double it reads as infinite, refused; below, as the nearest
    // double, which is what the writer wrote.
    if (*fin != '\0' || !std::isfinite(x)) return false;
    valeur = x;
    return true;
}

void Ajoute(std::vector<std::string>* liste, const std::string& nom) {
    if (!liste) return;
    for (const std::string& n : *liste)
        if (n == nom) return;
    liste->push_back(nom);
}

// Cells of an entry "(a;b;c;...;)": at most 10, else none.  A value or a
// cell as long as the reading's buffers may have been cut: none either.
int Cellules_Entree(const std::string& valeur, char cellules[][TAILLE_CHAMP]) {
    if (valeur.empty() || valeur[0] != '(' || valeur.size() >= TAILLE_VALEUR_ETAT - 1) return -1;
    std::string corps = valeur;
    if (!corps.empty() && corps.back() == ')') corps.pop_back();
    std::vector<char> ligne(corps.begin(), corps.end());
    ligne.push_back('\0');
    const int n = Decoupe_Champs(ligne.data(), cellules, 1, 10);
    for (int i = 0; i < n; ++i)
        if (std::strlen(cellules[i]) >= TAILLE_CHAMP - 1) return -1;
    return n;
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

EtatLu::EtatLu(const std::string& texte) {
    const std::size_t fin = texte.rfind('\n');
    const std::size_t entieres = fin == std::string::npos ? 0 : fin + 1;
    coupe_ = entieres < texte.size();
    table_ = std::make_shared<const TexteIni>(Lit_Texte_Ini(texte.substr(0, entieres)));
}

std::string EtatLu::operator()(const char* section, const char* cle) const {
    return Valeur_Texte_Ini(*table_, section, cle).substr(0, TAILLE_VALEUR_ETAT - 1);
}

bool EtatLu::Present(const char* section, const char* cle) const {
    return Cle_Presente_Ini(*table_, section, cle);
}

std::vector<int> EtatLu::Numeros(const char* section, const char* prefixe) const {
    std::string tete = prefixe;
    for (char& c : tete) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<int> numeros;
    for (const std::string& cle : Cles_Section_Ini(*table_, section)) {
        if (cle.size() <= tete.size() || cle.compare(0, tete.size(), tete) != 0) continue;
        // As the key is looked up: "TZ_7", never "TZ_07" or "TZ_+7".
        const std::string chiffres = cle.substr(tete.size());
        long long k = 0;
        if (!std::isdigit(static_cast<unsigned char>(chiffres[0])) || chiffres[0] == '0' ||
            !Entier_Strict(chiffres, 1, MAX_ENTREES_ETAT, k))
            continue;
        numeros.push_back(static_cast<int>(k));
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

EtatLu Lecteur_Texte(const std::string& texte) { return EtatLu(texte); }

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
    std::string seul = client + ".TXT";
    RefusNom pourquoi = client.empty() ? RefusNom::Aucun : Refus_Nom_Jour(seul, jour, mois, annee);
    std::string nom = Nom_Date(seul, jour, mois, annee);
    // Every file named after the day's file must fit too: a name that left
    // the sheets' files no room would lose all their records.
    if (pourquoi == RefusNom::Aucun) Chemin_Jour_Et_Derives(repertoire_defaut, nom, &pourquoi);
    if (pourquoi != RefusNom::Aucun) {
        if (refus)
            refus->push_back(Faute_Nom(std::string(p.Chemin_Param_Ini, strnlen(p.Chemin_Param_Ini, sizeof p.Chemin_Param_Ini)),
                                       "Client", client, pourquoi));
        seul = ".TXT";
        nom = Nom_Date(seul, jour, mois, annee);
    }
    Noms_Jour(p, seul, nom, Chemin_Dans(repertoire_defaut, nom));
}

void Lit_Parametres_Etat(const EtatLu& lire, ParamBlock& p, const std::string& client,
                         const std::string& repertoire_defaut, int jour, int mois, int annee,
                         double tick_s, std::vector<std::string>* hors_bornes, bool garde_absents,
                         std::vector<std::string>* absents, std::vector<FauteLecture>* noms_refuses) {
    const char* S = "PARAMETRES";
    const auto refuse = [noms_refuses](const char* cle, const std::string& valeur, RefusNom pourquoi) {
        if (noms_refuses) noms_refuses->push_back(Faute_Nom("", cle, valeur, pourquoi));
    };
    // A name of the results folder or of a sub-folder, never one outside it:
    // "..\\..\\windows\\win.TXT" would send the records elsewhere.
    const std::string seul = lire(S, "NomFichier_Seul");
    RefusNom pourquoi = seul.empty() ? RefusNom::Aucun : Refus_Nom_Jour(seul, jour, mois, annee);
    if (pourquoi != RefusNom::Aucun) refuse("NomFichier_Seul", seul, pourquoi);
    bool garde = pourquoi == RefusNom::Aucun && !seul.empty();
    if (garde) {
        const std::string nom = Nom_Date(seul, jour, mois, annee);
        // The folder of the last run, whatever the length of the name that
        // followed it; the default folder when there is none or the path
        // would not fit.
        const std::string dossier = Dossier_Stocke(lire(S, "Chemin&NomFichier"), seul);
        RefusNom long_ = RefusNom::Aucun;
        std::string chemin = dossier.empty() ? std::string() : Chemin_Jour_Et_Derives(dossier, nom, &long_);
        if (chemin.empty()) chemin = Chemin_Jour_Et_Derives(repertoire_defaut, nom, &long_);
        if (chemin.empty()) {
            refuse("NomFichier_Seul", seul, long_);
            garde = false;
        } else {
            Noms_Jour(p, seul, nom, chemin);
        }
    }
    if (!garde) Noms_Par_Defaut(p, client, repertoire_defaut, jour, mois, annee, noms_refuses);

    for (const Reglage& r : Table_Reglages()) {
        if (!r.cle_etat || (r.drapeaux & (REGLAGE_ETAT_NOM | REGLAGE_ETAT_DECIDE))) continue;
        std::string texte = lire(S, r.cle_etat);
        // What the file lacks keeps what the installation gave; named when
        // the file is damaged (a whole file lacks nothing the program wrote).
        if (!lire.Present(S, r.cle_etat)) {
            if (garde_absents) Ajoute(absents, r.cle_etat);
            continue;
        }
        // A value refused keeps what the installation gave (PARAM.INI,
        // TRAITEMENT.INI, the start values): the settings table's default
        // would be a setting nobody chose, saved back at the next save.
        if (r.drapeaux & REGLAGE_NOM) {
            const RefusNom refus_nom = Refus_Nom(texte);
            if (refus_nom != RefusNom::Aucun) {
                refuse(r.cle_etat, texte, refus_nom);
                continue;
            }
        }
        // A text longer than its field would be read cut: another name.
        if (!Valeur_Dans_Bornes(r, texte) || (r.genre == GenreReglage::Texte && texte.size() >= r.taille)) {
            if (hors_bornes) hors_bornes->push_back(r.cle_etat);
            continue;
        }
        Affecte_Reglage(p, r, texte);
    }
    Fixe_Periode_Acq(p, p.Periode_Acq, tick_s);
    // Whole seconds, read whole as the files' numbers are; the view's
    // check then bounds what is no number (0) or out of its range.
    p.Base_Temps = std::trunc(Nombre_Base_Temps(p.Timing_bases_String));
    p.SauveParametres = 1;
}

bool Etat_Endommage(const EtatLu& etat, const InstallConfig* config) {
    if (etat.Coupe()) return true;
    if (etat("PARAMETRES", "SauveParametres").empty()) return true;
    // The writer always ends with these; a file cut short lacks them.
    if (!etat.Present("TOPZERO_RESEAUX", "Nbres_capteurs")) return true;
    if (!etat.Present("CAPTEURS_ACTIFS_RESEAUX", "Nbres_capteurs")) return true;
    for (int r = 1; r <= Nb_Racks(config); ++r) {
        if (!etat.Present("ACTIFS_RACKS", ("AR_" + std::to_string(r)).c_str())) return true;
    }
    return false;
}

SauveLu Lit_Sauve_Parametres(const EtatLu& etat, ParamBlock& p) {
    const std::string texte = etat("PARAMETRES", "SauveParametres");
    const Reglage* r = Reglage_Etat("SauveParametres");
    if (texte.empty() || r == nullptr) return SauveLu::Absent;
    if (!Valeur_Dans_Bornes(*r, texte)) return SauveLu::Refuse;
    Affecte_Reglage(p, *r, texte);
    return SauveLu::Lu;
}

namespace {

// A value of the file, or why it is kept: absent, or refused (which makes
// the file damaged).
bool Valeur_Entiere(const EtatLu& etat, const char* section, const std::string& cle, long long min,
                    long long max, long long& valeur, ManquesEtat* manques) {
    if (Entier_Strict(etat(section, cle.c_str()), min, max, valeur)) return true;
    if (manques) {
        if (etat.Present(section, cle.c_str())) manques->refus = true;
        Ajoute(&manques->valeurs, cle);
    }
    return false;
}

}  // namespace

std::vector<int> Lit_Etat_Racks(const EtatLu& etat, const InstallConfig* config, RackRecord* const* racks,
                                ManquesEtat* manques) {
    std::vector<int> lus;
    if (!racks) return lus;
    const char* S = "ETAT_IO_RACK";
    for (int r = 1; r <= Nb_Racks(config); ++r) {
        RackRecord* rack = racks[r];
        if (!rack) continue;
        // The output word carries the valve commands: a word beyond 32 bits
        // is no command, never wrapped into one.
        long long v = 0;
        bool lu = false;
        if (Valeur_Entiere(etat, S, "Etat_Input_" + std::to_string(r), INT32_MIN, INT32_MAX, v, manques)) {
            rack->Etat_Input = static_cast<int32_t>(v);
            lu = true;
        }
        if (Valeur_Entiere(etat, S, "Etat_Output_" + std::to_string(r), INT32_MIN, INT32_MAX, v, manques)) {
            rack->Etat_Output = static_cast<int32_t>(v);
            lu = true;
        }
        if (lu) lus.push_back(r);
    }
    return lus;
}

void Lit_Actifs_Racks(const EtatLu& etat, const InstallConfig* config, RackRecord* const* racks,
                      ManquesEtat* manques) {
    if (!racks) return;
    for (int r = 1; r <= Nb_Racks(config); ++r) {
        if (!racks[r]) continue;
        long long v = 0;
        const std::string cle = "AR_" + std::to_string(r);
        const bool lu = Valeur_Entiere(etat, "ACTIFS_RACKS", cle, 0, ETAT_RACK_DESACTIVE, v, manques);
        if (lu && (v == ETAT_RACK_ACTIF || v == ETAT_RACK_DECLENCHE || v == ETAT_RACK_DESACTIVE)) {
            racks[r]->Etat_Rack = static_cast<int32_t>(v);
        } else if (lu && manques) {
            manques->refus = true;
            Ajoute(&manques->valeurs, cle);
        }
    }
}

namespace {

SensorRecord* Capteur_Entree(const InstallConfig* config, NetworkRecord* const* reseaux,
                             char cellules[][TAILLE_CHAMP], int nb) {
    if (nb < 3) return nullptr;
    long long n = 0, s = 0;
    if (!Entier_Strict(cellules[0], 1, Nb_Reseaux(config), n) || !reseaux[n]) return nullptr;
    NetworkRecord* reseau = reseaux[n];
    if (!Entier_Strict(cellules[1], 1, Borne(reseau->nb_capteurs, MAX_CAPTEURS_RECORDS), s)) return nullptr;
    SensorRecord& c = reseau->capteur[s];
    if (Nom(c.libelle, sizeof c.libelle) != cellules[2]) return nullptr;
    return &c;
}

// The count a section states is only checked against its entries: a count
// cut, negative or wrong must not decide which entries are read.  A count
// the file lacks is the file's cut, told as such.
void Verifie_Compte(const EtatLu& etat, const char* section, std::size_t entrees, ManquesEtat* manques) {
    if (!manques || !etat.Present(section, "Nbres_capteurs")) return;
    long long n = 0;
    if (Entier_Strict(etat(section, "Nbres_capteurs"), 0, MAX_ENTREES_ETAT, n) &&
        static_cast<std::size_t>(n) == entrees)
        return;
    manques->refus = true;
    Ajoute(&manques->valeurs, std::string(section) + "/Nbres_capteurs");
}

// Each sensor slot of every network, with what to do for it.
template <typename F>
void Pour_Chaque_Capteur(const InstallConfig* config, NetworkRecord* const* reseaux, F f) {
    for (int n = 1; n <= Nb_Reseaux(config); ++n) {
        NetworkRecord* reseau = reseaux[n];
        if (!reseau) continue;
        for (int s = 1; s <= Borne(reseau->nb_capteurs, MAX_CAPTEURS_RECORDS); ++s) f(n, s, reseau->capteur[s]);
    }
}

}  // namespace

std::vector<int> Lit_Capteurs_Actifs(const EtatLu& etat, const InstallConfig* config,
                                     RackRecord* const* racks, NetworkRecord* const* reseaux,
                                     ManquesEtat* manques) {
    std::vector<int> modifies;
    if (!racks || !reseaux) return modifies;
    const char* S = "CAPTEURS_ACTIFS_RESEAUX";
    const std::vector<int> entrees = etat.Numeros(S, "CA_");
    Verifie_Compte(etat, S, entrees.size(), manques);
    std::set<const SensorRecord*> restaures;
    for (int k : entrees) {
        const std::string cle = "CA_" + std::to_string(k);
        char cellules[10][TAILLE_CHAMP];
        const int n = Cellules_Entree(etat(S, cle.c_str()), cellules);
        SensorRecord* c = n >= 4 ? Capteur_Entree(config, reseaux, cellules, n) : nullptr;
        // An entry cut, with too few or too many fields, or naming a sensor
        // the installation does not have where it says: not taken, and
        // named, or a channel switched off would come back on unsaid.
        if (!c) {
            if (manques) {
                manques->refus = true;
                Ajoute(&manques->valeurs, cle);
            }
            continue;
        }
        if (c->rack < 1 || c->rack > Nb_Racks(config) || !racks[c->rack]) continue;
        if (c->voie < 0 || c->voie > MAX_VOIES) continue;
        // Only switching the channel off or back on: a stored type the
        // installation does not give this channel would change its columns
        // and its conversion.
        ChannelRecord& voie = racks[c->rack]->Voie[c->voie];
        long long type = 0;
        if (!Entier_Strict(cellules[3], INT32_MIN, INT32_MAX, type) || (type != 0 && type != voie.Type)) {
            if (manques) manques->refus = true;
            continue;
        }
        voie.Type = static_cast<int32_t>(type);
        modifies.push_back(c->rack);
        restaures.insert(c);
    }
    if (manques) {
        Pour_Chaque_Capteur(config, reseaux, [&](int, int, const SensorRecord& c) {
            if (c.rack < 1 || c.rack > Nb_Racks(config) || !racks[c.rack] || c.voie < 0 || c.voie > MAX_VOIES)
                return;
            if (!restaures.count(&c))
                Ajoute(&manques->voies, Nom(c.libelle, sizeof c.libelle));
        });
    }
    return modifies;
}

bool Lit_TopZero(const EtatLu& etat, const InstallConfig* config, NetworkRecord* const* reseaux,
                 std::string& date, std::string& heure, std::vector<std::string>* refusees,
                 ManquesEtat* manques) {
    const char* S = "TOPZERO_RESEAUX";
    // As written: empty when the zero had no date of the right length.
    if (etat.Present(S, "TopZeroDate")) {
        date = etat(S, "TopZeroDate");
        if (date.size() != 10) date.clear();
    } else if (manques) {
        Ajoute(&manques->valeurs, "TopZeroDate");
    }
    if (etat.Present(S, "TopZeroHeure")) {
        heure = etat(S, "TopZeroHeure");
        if (heure.size() != 8) heure.clear();
    } else if (manques) {
        Ajoute(&manques->valeurs, "TopZeroHeure");
    }
    if (!reseaux) return true;

    // Every entry the file holds is read, whatever count it states after
    // them: a file cut among its entries keeps those it has whole.  One
    // entry that no longer matches (a sensor relabelled during maintenance)
    // must not cost every other sensor its reference.
    const std::vector<int> entrees = etat.Numeros(S, "TZ_");
    Verifie_Compte(etat, S, entrees.size(), manques);
    // What the entries gave back, sensor by sensor: each reference, and the
    // entries that named the sensor.
    struct Rendu {
        bool ref[2] = {false, false};
        std::string entrees;
    };
    std::map<const SensorRecord*, Rendu> rendus;
    bool toutes = true;
    for (int k : entrees) {
        const std::string cle = "TZ_" + std::to_string(k);
        char cellules[10][TAILLE_CHAMP];
        const int n = Cellules_Entree(etat(S, cle.c_str()), cellules);
        SensorRecord* c = n >= 6 ? Capteur_Entree(config, reseaux, cellules, n) : nullptr;
        long long type = 0;
        if (!c || !Entier_Strict(cellules[3], INT32_MIN, INT32_MAX, type) || c->type != type) {
            toutes = false;
            if (refusees) refusees->push_back(n >= 3 && cellules[2][0] ? std::string(cellules[2]) : cle);
            continue;
        }
        Rendu& rendu = rendus[c];
        rendu.entrees += " (" + cle + ")";
        const TypeCapteur* t = Type_Capteur(c->type);
        double* refs[2] = {&c->ref_topzero_1[1], &c->ref_topzero_2[1]};
        for (int q = 0; q < 2; ++q) {
            double x = 0.0;
            if (Reel_Strict(cellules[4 + q], x)) {
                *refs[q] = x;
                rendu.ref[q] = true;
            } else if (manques && t && t->zeros.ligne[q] >= 0) {
                // Only a reference the type uses is worth a word.
                manques->refus = true;
            }
        }
    }
    if (manques) {
        // The references a sensor's type uses that no entry gave back; the
        // key of an entry that was there but refused is named with it.
        Pour_Chaque_Capteur(config, reseaux, [&](int, int, const SensorRecord& c) {
            const TypeCapteur* t = Type_Capteur(c.type);
            if (!t) return;
            const auto it = rendus.find(&c);
            const Rendu rendu = it == rendus.end() ? Rendu{} : it->second;
            for (int q = 0; q < 2; ++q) {
                if (t->zeros.ligne[q] >= 0 && !rendu.ref[q]) {
                    manques->zeros.push_back(Nom(c.libelle, sizeof c.libelle) + rendu.entrees);
                    return;
                }
            }
        });
    }
    return toutes;
}

std::string Ligne_Erreur_Log(const char* date, const char* heure, const char* texte, int code) {
    return std::string(date ? date : "") + "\t" + (heure ? heure : "") + "\t" + (texte ? texte : "") +
           ":" + std::to_string(code) + "\n";
}
