#include "sheets/fichier_feuille.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "core/texte.h"
#include "platform/instrio32_records.h"
#include "sheets/traitement_point.h"

const char* const TITRE_ERREUR_FEUILLE = "Erreur Feuille de calcul";
const char* const MESSAGE_FEUILLE_CONFIGURATION =
    "La feuille sélectionnée ne correspond pas à la configuration";

namespace {

constexpr char LETTRE_AXE[NB_AXES] = {'X', 'Y', 'Z'};

std::string Sans_Blancs(const std::string& s) {
    std::size_t debut = 0;
    std::size_t fin = s.size();
    while (debut < fin && std::isspace(static_cast<unsigned char>(s[debut]))) ++debut;
    while (fin > debut && std::isspace(static_cast<unsigned char>(s[fin - 1]))) --fin;
    return s.substr(debut, fin - debut);
}

// The numbers of a sheet file go through the one checked reading of the
// installation files (core/lecteur_ini.h).  An absent value reads 0: the
// writers leave out what is 0.
Lu Entier(const std::string& texte, long long min, long long max, long long& n) {
    n = 0;
    return Lit_Entier_Borne(texte, min, max, n);
}
Lu Reel(const std::string& texte, double min, double max, double& x) {
    x = 0.0;
    return Lit_Reel_Borne(texte, min, max, x);
}

// The texts the program's number form gives a value that is no number
// ("1.#QNAN", "-1.#INF"...): an initial value taken while its sensors gave
// none, written so, and read back as no value.
bool Texte_Sans_Valeur(const std::string& texte) {
    const std::size_t diese = texte.find(".#");
    return diese != std::string::npos && diese <= 2;
}

std::string Nombre(double x) { return Texte_Reel_Feuille(x); }

// Fields of a ';'-separated text; the text after the last ';' is one more
// field when not empty.
std::vector<std::string> Champs(const std::string& texte) {
    std::vector<std::string> champs;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t fin = texte.find(';', debut);
        if (fin == std::string::npos) {
            champs.push_back(texte.substr(debut));
            break;
        }
        champs.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return champs;
}

template <std::size_t N>
void Copie_Champ(char (&champ)[N], const std::string& texte) {
    std::memset(champ, 0, N);
    std::memcpy(champ, texte.data(), texte.size() < N ? texte.size() : N - 1);
}

std::string Texte_Champ(const char* champ, std::size_t taille) {
    return std::string(champ, strnlen(champ, taille));
}

// The reading of one file, stopping at the first fault.
class Lecture {
public:
    Lecture(SheetRecord& f, const LecteurIni& lire, VarianteLecture variante,
            const AccesCapteurs& capteurs, const std::string& fichier)
        : f_(f), lire_(lire), variante_(variante), capteurs_(capteurs), fichier_(fichier) {}

