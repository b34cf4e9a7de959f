/*
 * Runs a bridge site over one SitePont. ChampSite and an index pick a field of QuelmSite, which
 * Cree_Site fills from the site's ini file and the dialog routines validate, write and apply.
 * Echantillonne pushes each sensor's reading into the rate histories and derives the real and
 * extrapolated rates. Cycle_Site then judges those rates against the thresholds, reads the on-off
 * inputs and decides the relay. Cellule_Table and Colonne_Dessinee read the same state, the latter
 * through the on-off ranks Cycle_Site last set.
 */
#include "sites/bridges/site_pont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/nombres.h"

// Row titles of the site table, in the order of the ligne Cellule_Table takes (0 to 8): rows 0 to
// 3 the A and B rates, 4 and 5 the A and B values with their offsets.
const char* const TITRES_LIGNES_TABLE[9] = {
    " VA24(mm/H)", " VA24ex(mm/H)", " VB24(mm/H)", " VB24ex(mm/H)", " DA (mm)",
    " DB (mm)",    " DA/DAref (mm)", " TA (\xb0" "C)", " TB (\xb0" "C)",
};

namespace {

// An on-off input counts as on only above this value: a reading of 2.5 is off, 2.6 on.
constexpr double SEUIL_ENTREE_TR = 2.5;

// Inclusive on both ends: Dans(k, 5) accepts 0 to 5, so the 1-based callers also get index 0 back
// as an address.
bool Dans(int k, int max) { return k >= 0 && k <= max; }

// Caps the slot loops at MAX_CAPTEURS_RECORDS whatever count the record holds, and gives 0 for a
// null record so loops over capteur[1..n] never read it.
int Nb_Capteurs(const NetworkRecord* r) {
    if (!r) return 0;
    return std::clamp(r->nb_capteurs, 0, MAX_CAPTEURS_RECORDS);
}

// Keeps at most SITE_TAILLE_TEXTE - 1 characters and always terminates, which strncpy does not do
// for a text that long; dest must hold SITE_TAILLE_TEXTE bytes.
void Copie_Texte(char* dest, const std::string& texte) {
    std::strncpy(dest, texte.c_str(), SITE_TAILLE_TEXTE - 1);
    dest[SITE_TAILLE_TEXTE - 1] = '\0';
}

// Drops the oldest sample, so h must hold n + 1 entries: with n = 4, the sample just stored at
// h[4] lands in h[3] and h[0] is lost.
void Decale(double* h, int n) {
    for (int i = 0; i < n; ++i) h[i] = h[i + 1];
}

// Null when there is no rack table, the rack lies outside 1..nb_racks or is 64 or more, its entry
// is null, or the channel is outside 1..MAX_VOIES.
const ChannelRecord* Voie_Du_Capteur(const EntreesSite& in, const SensorRecord& c) {
    if (!in.racks || c.rack < 1 || c.rack > in.nb_racks || c.rack >= 64) return nullptr;
    const RackRecord* r = in.racks[c.rack];
    if (!r || c.voie < 1 || c.voie > MAX_VOIES) return nullptr;
    return &r->Voie[c.voie];
}

// A channel is missing when its conversion degree is -1.  A sensor whose rack
// or channel names nothing has neither channel.
bool A_Canal(const EntreesSite& in, const SensorRecord& c, int canal) {
    const ChannelRecord* v = Voie_Du_Capteur(in, c);
    if (!v) return false;
    return (canal == 0 ? v->Degre_A : v->Degre_T) != -1;
}

// A rack counts only when it lies within the installation and the profile lists it; this is tested
// before any per-rack array is indexed with it.
bool Rack_Du_Site(const ProfilSite& p, const EntreesSite& in, int r) {
    if (r < 1 || r > in.nb_racks || r >= 64) return false;
    return std::find(p.racks.begin(), p.racks.end(), r) != p.racks.end();
}

}  // namespace

// ---------------------------------------------------------------------------
double* Champ_Reel(QuelmSite& s, ChampSite c, int k) {
    // Null when k is outside 0..5 for the levelling families or 0..9 for the A and B ones, or when
    // the field is not real; the nulls let callers try the real, integer and text mappers in turn.
    switch (c) {
    case ChampSite::OffsetHls: return Dans(k, 5) ? &s.offset_hls[k] : nullptr;
    case ChampSite::OffsetA: return Dans(k, 9) ? &s.offset_a[k] : nullptr;
    case ChampSite::OffsetB: return Dans(k, 9) ? &s.offset_b[k] : nullptr;
    case ChampSite::SeuilHls: return Dans(k, 5) ? &s.seuil_hls[k] : nullptr;
    case ChampSite::SeuilA: return Dans(k, 9) ? &s.seuil_a[k] : nullptr;
    case ChampSite::SeuilB: return Dans(k, 9) ? &s.seuil_b[k] : nullptr;
    case ChampSite::VitesseReelleHls: return Dans(k, 5) ? &s.Vitesse_Reelle_HLS[k] : nullptr;
    case ChampSite::VitesseExtrapoleHls: return Dans(k, 5) ? &s.Vitesse_Extrapole_HLS[k] : nullptr;
    case ChampSite::VitesseReelleA: return Dans(k, 9) ? &s.Vitesse_Reelle_A[k] : nullptr;
    case ChampSite::VitesseExtrapoleA: return Dans(k, 9) ? &s.Vitesse_Extrapole_A[k] : nullptr;
    case ChampSite::VitesseReelleB: return Dans(k, 9) ? &s.Vitesse_Reelle_B[k] : nullptr;
    case ChampSite::VitesseExtrapoleB: return Dans(k, 9) ? &s.Vitesse_Extrapole_B[k] : nullptr;
    default: return nullptr;
    }
}

// Only offsets and thresholds keep a copy; every other field gives null, so callers copy nothing
// for it.
double* Champ_Copie_Reel(QuelmSite& s, ChampSite c, int k) {
    switch (c) {
    case ChampSite::OffsetHls: return Dans(k, 5) ? &s.copie_offset_hls[k] : nullptr;
    case ChampSite::OffsetA: return Dans(k, 9) ? &s.copie_offset_a[k] : nullptr;
    case ChampSite::OffsetB: return Dans(k, 9) ? &s.copie_offset_b[k] : nullptr;
    case ChampSite::SeuilHls: return Dans(k, 5) ? &s.copie_seuil_hls[k] : nullptr;
    case ChampSite::SeuilA: return Dans(k, 9) ? &s.copie_seuil_a[k] : nullptr;
    case ChampSite::SeuilB: return Dans(k, 9) ? &s.copie_seuil_b[k] : nullptr;
    default: return nullptr;
    }
}

