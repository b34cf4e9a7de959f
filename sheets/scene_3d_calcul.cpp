/*
 * Computes what the 3-D view needs before drawing: the facets' value range, a colour ramp, the
 * palette entry of a value, the vertical axis's unit and label, and graduation positions, plus
 * patch helpers. The functions share no state and depend on no call order; each works only on its
 * arguments. Plage_Facettes supplies the minimum that Indice_Couleur subtracts to pick an entry of
 * the map Construit_Palette fills.
 */
#include "sheets/scene_3d_calcul.h"

#include <cmath>

#include "fem/calcul3d.h"

PlageFacettes Plage_Facettes(const Facet* facettes, int n, float dilatation) {
    // The bounds start inverted so the first vertex replaces both. With no facet, max stays -1e6
    // and min 1e6, so the range is 2e6 and valeur_max_entiere is -1000000.
    float max = -1000000.0f;
    float min = 1000000.0f;
    for (int t = 0; facettes != nullptr && t < n; ++t) {
        for (const FacetSommet& s : facettes[t].sommet) {
            const float v = static_cast<float>(s.valeur);
            if (v > max) max = v;
            if (v < min) min = v;
        }
    }
    PlageFacettes p;
    const float plage = std::fabs(max - min);
    // Truncation is toward zero: 12.7 gives 12, -3.5 gives -3.
    p.valeur_max_entiere = static_cast<int>(max);
    p.plage_dilatee = static_cast<double>(dilatation) * plage;
    p.valeur_min = min;
    return p;
}

void Construit_Palette(float palette[TAILLE_PALETTE_3D][3], int rampe, int n, int nombre) {
    if (nombre > TAILLE_PALETTE_3D) nombre = TAILLE_PALETTE_3D;
    if (nombre < 0) nombre = 0;
    if (n < 0) n = 0;
    auto pose = [&](int i, double r, double g, double b) {
        if (i < 0 || i >= TAILLE_PALETTE_3D) return;
        palette[i][0] = static_cast<float>(r);
        palette[i][1] = static_cast<float>(g);
        palette[i][2] = static_cast<float>(b);
    };
    // Dividing by n + 1 keeps the varying channel below 1 for entries up to n; for n = 9, entry 5
    // gets 5 / 10 = 0.5.
    const double n1 = n + 1.0;
    switch (rampe) {
    case 0:
        for (int i = 0; i < nombre; ++i) pose(i, 0, i / n1, 0);
        break;
    case 1:
    case 3:
        for (int i = 0; i < nombre; ++i) pose(i, 1, i / n1, 0);
        break;
    case 2:
        for (int i = 0; i < nombre; ++i) pose(i, 0, 0.5 + 0.5 * i / n1, 0.5 - 0.5 * i / n1);
        break;
    case 4: {
        // The three thirds need at least one entry each, and the map ends
        // at entry 256.
        const int m = n < 3 ? 3 : (n > TAILLE_PALETTE_3D - 1 ? TAILLE_PALETTE_3D - 1 : n);
        // For n = 100, k = 33: the thirds cover entries 0..32, 33..65 and 66..100, the last
        // running to m inclusive.
        const int k = m / 3;
        for (int i = 0; i < k; ++i) {
            const double c = static_cast<double>(i) / k;
            pose(i, (148 - 116 * c) / 255, 128 * c / 255, (148 - 20 * c) / 255);
        }
        for (int i = k; i < 2 * k; ++i) {
            const double c = static_cast<double>(i - k) / k;
            pose(i, (32 + 16 * c) / 255, (128 + 127 * c) / 255, (128 - 80 * c) / 255);
        }
        for (int i = 2 * k; i <= m; ++i) {
            const double c = static_cast<double>(i - 2 * k) / k;
            pose(i, (52 + 203 * c) / 255, 1, (48 - 48 * c) / 255);
        }
        break;
    }
    case 5: {
        // The first 2k entries are written whatever nombre is; the second loop stops at nombre
        // inclusive, and both stop at the map's end.
        const int k = n / 3 > 0 ? n / 3 : 1;
        for (int i = 0; i < 2 * k && i < TAILLE_PALETTE_3D; ++i) {
            const double c = static_cast<double>(i) / (2 * k);
            pose(i, c, 148 * c / 255, 0);
        }
        for (int i = 2 * k; i <= nombre && i < TAILLE_PALETTE_3D; ++i) {
            const double c = static_cast<double>(i - 2 * k) / k;
            pose(i, 1, (148 + 107 * c) / 255, 0);
        }
        break;
    }
    default:
        break;
    }
}

