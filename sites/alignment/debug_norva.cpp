// The rail-adjustment debug window: 82 working values of the current
// section, the catenary points and the carriage, read from the rail record
// every 3 seconds.  While no rail window exists (no record) it shows its
// labels over empty boxes.
#include <cstdio>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/procedures.h"
#include "platform/instrio32.h"
#include "sites/alignment/norva_visu.h"
#include "sites/alignment/reglage_rail.h"
#include "sites/alignment/site_commun.h"
#include "views/common/dessin.h"

namespace {

using namespace alignement;

// The timer id handed to Procedure_Debug, which owns the timer.
constexpr UINT_PTR TIMER_DEBUG = 800;

// colonne is 1..4 and indexes the x tables of Peint, whose slot 0 is unused. ligne is the row, 30
// px apart.
struct Entree {
    int colonne, ligne;
    std::string libelle;
    double valeur;
    int decimales;
    bool noir = false;  // black box, amber figures
};

// Builds an indexed label; for example, ("  Ym[", 3, "]  (mm)") gives "  Ym[3]  (mm)".
std::string Indice(const char* avant, int n, const char* apres) {
    return std::string(avant) + std::to_string(n) + apres;
}

std::vector<Entree> Entrees(const ReglageRailRecord& r) {
    // A section counter outside 0..TRONCONS_RAIL-1 falls back to 0. s is the section before i,
    // with 0 staying 0; for example, cmpt_tc = 5 gives i = 5 and s = 4.
    int i = r.cmpt_tc;
    if (i < 0 || i >= TRONCONS_RAIL) i = 0;
    const int s = i > 0 ? i - 1 : i;
    // X, Xi and Acq are multiplied by 1000 before display. S_desal alone has the black box.
    std::vector<Entree> e = {
        {1, 0, Indice("  Ym[", i, "]  (mm)"), r.Ym[i], 3},
        {1, 1, Indice("  Zm[", i, "]  (mm)"), r.Zm[i], 3},
        {1, 2, Indice("  Zw[", i, "]  (mm)"), r.Zw[i], 3},
        {1, 3, Indice("  Yw[", i, "]  (mm)"), r.Yw[i], 3},
        {1, 4, Indice("  Im[", i, "]  (mrad)"), r.Im[i], 3},
        {1, 5, Indice("  Xr[", i, "]  (mm)"), r.Xr[i], 3},
        {1, 6, Indice("  C[", i, "]  (mm)"), r.C[i], 3},
        {1, 7, Indice("  DZm[", i, "]  (mm)"), r.DZm[i], 3},
        {1, 8, Indice("  Dy[", i, "]  (mm)"), r.Dy[i], 3},
        {1, 9, Indice("  Ze[", i, "]  (mm)"), r.Ze[i], 3},
        {1, 10, Indice("  Dze[", i, "]  (mm)"), r.Dze[i], 3},
        {1, 12, "  Zf[1] (mm)", r.Zf[1], 5},
        {1, 13, "  Zf[2] (mm)", r.Zf[2], 5},
        {1, 14, "  Zf[3] (mm)", r.Zf[3], 5},
        {1, 15, "  Zhc1 (mm)", r.Zhc1, 3},
        {1, 16, "  Zhc2 (mm)", r.Zhc2, 3},
        {1, 17, "  Zhc3 (mm)", r.Zhc3, 3},
        {1, 18, "  Zh1 (mm)", r.Zh1, 3},
        {1, 19, "  Zh2 (mm)", r.Zh2, 3},
        {1, 20, "  Zh3 (mm)", r.Zh3, 3},
        {1, 21, "  GH2 (mm)", r.GH2, 3},
        {2, 0, "  Lw (mm)", r.Lw, 3},
        {2, 1, "  hm (mm)", r.hm, 3},
        {2, 2, "  rm (mm)", r.rm, 3},
        {2, 3, "  re (mm)", r.re, 3},
        {2, 4, "  e (mm)", r.e, 3},
        {2, 5, "  Hd (mm)", r.Hd, 3},
        {2, 6, "  S_desal(mm)", r.S_desal, 3, true},
        {2, 7, "  r_terre (km)", r.r_terre, 3},
        {2, 8, "  Zc (mm)", r.Zc, 3},
        {2, 10, "  ZW[1] (mm)", r.ZW[1], 3},
        {2, 11, "  ZW[2] (mm)", r.ZW[2], 3},
        {2, 12, "  ZW[3] (mm)", r.ZW[3], 3},
        {2, 14, "  X (mm)", r.X * 1000.0, 3},
        {2, 15, "  Xi[0] (mm)", r.Xi[0] * 1000.0, 3},
        {2, 16, "  Xi[1] (mm)", r.Xi[1] * 1000.0, 3},
        {2, 17, "  Xi[2] (mm)", r.Xi[2] * 1000.0, 3},
        {2, 18, "  Xi[3] (mm)", r.Xi[3] * 1000.0, 3},
        {2, 19, " Acq (mm)", r.Acq * 1000.0, 3},
        {2, 20, "  cmpt_tc (mm)", static_cast<double>(r.cmpt_tc), 3},
        {3, 0, Indice("  Zmc[", s, "](mm)"), r.Zmc[s], 3},
        {3, 1, Indice("  Zm[", s, "](mm)"), r.Zm[s], 3},
        {4, 0, "  Coef[0] a ", r.Coef[0], 10},
        {4, 1, "  Coef[1] b ", r.Coef[1], 10},
        {4, 2, "  Coef[2] c ", r.Coef[2], 10},
        {4, 3, "  C[0]", r.C[0], 5},
        {4, 4, "  ZW[0]", r.ZW[0], 4},
        {4, 5, "  ZD[1] (mm)", r.ZD[1], 4},
        {4, 6, "  ZD[2] (mm)", r.ZD[2], 4},
        {4, 7, "  ZD[3] (mm)", r.ZD[3], 4},
        {4, 8, "HLS[0][2] (mm)", r.HLS[0][2], 4},
        {4, 9, "  H[0] (mm)", r.H[0], 4},
        {4, 10, "  H[1] (mm)", r.H[1], 4},
        {4, 11, "  H[2] (mm)", r.H[2], 4},
        {4, 12, "  H[3] (mm)", r.H[3], 4},
        {4, 13, "ZF[0]/H2(mm)", r.ZF[s][0] - r.HLS[s][2] + r.HLS[0][2], 4},
    };
    // ZH[k][j] fills column 3, rows 4..15, four rows for each k; for example, k = 2 and j = 1
    // lands on row 9. D_ZH then takes rows 16..21.
    for (int k = 1; k <= 3; ++k)
        for (int j = 0; j < 4; ++j) {
            // snprintf cuts the label to the buffer and always terminates it.
            char t[32];
            std::snprintf(t, sizeof t, "  ZH[%d][%d] (mm)", k, j);
            e.push_back({3, 4 + 4 * (k - 1) + j, t, r.ZH[k][j], 3});
        }
    for (int g = 0; g < 6; ++g)
        e.push_back({3, 16 + g, Indice(" D_ZH[", g, "](mm)"), r.D_ZH[g], 7});
    // Column 4 takes ZF of section s in rows 14..17 and HLS of section s in rows 18..21.
    for (int j = 0; j < 4; ++j) {
        e.push_back({4, 14 + j, " ZF[" + std::to_string(s) + "][" + std::to_string(j) + "] (mm)",
                     r.ZF[s][j], 4});
        e.push_back({4, 18 + j, "HLS[" + std::to_string(s) + "][" + std::to_string(j) + "] (mm)",
                     r.HLS[s][j], 4});
    }
    return e;
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Fond_Debug(h, dc);
    // Created once, on the first paint, and kept for the life of the program. It only supplies the
    // labels, because its values are shown as empty boxes.
    static ReglageRailRecord* vide = Cree_Reglage_Rail();  // labels while no record exists
    const ReglageRailRecord* rail = norva::Rail();
    const ReglageRailRecord* r = rail ? rail : vide;
    // If no rail record exists and the blank record could not be made, only the background is
    // drawn.
    if (r) {
        const int libelle_x[5] = {0, 10, 250, 490, 730};
        const int valeur_x[5] = {0, 140, 380, 620, 860};
        for (const Entree& e : Entrees(*r)) {
            const int haut = 10 + 30 * e.ligne, bas = 33 + 30 * e.ligne;
            const int g = libelle_x[e.colonne];
            Libelle_Debug(h, dc, Rect(g, haut, g + 118, bas), e.libelle.c_str(), 110);
            // Value boxes are 78 px wide. The first three rows of column 4 (the coefficients shown
            // with 10 decimals) get 98 px.
            const int d = valeur_x[e.colonne] + (e.colonne == 4 && e.ligne <= 2 ? 98 : 78);
            // The values are shown only while a rail record exists; noir swaps the box and figure
            // colours.
            Valeur_Debug(h, dc, Rect(valeur_x[e.colonne], haut, d, bas), rail != nullptr, e.valeur,
                         e.decimales, e.noir ? 0 : DEBUG_AMBRE, e.noir ? DEBUG_AMBRE : 0);
        }
    }
    EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK DEBUGNORVAWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return alignement::Procedure_Debug(h, m, w, l, TIMER_DEBUG, hWndDEBUGNORVA, Peint);
}
