// Solver object: construction, solve, reports.
#include "fem/calcul3d.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "fem/format_nombres.h"

Calcul3DInput* Donnees_Calcul3D = nullptr;
float Valeurs_Calcul3D[50] = {};
Facet* Facettes_3D = nullptr;
int32_t Nb_Facettes_3D = 0;

std::ostream* Flux_Trace_Calcul3D = &std::cout;

namespace {

const char MODULE[] = "Calcul3D";

const char REGLE_SOMMETS[] = "LE CONTOUR DOIT AVOIR DE 3 A 10 SOMMETS";
const char REGLE_SOMMET_NON_FINI[] = "SOMMET DE CONTOUR NON FINI";
const char REGLE_POINTS[] = "PLUS DE 50 POINTS DE MESURE";

void Rapport_Sur_Stderr(const char* fichier, int ligne, const char* variable, int kind,
                        float valeur) {
    char texte[512];
    Texte_Erreur_Calcul3D(texte, sizeof texte, fichier, ligne, variable, kind, valeur);
    std::fprintf(stderr, "%s\n", texte);
}

}  // namespace

Fonction_Rapport_Calcul3D Rapport_Erreur_Calcul3D = Rapport_Sur_Stderr;

void Texte_Erreur_Calcul3D(char* texte, size_t taille, const char* fichier, int ligne,
                           const char* variable, int kind, float valeur) {
    if (texte == nullptr || taille == 0) {
        return;
    }
    std::string valeur_texte;
    if (kind == 0) {
        // Ten significant digits; a whole number keeps its decimal point.
        valeur_texte = fem_interne::Formate("%.10g", valeur);
        if (std::isfinite(valeur) && valeur_texte.find('.') == std::string::npos) {
            const size_t e = valeur_texte.find('e');
            if (e == std::string::npos) {
                valeur_texte += '.';
            } else {
                valeur_texte.insert(e, 1, '.');
            }
        }
    } else if (kind == 1) {
        const double tronque = std::trunc(static_cast<double>(valeur));
        if (std::isfinite(tronque) && std::fabs(tronque) < 2147483648.0) {
            valeur_texte = std::to_string(static_cast<long>(tronque));
        } else {
            valeur_texte = fem_interne::Formate("%.0f", tronque);
        }
    }
    std::snprintf(texte, taille, "ligne  %d   dans le fichier %s -  la variable  %s%s", ligne,
                  fichier ? fichier : "", variable ? variable : "", valeur_texte.c_str());
}

// The mesher's two boxes; the first one names the rule the input broke, so
// that the operator can mend the sheet.
void Calcul3D::Erreur_Maillage(int ier, const char* regle) {
    texte_rapport = regle ? std::string(regle) + " : ier = " : "ier = ";
    Rapport_Erreur_Calcul3D(MODULE, 952, texte_rapport.c_str(), 0, static_cast<float>(ier));
    Rapport_Erreur_Calcul3D(MODULE, 957, "ier = ", 0, static_cast<float>(ier));
    etat = 952;
}

void Calcul3D::Erreur_Donnees(int code) {
    static const struct {
        const char* texte;
        int ligne;
    } rapports[] = {
        {"bbsasiso : >>> NOMBRE DE POINTS INF OU EGAL A 0 <<<", 1294},
        {"bbsasiso : >>> NOMBRE DE POINTS SUPERIEUR A 1000 <<<", 1298},
        {"bbsasiso : >>> NOMBRE DE MATERIAUX INF OU EGAL A 0 <<<", 1304},
        {"bbsasiso : >>> NOMBRE DE MATERIAUX SUPERIAUR A 10 <<<", 1309},
        {"bbsasiso : >>> NOMBRE DE SECTIONS INF OU EGAL A 0 <<<", 1314},
        {"bbsasiso : >>> NOMBRE DE SECTIONS SUPERIAUR A 10 <<<", 1319},
        {"bbsasiso : >>> NOMBRE D ELEMENTS INF OU EGAL A 0 <<<", 1324},
        {"bbsasiso : >>> NOMBRE D ELEMENTS SUPERIEUR A 2000 <<<", 1329},
        {"bbsasiso : >>> LE NOMBRE DE DDL EST SUPERIEUR A 60 <<<", 1334},
    };
    if (code == 10) {
        return;
    }
    const int i = (code >= 1 && code <= 9) ? code - 1 : 0;
    Rapport_Erreur_Calcul3D(MODULE, rapports[i].ligne, rapports[i].texte, -1, 0.0f);
    etat = rapports[i].ligne;
}