    LectureFeuille Lit();

private:
    std::string Cle(const char* section, const char* cle) const {
        return Sans_Blancs(lire_(section, cle));
    }
    // The fault's file and key are set here.
    void Refuse(const std::string& cle, FauteLecture faute, bool configuration = false) {
        resultat_.acceptee = false;
        resultat_.cle = cle;
        resultat_.configuration = configuration;
        faute.fichier = fichier_;
        faute.cle = cle;
        resultat_.faute = faute;
    }
    static FauteLecture Hors_Bornes(const std::string& texte, long long min, long long max) {
        FauteLecture f = Faute(MSG_FEUILLE_HORS_BORNES);
        f.texte = texte;
        f.nombre = min;
        f.attendu = max;
        return f;
    }
    // A value refused by the checked reading: a number outside its bounds
    // says them, anything else (no number, not finite, a decimal comma) is
    // named as refused.
    void Refuse_Valeur(const std::string& cle, const std::string& texte, double min, double max,
                       bool entier) {
        double x = 0.0;
        long long n = 0;
        const bool nombre = entier ? Lit_Entier_Fichier(texte, n) : Lit_Reel_Fichier(texte, x);
        if (nombre) {
            Refuse(cle, Hors_Bornes(texte, static_cast<long long>(min), static_cast<long long>(max)));
        } else {
            FauteLecture f = Faute(MSG_FEUILLE_VALEUR_REFUSEE);
            f.texte = texte;
            Refuse(cle, f);
        }
    }
    // An integer within [min, max] (absent: 0 must be within them too);
    // false (refused) otherwise.
    bool Entier_Borne(const std::string& cle, const std::string& texte, long long min, long long max,
                      long long& n) {
        if (Entier(texte, min, max, n) == Lu::Refuse || n < min || n > max) {
            Refuse_Valeur(cle, texte, static_cast<double>(min), static_cast<double>(max), true);
            return false;
        }
        return true;
    }
    bool Entier_Borne(const char* section, const char* cle, long long min, long long max,
                      int32_t& champ) {
        long long n = 0;
        if (!Entier_Borne(cle, Cle(section, cle), min, max, n)) return false;
        champ = static_cast<int32_t>(n);
        return true;
    }
    // One of the values listed (absent: 0).
    bool Choix(const char* section, const char* cle, std::initializer_list<int32_t> valeurs,
               int32_t& champ) {
        const std::string texte = Cle(section, cle);
        long long n = 0;
        if (Entier(texte, INT32_MIN, INT32_MAX, n) == Lu::Refuse ||
            std::find(valeurs.begin(), valeurs.end(), n) == valeurs.end()) {
            FauteLecture f = Faute(MSG_FEUILLE_VALEUR_REFUSEE);
            f.texte = texte;
            Refuse(cle, f);
            return false;
        }
        champ = static_cast<int32_t>(n);
        return true;
    }
    // A real within [min, max] (absent: 0).
    bool Reel_Borne(const std::string& cle, const std::string& texte, double min, double max,
                    double& champ) {
        double x = 0.0;
        if (Reel(texte, min, max, x) == Lu::Refuse) {
            Refuse_Valeur(cle, texte, min, max, false);
            return false;
        }
        champ = x;
        return true;
    }
    bool Reel_Borne(const std::string& cle, const std::string& texte, Bornes b, double& champ) {
        return Reel_Borne(cle, texte, b.minimum, b.maximum, champ);
    }
    bool Reel_Borne(const char* section, const char* cle, Bornes b, double& champ) {
        return Reel_Borne(cle, Cle(section, cle), b.minimum, b.maximum, champ);
    }
    bool Point_Reference(const char* cle, int32_t& champ) {
        return Entier_Borne("TRAITEMENT", cle, 1, f_.NB_POINTS, champ);
    }
    bool Lit_Date();
    bool Lit_Points();
    bool Lit_Point(int p, int axe);
    bool Lit_Traitement();
    bool Lit_Options();
    void Lit_Triplet(const char* cle, double (&xyz)[3]);
    // A display-only key refused: its default kept, the key named.
    void Ignore(const char* cle) { ignorees_.push_back(cle); }