// Slot positions take k as the real fields do; the scalar settings ignore k and resolve for any
// value of it.
int32_t* Champ_Entier(QuelmSite& s, ChampSite c, int k) {
    switch (c) {
    case ChampSite::PosHls: return Dans(k, 5) ? &s.pos_hls[k] : nullptr;
    case ChampSite::PosA: return Dans(k, 9) ? &s.pos_a[k] : nullptr;
    case ChampSite::PosB: return Dans(k, 9) ? &s.pos_b[k] : nullptr;
    case ChampSite::PosBinA: return Dans(k, 9) ? &s.pos_bin_a[k] : nullptr;
    case ChampSite::PosBinB: return Dans(k, 9) ? &s.pos_bin_b[k] : nullptr;
    case ChampSite::HlsRef0: return &s.HLS_REF_0;
    case ChampSite::HlsRef1: return &s.HLS_REF_1;
    case ChampSite::AcquisitionVitesse: return &s.ACQUISITION_VITESSE;
    case ChampSite::IntervalleReelle: return &s.INTERVALLE_VITESSE_REELLE;
    case ChampSite::IntervalleExtrapole: return &s.INTERVALLE_VITESSE_EXTRAPOLE;
    case ChampSite::Activate: return &s.ACTIVATE;
    default: return nullptr;
    }
}

char* Champ_Texte(QuelmSite& s, ChampSite c) {
    switch (c) {
    case ChampSite::DateOffset: return s.date_offset;
    case ChampSite::HeureOffset: return s.heure_offset;
    case ChampSite::DateSeuil: return s.date_seuil;
    case ChampSite::HeureSeuil: return s.heure_seuil;
    default: return nullptr;
    }
}

// Same four fields as Champ_Texte, so a text that has an address always has a copy.
char* Champ_Copie_Texte(QuelmSite& s, ChampSite c) {
    switch (c) {
    case ChampSite::DateOffset: return s.copie_date_offset;
    case ChampSite::HeureOffset: return s.copie_heure_offset;
    case ChampSite::DateSeuil: return s.copie_date_seuil;
    case ChampSite::HeureSeuil: return s.copie_heure_seuil;
    default: return nullptr;
    }
}

// Only thresholds carry a given flag; En_Alarme never raises an alarm on a threshold whose flag is
// false.
bool* Champ_Seuil_Donne(QuelmSite& s, ChampSite c, int k) {
    switch (c) {
    case ChampSite::SeuilHls:
        return Dans(k, 5) ? &s.seuil_donne_hls[k] : nullptr;
    case ChampSite::SeuilA:
        return Dans(k, 9) ? &s.seuil_donne_a[k] : nullptr;
    case ChampSite::SeuilB:
        return Dans(k, 9) ? &s.seuil_donne_b[k] : nullptr;
    default:
        return nullptr;
    }
}

// The read-only overloads reuse the writable mappers and hand the address back as const.
const double* Champ_Reel(const QuelmSite& s, ChampSite c, int k) {
    return Champ_Reel(const_cast<QuelmSite&>(s), c, k);
}
const int32_t* Champ_Entier(const QuelmSite& s, ChampSite c, int k) {
    return Champ_Entier(const_cast<QuelmSite&>(s), c, k);
}
const char* Champ_Texte(const QuelmSite& s, ChampSite c) {
    return Champ_Texte(const_cast<QuelmSite&>(s), c);
}

// ---------------------------------------------------------------------------
std::string Texte_Chiffres_Site(double x, int chiffres) {
    std::string t = Texte_Nombre(x, chiffres);
    // A value with as many integer digits as significant ones has no
    // fraction left to announce: no point (123457, not 123457.).
    if (t.size() < 2 || t.back() != '.' || t.find('e') != std::string::npos) return t;
    // The minus sign is skipped so it does not count as a digit: with 6 digits "-123457." loses
    // its point, "12." keeps it, and "0." always does.
    const std::size_t debut = t[0] == '-' ? 1 : 0;
    const std::string entier = t.substr(debut, t.size() - 1 - debut);
    if (entier != "0" && static_cast<int>(entier.size()) >= chiffres) t.pop_back();
    return t;
}

// Every number the site file receives is written with 8 digits, and Valide_Saisies rounds an
// accepted entry through this same text.
std::string Texte_Ini_Site(double x) { return Texte_Chiffres_Site(x, 8); }

// ---------------------------------------------------------------------------
void Valeurs_Creation(QuelmSite& s, const ProfilSite& p) {
    // Creation values: active, display type 1, ordinate ranges 0 to 15, 15, 2, 2 and 30; a real
    // key the file refuses keeps them, while integer keys read 0 when absent.
    s = QuelmSite{};
    s.reseau = p.reseau;
    s.ACTIVATE = 1;
    s.type_affichage = 1;
    const double max[5] = {15.0, 15.0, 2.0, 2.0, 30.0};
    for (int i = 0; i < 5; ++i) {
        s.ordonnee_max[i] = max[i];
        s.ordonnee_min[i] = 0.0;
    }
}

namespace {

// The bounds of a number key of the site file, by its field: an offset or a
// threshold within any installation; a sensor slot of the network (0: none);
// the sampling period, in ms, up to an hour: the real rate is the rate over
// 24 samples, a period beyond an hour would stretch it past a day (and one
// beyond 24.8 days would never fire).  The others as their type allows: the
// reference slots have a check of their own, ACTIVATE a meaning for every
// value.
void Bornes_Cle(ChampSite c, int32_t cycle_ms, long long& minimum, long long& maximum) {
    switch (c) {
    case ChampSite::PosHls:
    case ChampSite::PosA:
    case ChampSite::PosB:
    case ChampSite::PosBinA:
    case ChampSite::PosBinB:
        minimum = 0;
        maximum = MAX_CAPTEURS_RECORDS;
        return;
    case ChampSite::AcquisitionVitesse:
        Bornes_Periode_Vitesses(cycle_ms, minimum, maximum);
        return;
    default:
        minimum = INT32_MIN;
        maximum = INT32_MAX;
        return;
    }
}

}  // namespace

