#include "core/reglages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "core/noms_fichiers.h"

namespace {

#define TEXTE(nom) offsetof(ParamBlock, nom), sizeof(static_cast<ParamBlock*>(nullptr)->nom)
#define NOMBRE(nom) offsetof(ParamBlock, nom), sizeof(static_cast<ParamBlock*>(nullptr)->nom)

constexpr SourceIni P = SourceIni::Param;
constexpr SourceIni C = SourceIni::Circulant;
constexpr SourceIni N = SourceIni::Aucune;
constexpr GenreReglage T = GenreReglage::Texte;
constexpr GenreReglage E = GenreReglage::Entier;
constexpr GenreReglage R = GenreReglage::Reel;

// The periods' bounds are those the save settings dialog enforces on each
// value alone: positive, and at most a day (an averaging or save period of
// more than a day never closes within the daily file).  The interval between
// temporary saves is a count of hours, 0 or more.
constexpr double JOUR_S = 86400.0;
// The durations of the circulation steps are counted in half seconds by a
// 32-bit counter: a negative one would wait for ever, so would one beyond the
// counter.  Refused, they count 0 (the step ends on its first tick).
constexpr double DUREE_CYCLE_MAX_S = 2147483647.0;

const std::vector<Reglage>& Construit() {
    static const std::vector<Reglage> table = {
        // source, PARAM.INI key, state-file key, type, default, bounds, field, handling.
        // The flags and choices are bounded by their meanings: a
        // SauvegardeEnCours of 2 would be read as "no recording" unsaid.
        {N, nullptr, "Chemin&NomFichier", T, "", 0, 0, TEXTE(Chemin_NomFichier), REGLAGE_ETAT_NOM},
        {P, "fichier", "NomFichier", T, "", 0, 0, TEXTE(NomFichier),
         REGLAGE_INI_DATE | REGLAGE_ETAT_NOM | REGLAGE_NOM},
        {P, "fichier", "NomFichier_Seul", T, "", 0, 0, TEXTE(NomFichier_Seul), REGLAGE_ETAT_NOM | REGLAGE_NOM},
        {N, nullptr, "Chemin&NomFichier_Traitement", T, "", 0, 0, TEXTE(Chemin_NomFichier_Traitement), 0},
        {P, "fichier", "NomFichier_Traitement", T, "", 0, 0, TEXTE(NomFichier_Traitement), REGLAGE_NOM},
        {P, "fichier", "NomFichier_Traitement_Seul", T, "", 0, 0, TEXTE(NomFichier_Traitement_Seul),
         REGLAGE_NOM},
        {P, "acquisition_distance", "Periode_Acq", R, "1", 1e-3, JOUR_S, NOMBRE(Periode_Acq), 0},
        {P, "sauvegarde_mesure_distance", "Periode_Sauvegarde_Continu", R, "60", 1e-3, JOUR_S,
         NOMBRE(Periode_Sauvegarde_Continu), 0},
        {P, "Periode_Sauvegarde_Temporaire", "Periode_Sauvegarde_Temporaire", R, "600", 1e-3, JOUR_S,
         NOMBRE(Periode_Sauvegarde_Temporaire), 0},
        {P, "Periode_Sauvegarde_Intervalle_Temporaire", "Periode_Sauvegarde_Intervalle_Temporaire", E, "0",
         0, 24 * 365, NOMBRE(Periode_Sauvegarde_Intervalle_Temporaire), 0},
        {P, "SauvegardeEnCours", "SauvegardeEnCours", E, "0", 0, 1, NOMBRE(SauvegardeEnCours), 0},
        {P, "RedemarrageAuto", "RedemarrageAuto", E, "0", 0, 1, NOMBRE(RedemarrageAuto), 0},
        {P, "SauveParametres", "SauveParametres", E, "0", 0, 1, NOMBRE(SauveParametres), REGLAGE_ETAT_DECIDE},
        {P, "sauve_continu", "TypeSauvegarde", E, "0", 0, 1, NOMBRE(TypeSauvegarde), 0},
        {N, nullptr, "SauvegardeCoupParCoup", E, "", 0, 0, NOMBRE(SauvegardeCoupParCoup), 0},
        {N, nullptr, "Format_Fichier", E, "", 0, 0, NOMBRE(Format_Fichier), 0},
        {N, nullptr, "Table_Access", T, "", 0, 0, TEXTE(Table_Access), 0},
        {P, "Base_Heure", "Base_Heure", E, "0", 0, 1, NOMBRE(Base_Heure), 0},
        // One of the tide models of TRAITEMENT.INI (at most 19), 1 for none:
        // 0 or beyond would name no model.
        {N, nullptr, "Methode_traitement", E, "1", 1, 19, NOMBRE(Methode_Traitement), 0},
        {N, nullptr, "Calcul_Elevation_Deviation", E, "", 0, 0, NOMBRE(Calcul_Elevation_Deviation), 0},
        {N, nullptr, "Calcul_Direct_Indirect", E, "", 0, 0, NOMBRE(Calcul_Direct_Indirect), 0},
        {P, "Timing_bases_String", "Timing_bases_String", T, "", 0, 0, TEXTE(Timing_bases_String), 0},
        {N, nullptr, "time_t_deb_ISS", E, "", 0, 0, NOMBRE(time_t_deb_ISS), 0},
        {N, nullptr, "Type_Heure", E, "", 0, 0, NOMBRE(Type_Heure), 0},
        // Configuration only.
        {P, "Sens_defilement_graphique", nullptr, E, "0", 0, 1, NOMBRE(Sens_defilement_graphique), 0},
        {P, "type_lien_access", nullptr, E, "0", -1, 1, NOMBRE(type_lien_access), 0},
        {P, "Nom_Base_Access", nullptr, T, "", 0, 0, TEXTE(Nom_Base_Access), 0},
        {P, "DataSource", nullptr, T, "", 0, 0, TEXTE(DataSource), REGLAGE_NOM},
        {P, "StringConnection", nullptr, T, "", 0, 0, TEXTE(StringConnection), 0},
        {P, "repertoire_sauvegarde_defaut", nullptr, T, "", 0, 0, TEXTE(repertoire_sauvegarde_defaut), 0},
        {P, "sauve_fichier", nullptr, E, "0", 0, 1, NOMBRE(sauve_fichier), 0},
        {P, "langue", nullptr, E, "", 0, 0, NOMBRE(langue), 0},
        {P, "Synoptique", nullptr, T, "", 0, 0, TEXTE(Synoptique), REGLAGE_INI_REPERTOIRE | REGLAGE_NOM},
        {P, "Client", nullptr, T, "", 0, 0, TEXTE(Client), 0},
        {P, "CircuitCirculant", nullptr, E, "0", 0, 1, NOMBRE(CircuitCirculant), 0},
        {C, "Circulant_acquisition_enr_vf", nullptr, R, "", 0, 0, NOMBRE(Circulant_acquisition_enr_vf), 0},
        {C, "Circulant_acquisition_enr_vo", nullptr, R, "", 0, 0, NOMBRE(Circulant_acquisition_enr_vo), 0},
        {C, "Circulant_acquisition_pres", nullptr, R, "", 0, 0, NOMBRE(Circulant_acquisition_pres), 0},
        {C, "Circulant_temp_mesure", nullptr, R, "", 0, 0, NOMBRE(Circulant_temp_mesure), 0},
        {C, "Circulant_temperature_at_pp", nullptr, R, "0", 0, DUREE_CYCLE_MAX_S, NOMBRE(Circulant_temperature_at_pp), 0},
        {C, "Circulant_temperature_circul_eau", nullptr, R, "0", 0, DUREE_CYCLE_MAX_S,
         NOMBRE(Circulant_temperature_circul_eau), 0},
        {C, "Circulant_temperature_et2_circul_eau", nullptr, R, "", 0, 0,
         NOMBRE(Circulant_temperature_et2_circul_eau), 0},
        {C, "Circulant_pression_mini", nullptr, R, "", 0, 0, NOMBRE(Circulant_pression_mini), 0},
        {C, "Circulant_pression_maxi", nullptr, R, "", 0, 0, NOMBRE(Circulant_pression_maxi), 0},
        {C, "Circulant_stabilisation_vo", nullptr, R, "0", 0, DUREE_CYCLE_MAX_S,
         NOMBRE(Circulant_stabilisation_vo), 0},
    };
    return table;
}

bool Borne(const Reglage& r) { return r.minimum != 0.0 || r.maximum != 0.0; }

// The one checked reading of a row's number, for the check and for the
// value stored alike.
Lu Lit_Nombre_Ligne(const Reglage& r, const std::string& texte, double& x) {
    const Bornes b = Bornes_Reglage(r);
    if (r.genre == GenreReglage::Entier) {
        long long n = 0;
        const Lu lu = Lit_Entier_Borne(texte, static_cast<long long>(b.minimum),
                                       static_cast<long long>(b.maximum), n);
        if (lu == Lu::Accepte) x = static_cast<double>(n);
        return lu;
    }
    return Lit_Reel_Borne(texte, b.minimum, b.maximum, x);
}

// Whether a refused text was no number at all (rather than a number out of
// its bounds).
bool Illisible(const Reglage& r, const std::string& texte) {
    double x = 0.0;
    long long n = 0;
    return r.genre == GenreReglage::Entier ? !Lit_Entier_Fichier(texte, n) : !Lit_Reel_Fichier(texte, x);
}

// Whether the name of each key read for a name is refused, decided once per
// key: the rows of one key ("fichier" is read four times) take it or leave it
// together.  The path checked is the longest the key's rows compose in the
// application directory (the dated name for the result file).
std::vector<FauteLecture> Noms_Refuses(const LecteurIni& lire, SourceIni source,
                                       const std::string& repertoire, int jour, int mois, int annee) {
    std::vector<FauteLecture> refus;
    for (const Reglage& r : Table_Reglages()) {
        if (r.source != source || !r.cle_ini || !(r.drapeaux & REGLAGE_NOM)) continue;
        const std::string texte = lire("PARAMETRES", r.cle_ini);
        RefusNom pourquoi = Refus_Nom(texte);
        if (pourquoi == RefusNom::Aucun && !texte.empty()) {
            // The day's file leaves room for the files named after it.
            if (r.drapeaux & REGLAGE_INI_DATE)
                Chemin_Jour_Et_Derives(repertoire, Nom_Date(texte, jour, mois, annee), &pourquoi);
            else if (Chemin_Dans(repertoire, texte).empty())
                pourquoi = RefusNom::Trop_Long;
        }
        if (pourquoi == RefusNom::Aucun) continue;
        bool deja = false;
        for (FauteLecture& f : refus) {
            if (f.cle != r.cle_ini) continue;
            deja = true;
            // The dated path is the longer: its refusal wins.
            if (pourquoi == RefusNom::Trop_Long || pourquoi == RefusNom::Derives_Trop_Longs)
                f = Faute_Nom("", r.cle_ini, texte, pourquoi);
        }
        if (!deja) refus.push_back(Faute_Nom("", r.cle_ini, texte, pourquoi));
    }
    return refus;
}

bool Nom_Refuse(const std::vector<FauteLecture>& refus, const char* cle) {
    for (const FauteLecture& f : refus)
        if (f.cle == cle) return true;
    return false;
}

constexpr const char* CLE_PRESSION_MINI = "Circulant_pression_mini";
constexpr const char* CLE_PRESSION_MAXI = "Circulant_pression_maxi";

// A limit refused by its reading (a decimal comma, "-inf") would judge the
// pressure against a band the operator never wrote: it is not a number
// instead, and with it the band is refused in the reading's one warning.
void Verifie_Bande_Pression(const LecteurIni& lire, ParamBlock& p, ConstatsLecture& c) {
    bool refusee = false;
    for (const char* cle : {CLE_PRESSION_MINI, CLE_PRESSION_MAXI}) {
        const Reglage* r = Reglage_Ini(cle);
        double x = 0.0;
        if (Lit_Nombre_Ligne(*r, lire("PARAMETRES", cle), x) != Lu::Refuse) continue;
        x = std::numeric_limits<double>::quiet_NaN();
        std::memcpy(Champ_Reglage(p, *r), &x, sizeof x);
        c.illisibles.erase(std::remove(c.illisibles.begin(), c.illisibles.end(), cle),
                           c.illisibles.end());
        refusee = true;
    }
    if (refusee || !Bande_Pression_Valide(p.Circulant_pression_mini, p.Circulant_pression_maxi)) {
        c.bande_refusee.push_back(CLE_PRESSION_MINI);
        c.bande_refusee.push_back(CLE_PRESSION_MAXI);
    }
}

}  // namespace