    SheetRecord& f_;
    const LecteurIni& lire_;
    VarianteLecture variante_;
    const AccesCapteurs& capteurs_;
    std::string fichier_;
    LectureFeuille resultat_;
    std::vector<std::string> ignorees_;
};

FauteLecture Trop_Long(const std::string& texte) {
    FauteLecture f = Faute(MSG_FEUILLE_TROP_LONG);
    f.texte = texte;
    f.nombre = TAILLE_DATE_FEUILLE - 1;
    return f;
}

bool Lecture::Lit_Date() {
    const std::string date = Cle("DATE_TRAITEMENT", "DATE");
    if (date.size() > TAILLE_DATE_FEUILLE - 1) {
        Refuse("DATE", Trop_Long(date));
        return false;
    }
    const std::string heure = Cle("DATE_TRAITEMENT", "HEURE");
    if (heure.size() > TAILLE_DATE_FEUILLE - 1) {
        Refuse("HEURE", Trop_Long(heure));
        return false;
    }
    Copie_Champ(f_.DATE, date);
    Copie_Champ(f_.HEURE, heure);
    return true;
}

bool Lecture::Lit_Points() {
    long long n = 0;
    if (!Entier_Borne("NB_POINTS", Cle("POINTS_DE_MESURE", "NB_POINTS"), 0, MAX_POINTS_FEUILLE, n))
        return false;
    // A file without points (an empty file, a start-up sheet whose file is
    // gone) is refused with its word in every variant: at start-up it would
    // drop a sheet, and its relay, unsaid.
    if (n == 0) {
        Refuse("NB_POINTS", Faute(MSG_FEUILLE_SANS_POINT));
        return false;
    }
    f_.NB_POINTS = static_cast<int32_t>(n);
    for (int p = 1; p <= f_.NB_POINTS; ++p) {
        for (int axe = 0; axe < NB_AXES; ++axe) {
            if (!Lit_Point(p, axe)) return false;
        }
    }
    return true;
}

bool Lecture::Lit_Point(int p, int axe) {
    const std::string cle = "POINT_" + std::to_string(p) + "_" + LETTRE_AXE[axe];
    const std::string ligne = Cle("POINTS_DE_MESURE", cle.c_str());
    SheetAxis& a = f_.points[p].axes[axe];
    const std::size_t point_virgule = ligne.find(';');
    // The offset is both a part of the point's value and its place: one
    // that is no number, not finite or beyond any installation would be in
    // every result.
    if (!Reel_Borne(cle, ligne.substr(0, point_virgule), BORNES_OFFSET_FEUILLE, a.offset_axe))
        return false;
    std::size_t position = point_virgule == std::string::npos ? ligne.size() : point_virgule + 1;
    for (int k = 1; k <= MAX_TERMES_AXE; ++k) {
        // A line with fewer terms leaves the others empty.
        std::string texte;
        const std::size_t ouvre = ligne.find('(', position);
        if (ouvre != std::string::npos) {
            const std::size_t ferme = ligne.find(')', ouvre + 1);
            texte = ligne.substr(ouvre + 1, ferme == std::string::npos ? std::string::npos
                                                                       : ferme - ouvre - 1);
            position = ferme == std::string::npos ? ligne.size() : ferme + 1;
        } else {
            position = ligne.size();
        }
        SensorTerm& t = a.termes[k];
        FauteLecture faute = Lecture_Terme_Capteur(t, texte);
        if (faute) {
            faute.nombre = k;
            Refuse(cle, faute);
            return false;
        }
        if (Recherche_Capteur(t, capteurs_) == 0) {
            FauteLecture inconnu = Faute(MSG_FEUILLE_TERME_CAPTEUR);
            inconnu.nombre = k;
            inconnu.texte = Texte_Champ(t.nom_capteur, sizeof t.nom_capteur);
            Refuse(cle, inconnu, true);
            return false;
        }
    }
    // The object number closes the line; read back so that a sheet saved
    // again keeps the objects chosen in the wizard.
    if (position < ligne.size()) {
        const std::size_t chiffres = ligne.find_first_not_of("; ", position);
        if (chiffres != std::string::npos) {
            std::string texte = ligne.substr(chiffres);
            if (!texte.empty() && texte.back() == ';') texte.pop_back();
            long long objet = 0;
            if (!Entier_Borne(cle, texte, 0, 10, objet)) return false;
            f_.points[p].objet = static_cast<int32_t>(objet);
        }
    }
    return true;
}

bool Lecture::Lit_Traitement() {
    // Every writer puts these three keys in the section: with none of them
    // the file was cut before its processing, which no default stands for
    // (it would read as an empty sheet on X).
    const std::string nature = Cle("TRAITEMENT", "NATURE_TRAITEMENT");
    if (nature.empty() && Cle("TRAITEMENT", "REF_TRAITEMENT").empty() &&
        Cle("TRAITEMENT", "AXE_CALCUL").empty()) {
        Refuse("[TRAITEMENT]", Faute(MSG_FEUILLE_SANS_TRAITEMENT));
        return false;
    }
    // A nature the processing does not know would give 0 as every result; a
    // save threshold that is not a number would never be reached.
    if (!Choix("TRAITEMENT", "NATURE_TRAITEMENT",
               {NATURE_AUCUNE, NATURE_VALEUR_INITIALE, NATURE_POINT_REFERENCE, NATURE_MOYENNE,
                NATURE_PLAN_MOYEN, NATURE_PLAN_REFERENCE, NATURE_DROITE_REFERENCE},
               f_.NATURE_TRAITEMENT) ||
        !Reel_Borne("TRAITEMENT", "SEUIL_SAUVEGARDE", BORNES_SEUIL_SAUVEGARDE, f_.SEUIL_SAUVEGARDE) ||
        !Choix("TRAITEMENT", "REF_TRAITEMENT", {0, 1}, f_.REF_TRAITEMENT)) {
        return false;
    }
    if (f_.REF_TRAITEMENT == 1) {
        const std::vector<std::string> valeurs = Champs(Cle("TRAITEMENT", "PREMIERE_VALEUR"));
        for (std::size_t k = 0; k < valeurs.size() && static_cast<int>(k) < f_.NB_POINTS; ++k) {
            double& v = f_.PREMIERE_VALEUR[k + 1];
            if (Texte_Sans_Valeur(Sans_Blancs(valeurs[k]))) {
                v = std::numeric_limits<double>::quiet_NaN();
            } else if (!Reel_Borne("PREMIERE_VALEUR", valeurs[k], BORNES_VALEUR_INITIALE, v)) {
                return false;
            }
        }
    }
    if (!Entier_Borne("TRAITEMENT", "AXE_CALCUL", 0, 2, f_.AXE_CALCUL)) return false;
    switch (f_.NATURE_TRAITEMENT) {
    case NATURE_POINT_REFERENCE:
        return Point_Reference("POINT_REF", f_.POINT_REF);
    case NATURE_MOYENNE: {
        // A mean of no point is no mean.
        if (!Entier_Borne("TRAITEMENT", "NB_POINTS_MOYENNE", 1, f_.NB_POINTS, f_.NB_POINTS_MOYENNE)) {
            return false;
        }
        for (int32_t& m : f_.points_moyenne) m = 0;
        if (f_.NB_POINTS_MOYENNE == f_.NB_POINTS) {
            for (int p = 1; p <= f_.NB_POINTS; ++p) f_.points_moyenne[p] = 1;
            return true;
        }
        // The mean divides by NB_POINTS_MOYENNE: the list must name exactly
        // that many points, each once, or the mean is another one.
        const std::string liste = Cle("TRAITEMENT", "POINTS_CONSIDERES");
        long long cites = 0;
        for (const std::string& champ : Champs(liste)) {
            long long n = 0;
            if (Entier(champ, 1, f_.NB_POINTS, n) != Lu::Accepte) {
                FauteLecture f = Faute(MSG_FEUILLE_POINT_HORS);
                f.texte = Sans_Blancs(champ);
                f.attendu = f_.NB_POINTS;
                Refuse("POINTS_CONSIDERES", f);
                return false;
            }
            if (f_.points_moyenne[n] == 1) {
                FauteLecture f = Faute(MSG_FEUILLE_MOYENNE_DOUBLE);
                f.texte = std::to_string(n);
                Refuse("POINTS_CONSIDERES", f);
                return false;
            }
            f_.points_moyenne[n] = 1;
            ++cites;
        }
        if (cites != f_.NB_POINTS_MOYENNE) {
            FauteLecture f = Faute(MSG_FEUILLE_MOYENNE_COMPTE);
            f.nombre = cites;
            f.attendu = f_.NB_POINTS_MOYENNE;
            Refuse("POINTS_CONSIDERES", f);
            return false;
        }
        return true;
    }
    case NATURE_PLAN_REFERENCE:
        return Point_Reference("POINT_A", f_.POINT_A) && Point_Reference("POINT_B", f_.POINT_B) &&
               Point_Reference("POINT_C", f_.POINT_C);
    case NATURE_DROITE_REFERENCE:
        // Read by every variant, so that a copy of a line sheet keeps its line.
        return Entier_Borne("TRAITEMENT", "AXE_AFFICH_INSTALL", 0, 2, f_.AXE_AFFICH_INSTALL) &&
               Point_Reference("POINT_REF_1", f_.POINT_REF_1) &&
               Point_Reference("POINT_REF_2", f_.POINT_REF_2);
    default:
        return true;
    }
}

void Lecture::Lit_Triplet(const char* cle, double (&xyz)[3]) {
    const std::string texte = Cle("OPTION_GRAPHIQUE", cle);
    const std::vector<std::string> champs = Champs(texte);
    double lu[3] = {0.0, 0.0, 0.0};
    bool refuse = false;
    for (int i = 0; i < 3; ++i) {
        const std::string champ = i < static_cast<int>(champs.size()) ? champs[i] : std::string();
        refuse = refuse || Reel(champ, BORNES_COORDONNEE_FEUILLE.minimum, BORNES_COORDONNEE_FEUILLE.maximum, lu[i]) == Lu::Refuse;
    }
    // Only drawn: a point refused is the slot's default, the origin, told.
    if (refuse) {
        Ignore(cle);
        for (double& x : lu) x = 0.0;
    }
    for (int i = 0; i < 3; ++i) xyz[i] = lu[i];
}

bool Lecture::Lit_Options() {
    if (variante_ != VarianteLecture::Copie_Sauvegardee) {
        // A channel of the card (0 to 47), or none (-1 or lower).
        if (!Entier_Borne("SORTIE_RELAIS", "SEUIL_VOIE", INT32_MIN, 47, f_.SEUIL_VOIE)) return false;
        resultat_.prepare_carte = f_.SEUIL_VOIE > -1;
    }
    if (!Choix("OPTION_GRAPHIQUE", "TYPE_GRAPHIQUE", {0, 1, 2, 3, 4}, f_.TYPE_GRAPHIQUE)) return false;
    // Read by every variant: the wizard's copy starts from the sheet's own
    // thresholds, so that saved untouched it draws and counts as the sheet.
    if (!Reel_Borne("OPTION_GRAPHIQUE", "SEUIL_BAS", BORNES_SEUILS_GRAPHE, f_.SEUIL_BAS) ||
        !Reel_Borne("OPTION_GRAPHIQUE", "SEUIL_HAUT", BORNES_SEUILS_GRAPHE, f_.SEUIL_HAUT))
        return false;
    // What only draws never costs the sheet its results and relay: a value
    // refused keeps the key's default and is named.  Any other code leaves
    // the colour as it is.
    long long couleur = 0;
    if (Entier(Cle("OPTION_GRAPHIQUE", "COULEUR_GRAPHIQUE"), INT32_MIN, INT32_MAX, couleur) == Lu::Refuse)
        Ignore("COULEUR_GRAPHIQUE");
    else if (couleur >= 1 && couleur <= 4)
        f_.couleur = COULEUR_FEUILLE[couleur - 1];
    if (f_.TYPE_GRAPHIQUE == 2) {
        Lit_Triplet("POINT_1", f_.POINT_1[0]);
        Lit_Triplet("POINT_2", f_.POINT_1[1]);
        Lit_Triplet("POINT_3", f_.POINT_1[2]);
    }
    if (f_.TYPE_GRAPHIQUE == 3) {
        Lit_Triplet("CENTRE", f_.CENTRE);
        double rayon = 0.0;
        if (Reel(Cle("OPTION_GRAPHIQUE", "RAYON"), BORNES_RAYON_FEUILLE.minimum, BORNES_RAYON_FEUILLE.maximum, rayon) == Lu::Refuse) {
            Ignore("RAYON");
            rayon = 0.0;
        }
        f_.RAYON = rayon;
    }
    return true;
}

LectureFeuille Lecture::Lit() {
    if (!Lit_Date() || !Lit_Points() || !Lit_Traitement() || !Lit_Options()) return resultat_;
    Compte_Termes(f_);
    resultat_.acceptee = true;
    resultat_.avertissement = Faute_Cles(MSG_VALEURS_REFUSEES, fichier_, ignorees_);
    return resultat_;
}

}  // namespace

