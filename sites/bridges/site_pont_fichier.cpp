#include "sites/bridges/site_pont_fichier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/nombres.h"
#include "core/texte.h"

namespace {


// With no text callback set, every label is empty but its cell is still written.
std::string Texte(const ContexteFichierSite& c, int table, int slot) {
    return c.texte ? c.texte(table, slot) : std::string();
}

std::string Nom(const SensorRecord& s) { return std::string(s.nom, strnlen(s.nom, sizeof s.nom)); }

int Nb_Capteurs(const NetworkRecord* r) {
    return r ? std::clamp(r->nb_capteurs, 0, MAX_CAPTEURS_RECORDS) : 0;
}

// The racks of the profile that exist in the installation and are not
// deactivated.
std::vector<const RackRecord*> Racks_Ecrits(const ProfilSite& p, const EntreesSite& in,
                                            std::vector<int>* numeros = nullptr) {
    // The profile's order is kept, and the same rack listed twice is returned twice. When given,
    // numeros receives the rack numbers in the same order as the returned records.
    std::vector<const RackRecord*> racks;
    for (int r : p.racks) {
        if (r < 1 || r > in.nb_racks || r >= 64 || !in.racks || !in.racks[r]) continue;
        if (in.racks[r]->Etat_Rack == ETAT_RACK_DESACTIVE) continue;
        racks.push_back(in.racks[r]);
        if (numeros) numeros->push_back(r);
    }
    return racks;
}

// The channel of a sensor's values and its two inputs.  A sensor that points
// at no rack or channel reads as a channel without polynomials' limits and
// zero inputs, so that its header and its lines keep the same cells.
struct Entrees {
    ChannelRecord voie{};
    double a = 0.0;
    double b = 0.0;
    const RackRecord* rack = nullptr;
};

// Inputs come from the values rack. For a channel v they sit in Valeur_Convertie at 2*(v-1) and
// 2*(v-1)+1, so channel 3 reads indexes 4 and 5.
Entrees Entrees_Du_Capteur(const EntreesSite& in, const SensorRecord& s) {
    Entrees x;
    const int r = s.rack_valeurs;
    if (!in.racks || r < 1 || r > in.nb_racks || r >= 64 || !in.racks[r]) return x;
    x.rack = in.racks[r];
    if (s.voie < 1 || s.voie > MAX_VOIES) return x;
    x.voie = x.rack->Voie[s.voie];
    x.a = x.rack->Valeur_Convertie[2 * (s.voie - 1)];
    x.b = x.rack->Valeur_Convertie[2 * (s.voie - 1) + 1];
    return x;
}

bool A_A(const Entrees& x) { return x.voie.Degre_A != -1; }
bool A_B(const Entrees& x) { return x.voie.Degre_T != -1; }
bool A_Polynome_B(const Entrees& x) { return x.voie.Degre_B != -1; }

// Cells of one sensor: units (line 3), titles (line 4) and values (data).
void Cellules_Capteur(SitePont& e, const EntreesSite& in, const ContexteFichierSite& c, int slot,
                      CellulesSite* unites, CellulesSite* titres, CellulesSite* valeurs) {
    const ProfilSite& p = *e.profil;
    const SensorRecord& s = in.reseau->capteur[slot];
    const Entrees x = Entrees_Du_Capteur(in, s);
    const std::string nom = Nom(s);
    auto u = [&](int table, int n) { if (unites) unites->push_back(Cellule(Texte(c, table, n))); };
    auto u_libre = [&](const char* t) { if (unites) unites->push_back(Cellule(t)); };
    auto t = [&](int table, int n, const std::string& suffixe = "") {
        if (titres) titres->push_back(Cellule(Texte(c, table, n) + nom + suffixe));
    };
    auto t_libre = [&](const char* prefixe) {
        if (titres) titres->push_back(Cellule(prefixe + nom));
    };
    auto v = [&](double valeur, double entree, int decimales) {
        if (valeurs) valeurs->push_back(Cellule(Texte_Cellule_Site(valeur, entree, decimales)));
    };
    const bool mortan = p.entrees_tr;
    auto h = [&]() {
        Selection_Offset_Capteur(e, in.reseau, slot);
        return e.site.offsets_choisis[2];
    };

    switch (s.type) {
    case TYPE_HLS1:
        u(3, 50); u(3, 52);
        t(3, 56); t(3, 58);
        if (valeurs) {
            // With on-off inputs, the level is the input plus the selected offset. Otherwise it is
            // measured relative to the reference sensor through Niveau_Relatif.
            const double hls = h();
            const double niveau = mortan ? hls + x.a : Niveau_Relatif(e, in.reseau, slot, hls);
            v(niveau, x.a, x.voie.Decimales_A);
            v(x.b, x.b, x.voie.Decimales_B);
        }
        break;
    case TYPE_ZORT:
        // With on-off inputs, a single crack meter writes only the polynomials its channel has.
        // Otherwise it uses the two-column layout of TYPE_HLS2.
        if (mortan) {
            if (A_A(x)) { u(3, 50); t(3, 56); }
            if (A_Polynome_B(x)) { u(3, 52); t(3, 58); }
            if (valeurs) {
                if (A_A(x)) v(h() + x.a, x.a, x.voie.Decimales_A);
                if (A_Polynome_B(x)) v(x.b, x.b, x.voie.Decimales_B);
            }
            break;
        }
        [[fallthrough]];
    case TYPE_HLS2:
        u(3, 50); u(3, 52);
        t(3, 56); t(3, 58);
        v(x.a, x.a, x.voie.Decimales_A); v(x.b, x.b, x.voie.Decimales_B);
        break;
    case TYPE_WPS1D:
        u(3, 50); u(3, 52);
        t(3, 60); t(3, 58);
        v(x.a, x.a, x.voie.Decimales_A); v(x.b, x.b, x.voie.Decimales_B);
        break;
    case TYPE_HLS3:
        u(3, 50); t(3, 56); v(x.a, x.a, x.voie.Decimales_A);
        break;
    case TYPE_CAPT_A:
        u_libre("Unit"); t_libre(" CaptA_ "); v(x.a, x.a, x.voie.Decimales_A);
        break;
    case TYPE_CAPT_B:
        u_libre("Unit"); t_libre(" CaptB_ "); v(x.b, x.b, x.voie.Decimales_T);
        break;
    case TYPE_DT:
        // Two-temperature values are written with one more decimal than the channel states.
        if (A_A(x)) { u(3, 52); t(3, 58, "_A"); v(x.a, x.a, x.voie.Decimales_A + 1); }
        if (A_B(x)) { u(3, 52); t(3, 58, "_B"); v(x.b, x.b, x.voie.Decimales_T + 1); }
        break;
    case TYPE_WPS2D:
    case TYPE_WPS2D_B:
        if (A_A(x)) u(3, 50);
        if (A_B(x)) u(3, 50);
        t(3, 60); t(3, 62);
        v(x.a, x.a, x.voie.Decimales_WPS_A); v(x.b, x.b, x.voie.Decimales_WPS_B);
        break;
    case TYPE_XYZ:
        t(3, 60); t(3, 62); t(3, 64);
        break;
    case TYPE_KYL:
        u(3, 53); u(3, 53);
        t(3, 66); t(3, 68);
        v(x.a, x.a, x.voie.Decimales_A); v(x.b, x.b, x.voie.Decimales_B);
        break;
    case TYPE_KYL_X:
        u(3, 53); t(3, 66); v(x.a, x.a, x.voie.Decimales_A);
        break;
    case TYPE_KYL_Y:
        u(3, 53); t(3, 68); v(x.b, x.b, x.voie.Decimales_T);
        break;
    // The offsets default to 0 when only header cells are built, since no value is written then.
    case TYPE_DOUBLE_ZORT: {
        double off_a = 0.0, off_b = 0.0;
        if (valeurs) {
            Selection_Offset_Capteur(e, in.reseau, slot);
            off_a = e.site.offsets_choisis[0];
            off_b = e.site.offsets_choisis[1];
        }
        if (A_A(x)) { u(3, 50); t(3, 56, "_A"); v(off_a + x.a, x.a, x.voie.Decimales_A); }
        if (A_B(x)) { u(3, 50); t(3, 56, "_B"); v(off_b + x.b, x.b, x.voie.Decimales_T); }
        break;
    }
    case TYPE_RINKA: {
        // The unit cell cycles every 5 columns. A negative number selects table 4 at its absolute
        // value, and any other number selects table 3. Column 3 reads 53 from table 3, and column
        // 0 reads 84 from table 4.
        static const int unites70[5] = {-84, -84, -84, 53, 53};
        for (int i = 0; i < 20; ++i) {
            const int n = unites70[i % 5];
            if (n < 0) u(4, -n); else u(3, n);
            t(4, 63 + i);
        }
        if (valeurs) {
            // The 20 values are the rack's first 20 converted inputs, using channel 1's decimals.
            // Without a rack, each value is written as 0 with 0 decimals.
            const int d = x.rack ? x.rack->Voie[1].Decimales_70 : 0;
            for (int i = 0; i < 20; ++i) {
                const double w = x.rack ? x.rack->Valeur_Convertie[i] : 0.0;
                v(w, w, d);
            }
        }
        break;
    }
    default:
        break;
    }
}

// A field that Champ_Reel cannot resolve is written as 0.
double Valeur_Colonne(const SitePont& e, const ColonneSite& col) {
    const double* d = Champ_Reel(e.site, col.champ, col.k);
    return d ? *d : 0.0;
}

}  // namespace