int Indice_Couleur(double valeur, double valeur_min, bool* hors_plage) {
    // The +10 offset puts the minimum at entry 10; with min 5, value 300 gives 305, held to 256
    // and marked out of range.
    const double i = valeur - valeur_min + 10.0;
    int indice = 0;
    bool hors = false;
    if (!(i >= 0.0)) {  // below 0, or not a number
        hors = true;
    } else if (i >= TAILLE_PALETTE_3D) {
        indice = TAILLE_PALETTE_3D - 1;
        hors = true;
    } else {
        indice = static_cast<int>(i);
    }
    if (hors_plage != nullptr) *hors_plage = hors;
    return indice;
}

const char* Unite_Z(int valeur_max_entiere) {
    if (valeur_max_entiere < 1000) return "nm)";
    if (valeur_max_entiere < 1000000) return "\xB5m)";
    return "mm)";
}

int Etiquette_Z(int r) {
    // The unit changes at 1000 and 1,000,000: the number follows it there.
    if (r >= 1000000) return r / 1000000;
    if (r >= 1000) return r / 1000;
    return r;
}

std::vector<int> Graduations_Axe(float taille, int* position_etiquette) {
    std::vector<int> k;
    int x = 0;
    // For taille 25 the step is 2.5 and the marks are 0, 2, 4, ..., 24; int(24 + 2.5) = 26 exceeds
    // 25, so the label stands at 26.
    const float pas = taille / 10.0f;
    while (x <= taille) {
        k.push_back(x);
        const int suivant = static_cast<int>(x + pas);
        if (suivant <= x) {  // an axis shorter than 10 would never end
            x = x + 1;
        } else {
            x = suivant;
        }
        // Caps the list at 1001 marks.
        if (k.size() > 1000) break;
    }
    if (position_etiquette != nullptr) *position_etiquette = x;
    return k;
}

std::vector<double> Graduations_Verticales(float hauteur) {
    std::vector<double> h;
    const float d = hauteur * 1000.0f;
    // The negated test also turns away a height that is not a number.
    if (!(d > 0.0f)) return h;
    int k = 0;
    // For hauteur 1: d = 1000, step 250, giving heights 0, 0.25, 0.5, 0.75 and 1.
    const float pas = d / 4.0f;
    while (k <= d) {
        h.push_back(k / 1000.0);
        const int suivant = static_cast<int>(k + pas);
        if (suivant <= k || h.size() > 100) break;
        k = suivant;
    }
    return h;
}

void Carreau_Test(Carreau c) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            c[i][j][0] = 10.0f * i;
            c[i][j][1] = static_cast<float>(i * std::sin(2.0 * i * 3.14159265358979323846 / 190.0));
            c[i][j][2] = 10.0f * j;
        }
    }
}

void Normale_Triangle(const float a[3], const float b[3], float n[3]) {
    n[0] = a[1] * b[2] - a[2] * b[1];
    n[1] = a[2] * b[0] - a[0] * b[2];
    n[2] = a[0] * b[1] - a[1] * b[0];
    const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (l > 0.0f) {
        for (int i = 0; i < 3; ++i) n[i] /= l;
    }
}

double Plage_Grille(const float* hauteurs, int nx, int nz, double* min, double* max) {
    double bas = 0.0, haut = 0.0;
    for (int i = 0; hauteurs != nullptr && i < nx * nz; ++i) {
        // The first height seeds both bounds; with no height both stay 0 and the range returned is
        // 0.
        if (i == 0 || hauteurs[i] < bas) bas = hauteurs[i];
        if (i == 0 || hauteurs[i] > haut) haut = hauteurs[i];
    }
    if (min != nullptr) *min = bas;
    if (max != nullptr) *max = haut;
    return haut - bas;
}
