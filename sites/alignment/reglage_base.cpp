/*
 * Turns the target-positioning site's constants and sensor readings into point positions and a
 * result text. Cree_Reglage_Base gives a zero-filled record and Lecture_Reglage_Base fills in its
 * constants. For each point, Capture_Point_ARVEL fills slot nb_points, and Valide_Point_ARVEL or
 * Valeurs_Point_ARVEL compute it through Calcul_Point_ARVEL. The capture subtracts Courbure, so
 * Correction_Courbure_ARVEL must run first for the current distance. Point 0 is the reference that
 * later points are differenced against.
 */
#include "sites/alignment/reglage_base.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// The count is raised before the write, so the first sensor lands in slot 1, slot 0 stays unused,
// and a list already holding 19 sensors refuses the next one.
bool Ajoute_Capteur(SensorRefList* liste, int reseau, int capteur) {
    if (!liste || liste->nombre < 0 || liste->nombre >= CAPTEURS_PAR_LISTE) return false;
    ++liste->nombre;
    liste->entree[liste->nombre] = {reseau, capteur};
    return true;
}

void Vide_Liste(SensorRefList* liste) {
    if (!liste) return;
    for (auto& p : liste->entree) p = {0, 0};
    liste->nombre = 0;
}

// Returning the pointer's address lets a caller attach or swap that type's list; any type other
// than 1, 10, 30, 50, 51 and 52 gives null.
SensorRefList** Liste_Du_Type(ListesCapteurs& listes, int type) {
    switch (type) {
    case 1:
        return &listes.type1;
    case 10:
        return &listes.type10;
    case 30:
        return &listes.type30;
    case 50:
        return &listes.type50;
    case 51:
        return &listes.type51;
    case 52:
        return &listes.type52;
    default:
        return nullptr;
    }
}

ReglageBaseRecord* Cree_Reglage_Base() {
    // calloc leaves every column and counter at zero, nb_points included, so the first point taken
    // is the reference; release the record with Detruit_Reglage_Base, which uses free.
    auto* r = static_cast<ReglageBaseRecord*>(std::calloc(1, sizeof(ReglageBaseRecord)));
    if (!r) return nullptr;
    r->etape = 1;
    r->Laser_Valide = 1;
    r->nb_points_max = 200;
    return r;
}

void Detruit_Reglage_Base(ReglageBaseRecord* r) {
    std::free(r);
}

LectureSite Lecture_Reglage_Base(const LecteurIni& lire, ReglageBaseRecord* r,
                                 std::string* fichier, std::vector<std::string>* illisibles) {
    struct Cle {
        const char* nom;
        double ReglageBaseRecord::*champ;
    };
    static const Cle cles[] = {
        {"HLS2_XC", &ReglageBaseRecord::HLS2_XC},
        {"HLS2_YC", &ReglageBaseRecord::HLS2_YC},
        {"HLS2_ZC", &ReglageBaseRecord::HLS2_ZC},
        {"WPS2_XC", &ReglageBaseRecord::WPS2_XC},
        {"WPS2_YC", &ReglageBaseRecord::WPS2_YC},
        {"WPS2_ZC", &ReglageBaseRecord::WPS2_ZC},
        {"WPS3_XC", &ReglageBaseRecord::WPS3_XC},
        {"WPS3_YC", &ReglageBaseRecord::WPS3_YC},
        {"WPS3_ZC", &ReglageBaseRecord::WPS3_ZC},
        {"X_cible", &ReglageBaseRecord::X_cible},
        {"Y_cible", &ReglageBaseRecord::Y_cible},
        {"Z_cible", &ReglageBaseRecord::Z_cible},
        {"Disto_Ref", &ReglageBaseRecord::Disto_Ref},
        {"rayon_terre", &ReglageBaseRecord::rayon_terre},
        {"longueur_cheminement", &ReglageBaseRecord::longueur_cheminement},
    };
    // The file gives at most 127 characters a key.
    LectureValeurs valeurs(
        [&lire](const char* section, const char* cle) { return lire(section, cle).substr(0, 127); },
        "REGLAGE_BASE.INI");
    // A coordinate, a distance or a radius that is no number, not finite
    // (1e999, "nan") or beyond any installation would make every point of the
    // site wrong: 0, as for a missing key, and named.
    for (const Cle& c : cles) r->*c.champ = valeurs.Reel("PARAMETRES", c.nom, 0.0);
    if (illisibles) *illisibles = valeurs.Refusees();
    if (fichier) *fichier = lire("PARAMETRES", "fichier").substr(0, 127);
    LectureSite lu;
    // Only exact equality is flagged, because that is the case that makes gamma's denominator in
    // Calcul_Point_ARVEL zero.
    lu.wps_meme_x = r->WPS2_XC == r->WPS3_XC;
    lu.rayon_terre_nul = !Rayon_Terre_Utilisable(r->rayon_terre);
    return lu;
}