std::string Texte_Reel_Feuille(double x, int chiffres) { return Texte_Nombre_Relu(x, chiffres); }

double Valeur_Fichier_Feuille(double x) { return Valeur_Relue(Nombre(x), x); }

LecteurIni Lecteur_Texte_Feuille(const std::string& texte) { return Lecteur_Texte_Ini(texte); }

LectureFeuille Lit_Fichier_Feuille(SheetRecord& f, const LecteurIni& lire,
                                   VarianteLecture variante, const AccesCapteurs& capteurs,
                                   const std::string& fichier) {
    Lecture lecture(f, lire, variante, capteurs, fichier);
    return lecture.Lit();
}

FauteLecture Lecture_Terme_Capteur(SensorTerm& terme, const std::string& texte) {
    std::string champs[3];
    std::string reste;
    std::size_t debut = 0;
    for (int i = 0; i < 3 && debut <= texte.size(); ++i) {
        const std::size_t fin = texte.find(';', debut);
        if (fin == std::string::npos) {
            champs[i] = texte.substr(debut);
            debut = texte.size() + 1;
            break;
        }
        champs[i] = texte.substr(debut, fin - debut);
        debut = fin + 1;
    }
    if (debut <= texte.size()) reste = texte.substr(debut);

    const std::size_t signe = champs[0].find_first_of("+-");
    if (signe != std::string::npos) terme.signe = champs[0][signe] == '-' ? -1 : 1;
    long long reseau = 0;
    if (Entier(champs[1], INT32_MIN, INT32_MAX, reseau) == Lu::Refuse) {
        FauteLecture f = Faute(MSG_FEUILLE_VALEUR_REFUSEE);
        f.texte = champs[1];
        return f;
    }
    if (champs[2].size() > sizeof terme.nom_capteur - 1) {
        FauteLecture f = Faute(MSG_FEUILLE_TERME_NOM_LONG);
        f.texte = champs[2];
        f.attendu = sizeof terme.nom_capteur - 1;
        return f;
    }
    // The voie closes the term with its ';'.
    if (!reste.empty() && reste.back() == ';') reste.pop_back();
    long long voie = 0;
    if (Entier(reste, 0, MAX_VOIE_TERME, voie) == Lu::Refuse) {
        FauteLecture f = Faute(MSG_FEUILLE_TERME_VOIE);
        f.texte = Sans_Blancs(reste);
        f.attendu = MAX_VOIE_TERME;
        return f;
    }
    terme.reseau = static_cast<int32_t>(reseau < 0 ? 0 : reseau);
    Copie_Champ(terme.nom_capteur, champs[2]);
    terme.voie = static_cast<int32_t>(voie);
    return FauteLecture{};
}