void Calcul3D::Erreur_Pivot(int equation) {
    Rapport_Erreur_Calcul3D(MODULE, 3511, "bbsasiso : PIVOT NUL,EQUATION", 0,
                            static_cast<float>(equation));
    etat = 3511;
}

Calcul3D::Calcul3D(const Calcul3DInput* donnees, unsigned char option_) : option(option_) {
    facettes = nullptr;
    if (donnees == nullptr) {
        Erreur_Donnees(1);
        return;
    }

    // The input record has fixed tables: counts outside them are refused
    // rather than read past the record.
    nb_contour = donnees->nb_contour;
    if (nb_contour < 3 || nb_contour > NB_MAX_CONTOUR_ENTREE) {
        Erreur_Maillage(1, REGLE_SOMMETS);
        return;
    }
    for (int i = 1; i <= nb_contour; ++i) {
        contour_x[i] = static_cast<float>(donnees->contour[i - 1][0]);
        contour_y[i] = static_cast<float>(donnees->contour[i - 1][1]);
        if (!std::isfinite(contour_x[i]) || !std::isfinite(contour_y[i])) {
            Erreur_Maillage(1, REGLE_SOMMET_NON_FINI);
            return;
        }
    }
    if (donnees->nb_points > NB_MAX_POINTS_ENTREE) {
        Erreur_Maillage(2, REGLE_POINTS);
        return;
    }
    nb_points_entree = donnees->nb_points > 0 ? donnees->nb_points : 0;
    for (int i = 1; i <= nb_points_entree; ++i) {
        entree_x[i] = static_cast<float>(donnees->points[i - 1][0]);
        entree_y[i] = static_cast<float>(donnees->points[i - 1][1]);
        // A name fills its 20 characters without an end mark.
        std::memcpy(entree_nom[i], donnees->noms[i - 1], sizeof donnees->noms[i - 1]);
        entree_nom[i][sizeof donnees->noms[i - 1]] = '\0';
    }
    pas = static_cast<float>(donnees->pas);
    nb_valeurs = donnees->nb_valeurs;
    if (nb_valeurs < 0) {
        nb_valeurs = 0;
    }
    if (nb_valeurs > NB_MAX_POINTS_ENTREE) {
        nb_valeurs = NB_MAX_POINTS_ENTREE;
    }
    for (int i = 1; i <= nb_valeurs; ++i) {
        valeurs[i] = static_cast<float>(donnees->valeurs[i - 1]);
    }

    if (!Verifie_Contour() || !Trie_Points() || !Decoupe_Contour() || !Prepare_Maillage() ||
        !Definit_Modele() || !Numerote_Equations()) {
        return;
    }
    k_sauve.reset(new (std::nothrow) Ligne[nb_equations + 1]);
    k.reset(new (std::nothrow) Ligne[nb_equations + 1]);
    if (!k_sauve || !k) {
        k_sauve.reset();
        k.reset();
        Rapport_Erreur_Calcul3D(MODULE, 1340, "MEMOIRE INSUFFISANTE POUR LE SYSTEME", -1, 0.0f);
        etat = 1340;
        return;
    }
    Assemblage();
    for (int e = 0; e <= nb_equations; ++e) {
        std::memcpy(k[e], k_sauve[e], sizeof(double) * (nb_equations + 1));
    }
    if (Factorise()) {
        Calcule_Influences();
    }
}

Calcul3D::~Calcul3D() {
    delete[] facettes;
}

// The penalised matrix does not depend on the values: it is reduced here once
// with the very elimination a complete solve performs, keeping the
// multipliers, so that every solve only replays them on the right-hand side.
bool Calcul3D::Factorise() {
    for (int i = 1; i <= nb_cl; ++i) {
        genre_valeur[i] = 2;
    }
    Impose_Valeurs(k.get(), true);
    if (!Resolution_Gauss(k.get(), nullptr)) {
        return false;
    }
    const int n = nb_equations;
    for (int s = 1; s <= n; ++s) {
        fin_colonne[s] = s;
        for (int i = n; i > s; --i) {
            if (k[i][s] != 0.0) {
                fin_colonne[s] = i;
                break;
            }
        }
        fin_ligne[s] = s;
        for (int j = n; j > s; --j) {
            if (k[s][j] != 0.0) {
                fin_ligne[s] = j;
                break;
            }
        }
    }
    return true;
}