std::string Texte_Cellule_Site(double valeur, double entree, int decimales) {
    // A count below 1 (an input of a million and more with few decimals, or
    // an input that is not a number) is written with one digit.
    const int n = Nombre_Chiffres(std::fabs(entree)) + decimales;
    return Texte_Chiffres_Site(valeur, std::max(n, 1));
}

// The directory is chemin_et_nom with nom_fichier cut from its end. The base is nom_seul without
// its last 4 characters. Day 5 and month 3 give "_05_03_" followed by the unpadded year. An empty
// result means the names were inconsistent or the path exceeded SITE_CHEMIN_MAX.
std::string Nom_Fichier_Site(const std::string& chemin_et_nom, const std::string& nom_fichier,
                             const std::string& nom_seul, const DateSite& date,
                             const ProfilSite& p) {
    if (nom_fichier.size() > chemin_et_nom.size() || nom_seul.size() < 4) return "";
    const std::string repertoire = chemin_et_nom.substr(0, chemin_et_nom.size() - nom_fichier.size());
    char suffixe[48];
    std::snprintf(suffixe, sizeof suffixe, "_%02d_%02d_%d", date.jour, date.mois, date.annee);
    const std::string chemin = repertoire + nom_seul.substr(0, nom_seul.size() - 4) + suffixe +
                               p.suffixe_resultat + ".TXT";
    return chemin.size() > SITE_CHEMIN_MAX ? std::string() : chemin;
}