void Bornes_Periode_Vitesses(int32_t cycle_ms, long long& minimum, long long& maximum) {
    // cycle 500 gives 500..SITE_PERIODE_VITESSES_MAX_MS, a cycle of 0 or less gives 1, and one
    // beyond the maximum leaves only the maximum.
    minimum = std::clamp<long long>(cycle_ms, 1, SITE_PERIODE_VITESSES_MAX_MS);
    maximum = SITE_PERIODE_VITESSES_MAX_MS;
}

Bornes Bornes_Reel_Site(ChampSite c) {
    // Within any installation (1e308 would come back into the file and every
    // rate).
    switch (c) {
    // Thresholds start at 0, so a negative one is refused whether read or typed.
    case ChampSite::SeuilHls:
    case ChampSite::SeuilA:
    case ChampSite::SeuilB:
        return {0.0, GRANDEUR_MAX};
    default:
        return BORNES_GRANDEUR;
    }
}

// Each key goes through the mapper that knows its field; every output pointer may be null and is
// then skipped, and with no reader neither the record nor any output is touched.
void Lit_Fichier_Site(QuelmSite& s, const ProfilSite& p, const LecteurIni& lit,
                      std::vector<std::string>* illisibles,
                      std::vector<std::string>* sections_absentes, std::vector<CleLue>* lues,
                      int32_t cycle_ms) {
    if (!lit) return;
    LectureValeurs valeurs(lit, p.fichier_ini, true);
    // The sections of the profile's keys, and whether the file has any key
    // of each: one it lacks whole is named (a file without [SEUIL] would
    // otherwise give no word, and thresholds of 0).
    // The writers' keys count too (MORTAN writes the offsets' date, and
    // does not read it).
    std::vector<std::pair<std::string, bool>> sections;
    for (const auto* table : {&p.lecture, &p.ecriture_offset, &p.ecriture_seuil}) {
        for (const CleSite& c : *table) {
            const bool presente = valeurs.Presente(c.section, c.cle);
            bool vue = false;
            // One entry per section, in order of first sight: a section is present once any of its
            // keys is, so it is named at most once.
            for (auto& [nom, une_cle] : sections) {
                if (nom != c.section) continue;
                vue = true;
                une_cle = une_cle || presente;
            }
            if (!vue) sections.push_back({c.section, presente});
        }
    }
    for (const CleSite& c : p.lecture) {
        // Real, then integer, then text: a key whose field or index none of them resolves is
        // skipped without a word.
        if (double* d = Champ_Reel(s, c.champ, c.k)) {
            // Refused (no number, not finite, beyond its bounds), the field
            // keeps its creation value: a threshold is then not given, as
            // when the file lacks it.
            const std::string texte = valeurs.Texte(c.section, c.cle);
            const Lu lu = Lit_Reel_Borne(texte, Bornes_Reel_Site(c.champ), *d);
            if (lu == Lu::Refuse) valeurs.Refuse(c.section, c.cle);
            if (double* copie = Champ_Copie_Reel(s, c.champ, c.k)) *copie = *d;
            if (bool* donne = Champ_Seuil_Donne(s, c.champ, c.k)) *donne = lu == Lu::Accepte;
            // The raw text is kept only when refused, so Boite_Champ can show the operator what
            // the file holds.
            if (lues) {
                const EtatCle etat = lu == Lu::Accepte  ? EtatCle::Nombre
                                     : lu == Lu::Refuse ? EtatCle::Refusee
                                                        : EtatCle::Absente;
                lues->push_back(
                    {c.champ, c.k, etat, etat == EtatCle::Refusee ? texte : std::string()});
            }
        } else if (int32_t* e = Champ_Entier(s, c.champ, c.k)) {
            long long minimum = 0;
            long long maximum = 0;
            Bornes_Cle(c.champ, cycle_ms, minimum, maximum);
            // An absent key is 0, as the files have always been read.
            *e = valeurs.Entier(c.section, c.cle, 0, minimum, maximum);
        } else if (char* t = Champ_Texte(s, c.champ)) {
            const std::string v = valeurs.Texte(c.section, c.cle);
            Copie_Texte(t, v);
            Copie_Texte(Champ_Copie_Texte(s, c.champ), v);
        }
    }
    // Cree_Site drops the period from this list by its PARAM/ACQUISITION_VITESSE entry.
    if (illisibles) *illisibles = valeurs.Refusees();
    if (sections_absentes) {
        for (const auto& [nom, une_cle] : sections)
            if (!une_cle) sections_absentes->push_back("[" + nom + "]");
    }
}

// Returns the failures: 0, or 1 when there is no writer or it declines the key.
int Ecrit_Activation(const QuelmSite& s, const EcrivainCle& ecrit) {
    return ecrit && ecrit("DEF", "ACTIVATE", std::to_string(s.ACTIVATE).c_str()) ? 0 : 1;
}

