// Painting of the hydraulic synoptic: panels, step band, background, command
// panel of the mode, input/output and rack tables and the element symbols.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/avis.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/profil_ini.h"
#include "core/param.h"
#include "core/records.h"
#include "hydraulics/commandes_cv.h"
#include "hydraulics/controle_visu.h"
#include "hydraulics/etat_io.h"
#include "hydraulics/synoptique.h"
#include "platform/instrio32.h"
#include "views/common/dessin.h"

// Hook called with the name and position before each named bitmap is drawn, and with "<fond>" at
// 50, 60 for the background; null means nothing is traced.
TraceBitmap Trace_Bitmap_Synoptique = nullptr;

namespace {

// COLORREF values are 0x00BBGGRR, so BLEU 0xFF0000 is blue and ROUGE 0x0000FF is red.
constexpr COLORREF ARGENT = 0xC0C0C0;
constexpr COLORREF JAUNE_PALE = 0xBBFFFF;
constexpr COLORREF GRIS = 0x808080;
constexpr COLORREF BLEU = 0xFF0000;
constexpr COLORREF ROUGE = 0x0000FF;
constexpr COLORREF VERT = 0x00FF00;
constexpr COLORREF BLANC = 0xFFFFFF;
constexpr COLORREF NOIR = 0;
constexpr const char* POLICE = "Ariel";

void Panneau(HDC dc, int g, int h, int d, int b, COLORREF fond, int style) {
    Des_Rectangle_pl(dc, RECT{g, h, d, b}, fond, style, 15);
}

void Texte(HDC dc, int g, int h, int d, int b, const char* t, COLORREF fond, COLORREF couleur,
           int hauteur, int largeur, int graisse) {
    Des_Texte_Relief_Pol(dc, g, h, d, b, t, fond, couleur, 2, hauteur, largeur, graisse, POLICE);
}

// A missing configuration counts no racks, and an out-of-range count is clamped to the record
// table: -3 gives 0.
int Nb_Racks() {
    return Config_Inst ? std::clamp(Config_Inst->Nb_Racks, 0, MAX_RACKS_RECORDS) : 0;
}
int Nb_Reseaux() {
    return Config_Inst ? std::clamp(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX_RECORDS) : 0;
}

// Networks are numbered from 1; the entry returned may still be null.
const NetworkRecord* Reseau(int n) {
    return (n >= 1 && n <= Nb_Reseaux()) ? Tab_Reseaux[n] : nullptr;
}

// Any value other than 0 or 1 draws no switch, leaving the panel beneath visible.
void Interrupteur(HDC dc, int y, int valeur) {
    if (valeur == 1) Dessine_Bitmap_Nom(dc, "BT_ON", 160, y + 2);
    if (valeur == 0) Dessine_Bitmap_Nom(dc, "BT_OFF", 160, y + 2);
}

void Feu(HDC dc, int y, int valeur) {
    if (valeur == 1) Dessine_Bitmap_Nom(dc, "FEU_VERT", 225, y);
    if (valeur == 0) Dessine_Bitmap_Nom(dc, "FEU_ROUGE", 225, y);
}

void Libelle(HDC dc, int y, const char* texte, bool disponible, int largeur, int graisse) {
    const COLORREF fond = disponible ? JAUNE_PALE : ARGENT;
    Panneau(dc, 45, y, 150, y + 25, fond, 5);
    Texte(dc, 50, y + 5, 145, y + 20, texte, fond, disponible ? BLEU : GRIS, 15, largeur, graisse);
}

// The AUTO row shows Circulation_En_Cours, and each manual row one slot of Commande_Vannes: row
// 460 V1, 495 V5, 530 V4, 565 V3. While the cycle runs the switches give way to BT_NON, but the
// lights keep showing the last command.
void Panneau_Circulation(HDC dc) {
    const ParamBlock* p = pParam;
    Libelle(dc, 635, D2[56], true, 7, 550);
    Panneau(dc, 158, 635, 215, 660, ARGENT, 10);
    if (p->Circulation_En_Cours == 1) Dessine_Bitmap_Nom(dc, "BT_ON", 160, 637);
    if (p->Circulation_En_Cours == 0) Dessine_Bitmap_Nom(dc, "BT_OFF", 160, 637);
    Feu(dc, 635, p->Circulation_En_Cours);
    struct Ligne {
        int y;
        const char* texte;
        int largeur, graisse, indice;
    } lignes[] = {{460, D1[34], 7, 550, 3},
                  {495, D1[70], 7, 550, 2},
                  {565, D3[14], 6, 500, 1},
                  {530, D3[13], 7, 550, 0}};
    for (const Ligne& l : lignes) {
        Libelle(dc, l.y, l.texte, true, l.largeur, l.graisse);
        Panneau(dc, 158, l.y, 215, l.y + 25, ARGENT, 10);
        const int valeur = p->Commande_Vannes[l.indice];
        if (p->Circulation_En_Cours == 0)
            Interrupteur(dc, l.y, valeur);
        else
            Dessine_Bitmap_Nom(dc, "BT_NON", 158, l.y);
        Feu(dc, l.y, valeur);
    }
}

// An unavailable row shows its other text, BT_NON and a red light whatever the value.
void Ligne_VR(HDC dc, int y, const char* texte, const char* texte_absent, bool disponible,
              int largeur, int valeur) {
    Libelle(dc, y, disponible ? texte : texte_absent, disponible, largeur, 550);
    if (disponible) {
        Panneau(dc, 158, y, 215, y + 25, ARGENT, 10);
        Interrupteur(dc, y, valeur);
        Feu(dc, y, valeur);
    } else {
        Dessine_Bitmap_Nom(dc, "BT_NON", 158, y);
        Dessine_Bitmap_Nom(dc, "FEU_ROUGE", 225, y);
    }
}

// The link rows follow the current network's synoptic indicator and the fill and drain rows its
// drain/fill flag; the automatic row needs networks 1 and 4 both equipped. Nothing is drawn
// without a panel.
void Panneau_Vidange(HDC dc, const PanneauHydraulique* P) {
    if (!P) return;
    const NetworkRecord* courant = Reseau(Reseau_Courant);
    const bool lien = courant && courant->indicateur_synoptique != 0;
    const bool vr = courant && courant->vidange_remplissage == 1;
    const NetworkRecord* r1 = Reseau(1);
    const NetworkRecord* r4 = Reseau(4);
    const bool vr_auto = Nb_Reseaux() >= 4 && r1 && r4 && r1->vidange_remplissage == 1 &&
                         r4->vidange_remplissage == 1;
    Ligne_VR(dc, 460, "Lien1 (V7&V8)", D1[35], lien, 7, P->Bouton_Lien1);
    Ligne_VR(dc, 495, "Lien2 (V3&V4)", D1[35], lien, 7, P->Bouton_Lien2);
    Ligne_VR(dc, 530, D3[14], D3[14], vr, 6, P->Remplissage_En_Cours);
    Ligne_VR(dc, 565, D3[13], D3[13], vr, 6, P->Vidange_En_Cours);
    Ligne_VR(dc, 600, D3[15], D3[15], vr_auto, 7, P->Bouton_VR_Auto);
}

// Bit c of the type's column mask decides the cell: with mask 5 (binary 101) columns 0 and 2 show
// their level and the other three CLASSE_SANS.
int32_t Classe_Cellule(const SensorDisplayRow& l, int c) {
    return (Colonnes_Affichees(l.type) >> c & 1u) ? l.niveau[c] : CLASSE_SANS;
}

// Rows sit 27 pixels apart: row r = 2 has its panel from y 534 to 555.
void Ligne_Capteur(HDC dc, const SensorDisplayRow& l, int r) {
    Panneau(dc, 330, 480 + 27 * r, 407, 501 + 27 * r, JAUNE_PALE, 5);
    Texte(dc, 335, 483 + 27 * r, 400, 498 + 27 * r, l.nom, JAUNE_PALE, NOIR, 14, 6, 550);
}

void Ligne_Rack(HDC dc, int k, int r) {
    Panneau(dc, 604, 480 + 27 * r, 664, 501 + 27 * r, JAUNE_PALE, 5);
    char numero[16];
    std::snprintf(numero, sizeof numero, "%d", Tab_Racks[k]->Numero_Rack);
    Texte(dc, 609, 483 + 27 * r, 659, 498 + 27 * r, numero, JAUNE_PALE, NOIR, 14, 6, 550);
}

// A paint may be clipped, so after one the next refresh draws every row of
// the input/output table again.
void Oublie_Rangees_Affichees(Etat_Fenetre_Synoptique& e) {
    for (RangeeAffichee& a : e.Rangees_Affichees) a.ligne = -1;
}

// Eight rows of each table are drawn from its first visible row; a sensor row is skipped past the
// table's count or the display capacity, or when its name is empty.
void Tableaux(HDC dc, Etat_Fenetre_Synoptique& e) {
    const SensorDisplayTable* t = Table_Affichage_Capteurs;
    Oublie_Rangees_Affichees(e);
    Panneau(dc, 320, 450, 584, 700, ARGENT, 10);
    Panneau(dc, 555, 458, 574, 692, ARGENT, 10);
    Panneau(dc, 330, 456, 407, 477, JAUNE_PALE, 5);
    Panneau(dc, 410, 456, 547, 477, JAUNE_PALE, 5);
    Texte(dc, 335, 459, 400, 474, D1[34], JAUNE_PALE, BLEU, 14, 6, 550);
    Texte(dc, 415, 459, 530, 474, " Z    Y    X    T     P ", JAUNE_PALE, BLEU, 14, 6, 550);
    if (t) {
        for (int r = 0; r < 8; ++r) {
            const int i = e.Premiere_Ligne_Capteurs + r;
            if (i >= t->nb_lignes || i >= AFFICHAGE_LIGNES || t->ligne[i].nom[0] == '\0') continue;
            Ligne_Capteur(dc, t->ligne[i], r);
            for (int c = 0; c < 5; ++c)
                Dessine_Bitmap_Nom(dc, Bitmap_Classe(Classe_Cellule(t->ligne[i], c)), 415 + 20 * c,
                                   481 + 27 * r);
        }
    }

    Panneau(dc, 594, 450, 775, 700, ARGENT, 10);
    Panneau(dc, 740, 458, 760, 692, ARGENT, 10);
    Panneau(dc, 604, 454, 664, 477, BLANC, 5);
    Dessine_Bitmap_Nom(dc, "RACK_CONFIG", 607, 456);
    Panneau(dc, 674, 456, 714, 477, JAUNE_PALE, 5);
    Texte(dc, 679, 459, 709, 474, D1[41], JAUNE_PALE, BLEU, 14, 6, 550);
    if (t) {
        for (int r = 0; r < 8; ++r) {
            // Racks are numbered from 1, so row r shows rack Premiere_Ligne_Racks + r + 1, skipped
            // past the counts, when absent or when numbered 0.
            const int k = e.Premiere_Ligne_Racks + r + 1;
            if (k > t->nb_racks_affiches || k > Nb_Racks() || k >= AFFICHAGE_RACKS ||
                !Tab_Racks[k] || Tab_Racks[k]->Numero_Rack == 0)
                continue;
            Ligne_Rack(dc, k, r);
            Dessine_Bitmap_Nom(dc, Bitmap_Etat_Rack(t->rack[k].etat, false), 684, 481 + 27 * r);
        }
    }
}

// Copies and positions run from 1; Copie_Montre_Symbole decides from the networks and the mode
// whether an element shows, and its bitmap is shifted down by the symbol's offset.
void Symboles(HDC dc) {
    const bool circulation = pParam->CircuitCirculant != 0;
    for (int n = 1; n <= Nb_Copies; ++n)
        for (int e = 1; e <= Nb_Positions; ++e) {
            if (!Copie_Montre_Symbole(n, e, Tab_Reseaux, circulation)) continue;
            const Position_Bitmap& el = Table_Positions_Bitmap[n][e];
            const Symbole s = Symbole_Element(el, n);
            if (s.bitmap) Dessine_Bitmap_Nom(dc, s.bitmap, el.x, el.y + s.decalage);
        }
}

// The background is copied at its full size to 50, 60; the previous object is selected back before
// the memory context is deleted, leaving the background bitmap free for the next paint.
void Dessine_Fond(HDC dc, HBITMAP fond) {
    if (!fond) return;
    if (Trace_Bitmap_Synoptique) Trace_Bitmap_Synoptique("<fond>", 50, 60);
    BITMAP b{};
    GetObjectA(fond, sizeof b, &b);
    HDC memoire = CreateCompatibleDC(dc);
    HGDIOBJ ancien = SelectObject(memoire, fond);
    BitBlt(dc, 50, 60, b.bmWidth, b.bmHeight, memoire, 0, 0, SRCCOPY);
    SelectObject(memoire, ancien);
    DeleteDC(memoire);
}

// Each number sits 35 pixels right of the previous one: step 14 spans x 725 to 745, the right edge
// of ZONE_SEQUENCE.
void Numero_Etape(HDC dc, int k, COLORREF fond, COLORREF couleur) {
    char t[8];
    std::snprintf(t, sizeof t, "%d", k);
    Texte(dc, 235 + 35 * k, 33, 255 + 35 * k, 46, t, fond, couleur, 14, 7, 600);
}

// The box starts 10 pixels left of its number; the brush is made and freed at each call.
void Boite_Etape(HDC dc, int k, COLORREF fond) {
    RECT r{225 + 35 * k, 33, 255 + 35 * k, 47};
    HBRUSH b = CreateSolidBrush(fond);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

}  // namespace

// Draws a bitmap resource straight from its packed DIB: header, then colour table, then pixels.
// biClrUsed 0 with 8 bits or fewer means a full table, so 8 bits puts 256 entries of 4 bytes after
// the header. A negative height marks a top-down bitmap and its absolute value is the row count. A
// null or empty name, an unknown resource or one shorter than the header draws nothing.
void Dessine_Bitmap_Nom(HDC dc, const char* nom, int x, int y) {
    if (!nom || !nom[0]) return;
    HMODULE module = hInstAppli ? hInstAppli : GetModuleHandleA(nullptr);
    HRSRC ressource = FindResourceA(module, nom, reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (!ressource) return;
    HGLOBAL charge = LoadResource(module, ressource);
    const auto* tete =
        charge ? static_cast<const BITMAPINFOHEADER*>(LockResource(charge)) : nullptr;
    if (!tete || SizeofResource(module, ressource) < sizeof(BITMAPINFOHEADER)) return;
    if (Trace_Bitmap_Synoptique) Trace_Bitmap_Synoptique(nom, x, y);
    DWORD couleurs = tete->biClrUsed;
    if (couleurs == 0 && tete->biBitCount <= 8) couleurs = 1u << tete->biBitCount;
    const BYTE* bits =
        reinterpret_cast<const BYTE*>(tete) + tete->biSize + couleurs * sizeof(RGBQUAD);
    const int hauteur = tete->biHeight < 0 ? -tete->biHeight : tete->biHeight;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(tete->biWidth), static_cast<DWORD>(hauteur), 0,
                      0, 0, static_cast<UINT>(hauteur), bits,
                      reinterpret_cast<const BITMAPINFO*>(tete), DIB_RGB_COLORS);
}

// Returns a new device-dependent bitmap built from a BMP file, which the caller owns, or null
// after telling the operator.
HBITMAP Charge_Bitmap_Fichier(HDC dc, const char* chemin, HWND) {
    // A background that cannot be opened (gone, a folder, the key empty) is
    // told like one that is no picture: the synoptic shows no background.
    if (const FauteLecture a = Faute_Acces(Acces_Fichier(chemin), chemin)) {
        Avis(Texte_Faute(a), D1[24]);
        return nullptr;
    }
    HANDLE f =
        CreateFileA(chemin, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        Avis(Texte_Faute(Faute_Acces(AccesFichier::Impossible, chemin)), D1[24]);
        return nullptr;
    }
    LARGE_INTEGER taille{};
    std::vector<uint8_t> octets;
    // The file must be non-empty and under 64 MiB (67,108,864 bytes), which also keeps its size
    // within the DWORD that ReadFile takes; a short read counts as failure.
    bool lu = GetFileSizeEx(f, &taille) && taille.QuadPart > 0 && taille.QuadPart < (64LL << 20);
    if (lu) {
        octets.resize(static_cast<size_t>(taille.QuadPart));
        DWORD n = 0;
        lu = ReadFile(f, octets.data(), static_cast<DWORD>(octets.size()), &n, nullptr) &&
             n == octets.size();
    }
    CloseHandle(f);
    FormatBMP fmt;
    if (!lu || !Verifie_BMP(octets.data(), octets.size(), fmt)) {
        // Read at the window's creation: told without waiting.
        Avis(Texte_Programme(MSG_SYNOPTIQUE_FOND), D1[24]);
        return nullptr;
    }
    // The information block as the file gives it, colour table included.
    std::vector<uint8_t> info(octets.begin() + static_cast<long>(fmt.debut_info),
                              octets.begin() + static_cast<long>(fmt.debut_pixels));
    const auto* bi = reinterpret_cast<const BITMAPINFO*>(info.data());
    return CreateDIBitmap(dc, &bi->bmiHeader, CBM_INIT, octets.data() + fmt.debut_pixels, bi,
                          DIB_RGB_COLORS);
}

// The step is clamped to 0..14, so an out-of-range value still lights a box. The full pass writes
// the label and every other number in grey; the direct pass at step 0 clears all fifteen boxes.
// For a step above 0 the previous box goes back to pale, then the step's box turns black with a
// green number: at step 5, box 4 is restored and box 5 highlighted.
void Dessine_Bande_Sequence(HDC dc, bool directe) {
    const int E = std::clamp(pParam->Etape_Circulation, 0, 14);
    if (!directe) {
        Texte(dc, 50, 33, 130, 46, "SEQUENCE / STATE  : ", JAUNE_PALE, BLEU, 14, 7, 600);
        for (int k = 0; k <= 14; ++k)
            if (k != E) Numero_Etape(dc, k, JAUNE_PALE, GRIS);
    } else if (E == 0) {
        for (int k = 0; k <= 14; ++k) {
            Boite_Etape(dc, k, JAUNE_PALE);
            Numero_Etape(dc, k, JAUNE_PALE, GRIS);
        }
    }
    if (E > 0) {
        Boite_Etape(dc, E - 1, JAUNE_PALE);
        Numero_Etape(dc, E - 1, JAUNE_PALE, GRIS);
    }
    Boite_Etape(dc, E, NOIR);
    Numero_Etape(dc, E, NOIR, VERT);
}

// Only CircuitCirculant 1 draws the step band and the circulation panel, and only 0 the drain/fill
// panel; any other value draws neither panel.
void Peint_Synoptique(HWND h, Etat_Fenetre_Synoptique& e) {
    const ParamBlock* p = pParam;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);