// A name of 21 characters or more is cut to 21 and given "~", so a 25-character name becomes 22
// characters.
std::string Nom_Court_Site(const std::string& nom_fichier, int32_t format_fichier,
                           const std::string& table_access, const ProfilSite& p) {
    if (format_fichier == 1) return table_access;
    const std::string base =
        nom_fichier.size() >= 4 ? nom_fichier.substr(0, nom_fichier.size() - 4) : std::string();
    const std::string nom = base + p.suffixe_resultat;
    return nom.size() >= 21 ? nom.substr(0, 21) + "~" : nom;
}

// A file must be reopened when none is open or when it belongs to another day.
bool Rotation_Requise(const FichierSite& f, const DateSite& d) {
    return f.fichier == nullptr || !(f.date_fichier == d);
}

std::vector<CellulesSite> Entete_Fichier_Site(SitePont& e, const EntreesSite& in,
                                              const ContexteFichierSite& c) {
    if (!e.profil) return std::vector<CellulesSite>(4);
    const ProfilSite& p = *e.profil;
    DebutEntete d;
    d.Periode_Acq = c.Periode_Acq;
    d.Periode_Sauvegarde_Continu = c.Periode_Sauvegarde_Continu;
    d.Type_Heure = c.Type_Heure;
    d.titre_acquisition = Texte(c, 1, 42);
    d.titre_sauvegarde = Texte(c, 1, 43);
    d.numero = Texte(c, 1, 17);
    d.date = Texte(c, 1, 0);
    d.heure = Texte(c, 1, 1);
    std::vector<CellulesSite> lignes = Debut_Entete(d);
    CellulesSite& l3 = lignes[2];
    CellulesSite& l4 = lignes[3];
    Colonne_Reseau_Entete(p.reseau, l3, l4);
    for (int s = 1; s <= Nb_Capteurs(in.reseau); ++s) {
        Cellules_Capteur(e, in, c, s, &l3, &l4, nullptr);
    }
    std::vector<int> numeros;
    const std::vector<const RackRecord*> ecrits = Racks_Ecrits(p, in, &numeros);
    std::vector<std::pair<int, const RackRecord*>> racks;
    for (std::size_t i = 0; i < ecrits.size(); ++i) racks.emplace_back(numeros[i], ecrits[i]);
    Colonnes_Racks_Entete(racks, Texte(c, 3, 55), l3, l4);
    for (std::size_t i = 0; i < p.colonnes_vitesse.size(); ++i) l3.push_back(Cellule("mm/H"));
    for (const ColonneSite& col : p.colonnes_vitesse) l4.push_back(Cellule(col.titre));
    for (const ColonneSite& col : p.colonnes_offset) l4.push_back(Cellule(col.titre));
    l3.push_back("\n");
    l4.push_back("\n");
    return lignes;
}