int Lecture_Terme_Capteur(int point, int axe, int terme, const char* texte) {
    if (Feuille_Courante < 0 || Feuille_Courante >= NB_FEUILLES ||
        Table_Feuilles[Feuille_Courante] == nullptr || point < 0 || point > MAX_POINTS_FEUILLE ||
        axe < 0 || axe >= NB_AXES || terme < 1 || terme > MAX_TERMES_AXE || texte == nullptr) {
        return -1;
    }
    SensorTerm& t = Table_Feuilles[Feuille_Courante]->points[point].axes[axe].termes[terme];
    if (Lecture_Terme_Capteur(t, texte)) return -1;
    return t.voie;
}

int Recherche_Capteur(SensorTerm& terme, const AccesCapteurs& capteurs) {
    const std::string numero = Texte_Champ(terme.nom_capteur, sizeof terme.nom_capteur);
    if (numero.size() <= 1 || numero[0] == '0') {
        terme.capteur = 0;
        std::memset(terme.libelle, 0, sizeof terme.libelle);
        return -1;
    }
    const int nb_reseaux = capteurs.Nb_Reseaux();
    for (int r = 1; r <= nb_reseaux; ++r) {
        const int nb = capteurs.Nb_Capteurs(r);
        for (int c = 1; c <= nb; ++c) {
            const SensorRecord* s = capteurs.Capteur(r, c);
            if (s == nullptr || Texte_Champ(s->libelle, sizeof s->libelle) != numero) continue;
            // The network where the serial number is, whatever the file says:
            // the slot found belongs to that network.
            terme.reseau = r;
            terme.capteur = c;
            Copie_Champ(terme.libelle, Texte_Champ(s->nom, sizeof s->nom));
            return 1;
        }
    }
    return 0;
}