// ---------------------------------------------------------------------------
void Cree_Site(SitePont& e, const ProfilSite& p, const LecteurIni& lit, const NetworkRecord* reseau,
               std::vector<FauteLecture>& avertissements, int32_t cycle_ms) {
    // Starts from an empty engine; the engine keeps the address of p, which must outlive it.
    e = SitePont{};
    e.profil = &p;
    Valeurs_Creation(e.site, p);
    std::vector<std::string> illisibles, sections_absentes;
    Lit_Fichier_Site(e.site, p, lit, &illisibles, &sections_absentes, &e.fichier, cycle_ms);
    // The period has its own word below.
    illisibles.erase(std::remove(illisibles.begin(), illisibles.end(), "PARAM/ACQUISITION_VITESSE"),
                     illisibles.end());
    // Refused, named once so that the file can be mended.
    if (FauteLecture f = Faute_Cles(MSG_SITE_PONT_ILLISIBLES, p.fichier_ini, illisibles)) {
        f.objet = p.nom;
        avertissements.push_back(f);
    }
    // A section missing whole: its values take their defaults, and a
    // threshold never given raises no alarm.
    if (FauteLecture f = Faute_Cles(MSG_SITE_PONT_SECTIONS_ABSENTES, p.fichier_ini, sections_absentes)) {
        f.objet = p.nom;
        avertissements.push_back(f);
    }
    // Whatever the file says, and also when it could not be read: the rate
    // timer divides by these counts.
    e.Nb_Vitesse_Reelle = SITE_NB_REELLE;
    e.Nb_Vitesse_Extrapole = SITE_NB_EXTRAPOLE;
    // A period shorter than the acquisition cycle would sample one reading
    // over and over, and the rates, the change across their samples, would
    // stay 0; one of weeks would never fire: either way no drift alarm could
    // come.  Absent or refused, it reads 0.
    if (e.site.ACQUISITION_VITESSE <= 0) {
        long long minimum = 0, maximum = 0;
        Bornes_Periode_Vitesses(cycle_ms, minimum, maximum);
        // The default is pulled into the cycle's range: a cycle longer than
        // SITE_PERIODE_VITESSES_DEFAUT_MS makes the period the cycle itself.
        e.site.ACQUISITION_VITESSE =
            static_cast<int32_t>(std::clamp<long long>(SITE_PERIODE_VITESSES_DEFAUT_MS, minimum, maximum));
        // Without a reader the default is taken silently; the warning carries the shortest period
        // as text, the chosen one and the longest.
        if (lit) {
            FauteLecture f = Faute(MSG_SITE_PONT_PERIODE);
            f.objet = p.nom;
            f.fichier = p.fichier_ini;
            f.cle = "ACQUISITION_VITESSE";
            f.texte = std::to_string(minimum);
            f.nombre = e.site.ACQUISITION_VITESSE;
            f.attendu = SITE_PERIODE_VITESSES_MAX_MS;
            avertissements.push_back(f);
        }
    }
    if (!p.hls) return;

    const int n = reseau ? Nb_Capteurs(reseau) : MAX_CAPTEURS_RECORDS;
    const int32_t refs[2] = {e.site.HLS_REF_0, e.site.HLS_REF_1};
    for (int g = 0; g < 2; ++g) {
        // Group 0 holds slots 1 to 3, group 1 slots 4 and 5, as in Niveau_Relatif; an invalid
        // reference leaves that group's relative levels unshown and its histories at zero.
        e.ref_valide[g] = refs[g] >= 1 && refs[g] <= n;
        bool utilise = false;
        for (int k = 1; k <= SITE_NB_HLS; ++k) {
            const int s = e.site.pos_hls[k];
            if ((g == 0 && s >= 1 && s <= 3) || (g == 1 && s >= 4 && s <= 5)) utilise = true;
        }
        // With every levelling sensor on slots 1 to 3, HLS_REF_1 may hold anything without a
        // warning.
        if (!e.ref_valide[g] && utilise) {
            FauteLecture f = Faute(MSG_SITE_PONT_REFERENCE);
            f.objet = p.nom;
            f.fichier = p.fichier_ini;
            f.cle = "HLS_REF_" + std::to_string(g);
            f.nombre = refs[g];
            f.attendu = p.reseau;
            avertissements.push_back(f);
        }
    }
    // The reference of a levelling sensor goes by its slot; a layout where
    // the rank k would choose another reference is worth a word.
    for (int k = 1; k <= SITE_NB_HLS; ++k) {
        const int s = e.site.pos_hls[k];
        if (s == 0) continue;
        // A slot beyond 5 matches neither group; with pos_hls[4] = 2 the rank says group 1 and the
        // slot group 0, so HLS4 is named with 2, and only this first mismatch.
        const int par_rang = k <= 3 ? 0 : 1;
        const int par_slot = (s >= 1 && s <= 3) ? 0 : (s >= 4 && s <= 5) ? 1 : -1;
        if (par_rang != par_slot) {
            FauteLecture f = Faute(MSG_SITE_PONT_EMPLACEMENT);
            f.objet = p.nom;
            f.fichier = p.fichier_ini;
            f.cle = "HLS" + std::to_string(k);
            f.nombre = s;
            avertissements.push_back(f);
            break;
        }
    }
}

// The lowest rank wins when two share the slot; 0 means none, also for a slot below 1.
int Hls_Du_Slot(const SitePont& e, int slot) {
    if (slot < 1) return 0;
    for (int k = 1; k <= SITE_NB_HLS; ++k) {
        if (e.site.pos_hls[k] == slot) return k;
    }
    return 0;
}

// Among the scanned pairs the first rank naming the slot decides: with on-off inputs a rank whose
// on-off list holds it gives -1, so bin_a[1] = 7 and pos_a[2] = 7 give -1 for slot 7; 0 means
// none.
int Paire_Du_Canal(const SitePont& e, int slot, int canal) {
    if (slot < 1 || !e.profil) return 0;
    const int32_t* pos = canal == 0 ? e.site.pos_a : e.site.pos_b;
    const int32_t* bin = canal == 0 ? e.site.pos_bin_a : e.site.pos_bin_b;
    const bool tr = e.profil->entrees_tr;
    const int max = std::clamp(e.profil->paires_scannees, 0, SITE_NB_PAIRES);
    for (int k = 1; k <= max; ++k) {
        if (pos[k] == slot && (!tr || bin[k] != slot)) return k;
        if (tr && bin[k] == slot) return -1;
    }
    return 0;
}

// Gives (h + own reading) - (offset of rank 1 or 4 + reference's reading): h 0.2, reading 10.0,
// offset 0.1, reference 9.5 give 0.6. Outside slots 1..5 or n, or with an unusable reference, it
// gives 0 and valid false, a null record before being read.
double Niveau_Relatif(const SitePont& e, const NetworkRecord* r, int slot, double h,
                      bool* valide) {
    if (valide) *valide = false;
    const int n = Nb_Capteurs(r);
    if (slot < 1 || slot > n) return 0.0;
    int g;
    if (slot <= 3) g = 0;
    else if (slot <= 5) g = 1;
    else return 0.0;
    const int ref = g == 0 ? e.site.HLS_REF_0 : e.site.HLS_REF_1;
    if (!e.ref_valide[g] || ref < 1 || ref > n) return 0.0;
    const double off_ref = g == 0 ? e.site.offset_hls[1] : e.site.offset_hls[4];
    if (valide) *valide = true;
    return (h + r->capteur[slot].valeur[1]) - (off_ref + r->capteur[ref].valeur[1]);
}

void Selection_Offset_Capteur(SitePont& e, const NetworkRecord* r, int slot) {
    QuelmSite& s = e.site;
    s.offsets_choisis[0] = s.offsets_choisis[1] = s.offsets_choisis[2] = 0.0;
    if (slot < 1 || slot > Nb_Capteurs(r)) return;
    const int32_t type = r->capteur[slot].type;
    // Slots of another type select zeros; when several ranks name the slot the last wins, pairs
    // searched over all SITE_NB_PAIRES ranks and skipping one whose on-off list holds it.
    if (type == TYPE_HLS1) {
        for (int k = 1; k <= SITE_NB_HLS; ++k) {
            if (s.pos_hls[k] == slot) s.offsets_choisis[2] = s.offset_hls[k];
        }
    } else if (type == TYPE_DOUBLE_ZORT) {
        for (int k = 1; k <= SITE_NB_PAIRES; ++k) {
            if (s.pos_a[k] == slot && s.pos_bin_a[k] != slot) s.offsets_choisis[0] = s.offset_a[k];
            if (s.pos_b[k] == slot && s.pos_bin_b[k] != slot) s.offsets_choisis[1] = s.offset_b[k];
        }
    }
}