Bornes Bornes_Reglage(const Reglage& r) {
    if (Borne(r)) return {r.minimum, r.maximum};
    if (r.genre == GenreReglage::Entier) return {INT32_MIN, INT32_MAX};
    return BORNES_FINIES;
}

std::string Nom_Reglage(const Reglage& r, const char* cle) {
    return Borne(r) ? Nom_Bornes(cle, Bornes_Reglage(r)) : std::string(cle);
}

bool Lit_Saisie_Reglage(const Reglage& r, const char* texte, double& x) {
    if (r.genre == GenreReglage::Texte) return false;
    const Bornes b = Bornes_Reglage(r);
    if (r.genre == GenreReglage::Reel) return Lit_Saisie_Bornee(texte, b, x);
    int32_t n = 0;
    if (!Lit_Saisie_Entiere_Bornee(texte, static_cast<long long>(b.minimum), static_cast<long long>(b.maximum), n))
        return false;
    x = n;
    return true;
}

bool Dans_Bornes_Reglage(const Reglage& r, double x) {
    const Bornes b = Bornes_Reglage(r);
    return std::isfinite(x) && x >= b.minimum && x <= b.maximum &&
           (r.genre != GenreReglage::Entier || x == std::trunc(x));
}

bool Bande_Pression_Valide(double mini, double maxi) {
    return std::isfinite(mini) && std::isfinite(maxi) && mini < maxi;
}