int Recherche_Capteur(int point, int axe, int terme) {
    if (Feuille_Courante < 0 || Feuille_Courante >= NB_FEUILLES ||
        Table_Feuilles[Feuille_Courante] == nullptr || point < 0 || point > MAX_POINTS_FEUILLE ||
        axe < 0 || axe >= NB_AXES || terme < 1 || terme > MAX_TERMES_AXE) {
        return 0;
    }
    return Recherche_Capteur(Table_Feuilles[Feuille_Courante]->points[point].axes[axe].termes[terme],
                             Capteurs_Partages());
}

void Prend_Valeurs_Initiales(SheetRecord& f, const AccesCapteurs& capteurs) {
    // As the file keeps them: the results of the run and those after the
    // next start are computed against the same reference.  A value outside
    // the reader's bounds (an infinity) is written as a text the reader takes
    // as none: none it is from now on.
    for (int p = 1; p <= f.NB_POINTS && p <= MAX_POINTS_FEUILLE; ++p) {
        const double v = Valeur_Point(f, p, f.AXE_CALCUL, capteurs);
        const bool lisible = v >= BORNES_VALEUR_INITIALE.minimum && v <= BORNES_VALEUR_INITIALE.maximum;
        f.PREMIERE_VALEUR[p] = lisible ? Valeur_Fichier_Feuille(v) : std::numeric_limits<double>::quiet_NaN();
    }
}