    Panneau(dc, 25, 25, 785, 400, ARGENT, 5);
    Panneau(dc, 35, 55, 775, 390, ARGENT, 10);
    Panneau(dc, 35, 30, 775, 50, JAUNE_PALE, 10);
    if (p->CircuitCirculant == 1) {
        // The current step's boxes go on the window itself, as the direct redraw does.
        HDC fenetre = GetDC(h);
        Dessine_Bande_Sequence(dc, false);
        Dessine_Bande_Sequence(fenetre, true);
        ReleaseDC(h, fenetre);
    }
    Dessine_Fond(dc, e.Fond_Synoptique);

    Panneau(dc, 25, 415, 305, 710, ARGENT, 5);
    Panneau(dc, 35, 425, 295, 445, JAUNE_PALE, 10);
    Panneau(dc, 35, 450, 295, 700, ARGENT, 10);
    Texte(dc, 50, 428, 110, 441, D1[36], JAUNE_PALE, ROUGE, 14, 7, 550);
    Texte(dc, 145, 428, 220, 441, D2[31], JAUNE_PALE, BLEU, 14, 7, 550);
    Panneau(dc, 263, 458, 283, 692, ARGENT, 10);
    if (p->CircuitCirculant == 1) Panneau_Circulation(dc);
    if (p->CircuitCirculant == 0) Panneau_Vidange(dc, e.panneau.get());