namespace {

struct RegleSauvegarde {
    int slot;
    unsigned termes;
    bool temporaire_seul;
    bool (*enfreinte)(const PeriodesSauvegarde& v);
};

// In the order they are judged.
const RegleSauvegarde REGLES_SAUVEGARDE[] = {
    {98, TERME_DUREE | TERME_INTERVALLE | TERME_MODE, true,
     [](const PeriodesSauvegarde& v) {
         return v.avec_intervalle && v.intervalle > 0 && 2.0 * v.duree >= v.intervalle * 3600.0;
     }},
    {49, TERME_DUREE | TERME_PERIODE | TERME_MODE, true,
     [](const PeriodesSauvegarde& v) { return v.duree <= v.periode; }},
    {47, TERME_PERIODE | TERME_ACQUISITION | TERME_MODE, false,
     [](const PeriodesSauvegarde& v) { return v.periode / v.acquisition > 1000.0; }},
    {48, TERME_PERIODE | TERME_ACQUISITION | TERME_MODE, false,
     [](const PeriodesSauvegarde& v) { return v.periode / v.acquisition < 2.0; }},
};

template <typename T>
bool Differe(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) != 0;
}

}  // namespace

PeriodesSauvegarde Periodes_Sauvegarde(const ParamBlock& p, bool avec_intervalle) {
    PeriodesSauvegarde v;
    v.acquisition = p.Periode_Acq;
    v.periode = p.Periode_Sauvegarde_Continu;
    v.duree = p.Periode_Sauvegarde_Temporaire;
    v.intervalle = p.Periode_Sauvegarde_Intervalle_Temporaire;
    v.temporaire = p.TypeSauvegarde != 1;
    v.avec_intervalle = avec_intervalle;
    return v;
}