bool Rayon_Terre_Utilisable(double rayon_km) {
    return std::isfinite(rayon_km) && rayon_km > 0.0;
}

void Capture_Point_ARVEL(ReglageBaseRecord* r, const EntreesPointCible& e) {
    const int n = r->nb_points;
    // Nothing is written when the counter is outside the columns. Example: wps2 = 1.5 with WPS2_YC
    // = 100 gives Y_WPS2 = 101.5.
    if (n < 0 || n >= POINTS_CIBLE) return;
    r->Y_WPS2[n] = e.wps2 + r->WPS2_YC;
    r->Y_WPS3[n] = e.wps3 + r->WPS3_YC;
    r->SE2[n] = e.se2;
    r->SE3[n] = e.se3;
    // The curvature correction is taken off the first levelling input here, so Courbure must
    // already match the current laser distance.
    r->D_HLS2[n] = e.hls[0] - r->Courbure;
    r->Z_HLS1[n] = e.hls[1];
    r->Z_HLS3[n] = e.hls[2];
    r->Laser_mm[n] = r->Mesure_Laser * 1000.0;
}

void Calcul_Point_ARVEL(int relatif, ReglageBaseRecord* r) {
    const int n = r->nb_points;
    if (n < 0 || n >= POINTS_CIBLE) return;
    const double X = r->X_cible, Y = r->Y_cible, Z = r->Z_cible;
    r->D_XY[n] = std::sqrt(X * X + Y * Y);
    // A zero denominator gives angle 0 instead of the atan of an infinite or NaN ratio.
    r->delta_Z[n] = Y == 0.0 ? 0.0 : std::atan(X / Y);
    // This is the slope of the line through the two WPS: their Y difference over their X distance.
    r->gamma[n] = std::atan((r->Y_WPS2[n] - r->Y_WPS3[n]) / (r->WPS3_XC - r->WPS2_XC));
    r->D_YZ[n] = std::sqrt(Y * Y + Z * Z);
    r->delta_X[n] = Y == 0.0 ? 0.0 : std::atan(Z / Y);
    r->D_XZ[n] = std::sqrt(X * X + Z * Z);
    r->delta_Y[n] = X == 0.0 ? 0.0 : std::atan(Z / X);
    r->signe_delta_Y[n] = r->delta_Y[n] < 0.0 ? -1.0 : 1.0;
    r->alpha[n] = r->SE2[n] / 1000.0;
    r->beta[n] = r->SE3[n] / 1000.0;
    // Y0 is minus the mean of the two WPS values: Y_WPS2 = 2 and Y_WPS3 = 4 give Y0 = -3.
    r->Y0[n] = -(r->Y_WPS2[n] + r->Y_WPS3[n]) / 2.0;
    // t is D_HLS2 less the mean of the other two levels, so a level change common to all three
    // cancels out.
    const double t = r->D_HLS2[n] - (r->Z_HLS1[n] + r->Z_HLS3[n]) / 2.0;
    const double rayon = std::sqrt(r->HLS2_YC * r->HLS2_YC + r->HLS2_ZC * r->HLS2_ZC);
    r->Z0[n] = std::sin(r->alpha[n]) * rayon + t;
    r->Ycible[n] = ((r->Y0[n] + Y) + (1.0 - std::cos(r->gamma[n] - r->delta_Z[n])) * r->D_XY[n]) +
                   (1.0 - std::cos(r->alpha[n] - r->delta_X[n])) * r->D_YZ[n];
    // The target's Z is added once and taken off twice; the result files
    // written so far carry that offset, so it stays.
    r->Zcible[n] = ((std::sin(r->alpha[n] - r->delta_X[n]) * r->D_YZ[n] + (r->Z0[n] + Z)) - Z) -
                   std::sin(r->beta[n] - r->delta_Y[n]) * (r->signe_delta_Y[n] * r->D_XZ[n]) - Z;
    // Later points are differences with point 0, which must be computed first. Example: a laser
    // reading of 12.5 m with Disto_Ref 12 m gives Dx = 500 mm. Point 0 itself gets Dy = Dz = 0 and
    // keeps the reference distance in mm as Dx.
    if (relatif != 0) {
        r->Dz[n] = r->Zcible[n] - r->Zcible[0];
        r->Dy[n] = r->Ycible[n] - r->Ycible[0];
        r->Dx[n] = r->Laser_mm[n] - r->Disto_Ref * 1000.0;
    } else {
        r->Dz[n] = 0.0;
        r->Dy[n] = 0.0;
        r->Dx[n] = r->Disto_Ref * 1000.0;
    }
}