double Vitesse_Du_Slot(const SitePont& e, int type, int slot, int canal, bool reelle) {
    // 0 for a slot no rank names, an on-off input, a pair beyond SITE_NB_PAIRES_VITESSE, or any
    // other type.
    const QuelmSite& s = e.site;
    if (type == TYPE_HLS1) {
        const int k = Hls_Du_Slot(e, slot);
        if (k == 0) return 0.0;
        return reelle ? s.Vitesse_Reelle_HLS[k] : s.Vitesse_Extrapole_HLS[k];
    }
    if (type == TYPE_DOUBLE_ZORT) {
        const int k = Paire_Du_Canal(e, slot, canal);
        if (k < 1 || k > SITE_NB_PAIRES_VITESSE) return 0.0;
        if (canal == 0) return reelle ? s.Vitesse_Reelle_A[k] : s.Vitesse_Extrapole_A[k];
        return reelle ? s.Vitesse_Reelle_B[k] : s.Vitesse_Extrapole_B[k];
    }
    return 0.0;
}

bool En_Alarme(double vitesse, double seuil, bool donne) {
    // Rate -0.3 against 0.25 alarms, 0.2 does not, and a given threshold of 0 puts every finite
    // rate in alarm, 0 included.
    if (!donne) return false;
    if (!std::isfinite(vitesse) || !std::isfinite(seuil)) return true;
    return std::fabs(vitesse) >= std::fabs(seuil);
}

// ---------------------------------------------------------------------------
void Echantillonne(SitePont& e, const EntreesSite& in) {
    // cR and cE are where this call's sample goes; they grow by one per call up to NR and NE,
    // after which each sample is stored at index N and shifted down, keeping the last N.
    if (!e.profil) return;
    const ProfilSite& p = *e.profil;
    QuelmSite& s = e.site;
    const int NR = e.Nb_Vitesse_Reelle;
    const int NE = e.Nb_Vitesse_Extrapole;
    const int cR = e.Compteur_Vitesse_Reelle;
    const int cE = e.Compteur_Vitesse_Extrapole;
    const NetworkRecord* r = in.reseau;
    const int n = Nb_Capteurs(r);

    auto stocke = [&](double* T, double* E, double v) {
        T[cR] = v;
        E[cE] = v;
        if (cR == NR) Decale(T, NR);
        if (cE == NE) Decale(E, NE);
    };
    // premiere ignores the on-off lists, unlike Paire_Du_Canal, so an on-off input is sampled too;
    // pairs beyond the scanned count never are.
    const int max_paires = std::clamp(p.paires_scannees, 0, SITE_NB_PAIRES);
    auto premiere = [&](const int32_t* pos, int slot) {
        for (int k = 1; k <= max_paires; ++k) {
            if (pos[k] == slot) return k;
        }
        return 0;
    };

    for (int slot = 1; slot <= n; ++slot) {
        const SensorRecord& c = r->capteur[slot];
        if (c.type == TYPE_HLS1 && p.hls) {
            const int k = Hls_Du_Slot(e, slot);
            if (k == 0) continue;
            bool valide = false;
            const double v = Niveau_Relatif(e, r, slot, s.offset_hls[k], &valide);
            // A sensor without a usable reference keeps a zero history.
            if (valide) stocke(s.TAB_VE_HLS[k], s.TAB_VE_EX_HLS[k], v);
        } else if (c.type == TYPE_DOUBLE_ZORT) {
            if (const int k = premiere(s.pos_a, slot)) {
                stocke(s.TAB_VE_ZORT_A[k], s.TAB_VE_EX_ZORT_A[k], c.valeur[1]);
            }
            if (const int k = premiere(s.pos_b, slot)) {
                stocke(s.TAB_VE_ZORT_B[k], s.TAB_VE_EX_ZORT_B[k], c.valeur[2]);
            }
        }
    }

    // The real rates also wait until cR reaches NR. q is an integer quotient: NR 24 and NE 6 give
    // 4, and NE above NR gives extrapolated rates of 0.
    if (cE >= NE && NE > 0 && NR > 0) {
        const int q = NR / NE;
        struct Famille {
            double (*T)[SITE_TAILLE_HISTOIRE];
            double (*E)[SITE_TAILLE_HISTOIRE];
            double* reelle;
            double* extrapolee;
        };
        const Famille familles[3] = {
            {s.TAB_VE_HLS, s.TAB_VE_EX_HLS, s.Vitesse_Reelle_HLS, s.Vitesse_Extrapole_HLS},
            {s.TAB_VE_ZORT_A, s.TAB_VE_EX_ZORT_A, s.Vitesse_Reelle_A, s.Vitesse_Extrapole_A},
            {s.TAB_VE_ZORT_B, s.TAB_VE_EX_ZORT_B, s.Vitesse_Reelle_B, s.Vitesse_Extrapole_B},
        };
        for (const Famille& f : familles) {
            for (int k = 1; k <= SITE_NB_PAIRES_VITESSE; ++k) {
                // NR 24, oldest sample 1.0, newest 3.4: (3.4 - 1.0) / 24 = 0.1.
                if (cR >= NR) f.reelle[k] = (f.T[k][NR - 1] - f.T[k][0]) / NR;
                // NE 6, q 4, samples from 2.0 to 2.6: 0.6 * 4 / 6 = 0.4.
                f.extrapolee[k] = (f.E[k][NE - 1] - f.E[k][0]) * q / NE;
            }
        }
    }
    e.Compteur_Vitesse_Extrapole = cE < NE ? cE + 1 : NE;
    e.Compteur_Vitesse_Reelle = cR < NR ? cR + 1 : NR;
}