// The right-hand side of a solve is the penalty times the value at the
// deflection of each measuring node and zero elsewhere, so the solution is
// linear in the values: the response to each point alone is computed here
// once.
void Calcul3D::Calcule_Influences() {
    for (int i = 1; i <= nb_cl; ++i) {
        for (int e = 0; e <= NB_MAX_EQUATIONS; ++e) {
            second_membre[e] = 0.0;
        }
        second_membre[noeuds_ddl[cl_noeud[i]][2]] = penalite;
        Substitution();
        for (int n = 1; n <= nb_noeuds; ++n) {
            const int e = noeuds_ddl[n][2];
            influence[n][i - 1] = e > 0 ? second_membre[e] : 0.0;
        }
    }
}

// The values are imposed relative to their mean, which is added back to the
// solution: a uniform shift of the values moves the plate as a rigid body,
// exactly, so only the differences between the values go through the
// penalised system and its rounding.  In exact arithmetic the result is the
// same.
void Calcul3D::Ecrit_Valeurs_Imposees(const float* valeurs_mesure) {
    double somme = 0.0;
    for (int i = 1; i <= nb_cl; ++i) {
        genre_valeur[i] = 2;
        for (int d = 0; d < 6; ++d) {
            valeurs_imposees[i][d] = 0.0;
        }
        valeurs_imposees[i][2] =
            valeurs_mesure ? static_cast<double>(valeurs_mesure[point_entree[i] - 1]) : 0.0;
        somme += valeurs_imposees[i][2];
    }
    niveau_moyen = nb_cl > 0 ? somme / nb_cl : 0.0;
}

void Calcul3D::Forces_Nodales() {
    for (int e = 0; e <= NB_MAX_EQUATIONS; ++e) {
        second_membre[e] = 0.0;
    }
    for (int i = 1; i <= nb_cl; ++i) {
        if (genre_valeur[i] != 1) {
            continue;
        }
        for (int d = 0; d < 6; ++d) {
            const int e = noeuds_ddl[cl_noeud[i]][d];
            if (e > 0) {
                second_membre[e] += valeurs_imposees[i][d];
            }
        }
    }
}

// The penalty is taken from the assembled matrix, so it is the same for
// every solve of one solver.
void Calcul3D::Impose_Valeurs(Ligne* matrice, bool modifie_matrice) {
    double plus_grand = -1e20;
    for (int e = 1; e <= nb_equations; ++e) {
        if (k_sauve[e][e] > plus_grand) {
            plus_grand = k_sauve[e][e];
        }
    }
    penalite = plus_grand * 1e10;
    for (int i = 1; i <= nb_cl; ++i) {
        if (genre_valeur[i] != 2) {
            continue;
        }
        for (int d = 0; d < 6; ++d) {
            const int e = noeuds_ddl[cl_noeud[i]][d];
            if (e <= 0) {
                continue;
            }
            if (modifie_matrice) {
                matrice[e][e] += penalite;
            }
            const double decalage = d == 2 ? niveau_moyen : 0.0;
            second_membre[e] += penalite * (valeurs_imposees[i][d] - decalage);
        }
    }
}

// Gauss elimination without row exchange on the symmetric system; each
// multiplier is left in the lower triangle, which the elimination no longer
// reads once its column is done.  With r null only the matrix is reduced.
bool Calcul3D::Resolution_Gauss(Ligne* a, double* r) {
    const int n = nb_equations;
    if (n <= 0) {
        return true;
    }
    for (int s = 1; s <= n - 1; ++s) {
        const double p = a[s][s];
        if (p == 0.0) {
            Erreur_Pivot(s);
            return false;
        }
        // Beyond the last term of row s that is not zero, row s subtracts
        // nothing and, the matrix being kept symmetric, column s holds no
        // multiplier: the result is that of the whole sweep.
        int fin = s;
        for (int j = n; j > s; --j) {
            if (a[s][j] != 0.0) {
                fin = j;
                break;
            }
        }
        for (int i = s + 1; i <= fin; ++i) {
            const double c = a[i][s] / p;
            if (c != 0.0) {
                if (r) {
                    r[i] -= c * r[s];
                }
                double* ligne_i = a[i];
                const double* ligne_s = a[s];
                for (int j = i; j <= fin; ++j) {
                    ligne_i[j] -= c * ligne_s[j];
                    a[j][i] = ligne_i[j];
                }
            }
            a[i][s] = c;
        }
    }
    // A last pivot of zero would divide by zero: reported like the others.
    if (a[n][n] == 0.0) {
        Erreur_Pivot(n);
        return false;
    }
    if (r) {
        r[n] = r[n] / a[n][n];
        for (int m = n - 1; m >= 1; --m) {
            double somme = 0.0;
            for (int j = m + 1; j <= n; ++j) {
                somme += a[m][j] * r[j];
            }
            r[m] = (r[m] - somme) / a[m][m];
        }
    }
    return true;
}

