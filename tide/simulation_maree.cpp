/*
 * Converts between calendar fields and seconds since 1970 using whole-day arithmetic on 400-year
 * eras, then supplies the simulation dialog's small rules: scroll steps, date order, result file
 * names and effect choice. Secondes_UTC folds only the month by floor division and adds days and
 * times linearly. Normalise_UTC is therefore a round trip through Date_UTC.
 */
#include "tide/simulation_maree.h"

#include <cstdio>

namespace maree {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t Jours_Depuis_1970(int64_t annee, int mois, int jour) {
    // Years start in March so that the leap day falls last; January and February count with the
    // previous year.
    annee -= mois <= 2;
    // Floor division for negative years, so each era holds exactly 146097 days.
    const int64_t ere = (annee >= 0 ? annee : annee - 399) / 400;
    const int64_t annee_ere = annee - ere * 400;
    // Day within the March-based year: (153 m + 2) / 5 accumulates the month lengths. March 1 is
    // 0, and May 1 gives m = 2, 308 / 5 = 61.
    const int64_t jour_annee = (153 * (mois + (mois > 2 ? -3 : 9)) + 2) / 5 + jour - 1;
    const int64_t jour_ere = annee_ere * 365 + annee_ere / 4 - annee_ere / 100 + jour_annee;
    // 719468 is the offset that makes 1970-01-01 day 0.
    return ere * 146097 + jour_ere - 719468;
}

// Rounds toward minus infinity, unlike /: (-1, 12) gives -1 instead of 0.
int64_t Division_Plancher(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

int64_t Secondes_UTC(int annee, int mois, int jour, int heure, int minute, int seconde) {
    // Month 0 becomes December of the year before, and month 13 becomes January of the next: m =
    // 12 adds one year and gives month 1.
    const int64_t m = (int64_t)mois - 1;
    const int64_t a = annee + Division_Plancher(m, 12);
    const int mois_norm = (int)(m - 12 * Division_Plancher(m, 12)) + 1;
    // The day is added to the first of the folded month, so it may run past the month's end.
    const int64_t jours = Jours_Depuis_1970(a, mois_norm, 1) + (int64_t)jour - 1;
    return jours * 86400 + (int64_t)heure * 3600 + (int64_t)minute * 60 + seconde;
}

DateUTC Date_UTC(int64_t secondes) {
    DateUTC d;
    // Floor division keeps the time of day in 0..86399 before 1970: -1 second gives day -1 at
    // 23:59:59.
    const int64_t jours = Division_Plancher(secondes, 86400);
    int64_t reste = secondes - jours * 86400;
    d.heure = (int)(reste / 3600);
    reste %= 3600;
    d.minute = (int)(reste / 60);
    d.seconde = (int)(reste % 60);

    const int64_t z = jours + 719468;
    const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t jour_ere = z - ere * 146097;
    // Year within the era from its day: the three divisions remove the leap days so that the
    // division by 365 lands on the right year.
    const int64_t annee_ere =
        (jour_ere - jour_ere / 1460 + jour_ere / 36524 - jour_ere / 146096) / 365;
    const int64_t jour_annee = jour_ere - (365 * annee_ere + annee_ere / 4 - annee_ere / 100);
    const int64_t mp = (5 * jour_annee + 2) / 153;
    d.jour = (int)(jour_annee - (153 * mp + 2) / 5 + 1);
    // Back to months 1..12; January and February belong to the next civil year, hence the + 1
    // below.
    d.mois = (int)(mp < 10 ? mp + 3 : mp - 9);
    d.annee = (int)(annee_ere + ere * 400 + (d.mois <= 2));
    d.jour_annee = (int)(jours - Jours_Depuis_1970(d.annee, 1, 1)) + 1;
    return d;
}

DateUTC Normalise_UTC(int annee, int mois, int jour, int heure, int minute, int seconde) {
    return Date_UTC(Secondes_UTC(annee, mois, jour, heure, minute, seconde));
}

int Pas_Defilement(ChampSimulation champ, int valeur, int code) {
    if (code == 0)
        ++valeur;
    else if (code == 1)
        --valeur;
    switch (champ) {
    case ChampSimulation::Annee:
        break;
    case ChampSimulation::Mois:
        if (valeur < 1) valeur = 1;
        if (valeur > 12) valeur = 12;
        break;
    case ChampSimulation::Jour:
        if (valeur < 1) valeur = 1;
        if (valeur > 31) valeur = 31;
        break;
    case ChampSimulation::Heure:
        if (valeur < 0 || valeur > 24) valeur = 23;
        break;
    case ChampSimulation::Increment:
        // A step of 0 minutes cannot be run: the bar stops at 1.
        if (valeur < INCREMENT_MIN) valeur = INCREMENT_MIN;
        if (valeur > 60) valeur = 59;
        break;
    }
    return valeur;
}

OrdreDates Controle_Ordre(const int32_t debut[6], const int32_t fin[6]) {
    if (debut[0] == fin[0]) {
        if (debut[1] < fin[1]) return OrdreDates::Correct;
        // Equal dates give Jour, not Correct.
        if (debut[1] == fin[1]) return debut[2] < fin[2] ? OrdreDates::Correct : OrdreDates::Jour;
        return OrdreDates::Mois;
    }
    // Months and days are compared only when the years are equal.
    return debut[0] < fin[0] ? OrdreDates::Correct : OrdreDates::Annee;
}

std::string Suffixe_Maree(int elevation_deviation, int direct_indirect) {
    static const char* const effets[3] = {"", "D", "I"};
    if (direct_indirect < 0 || direct_indirect > 2) return std::string();
    return std::string("_TM_") + (elevation_deviation == 0 ? "E" : "D") + effets[direct_indirect] +
           ".TXT";
}

std::string Nom_Fichier_Maree(const std::string& nom_seul, int jour, int mois, int annee,
                              int elevation_deviation, int direct_indirect) {
    // A name shorter than four characters gives an empty base. SITE.DAT with day 5, month 3,
    // elevation and both effects gives SITE_05_03_<year>_TM_E.TXT.
    const std::string base =
        nom_seul.size() >= 4 ? nom_seul.substr(0, nom_seul.size() - 4) : std::string();
    char date[48];
    std::snprintf(date, sizeof date, "_%02d_%02d_%d", jour, mois, annee);
    return base + date + Suffixe_Maree(elevation_deviation, direct_indirect);
}

int Effet_Depuis_Cases(bool direct, bool indirect) {
    if (direct && indirect) return 0;
    if (direct) return 1;
    if (indirect) return 2;
    return -1;
}

// Any choice other than 1 or 2, including -1, returns the sum.
double Effet_Choisi(double direct, double indirect, int direct_indirect) {
    if (direct_indirect == 1) return direct;
    if (direct_indirect == 2) return indirect;
    return direct + indirect;
}

}  // namespace maree