void Correction_Courbure_ARVEL(ReglageBaseRecord* r) {
    // a is the distance past the reference. The correction grows as a² / (2·rt) up to half the
    // path, falls back the same way beyond it, and is 0 outside [0, L]. Example: a = 100 m, L =
    // 400 m, rt = 6371 km gives 10000 / 12742000 × 1000 ≈ 0.785 mm. A NaN a fails every test and
    // leaves Courbure unchanged.
    const double a = r->Mesure_Laser - r->Disto_Ref;
    const double L = r->longueur_cheminement;
    const double rt = r->rayon_terre;
    if (a < 0.0)
        r->Courbure = 0.0;
    else if (a > L)
        r->Courbure = 0.0;
    else if (a <= L / 2.0)
        r->Courbure = a * a / (2.0 * rt * 1000.0) * 1000.0;
    else if (a > L / 2.0)
        r->Courbure = (L - a) * (L - a) / (2.0 * rt * 1000.0) * 1000.0;
}

ClasseLectureCible Classe_Lecture_Cible(double v) {
    // The two exact codes are tested before the wider error range that contains them. So 1255
    // gives Mesure_Ratee, 1200 gives Erreur_Systeme, 55.3 gives Distance and -1 gives Hors_Plage.
    if (v == 1212.0) return ClasseLectureCible::Batterie;
    if (v == 1255.0) return ClasseLectureCible::Mesure_Ratee;
    if (v > 1102.0 && v < 1299.0) return ClasseLectureCible::Erreur_Systeme;
    // 0 is what a channel reads when nothing comes from the meter.
    if (!(v > 0.0 && v <= 110.0)) return ClasseLectureCible::Hors_Plage;
    return ClasseLectureCible::Distance;
}

namespace {
// Moves the counter on unless it stands on the last slot.
bool Avance(ReglageBaseRecord* r) {
    // On the last slot the counter stays put, so the next validation rewrites that same slot.
    if (r->nb_points >= DERNIER_POINT_CIBLE) return false;
    ++r->nb_points;
    return true;
}
}  // namespace

ValidationPoint Valide_Point_ARVEL(ReglageBaseRecord* r, int phase, long lparam) {
    ValidationPoint v;
    const bool phase_cible = phase == 3 || phase == 5;
    // An out-of-range counter is moved to the last slot before any column is indexed with it.
    if (r->nb_points < 0 || r->nb_points > DERNIER_POINT_CIBLE) r->nb_points = DERNIER_POINT_CIBLE;
    // Point 0 is computed only once a click is allowed. The counter leaves 0 only in target phase
    // 3 or 5 with a valid laser, and Clic_Autorise is then set so that later points get computed.
    if (r->nb_points == 0) {
        if (r->Clic_Autorise == 1) Calcul_Point_ARVEL(0, r);
        v.dessine_compte = true;
        if (phase_cible && r->Laser_Valide == 1) v.refuse_plein = !Avance(r);
        r->Clic_Autorise = 1;
    } else if (r->Clic_Autorise == 1) {
        // The laser value is taken again at validation, so the distance current now counts rather
        // than the one from the capture.
        r->Laser_mm[r->nb_points] = r->Mesure_Laser * 1000.0;
        Calcul_Point_ARVEL(r->nb_points, r);
        r->Clic_Autorise = 1;
        // An lparam of 2000 recomputes the point without moving on.
        if (phase_cible && r->Laser_Valide == 1 && lparam != 2000) v.refuse_plein = !Avance(r);
    }
    return v;
}

// This is the same computation as validation but without moving the counter: it refreshes the
// current point.
void Valeurs_Point_ARVEL(ReglageBaseRecord* r) {
    if (r->nb_points < 0 || r->nb_points > DERNIER_POINT_CIBLE) return;
    if (r->nb_points == 0) {
        Calcul_Point_ARVEL(0, r);
    } else if (r->Clic_Autorise == 1) {
        Calcul_Point_ARVEL(r->nb_points, r);
        r->Clic_Autorise = 1;
    }
}

std::string Texte_Mesure_Site(const char* format, double x) {
    // NaN and infinities give an empty cell; longer text is cut at 63 characters.
    if (!std::isfinite(x)) return std::string();
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, format, x);
    return tampon;
}