unsigned Termes_Changes(const ParamBlock& avant, const ParamBlock& apres) {
    unsigned t = 0;
    if (Differe(avant.Periode_Acq, apres.Periode_Acq)) t |= TERME_ACQUISITION;
    if (Differe(avant.Periode_Sauvegarde_Continu, apres.Periode_Sauvegarde_Continu)) t |= TERME_PERIODE;
    if (Differe(avant.Periode_Sauvegarde_Temporaire, apres.Periode_Sauvegarde_Temporaire)) t |= TERME_DUREE;
    if (avant.Periode_Sauvegarde_Intervalle_Temporaire != apres.Periode_Sauvegarde_Intervalle_Temporaire)
        t |= TERME_INTERVALLE;
    if (avant.TypeSauvegarde != apres.TypeSauvegarde || avant.SauvegardeCoupParCoup != apres.SauvegardeCoupParCoup)
        t |= TERME_MODE;
    return t;
}

int Regle_Periodes_Enfreinte(const PeriodesSauvegarde& v, unsigned changes) {
    for (const RegleSauvegarde& r : REGLES_SAUVEGARDE) {
        if (!(r.termes & changes) || (r.temporaire_seul && !v.temporaire)) continue;
        if (r.enfreinte(v)) return r.slot;
    }
    return 0;
}