void Valeurs_Du_Fichier(SheetRecord& f) {
    const int n = std::clamp(f.NB_POINTS, 0, MAX_POINTS_FEUILLE);
    for (int p = 1; p <= n; ++p)
        for (SheetAxis& a : f.points[p].axes) a.offset_axe = Valeur_Fichier_Feuille(a.offset_axe);
    for (double* x : {&f.SEUIL_BAS, &f.SEUIL_HAUT, &f.RAYON}) *x = Valeur_Fichier_Feuille(*x);
    for (auto& sommet : f.POINT_1)
        for (double& x : sommet) x = Valeur_Fichier_Feuille(x);
    for (double& x : f.CENTRE) x = Valeur_Fichier_Feuille(x);
    f.SEUIL_SAUVEGARDE = Valeur_Relue(Texte_Reel_Feuille(f.SEUIL_SAUVEGARDE, CHIFFRES_SEUIL_SAUVEGARDE),
                                      f.SEUIL_SAUVEGARDE);
}

std::string Texte_Premieres_Valeurs(const SheetRecord& f) {
    std::string texte;
    for (int p = 1; p <= f.NB_POINTS && p <= MAX_POINTS_FEUILLE; ++p) {
        if (p > 1) texte += ';';
        texte += Nombre(f.PREMIERE_VALEUR[p]);
    }
    return texte;
}

std::string Ligne_Point(const SheetAxis& axe, int objet) {
    std::string ligne = Nombre(axe.offset_axe) + ";";
    for (int k = 1; k <= MAX_TERMES_AXE; ++k) {
        const SensorTerm& t = axe.termes[k];
        std::string texte = Texte_Champ(t.nom_capteur, sizeof t.nom_capteur);
        if (texte.empty()) texte = "0";
        ligne += "(";
        ligne += t.signe == -1 ? "-" : "+";
        ligne += ";" + std::to_string(t.reseau) + ";" + texte + ";" + std::to_string(t.voie) + ";);";
    }
    return ligne + std::to_string(objet) + ";";
}

std::vector<std::string> Lignes_Fichier_Feuille(const SheetRecord& f) {
    std::vector<std::string> l;
    auto cle = [&l](const std::string& nom, const std::string& valeur) {
        l.push_back(nom + " = " + valeur + "\n");
    };
    auto triplet = [](const double (&xyz)[3]) {
        return Nombre(xyz[0]) + ";" + Nombre(xyz[1]) + ";" + Nombre(xyz[2]);
    };
    const int nb_points = f.NB_POINTS < 0                    ? 0
                          : f.NB_POINTS > MAX_POINTS_FEUILLE ? MAX_POINTS_FEUILLE
                                                             : f.NB_POINTS;
    l.push_back("[DATE_TRAITEMENT]\n");
    cle("DATE", Texte_Champ(f.DATE, sizeof f.DATE));
    cle("HEURE", Texte_Champ(f.HEURE, sizeof f.HEURE));
    l.push_back("[POINTS_DE_MESURE]\n");
    cle("NB_POINTS", std::to_string(f.NB_POINTS));
    for (int p = 1; p <= nb_points; ++p) {
        for (int a = 0; a < NB_AXES; ++a) {
            cle("Point_" + std::to_string(p) + "_" + LETTRE_AXE[a],
                Ligne_Point(f.points[p].axes[a], f.points[p].objet));
        }
    }
    l.push_back("[TRAITEMENT]\n");
    cle("NATURE_TRAITEMENT", std::to_string(f.NATURE_TRAITEMENT));
    cle("REF_TRAITEMENT", std::to_string(f.REF_TRAITEMENT));
    if (f.REF_TRAITEMENT == 1) cle("PREMIERE_VALEUR", Texte_Premieres_Valeurs(f));
    cle("AXE_CALCUL", std::to_string(f.AXE_CALCUL));
    switch (f.NATURE_TRAITEMENT) {
    case NATURE_POINT_REFERENCE:
        cle("POINT_REF", std::to_string(f.POINT_REF));
        break;
    case NATURE_MOYENNE:
        cle("NB_POINTS_MOYENNE", std::to_string(f.NB_POINTS_MOYENNE));
        if (f.NB_POINTS_MOYENNE != f.NB_POINTS) {
            std::string liste;
            for (int p = 1; p <= nb_points; ++p) {
                if (f.points_moyenne[p] != 1) continue;
                if (!liste.empty()) liste += ';';
                liste += std::to_string(p);
            }
            cle("POINTS_CONSIDERES", liste);
        }
        break;
    case NATURE_PLAN_REFERENCE:
        cle("POINT_A", std::to_string(f.POINT_A));
        cle("POINT_B", std::to_string(f.POINT_B));
        cle("POINT_C", std::to_string(f.POINT_C));
        break;
    case NATURE_DROITE_REFERENCE:
        cle("AXE_AFFICH_INSTALL", std::to_string(f.AXE_AFFICH_INSTALL));
        cle("POINT_REF_1", std::to_string(f.POINT_REF_1));
        cle("POINT_REF_2", std::to_string(f.POINT_REF_2));
        break;
    default:
        break;
    }
    // What a missing key reads as (0) needs no key: the file reads back as
    // saved.  A threshold or a channel other than 0 is kept in the file, so a
    // saved sheet is the same sheet when it is opened again.
    if (f.SEUIL_SAUVEGARDE != 0.0)
        cle("SEUIL_SAUVEGARDE", Texte_Reel_Feuille(f.SEUIL_SAUVEGARDE, CHIFFRES_SEUIL_SAUVEGARDE));
    l.push_back("[OPTION_GRAPHIQUE]\n");
    cle("TYPE_GRAPHIQUE", std::to_string(f.TYPE_GRAPHIQUE));
    int code_couleur = 1;
    for (int c = 0; c < 4; ++c) {
        if (f.couleur == COULEUR_FEUILLE[c]) code_couleur = c + 1;
    }
    cle("COULEUR_GRAPHIQUE", std::to_string(code_couleur));
    switch (f.TYPE_GRAPHIQUE) {
    case 1:
        cle("SEUIL_BAS", Nombre(f.SEUIL_BAS));
        cle("SEUIL_HAUT", Nombre(f.SEUIL_HAUT));
        break;
    case 2:
        cle("POINT_1", triplet(f.POINT_1[0]));
        cle("POINT_2", triplet(f.POINT_1[1]));
        cle("POINT_3", triplet(f.POINT_1[2]));
        break;
    case 3:
        cle("CENTRE", triplet(f.CENTRE));
        cle("RAYON", Nombre(f.RAYON));
        break;
    default:
        break;
    }
    if (f.SEUIL_VOIE != 0) {
        l.push_back("[SORTIE_RELAIS]\n");
        cle("SEUIL_VOIE", std::to_string(f.SEUIL_VOIE));
    }
    return l;
}