// ---------------------------------------------------------------------------
ResultatCycle Cycle_Site(SitePont& e, const EntreesSite& in) {
    ResultatCycle res;
    if (!e.profil) return res;
    const ProfilSite& p = *e.profil;
    QuelmSite& s = e.site;
    const bool actif = s.ACTIVATE == 1;

    // The last active result stands for alarms and on-off states, with no relay command, table or
    // message, and dernier unchanged.
    if (!actif && p.cycle_inactif_gele) {
        res = e.dernier;
        res.execute = false;
        res.relais = CommandeRelais::Aucune;
        res.dessine_table = false;
        res.message_alarmes = false;
        return res;
    }
    // An inactive site without freezing counts nothing: alarms come out 0 and the relay keeps the
    // result's default.
    res.execute = true;

    int nb_vr = 0, nb_ve = 0;
    int compte_tr[3] = {0, 0, 0};
    int rang_tr = 0;
    auto compte = [&](double vr, double ve, double seuil, bool donne) {
        if (En_Alarme(vr, seuil, donne)) ++nb_vr;
        if (En_Alarme(ve, seuil, donne)) ++nb_ve;
    };
    // Numbers on-off inputs in slot order, channel A before B: inputs on 5 A, 5 B and 9 A give
    // Indice_TR 4, 4 and 8.
    auto entree_tr = [&](int slot, double valeur) {
        ++rang_tr;
        if (rang_tr > 3) return;  // a fourth input only moves the ordinal
        e.Indice_TR[rang_tr - 1] = slot - 1;
        if (valeur > SEUIL_ENTREE_TR) ++compte_tr[rang_tr - 1];
    };

    if (actif) {
        // Every slot, not only the columns on screen: scrolling must neither
        // hide an alarm nor change which on-off input is which.
        const NetworkRecord* r = in.reseau;
        const int n = Nb_Capteurs(r);
        for (int slot = 1; slot <= n; ++slot) {
            const SensorRecord& c = r->capteur[slot];
            if (c.type == TYPE_HLS1) {
                if (const int k = Hls_Du_Slot(e, slot)) {
                    compte(s.Vitesse_Reelle_HLS[k], s.Vitesse_Extrapole_HLS[k], s.seuil_hls[k],
                           s.seuil_donne_hls[k]);
                }
            } else if (c.type == TYPE_DOUBLE_ZORT) {
                // A channel with no sensor on its input has no rate to judge:
                // it raises nothing (its cells show no alarm either).
                const int ka = Paire_Du_Canal(e, slot, 0);
                // A pair without its channel, or no pair at all, does nothing.
                if (ka > 0 && A_Canal(in, c, 0))
                    compte(s.Vitesse_Reelle_A[ka], s.Vitesse_Extrapole_A[ka], s.seuil_a[ka], s.seuil_donne_a[ka]);
                else if (ka < 0) entree_tr(slot, c.valeur[1]);
                const int kb = Paire_Du_Canal(e, slot, 1);
                if (kb > 0 && A_Canal(in, c, 1))
                    compte(s.Vitesse_Reelle_B[kb], s.Vitesse_Extrapole_B[kb], s.seuil_b[kb], s.seuil_donne_b[kb]);
                else if (kb < 0) entree_tr(slot, c.valeur[2]);
            }
        }
    }
    res.alarme_vr = nb_vr > 0 ? 1 : 0;
    res.alarme_ve = nb_ve > 0 ? 1 : 0;
    if (p.entrees_tr) {
        for (int i = 0; i < 3; ++i) res.etat_tr[i] = compte_tr[i] != 0 ? 1 : 0;
    }

    if (actif) {
        bool marche = false;
        // Any rate alarm, where the profile ties the relay to rates, turns it on.
        if (p.relais_par_vitesses && (res.alarme_vr || res.alarme_ve)) marche = true;
        if (p.entrees_tr && (res.etat_tr[0] || res.etat_tr[1] || res.etat_tr[2])) marche = true;
        for (int rack : p.racks) {
            if (!Rack_Du_Site(p, in, rack)) continue;  // beyond the installation
            if (in.etat_racks_synoptique && in.etat_racks_synoptique[rack] == 1) marche = true;
            // The travel flags are consulted only for racks 1 to 9.
            if (rack < 10) {
                if (in.course_basse && in.course_basse[rack] == 1) marche = true;
                if (in.course_haute && in.course_haute[rack] == 1) marche = true;
            }
        }
        res.relais = marche ? CommandeRelais::Marche : CommandeRelais::Arret;
    }
    res.dessine_table = actif && in.hold == 0;
    // Without on-off inputs the alarm message goes every cycle.
    res.message_alarmes = p.entrees_tr
        ? (res.alarme_vr || res.alarme_ve || res.etat_tr[0] || res.etat_tr[1] || res.etat_tr[2])
        : true;
    e.dernier = res;
    return res;
}

// ---------------------------------------------------------------------------
bool Colonne_Dessinee(const SitePont& e, const EntreesSite& in, int slot) {
    // The on-off slots come from the last Cycle_Site, Indice_TR holding slot - 1.
    if (slot < 1 || slot > Nb_Capteurs(in.reseau)) return false;
    const int32_t type = in.reseau->capteur[slot].type;
    if (type == TYPE_DOUBLE_ZORT && e.profil && e.profil->entrees_tr) {
        for (int i = 0; i < 3; ++i) {
            if (e.Indice_TR[i] == slot - 1) return false;
        }
    }
    return type == TYPE_HLS1 || type == TYPE_DT || type == TYPE_DOUBLE_ZORT;
}