CellulesSite Ligne_Fichier_Site(SitePont& e, const EntreesSite& in,
                                const ContexteFichierSite& c, uint32_t numero) {
    CellulesSite l;
    if (!e.profil) return l;
    const ProfilSite& p = *e.profil;
    // The column order must match Entete_Fichier_Site: number, date, time, then sensors, racks and
    // the profile's columns.
    l.push_back(Cellule(std::to_string(numero)));
    l.push_back(Cellule(c.Texte_Date));
    l.push_back(Cellule(c.Texte_Heure));
    l.push_back("\t");
    for (int s = 1; s <= Nb_Capteurs(in.reseau); ++s) {
        Cellules_Capteur(e, in, c, s, nullptr, nullptr, &l);
    }
    const std::vector<const RackRecord*> racks = Racks_Ecrits(p, in);
    // Each written rack first gets a cell holding 1. Then comes one state per module, with
    // Nb_Modules clamped to 0..MAX_MODULES.
    for (std::size_t i = 0; i < racks.size(); ++i) l.push_back(Cellule("1"));
    for (const RackRecord* r : racks) {
        const int m = std::clamp(r->Nb_Modules, 0, MAX_MODULES);
        for (int k = 1; k <= m; ++k) l.push_back(Cellule(std::to_string(r->Module[k].Etat)));
    }
    for (const ColonneSite& col : p.colonnes_vitesse) {
        l.push_back(Cellule(Texte_Chiffres_Site(Valeur_Colonne(e, col), 6)));
    }
    for (const ColonneSite& col : p.colonnes_offset) {
        l.push_back(Cellule(Texte_Chiffres_Site(Valeur_Colonne(e, col), 6)));
    }
    l.push_back("\n");
    return l;
}

AnnonceEcriture Sauvegarde_Site(FichierSite& f, SitePont& e, const EntreesSite& in,
                                const ContexteFichierSite& c, const DateSite& date,
                                const std::string& chemin_jour, const OperationsFichierSite& ops) {
    const bool actif = e.site.ACTIVATE == 1;
    // A loss under way at the change of day is the old day's file's: closed
    // with that file's last record lost, and told before the new file's.
    AnnonceEcriture changement;
    // A change of day is told to f.suivi only when the date really differs. A reopen on the same
    // day, after a failed open, reports none.
    if (Rotation_Requise(f, date)) {
        if (!(f.date_fichier == date)) changement = f.suivi.Change_Fichier();
        if (f.fichier && ops.ferme) ops.ferme(f.fichier);
        f.fichier = nullptr;
        f.nb_lignes = 0;
        f.date_fichier = date;
        f.chemin = chemin_jour;
        // An empty path is never opened and goes straight to the failure branch.
        if (!chemin_jour.empty() && ops.ouvre) f.fichier = ops.ouvre(chemin_jour);
        if (!f.fichier) {
            // An inactive site writes nothing: it loses no record.
            if (!actif) return changement;
            const std::string nom = chemin_jour.empty() && e.profil ? e.profil->nom : chemin_jour;
            // A name that could not be made was never opened: no system code.
            const unsigned long code = !chemin_jour.empty() && ops.erreur ? ops.erreur() : 0;
            return Apres_Changement(changement, f.suivi.Echec(EchecEcriture::Ouverture, nom,
                                                              c.Texte_Date, c.Texte_Heure, code));
        }
    }
    // An inactive site writes nothing and counts nothing: the first line it
    // writes once activated is numbered 1, under the file's header.
    if (!actif) return changement;
    // The count rises before writing, so the first line after an open or a close is numbered 1 and
    // brings a header.
    ++f.nb_lignes;
    std::vector<std::string> morceaux;
    // A header is also repeated while f.suivi reports a gap, so the file can be read again after
    // lost lines.
    if (f.nb_lignes == 1 || f.suivi.En_Lacune()) {
        for (const CellulesSite& l : Entete_Fichier_Site(e, in, c))
            morceaux.insert(morceaux.end(), l.begin(), l.end());
    }
    const CellulesSite ligne = Ligne_Fichier_Site(e, in, c, f.nb_lignes);
    morceaux.insert(morceaux.end(), ligne.begin(), ligne.end());
    if (!ops.ajoute || !ops.ajoute(f.fichier, morceaux)) {
        // The file was cut back: the next line written comes after a new
        // header, numbered from 1.
        Numerotation_Apres_Perte(f.nb_lignes);
        return Apres_Changement(changement,
                                f.suivi.Echec(EchecEcriture::Ecriture, f.chemin, c.Texte_Date,
                                              c.Texte_Heure, ops.erreur ? ops.erreur() : 0));
    }
    // Apres_Changement combines any day-change notice with this write's result, with the change
    // first.
    return Apres_Changement(changement, f.suivi.Reussite());
}

// An active site always closes. An inactive one closes only if its profile asks for it. Resetting
// the count makes the next line start with a header.
void Ferme_Fichier_Site(FichierSite& f, const SitePont& e, const OperationsFichierSite& ops) {
    const bool ferme_inactif = e.profil && e.profil->ferme_fichier_inactif;
    if (e.site.ACTIVATE != 1 && !ferme_inactif) return;
    if (f.fichier && ops.ferme) ops.ferme(f.fichier);
    f.fichier = nullptr;
    f.nb_lignes = 0;
}