void Ecrit_Fichier_Feuille(SheetRecord& f, const AccesCapteurs& capteurs,
                           const std::function<void(const std::string& ligne)>& ecrire) {
    if (f.REF_TRAITEMENT == 1) Prend_Valeurs_Initiales(f, capteurs);
    Valeurs_Du_Fichier(f);
    for (const std::string& ligne : Lignes_Fichier_Feuille(f)) ecrire(ligne);
}

bool Raz_Reference(SheetRecord& f, const char* date, const char* heure,
                   const AccesCapteurs& capteurs, const EcrivainCleFeuille& ecrire) {
    if (date == nullptr || heure == nullptr || std::strlen(date) >= sizeof f.DATE ||
        std::strlen(heure) >= sizeof f.HEURE) {
        return false;
    }
    // The values taken are the sheet's only once its file holds them: a
    // reference in use that the file lacks would revert, unsaid, at the next
    // start and make the results jump.  They are taken as the file keeps
    // them (Prend_Valeurs_Initiales), and put in use so.
    double avant[sizeof f.PREMIERE_VALEUR / sizeof f.PREMIERE_VALEUR[0]];
    double prises[sizeof avant / sizeof avant[0]];
    std::memcpy(avant, f.PREMIERE_VALEUR, sizeof avant);
    Prend_Valeurs_Initiales(f, capteurs);
    const std::string valeurs = Texte_Premieres_Valeurs(f);
    std::memcpy(prises, f.PREMIERE_VALEUR, sizeof prises);
    std::memcpy(f.PREMIERE_VALEUR, avant, sizeof avant);
    if (!ecrire || !ecrire({{"DATE_TRAITEMENT", "DATE", date},
                            {"DATE_TRAITEMENT", "HEURE", heure},
                            {"TRAITEMENT", "PREMIERE_VALEUR", valeurs}}))
        return false;
    Copie_Champ(f.DATE, date);
    Copie_Champ(f.HEURE, heure);
    std::memcpy(f.PREMIERE_VALEUR, prises, sizeof prises);
    if (f.NATURE_TRAITEMENT == NATURE_MOYENNE) {
        f.moyenne_init = Traitement_Point(f, 1, capteurs).Moyenne_Init(f.AXE_CALCUL);
    }
    return true;
}