std::vector<std::string> Bloc_Resultats_Cible(const ReglageBaseRecord& r,
                                              const TextesResultatCible& t, const char* date,
                                              const char* heure, bool phase_cible) {
    std::vector<std::string> b;
    b.push_back(std::string(t.date) + "\t" + date + "\t" + t.heure + "\t" + heure + "\t\n");
    b.push_back(phase_cible ? std::string(t.phase2) + "\t\n" : std::string("\n"));
    b.push_back(std::string(t.nb_points) + "  :  \t" + std::to_string(r.nb_points) + "\t\n");
    static const char* const titres[] = {"Laser (m)",  "Dy(mm)",     "Dz(mm)",     "SE2(mrad)",
                                         "SE3(mrad)",  "Y_WPS3(mm)", "Y_WPS2(mm)", "Z_HLS2(mm)",
                                         "Z_HLS1(mm)", "Z_HLS3(mm)", "D_XY(mm)",   "D_XZ(mm)",
                                         "D_YZ(mm)",   "Ycible(mm)", "Zcible(mm)"};
    std::string tete = std::string(t.troncon) + "\t";
    for (const char* titre : titres) tete += std::string(titre) + "\t";
    b.push_back(tete + "\t\n");
    // Only rows 0 to nb_points-1 are written: the current point, not yet validated, is left out.
    const int n = r.nb_points < POINTS_CIBLE ? r.nb_points : POINTS_CIBLE;
    for (int i = 0; i < n; ++i) {
        char numero[32];
        std::snprintf(numero, sizeof numero, "%d \t", i);
        std::string ligne = numero;
        const double valeurs[] = {r.Laser_mm[i] / 1000.0,
                                  r.Dy[i],
                                  r.Dz[i],
                                  r.SE2[i],
                                  r.SE3[i],
                                  r.Y_WPS3[i],
                                  r.Y_WPS2[i],
                                  r.D_HLS2[i],
                                  r.Z_HLS1[i],
                                  r.Z_HLS3[i],
                                  r.D_XY[i],
                                  r.D_XZ[i],
                                  r.D_YZ[i],
                                  r.Ycible[i],
                                  r.Zcible[i]};
        for (double v : valeurs) ligne += Texte_Mesure_Site("%0.4lf", v) + " \t";
        b.push_back(ligne + "\n");
    }
    b.push_back("\n");
    b.push_back(std::string(t.position) + "\t\n");
    b.push_back("XC(mm)\tYC(mm)\tZC(mm)\t\n");
    b.push_back(Texte_Mesure_Site("%0.4lf", r.X_cible) + " \t" +
                Texte_Mesure_Site("%0.4lf", r.Y_cible) + " \t" +
                Texte_Mesure_Site("%0.4lf", r.Z_cible) + " \t\n");
    b.push_back("\n\n\n");
    return b;
}

std::string Nom_Fichier_Affiche(const char* nom) {
    std::string s = nom ? nom : "";
    // Drops the last four characters, and a name of four characters or fewer gives "". Example: a
    // 30-character name becomes 26 characters, then is cut to 24 plus "~".
    s = s.size() > 4 ? s.substr(0, s.size() - 4) : std::string();
    if (s.size() >= 24) s = s.substr(0, 24) + "~";
    return s;
}

std::vector<ColonneCapteur> Colonnes_Tableau_Cible(const ListesCapteurs& listes, int colonne_debut,
                                                   bool avec_type52) {
    std::vector<ColonneCapteur> colonnes(7, ColonneCapteur{0, 0, 0, 0});
    // Starting at -colonne_debut makes the first colonne_debut sensors fall below 1, so they are
    // skipped; type 50 gets two passes, one per axis. Example: with colonne_debut 0, two type-1
    // sensors and one type-10 sensor give columns 1 and 2 of family 1 and column 3 of family 10.
    int compteur = -colonne_debut;
    struct Passe {
        SensorRefList* liste;
        int famille;
        int axe;
    };
    std::vector<Passe> passes = {{listes.type1, 1, 1},   {listes.type10, 10, 1},
                                 {listes.type30, 30, 1}, {listes.type50, 50, 1},
                                 {listes.type50, 50, 2}, {listes.type51, 51, 1}};
    if (avec_type52) passes.push_back({listes.type52, 52, 1});
    for (const Passe& p : passes) {
        if (!p.liste) continue;
        const int nombre =
            p.liste->nombre < CAPTEURS_PAR_LISTE ? p.liste->nombre : CAPTEURS_PAR_LISTE;
        for (int e = 1; e <= nombre; ++e) {
            ++compteur;
            // A count outside 1..7 ends the current list's loop; the next list carries on from the
            // next count.
            if (compteur < 1 || compteur > 7) break;
            colonnes[compteur - 1] = {p.famille, p.axe, p.liste->entree[e].reseau,
                                      p.liste->entree[e].capteur};
        }
    }
    return colonnes;
}