std::string Texte_Periode_Exacte(double x) {
    if (!std::isfinite(x)) return "0";
    return Texte_Reel_Relu(x, 2);
}

const std::vector<Reglage>& Table_Reglages() { return Construit(); }

const Reglage* Reglage_Ini(const char* cle) {
    for (const Reglage& r : Table_Reglages()) {
        if (r.cle_ini && std::strcmp(r.cle_ini, cle) == 0) return &r;
    }
    return nullptr;
}

const Reglage* Reglage_Etat(const char* cle) {
    for (const Reglage& r : Table_Reglages()) {
        if (r.cle_etat && std::strcmp(r.cle_etat, cle) == 0) return &r;
    }
    return nullptr;
}

void* Champ_Reglage(ParamBlock& p, const Reglage& r) {
    return reinterpret_cast<unsigned char*>(&p) + r.decalage;
}

const void* Champ_Reglage(const ParamBlock& p, const Reglage& r) {
    return reinterpret_cast<const unsigned char*>(&p) + r.decalage;
}

std::string Texte_Reglage_Etat(const ParamBlock& p, const Reglage& r) {
    const void* champ = Champ_Reglage(p, r);
    switch (r.genre) {
    case GenreReglage::Texte: {
        const char* texte = static_cast<const char*>(champ);
        return std::string(texte, strnlen(texte, r.taille));
    }
    case GenreReglage::Entier: {
        int32_t n;
        std::memcpy(&n, champ, sizeof n);
        return std::to_string(n);
    }
    case GenreReglage::Reel: {
        double x;
        std::memcpy(&x, champ, sizeof x);
        // Periods must read back exactly, or they drift at every restart.
        return Texte_Periode_Exacte(x);
    }
    }
    return std::string();
}

bool Affecte_Reglage(ParamBlock& p, const Reglage& r, const std::string& texte) {
    void* champ = Champ_Reglage(p, r);
    if (r.genre == GenreReglage::Texte) return Copie_Bornee(static_cast<char*>(champ), r.taille, texte.c_str());
    // An absent value is 0; a refused one takes the row's default, which
    // its own reading accepts or leaves absent.
    double x = 0.0;
    const Lu lu = Lit_Nombre_Ligne(r, texte, x);
    if (lu == Lu::Refuse) {
        x = 0.0;
        Lit_Nombre_Ligne(r, r.defaut, x);
    }
    if (r.genre == GenreReglage::Entier) {
        const int32_t n = static_cast<int32_t>(x);
        std::memcpy(champ, &n, sizeof n);
    } else {
        std::memcpy(champ, &x, sizeof x);
    }
    return lu != Lu::Refuse;
}

bool Valeur_Dans_Bornes(const Reglage& r, const std::string& texte) {
    if (r.genre == GenreReglage::Texte) return true;
    double x = 0.0;
    const Lu lu = Lit_Nombre_Ligne(r, texte, x);
    if (lu != Lu::Absent) return lu == Lu::Accepte;
    // Absent, the value reads 0: in bounds when that is the row's default
    // (nothing is lost by it), not for a period, whose 0 no bound admits.
    double defaut = 0.0;
    Lit_Nombre_Ligne(r, r.defaut, defaut);
    return !Borne(r) || defaut == 0.0;
}

double Nombre_Base_Temps(const std::string& texte) {
    double x = 0.0;
    return Lit_Reel_Fichier(texte, x) ? x : 0.0;
}

std::string Texte_Secondes(double base_temps) {
    if (!std::isfinite(base_temps) || std::fabs(base_temps) >= 9e18) return "0";
    return std::to_string(static_cast<long long>(base_temps));
}

bool Valeur_Donnee(const Reglage& r, const std::string& texte) {
    if (r.genre == GenreReglage::Texte) return !texte.empty();
    double x = 0.0;
    return Lit_Nombre_Ligne(r, texte, x) == Lu::Accepte;
}