CelluleTable Cellule_Table(const SitePont& e, const EntreesSite& in, int slot, int ligne) {
    // Returned for every unsupported case, including out-of-range slots or rows and a missing
    // profile.
    CelluleTable grise;
    if (slot < 1 || slot > Nb_Capteurs(in.reseau) || ligne < 0 || ligne > 8 || !e.profil) {
        return grise;
    }
    const QuelmSite& s = e.site;
    const SensorRecord& c = in.reseau->capteur[slot];
    auto valeur = [](double v, int d) { return CelluleTable{GenreCellule::Valeur, v, d}; };
    // Marked Alarme by the same test Cycle_Site counts.
    auto vitesse = [](double v, double seuil, bool donne) {
        return CelluleTable{En_Alarme(v, seuil, donne) ? GenreCellule::Alarme : GenreCellule::Valeur,
                            std::fabs(v), 4};
    };

    // Levelling rows: 0 and 1 the rates, 4 offset plus reading, 6 relative level, 7 valeur[2]; row
    // 8 stays empty with 2 decimals.
    if (c.type == TYPE_HLS1) {
        if (ligne == 8) grise.decimales = 2;
        const int k = Hls_Du_Slot(e, slot);
        if (k == 0) return grise;  // not one of the site's levelling sensors
        switch (ligne) {
        case 0: return vitesse(s.Vitesse_Reelle_HLS[k], s.seuil_hls[k], s.seuil_donne_hls[k]);
        case 1: return vitesse(s.Vitesse_Extrapole_HLS[k], s.seuil_hls[k], s.seuil_donne_hls[k]);
        case 4: return valeur(s.offset_hls[k] + c.valeur[1], 3);
        case 6: {
            bool valide = false;
            const double v = Niveau_Relatif(e, in.reseau, slot, s.offset_hls[k], &valide);
            return valide ? valeur(v, 3) : grise;
        }
        case 7: return valeur(c.valeur[2], 3);
        default: return grise;
        }
    }
    if (c.type == TYPE_DOUBLE_ZORT) {
        const int canal = (ligne == 0 || ligne == 1 || ligne == 4) ? 0
                          : (ligne == 2 || ligne == 3 || ligne == 5) ? 1 : -1;
        if (canal < 0) return grise;
        // Only profiles with degres_crack_meter blank a missing channel here, while Cycle_Site
        // skips it for every profile.
        if (e.profil->degres_crack_meter && !A_Canal(in, c, canal)) return grise;
        const int k = Paire_Du_Canal(e, slot, canal);
        if (k < 1) return grise;
        const double vr = canal == 0 ? s.Vitesse_Reelle_A[k] : s.Vitesse_Reelle_B[k];
        const double ve = canal == 0 ? s.Vitesse_Extrapole_A[k] : s.Vitesse_Extrapole_B[k];
        const double seuil = canal == 0 ? s.seuil_a[k] : s.seuil_b[k];
        const bool donne = canal == 0 ? s.seuil_donne_a[k] : s.seuil_donne_b[k];
        switch (ligne) {
        // A pair beyond SITE_NB_PAIRES_VITESSE shows 0, which still alarms against a given
        // threshold of 0.
        case 0: case 2: return vitesse(k <= SITE_NB_PAIRES_VITESSE ? vr : 0.0, seuil, donne);
        case 1: case 3: return vitesse(k <= SITE_NB_PAIRES_VITESSE ? ve : 0.0, seuil, donne);
        case 4: return valeur(s.offset_a[k] + c.valeur[1], 3);
        default: return valeur(s.offset_b[k] + c.valeur[2], 3);
        }
    }
    if (c.type == TYPE_DT) {
        // Row 7 needs Degre_A, row 8 Degre_T.
        if (ligne == 7 && A_Canal(in, c, 0)) return valeur(c.valeur[1], 2);
        if (ligne == 8 && A_Canal(in, c, 1)) return valeur(c.valeur[2], 2);
    }
    return grise;
}

// ---------------------------------------------------------------------------
const std::vector<ChampDialogue>& Champs_Dialogue(const ProfilSite& p, GenreDialogue g) {
    // A position in SaisieSite or ValidationSite indexes this vector, so its order must hold
    // between reading and validation.
    return g == GenreDialogue::Offset ? p.dialogue_offset : p.dialogue_seuil;
}

namespace {

// Null when the key was never a real key of the reading table nor validated since.
CleLue* Cle_Lue(SitePont& e, ChampSite champ, int k) {
    for (CleLue& c : e.fichier)
        if (c.champ == champ && c.k == k) return &c;
    return nullptr;
}
const CleLue* Cle_Lue(const SitePont& e, ChampSite champ, int k) {
    return Cle_Lue(const_cast<SitePont&>(e), champ, k);
}

}  // namespace

BoiteSite Boite_Champ(const SitePont& e, const ChampDialogue& c) {
    BoiteSite b;
    const CleLue* lue = Cle_Lue(e, c.champ, c.k);
    const double* v = Champ_Reel(e.site, c.champ, c.k);
    if (!lue || !v) return b;
    // After a validation the value in use is the validated one.
    if (lue->etat == EtatCle::Nombre) {
        b.nombre = true;
        b.valeur = *v;
    } else if (lue->etat == EtatCle::Refusee) {
        b.texte = lue->texte;
    }
    return b;
}

ValidationSite Valide_Saisies(const ProfilSite& p, GenreDialogue g,
                              const std::vector<SaisieSite>& saisies) {
    ValidationSite v;
    const std::vector<ChampDialogue>& table = Champs_Dialogue(p, g);
    for (const SaisieSite& s : saisies) {
        if (s.position >= table.size()) continue;
        const Bornes b = Bornes_Reel_Site(table[s.position].champ);
        // Within the bounds the site file is read back with, and taken as the
        // file keeps it: what the next start reads is the value in use.
        if (!s.nombre || !(s.valeur >= b.minimum && s.valeur <= b.maximum)) {
            // NaN fails both comparisons and is refused too.
            v.refus.push_back(s.position);
            continue;
        }
        v.valeurs.push_back({s.position, Valeur_Relue(Texte_Ini_Site(s.valeur), s.valeur)});
    }
    // All or nothing: one refusal clears every accepted value.
    if (!v.refus.empty()) v.valeurs.clear();
    return v;
}

int Ecrit_Reglages(const ProfilSite& p, GenreDialogue g, const ValidationSite& v, const char* date,
                   const char* heure, const EcrivainCle& ecrit) {
    // Nothing accepted: no key written, not even the date.
    if (v.valeurs.empty()) return 0;
    const bool offset = g == GenreDialogue::Offset;
    const std::vector<CleSite>& ecriture = offset ? p.ecriture_offset : p.ecriture_seuil;
    const std::vector<ChampDialogue>& table = Champs_Dialogue(p, g);
    int echecs = 0;
    for (const CleSite& c : ecriture) {
        std::string texte;
        bool retenue = false;
        // The kind's date and time keys are always written, empty when null; other keys only when
        // an accepted entry has the same field and index, the last such entry winning.
        if (c.champ == (offset ? ChampSite::DateOffset : ChampSite::DateSeuil)) {
            texte = date ? date : "";
            retenue = true;
        } else if (c.champ == (offset ? ChampSite::HeureOffset : ChampSite::HeureSeuil)) {
            texte = heure ? heure : "";
            retenue = true;
        } else {
            for (const auto& [position, valeur] : v.valeurs) {
                if (position >= table.size() || table[position].champ != c.champ ||
                    table[position].k != c.k)
                    continue;
                texte = Texte_Ini_Site(valeur);
                retenue = true;
            }
        }
        // A missing writer counts each retained key as a failure; a failure does not stop the
        // others.
        if (retenue && (!ecrit || !ecrit(c.section, c.cle, texte.c_str()))) ++echecs;
    }
    return echecs;
}