    Panneau(dc, 310, 415, 785, 710, ARGENT, 5);
    Panneau(dc, 320, 425, 775, 445, JAUNE_PALE, 10);
    Texte(dc, 530, 428, 590, 442, D1[40], JAUNE_PALE, ROUGE, 14, 7, 550);
    Tableaux(dc, e);
    // Symbols are drawn last, over the background, and only once their positions are loaded.
    if (e.Positions_Chargees == 1) Symboles(dc);
    EndPaint(h, &ps);
}

// Refreshes the tables without a full paint, drawing only what differs from the record in
// Rangees_Affichees.
void Redessine_Tableau_IO(HWND h, Etat_Fenetre_Synoptique& e) {
    SensorDisplayTable* t = Table_Affichage_Capteurs;
    if (!t) return;
    HDC dc = GetDC(h);
    for (int r = 0; r < 8; ++r) {
        const int i = e.Premiere_Ligne_Capteurs + r;
        RangeeAffichee& a = e.Rangees_Affichees[r];
        if (i >= t->nb_lignes || i >= AFFICHAGE_LIGNES || t->ligne[i].nom[0] == '\0') {
            a.ligne = -1;
            continue;
        }
        SensorDisplayRow& l = t->ligne[i];
        // A row's name is redrawn only when the row shown in that slot changed; a cell is redrawn
        // when the row is new, the slot has no recorded name, the bitmap name is null, or it
        // differs as text.
        const bool nouvelle = a.ligne != i;
        if (nouvelle) Ligne_Capteur(dc, l, r);
        a.ligne = i;
        for (int c = 0; c < 5; ++c) {
            const char* nom = Bitmap_Classe(Classe_Cellule(l, c));
            if (nouvelle || !a.cellule[c] || !nom || std::strcmp(a.cellule[c], nom) != 0)
                Dessine_Bitmap_Nom(dc, nom, 415 + 20 * c, 481 + 27 * r);
            a.cellule[c] = nom;
            // A changed level is recorded as shown and the sensor bar gets the range 0..count-1
            // again, kept at 0 for an empty table.
            if (l.niveau[c] != l.niveau_affiche[c]) {
                l.niveau_affiche[c] = l.niveau[c];
                Plage_Barre(e.Barre_Capteurs, 0, std::max(t->nb_lignes - 1, 0));
            }
        }
    }
    // At most eight racks are visited, each redrawn only when its state differs from the one last
    // shown.
    const int racks = std::min(Nb_Racks(), 8);
    for (int p = 0; p < racks; ++p) {
        const int r = e.Premiere_Ligne_Racks + p + 1;
        if (r > Nb_Racks() || r >= AFFICHAGE_RACKS || !Tab_Racks[r]) continue;
        EtatRack& etat = t->rack[r];
        if (etat.etat == etat.etat_affiche || Tab_Racks[r]->Numero_Rack == 0) continue;
        Ligne_Rack(dc, r, p);
        etat.etat_affiche = etat.etat;
        Dessine_Bitmap_Nom(dc, Bitmap_Etat_Rack(etat.etat, true), 684, 481 + 27 * p);
    }
    // With 9 or more racks the rack bar gets the range 0..count-8: 12 racks give 0..4, and
    // position 4 shows racks 5 to 12.
    if (Nb_Racks() >= 9) Plage_Barre(e.Barre_Racks, 0, Nb_Racks() - 8);
    ReleaseDC(h, dc);
}