// Replays the stored elimination on the right-hand side.  Terms that are
// exactly zero are skipped: they change nothing, so the result is that of the
// complete elimination.
void Calcul3D::Substitution() {
    const int n = nb_equations;
    if (n <= 0) {
        return;
    }
    double* r = second_membre;
    for (int s = 1; s <= n - 1; ++s) {
        const double rs = r[s];
        if (rs == 0.0) {
            continue;
        }
        const int fin = fin_colonne[s];
        for (int i = s + 1; i <= fin; ++i) {
            const double c = k[i][s];
            if (c != 0.0) {
                r[i] -= c * rs;
            }
        }
    }
    r[n] = r[n] / k[n][n];
    for (int m = n - 1; m >= 1; --m) {
        double somme = 0.0;
        const double* ligne = k[m];
        const int fin = fin_ligne[m];
        for (int j = m + 1; j <= fin; ++j) {
            somme += ligne[j] * r[j];
        }
        r[m] = (r[m] - somme) / ligne[m];
    }
}

void Calcul3D::Resultats_Noeuds() {
    for (int n = 1; n <= nb_noeuds; ++n) {
        const int e = noeuds_ddl[n][2];
        sortie_w[n] = static_cast<float>((e > 0 ? second_membre[e] : 0.0) + niveau_moyen);
    }
}

int Calcul3D::Construit_Facettes(Facet** facettes_sortie, int32_t* nb_facettes_sortie) {
    delete[] facettes;
    facettes = nullptr;
    int32_t nombre = 0;
    int resultat = -1;
    if (etat == 0) {
        facettes = new (std::nothrow) Facet[nb_triangles > 0 ? nb_triangles : 1];
        if (facettes != nullptr) {
            nombre = nb_triangles;
            for (int t = 1; t <= nb_triangles; ++t) {
                Facet& f = facettes[t - 1];
                for (int s = 0; s < 3; ++s) {
                    const int noeud = triangles[t][s];
                    f.sommet[s].x = coord_x[noeud];
                    f.sommet[s].y = coord_y[noeud];
                    f.sommet[s].valeur = sortie_w[noeud];
                }
            }
            resultat = 0;
        }
    }
    if (facettes_sortie) {
        *facettes_sortie = facettes;
    }
    if (nb_facettes_sortie) {
        *nb_facettes_sortie = nombre;
    }
    return resultat;
}

int Calcul3D::Resolution(const float* valeurs_mesure, Facet** facettes_sortie,
                         int32_t* nb_facettes_sortie) {
    if (etat == 0) {
        Ecrit_Valeurs_Imposees(valeurs_mesure);
        for (int n = 1; n <= nb_noeuds; ++n) {
            const double* ligne = influence[n];
            double w = 0.0;
            for (int i = 1; i <= nb_cl; ++i) {
                w += ligne[i - 1] * (valeurs_imposees[i][2] - niveau_moyen);
            }
            sortie_w[n] = static_cast<float>(w + niveau_moyen);
        }
    }
    return Construit_Facettes(facettes_sortie, nb_facettes_sortie);
}

int Calcul3D::Resolution_Elimination_Complete(const float* valeurs_mesure, Facet** facettes_sortie,
                                              int32_t* nb_facettes_sortie) {
    if (etat == 0) {
        if (!k_travail) {
            k_travail.reset(new (std::nothrow) Ligne[nb_equations + 1]);
        }
        if (!k_travail) {
            delete[] facettes;
            facettes = nullptr;
            if (facettes_sortie) {
                *facettes_sortie = nullptr;
            }
            if (nb_facettes_sortie) {
                *nb_facettes_sortie = 0;
            }
            return -1;
        }
        Ecrit_Valeurs_Imposees(valeurs_mesure);
        for (int e = 0; e <= nb_equations; ++e) {
            std::memcpy(k_travail[e], k_sauve[e], sizeof(double) * (nb_equations + 1));
        }
        Forces_Nodales();
        Impose_Valeurs(k_travail.get(), true);
        if (Resolution_Gauss(k_travail.get(), second_membre)) {
            Resultats_Noeuds();
        }
    }
    return Construit_Facettes(facettes_sortie, nb_facettes_sortie);
}