void Applique_Validation(SitePont& e, GenreDialogue g, const ValidationSite& v, const char* date,
                         const char* heure) {
    // Read state Nombre makes Boite_Champ show the number afterwards; the date and time go into
    // both the field and its copy.
    if (!e.profil || v.valeurs.empty()) return;
    QuelmSite& s = e.site;
    const std::vector<ChampDialogue>& table = Champs_Dialogue(*e.profil, g);
    for (const auto& [position, valeur] : v.valeurs) {
        if (position >= table.size()) continue;
        const ChampDialogue& c = table[position];
        if (double* d = Champ_Reel(s, c.champ, c.k)) *d = valeur;
        if (double* copie = Champ_Copie_Reel(s, c.champ, c.k)) *copie = valeur;
        if (bool* donne = Champ_Seuil_Donne(s, c.champ, c.k)) *donne = true;
        if (CleLue* lue = Cle_Lue(e, c.champ, c.k))
            *lue = {c.champ, c.k, EtatCle::Nombre, {}};
        else
            e.fichier.push_back({c.champ, c.k, EtatCle::Nombre, {}});
    }
    const bool offset = g == GenreDialogue::Offset;
    for (char* t :
         {offset ? s.date_offset : s.date_seuil, offset ? s.copie_date_offset : s.copie_date_seuil})
        Copie_Texte(t, date ? date : "");
    for (char* t : {offset ? s.heure_offset : s.heure_seuil,
                    offset ? s.copie_heure_offset : s.copie_heure_seuil})
        Copie_Texte(t, heure ? heure : "");
}

// ---------------------------------------------------------------------------
void Desactive_Site(SitePont& e, const EntreesSite& in, NetworkRecord* reseau,
                    const ActionsRack& actions) {
    // A rack with no channel is left untouched; every other site rack is written and notified
    // after its change.
    if (!e.profil || !in.racks) return;
    const ProfilSite& p = *e.profil;
    for (int r : p.racks) {
        if (!Rack_Du_Site(p, in, r) || !in.racks[r]) continue;
        RackRecord& rack = *in.racks[r];
        const int n = std::clamp(std::max(rack.Nb_Voies_A, rack.Nb_Voies_B), 0, MAX_VOIES);
        if (n == 0) continue;
        // A second deactivation (MORTAN applies it twice at start-up) must not
        // overwrite what the first one saved with the zeros it left.
        if (!e.rack_sauve[r]) {
            for (int c = 1; c <= n; ++c) rack.Voie[c].Type_Sauve = rack.Voie[c].Type;
            e.etat_rack_sauve[r] = rack.Etat_Rack;
            e.rack_sauve[r] = true;
        }
        rack.Etat_Precedent = rack.Etat_Rack;
        rack.Etat_Rack = ETAT_RACK_DESACTIVE;
        for (int c = 1; c <= n; ++c) rack.Voie[c].Type = 0;
        if (actions.ecrit_rack) actions.ecrit_rack(r);
        if (actions.notifie) actions.notifie(r);
    }
    // Sensors whose value rack is a site rack lose their type too, saved once the same way.
    const int n = reseau ? std::clamp(reseau->nb_capteurs, 0, MAX_CAPTEURS_RECORDS) : 0;
    for (int slot = 1; slot <= n; ++slot) {
        SensorRecord& c = reseau->capteur[slot];
        if (!Rack_Du_Site(p, in, c.rack_valeurs)) continue;
        if (!e.capteur_sauve[slot]) {
            c.type_sauve = c.type;
            e.capteur_sauve[slot] = true;
        }
        c.type = 0;
    }
}

void Active_Site(SitePont& e, const EntreesSite& in, NetworkRecord* reseau,
                 const ActionsRack& actions) {
    // Only racks whose types were saved are restored; the flag is cleared so the next deactivation
    // saves afresh, and without one nothing changes.
    if (!e.profil || !in.racks) return;
    const ProfilSite& p = *e.profil;
    for (int r : p.racks) {
        if (!Rack_Du_Site(p, in, r) || !in.racks[r] || !e.rack_sauve[r]) continue;
        RackRecord& rack = *in.racks[r];
        const int n = std::clamp(std::max(rack.Nb_Voies_A, rack.Nb_Voies_B), 0, MAX_VOIES);
        rack.Etat_Rack = ETAT_RACK_ACTIF;
        for (int c = 1; c <= n; ++c) rack.Voie[c].Type = rack.Voie[c].Type_Sauve;
        e.rack_sauve[r] = false;
        if (actions.ecrit_rack) actions.ecrit_rack(r);
        if (actions.notifie) actions.notifie(r);
    }
    const int n = reseau ? std::clamp(reseau->nb_capteurs, 0, MAX_CAPTEURS_RECORDS) : 0;
    for (int slot = 1; slot <= n; ++slot) {
        if (!e.capteur_sauve[slot]) continue;
        SensorRecord& c = reseau->capteur[slot];
        c.type = c.type_sauve;
        e.capteur_sauve[slot] = false;
    }
}

bool Applique_Activation_Creation(SitePont& e, const EntreesSite& in, NetworkRecord* reseau,
                                  const ActionsRack& actions, const EcrivainCle& ecrit,
                                  int& echecs) {
    // ACTIVATE 0 returns true after deactivating; 1 activates, restoring only what was saved; any
    // other value does nothing.
    echecs = 0;
    if (!e.profil || !e.profil->activation_a_la_creation) return false;
    if (e.site.ACTIVATE == 0) {
        echecs = Ecrit_Activation(e.site, ecrit);
        Desactive_Site(e, in, reseau, actions);
        return true;
    }
    if (e.site.ACTIVATE == 1) {
        echecs = Ecrit_Activation(e.site, ecrit);
        Active_Site(e, in, reseau, actions);
    }
    return false;
}

void Masque_Voies_Site(const ProfilSite& p, int nb_racks, int32_t (*voies_masquees)[20]) {
    if (!voies_masquees) return;
    for (const auto& [rack, voie] : p.voies_masquees) {
        // A listed pair is set to 1; nothing is ever cleared.
        if (rack < 1 || rack > nb_racks || rack >= 64 || voie < 0 || voie >= 20) continue;
        voies_masquees[rack][voie] = 1;
    }
}