void Lit_Reglages_Ini(const LecteurIni& lire, SourceIni source, ParamBlock& p,
                      const std::string& repertoire, int jour, int mois, int annee,
                      ConstatsLecture* constats) {
    ConstatsLecture local;
    ConstatsLecture& c = constats ? *constats : local;
    bool une_cle = false;
    const std::vector<FauteLecture> refus = Noms_Refuses(lire, source, repertoire, jour, mois, annee);
    c.noms_refuses.insert(c.noms_refuses.end(), refus.begin(), refus.end());
    for (const Reglage& r : Table_Reglages()) {
        if (r.source != source || !r.cle_ini) continue;
        std::string texte = lire("PARAMETRES", r.cle_ini);
        if (!texte.empty()) une_cle = true;
        if (r.genre != GenreReglage::Texte) {
            // An absent key takes the default silently; a value that is no
            // number, not finite or outside the row's bounds takes it with
            // a word.  Checked and stored by the one reading.
            double x = 0.0;
            const Lu lu = Lit_Nombre_Ligne(r, texte, x);
            if (lu == Lu::Absent) {
                texte = r.defaut;
            } else if (lu == Lu::Refuse) {
                (Illisible(r, texte) ? c.illisibles : c.hors_bornes).push_back(r.cle_ini);
                texte = r.defaut;
            }
        }
        // A refused name is never kept, whole or in part: the key counts as absent.
        if ((r.drapeaux & REGLAGE_NOM) && Nom_Refuse(refus, r.cle_ini)) texte.clear();
        if (r.drapeaux & REGLAGE_INI_DATE) texte = Nom_Date(texte, jour, mois, annee);
        if (r.drapeaux & REGLAGE_INI_REPERTOIRE) texte = Chemin_Dans(repertoire, texte);
        // A text cut to its field would silently name another file or
        // database: kept cut, as documented, and told.  A composed value
        // (dated name, path) is the reader's, not the operator's.
        const bool compose = (r.drapeaux & (REGLAGE_INI_DATE | REGLAGE_INI_REPERTOIRE)) != 0;
        if (!Affecte_Reglage(p, r, texte) && !compose) c.trop_longs.push_back(r.cle_ini);
    }
    // Nothing readable at all (a damaged or foreign file): said once.
    if (!une_cle && source == SourceIni::Param) c.illisibles.push_back("[PARAMETRES]");
    if (source == SourceIni::Circulant) Verifie_Bande_Pression(lire, p, c);
    // One key read for several fields is told once.
    for (auto* liste : {&c.illisibles, &c.trop_longs, &c.hors_bornes}) {
        std::vector<std::string> uniques;
        for (const std::string& cle : *liste) {
            bool vu = false;
            for (const std::string& u : uniques) vu = vu || u == cle;
            if (!vu) uniques.push_back(cle);
        }
        *liste = uniques;
    }
}

std::string Texte_Constats(const ConstatsLecture& c, const char* tete_illisibles,
                           const char* tete_trop_longs, const char* tete_hors_bornes,
                           const char* tete_bande_refusee) {
    std::string texte;
    auto ajoute = [&texte](const char* tete, const std::vector<std::string>& cles) {
        if (cles.empty()) return;
        if (!texte.empty()) texte += "\n";
        texte += tete ? tete : "";
        for (std::size_t i = 0; i < cles.size(); ++i) texte += (i ? ", " : " ") + cles[i];
    };
    ajoute(tete_illisibles, c.illisibles);
    ajoute(tete_trop_longs, c.trop_longs);
    ajoute(tete_hors_bornes, c.hors_bornes);
    ajoute(tete_bande_refusee, c.bande_refusee);
    return texte;
}

void CopieChamps::Prend(const ParamBlock& p) {
    octets_.clear();
    const auto* base = reinterpret_cast<const unsigned char*>(&p);
    for (const ChampParam& c : champs_) octets_.insert(octets_.end(), base + c.decalage, base + c.decalage + c.taille);
}

void CopieChamps::Remet(ParamBlock& p) const {
    if (octets_.empty()) return;
    auto* base = reinterpret_cast<unsigned char*>(&p);
    std::size_t i = 0;
    for (const ChampParam& c : champs_) {
        std::memcpy(base + c.decalage, octets_.data() + i, c.taille);
        i += c.taille;
    }
}
